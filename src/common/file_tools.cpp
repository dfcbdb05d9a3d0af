// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/file_tools.h"

#include <QFile>
#include <QFileInfo>

QString StripQuotes(const QString& text)
{
    QString result = text;
    qsizetype begin = 0;
    qsizetype end = result.size();
    while (begin < end && result[begin] == u' ')
        ++begin;
    while (end > begin && result[end - 1] == u' ')
        --end;
    result = result.mid(begin, end - begin);
    if (result.size() >= 2 && result.front() == u'"' && result.back() == u'"')
        result = result.mid(1, result.size() - 2);
    return result;
}

bool FileExists(const QString& path)
{
    QString name = StripQuotes(path);
    if (name.endsWith(u'/'))
        name.chop(1);
    if (name.isEmpty())
        return false;
    // QFile would happily "open" a directory; readers need a regular file they can read.
    if (!QFileInfo(name).isFile())
        return false;
    QFile file(name);
    return file.open(QIODevice::ReadOnly);
}
