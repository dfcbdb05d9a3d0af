// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A small log for the viewer's tests: seven lines from Sunday 30.04.2000 to Monday 08.05.2000, two
// users, a user name with "|", a line written in Windows-1252 and one damaged line.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

namespace fixture {

inline const QList<QByteArray> kLines = {
    "30.04.2000, 22:00:00|00:10:00|10|0,80 DM|T-Online|anna\r\n",              // 0 Sunday
    "01.05.2000, 09:00:00|00:45:30|46|3,68 DM|T-Online|bernd\r\n",             // 1 Monday, the 1st
    "03.05.2000, 14:00:00|01:05:00|65|5,20 DM|B\xC3\xBCro ISDN|anna\r\n",      // 2 Wednesday
    "07.05.2000, 20:00:00|00:59:00|59|3,60 DM|<Standardtarif>|bernd\r\n",      // 3 Sunday
    "07.05.2000, 21:00:00|00:59:01|60|12,30 DM|t-online|anna|b\xC3\xBCro\r\n", // 4 Sunday
    "08.05.2000, 08:00:00|00:01:00|1|0,12 DM|B\xFCro ISDN|bernd\r\n",          // 5 Monday, Windows
    "08.05.2000 Leitung gest\xC3\xB6rt\r\n",                                   // 6 damaged
};

// The fixture's lines `rows` (all when empty), in this order.
inline QByteArray log(const QList<int>& rows = {})
{
    QByteArray bytes;
    for (int row = 0; row < kLines.size(); ++row) {
        if (rows.isEmpty() || rows.contains(row))
            bytes += kLines[row];
    }
    return bytes;
}

// The fixture's lines except `rows`.
inline QByteArray logWithout(const QList<int>& rows)
{
    QByteArray bytes;
    for (int row = 0; row < kLines.size(); ++row) {
        if (!rows.contains(row))
            bytes += kLines[row];
    }
    return bytes;
}

inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace fixture
