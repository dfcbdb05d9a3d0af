// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/log_record.h"

#include <algorithm>
#include <utility>

// Only User leaves the switch through the break, so it reaches the final return, as would any
// value outside the enum.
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
    case LogField::Received:
        return received;
    case LogField::Sent:
        return sent;
    }
    return user;
}

bool LogRecord::hasVolume() const
{
    // If only one field holds digits, there is no volume, and toLine and toFileLine then write
    // neither field.
    return isVolumeText(QStringView(received)) && isVolumeText(QStringView(sent));
}

void LogRecord::setVolume(std::optional<qint64> receivedBytes, std::optional<qint64> sentBytes)
{
    // The log has both fields or neither: half a volume is no volume.
    const bool known = receivedBytes && sentBytes && *receivedBytes >= 0 && *sentBytes >= 0;
    received = known ? QString::number(*receivedBytes) : QString();
    sent = known ? QString::number(*sentBytes) : QString();
}

// At most 18 digits give a value below 10^18, so the loop cannot overflow qint64.
std::optional<qint64> readVolumeText(QStringView text)
{
    if (!isVolumeText(text))
        return std::nullopt;
    qint64 value = 0;
    for (const QChar c : text)
        value = value * 10 + (c.unicode() - u'0');
    return value;
}

std::optional<qint64> readVolumeText(QByteArrayView text)
{
    if (!isVolumeText(text))
        return std::nullopt;
    qint64 value = 0;
    for (const char c : text)
        value = value * 10 + (c - '0');
    return value;
}

QString& LogRecord::field(LogField which)
{
    // The const overload's switch is reused; *this is not const here, so the returned reference
    // may be written.
    return const_cast<QString&>(std::as_const(*this).field(which));
}

QString LogRecord::toLine() const
{
    QString line =
        begin + u'|' + duration + u'|' + units + u'|' + cost + u'|' + connection + u'|' + user;
    if (hasVolume())
        line += u'|' + received + u'|' + sent;
    return line;
}

namespace {

constexpr char16_t kBrokenBar = u'\u00A6';
// The ellipsis is three bytes in UTF-8, and the cut in the shortening loop subtracts exactly that.
const QByteArray kEllipsis = QByteArrayLiteral("\xE2\x80\xA6"); // "…"

// The longest start of `utf8` of at most `bytes` bytes that ends at a character boundary.
QByteArray cutUtf8(const QByteArray& utf8, qsizetype bytes)
{
    if (utf8.size() <= bytes)
        return utf8;
    qsizetype end = bytes;
    // utf8[end] is the first byte that is cut off. If it is a continuation byte (10xxxxxx), the
    // character straddles the cut. For "ä" (C3 A4) cut to 1 byte, end steps back to 0.
    while (end > 0 && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80)
        --end; // a continuation byte: the character started before the cut
    return utf8.left(end);
}

} // namespace

QString loggedName(QString name)
{
    name.replace(u'\r', u' ');
    name.replace(u'\n', u' ');
    name.replace(u'|', kBrokenBar);
    return name;
}

QByteArray LogRecord::toFileLine() const
{
    std::array<QByteArray, kLogFieldCount> fields;
    // The volume is digits only and never shortened; the names make room for it.
    const QByteArray volume =
        hasVolume() ? '|' + received.toLatin1() + '|' + sent.toLatin1() : QByteArray();
    // The five separators and CR LF; the volume text already carries its own two leading bars.
    qsizetype total = kLogSeparatorCount + 2 + volume.size(); // the separators and CR LF
    for (int i = 0; i < kLogFieldCount; ++i) {
        const auto which = LogField(i);
        QString text = field(which);
        if (which == LogField::Connection || which == LogField::User) {
            text = loggedName(std::move(text));
        } else {
            text.replace(u'\r', u' ');
            text.replace(u'\n', u' ');
        }
        fields[size_t(i)] = text.toUtf8();
        total += fields[size_t(i)].size();
    }

    // With no volume, room is 4089. For fields of 2, 7, 8, 10, 20 and 5000 bytes, the shares go
    // 681, 817, 1020, 1357 and 2031, all of them kept. The last field then gets the remaining 4042
    // bytes: 4039 plus the ellipsis.
    if (total > kMaxFileLineBytes) {
        // Every field keeps what fits into an even share of the room; what a short field leaves
        // over goes to the longer ones. Only fields longer than their share are cut.
        std::array<int, kLogFieldCount> order{0, 1, 2, 3, 4, 5};
        std::sort(order.begin(), order.end(), [&](int a, int b) {
            return fields[size_t(a)].size() < fields[size_t(b)].size();
        });
        qsizetype room = kMaxFileLineBytes - (kLogSeparatorCount + 2 + volume.size());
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
    // The volume is appended after the six fields with its bars already in place, followed by the
    // CR LF counted in total.
    return line + volume + "\r\n";
}

LogRecord LogRecord::fromLine(QStringView line)
{
    const LogSeparators separators = findLogSeparators(line);
    LogRecord record;
    for (int i = 0; i < kLogFieldCount; ++i) {
        const auto which = LogField(i);
        record.field(which) = logFieldOf(line, separators, which).toString();
    }
    // The volume is looked for only when all five separators are present. For
    // "a|b|c|d|e|bob|100|200", volumeStartIn returns 3, giving user "bob", received "100" and sent
    // "200".
    if (separators.found == kLogSeparatorCount) {
        const QStringView rest = logFieldOf(line, separators, LogField::User);
        const qsizetype volumeAt = volumeStartIn(rest);
        if (volumeAt >= 0) {
            const QStringView volume = rest.sliced(volumeAt + 1);
            const qsizetype bar = volume.indexOf(u'|');
            record.user = rest.first(volumeAt).toString();
            record.received = volume.first(bar).toString();
            record.sent = volume.sliced(bar + 1).toString();
        }
    }
    return record;
}

LogSeparators findLogSeparators(QStringView line)
{
    LogSeparators separators;
    qsizetype from = 0;
    for (qsizetype& at : separators.at) {
        // After a miss, from is set past the end, so every later separator is also placed at
        // line.size(). "a|b" gives at = {1, 3, 3, 3, 3} and found = 1.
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
    // The min keeps start from passing end when the previous separator is missing. In "a|b",
    // Duration is "b" (start 2, end 3), while Units has start min(4, 3) = 3 and is empty.
    const qsizetype start = i == 0 ? 0 : std::min(separators.at[i - 1] + 1, end);
    return line.sliced(start, end - start);
}
