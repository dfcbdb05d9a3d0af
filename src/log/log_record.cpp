// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/log_record.h"

#include <algorithm>
#include <utility>

const QString& LogRecord::field(LogField which) const
{
    switch (which) {
    case LogField::Begin:
        return begin;
    case LogField::Duration:
        return duration;
    case LogField::Units:
        return units;
    case LogField::Cost:
        return cost;
    case LogField::Connection:
        return connection;
    case LogField::User:
        break;
    }
    return user;
}

QString& LogRecord::field(LogField which)
{
    return const_cast<QString&>(std::as_const(*this).field(which));
}

QString LogRecord::toLine() const
{
    return begin + u'|' + duration + u'|' + units + u'|' + cost + u'|' + connection + u'|' + user;
}

QByteArray LogRecord::toFileLine() const
{
    QString line = toLine();
    line.replace(u'\r', u' ');
    line.replace(u'\n', u' ');
    return line.toUtf8() + "\r\n";
}

LogRecord LogRecord::fromLine(QStringView line)
{
    const LogSeparators separators = findLogSeparators(line);
    LogRecord record;
    for (int i = 0; i < kLogFieldCount; ++i) {
        const auto which = LogField(i);
        record.field(which) = logFieldOf(line, separators, which).toString();
    }
    return record;
}

LogSeparators findLogSeparators(QStringView line)
{
    LogSeparators separators;
    qsizetype from = 0;
    for (qsizetype& at : separators.at) {
        const qsizetype hit = from <= line.size() ? line.indexOf(u'|', from) : -1;
        if (hit < 0) {
            at = line.size();
            from = line.size() + 1;
            continue;
        }
        at = hit;
        from = hit + 1;
        ++separators.found;
    }
    return separators;
}

QStringView logFieldOf(QStringView line, const LogSeparators& separators, LogField which)
{
    const int i = int(which);
    const qsizetype end = i < kLogSeparatorCount ? separators.at[i] : line.size();
    const qsizetype start = i == 0 ? 0 : std::min(separators.at[i - 1] + 1, end);
    return line.sliced(start, end - start);
}
