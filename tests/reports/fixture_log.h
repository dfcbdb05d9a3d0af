// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Small logs for the report tests, written the way the program writes them.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

// One line of the log, begin at ten in the morning of `date` ("01.10.1999").
inline QString record(const QString& date, const QString& duration, const QString& units,
                      const QString& cost, const QString& connection, const QString& user)
{
    return date + u", 10:00:00|" + duration + u'|' + units + u'|' + cost + u'|' + connection +
           u'|' + user;
}

// The lines as UTF-8, each ended by CR LF.
inline QByteArray logOf(const QStringList& lines)
{
    QByteArray log;
    for (const QString& line : lines)
        log += line.toUtf8() + "\r\n";
    return log;
}

inline bool writeLog(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
