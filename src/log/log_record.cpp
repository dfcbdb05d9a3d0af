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

namespace {

constexpr char16_t kBrokenBar = u'\u00A6';
const QByteArray kEllipsis = QByteArrayLiteral("\xE2\x80\xA6"); // "…"

// The longest start of `utf8` of at most `bytes` bytes that ends at a character boundary.
QByteArray cutUtf8(const QByteArray& utf8, qsizetype bytes)
{
    if (utf8.size() <= bytes)
        return utf8;
    qsizetype end = bytes;
    while (end > 0 && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80)
        --end; // a continuation byte: the character started before the cut
    return utf8.left(end);
}

} // namespace

QByteArray LogRecord::toFileLine() const
{
    std::array<QByteArray, kLogFieldCount> fields;
    qsizetype total = kLogSeparatorCount + 2; // the separators and CR LF
    for (int i = 0; i < kLogFieldCount; ++i) {
        const auto which = LogField(i);
        QString text = field(which);
        text.replace(u'\r', u' ');
        text.replace(u'\n', u' ');
        if (which == LogField::Connection || which == LogField::User)
            text.replace(u'|', kBrokenBar);
        fields[size_t(i)] = text.toUtf8();
        total += fields[size_t(i)].size();
    }

    if (total > kMaxFileLineBytes) {
        // Every field keeps what fits into an even share of the room; what a short field leaves
        // over goes to the longer ones. Only fields longer than their share are cut.
        std::array<int, kLogFieldCount> order{0, 1, 2, 3, 4, 5};
        std::sort(order.begin(), order.end(), [&](int a, int b) {
            return fields[size_t(a)].size() < fields[size_t(b)].size();
        });
        qsizetype room = kMaxFileLineBytes - (kLogSeparatorCount + 2);
        for (int k = 0; k < kLogFieldCount; ++k) {
            QByteArray& text = fields[size_t(order[size_t(k)])];
            const qsizetype share = room / (kLogFieldCount - k);
            if (text.size() > share)
                text = cutUtf8(text, std::max<qsizetype>(0, share - kEllipsis.size())) + kEllipsis;
            room -= text.size();
        }
    }

    QByteArray line;
    line.reserve(std::min(total, kMaxFileLineBytes));
    for (int i = 0; i < kLogFieldCount; ++i) {
        if (i > 0)
            line += '|';
        line += fields[size_t(i)];
    }
    return line + "\r\n";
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
