// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The entry that starts the program when the user logs on: the Run key's value "Tarifwacht",
// whose text is the program's full path followed by the options that make this program what it
// is (another settings store, data directory or dial-up source): started without them at log-on,
// it would open another settings store and run the wizard again.

#include "settings/module11.h"

#include <QStringList>

inline QString autostartValueName()
{
    return QStringLiteral("Tarifwacht");
}

// `command` is the program's path, then its options. Both give true when the entry is as asked
// afterwards.
bool RegisterAutostart(const Module11& registry, const QStringList& command);
bool RegisterAutostart(const Module11& registry, const QString& programPath);
bool RemoveAutostart(const Module11& registry);
// Present when the entry runs this command: the program's path ignoring case, the options
// exactly (they name directories, where case matters), none missing and none more.
bool isAutostartRegistered(const Module11& registry, const QStringList& command);
bool isAutostartRegistered(const Module11& registry, const QString& programPath);
