// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/user_name.h"

#include <pwd.h>
#include <unistd.h>
#include <vector>

QString logonUserName()
{
    const uid_t uid = geteuid();
    passwd entry{};
    passwd* found = nullptr;
    // Room for the reentrant lookup. If the entry does not fit, getpwuid_r fails and the
    // environment fallbacks below give the name.
    std::vector<char> buffer(16384);
    // A name counts only with a zero return, a found entry and a non-empty pw_name. An empty name
    // falls through to $USER.
    if (getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_name && *found->pw_name)
        return QString::fromLocal8Bit(found->pw_name);
    for (const char* variable : {"USER", "LOGNAME"}) {
        const QString value = qEnvironmentVariable(variable);
        if (!value.isEmpty())
            return value;
    }
    return QString::number(uid);
}
