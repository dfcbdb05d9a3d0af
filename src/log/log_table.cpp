// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/log_table.h"

#include "log/log_text.h"

#include <QStringDecoder>

QString LogTable::decode(QByteArrayView bytes, bool windows1252)
{
    if (windows1252)
        return decodeWindows1252(bytes);
    // A U+FEFF inside a line is a character like any other.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return utf8(bytes);
}

QString LogTable::line(qsizetype row) const
{
    const QByteArrayView bytes = lineBytes(row);
    if (!(m_info[size_t(row)] & kNonAscii))
        return QString::fromLatin1(bytes);
    return decode(bytes, isWindows1252(row));
}

QString LogTable::field(qsizetype row, LogField which) const
{
    const QByteArrayView bytes = fieldBytes(row, which);
    if (!(m_info[size_t(row)] & kNonAscii))
        return QString::fromLatin1(bytes);
    return decode(bytes, isWindows1252(row));
}

QString LogTable::fieldStart(qsizetype row, LogField which, qsizetype units) const
{
    // A character takes at most four bytes and two units, so that many bytes hold the units
    // wanted; a character cut off at their end lies beyond them.
    QByteArrayView bytes = fieldBytes(row, which);
    if (bytes.size() > 4 * units)
        bytes.truncate(4 * units);
    if (!(m_info[size_t(row)] & kNonAscii))
        return QString::fromLatin1(bytes.first(std::min(bytes.size(), units)));
    return decode(bytes, isWindows1252(row)).left(units);
}

LogRecord LogTable::record(qsizetype row) const
{
    LogRecord record;
    for (int i = 0; i < kLogColumnCount; ++i)
        record.field(LogField(i)) = field(row, LogField(i));
    return record;
}

LogTable::FieldText::FieldText(QStringView text)
{
    QByteArray utf8 = text.toUtf8();
    if (decode(utf8, false) == text) // not so for a lone surrogate
        m_utf8 = std::move(utf8);
    QByteArray windows1252(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Each of the 256 bytes reads as a character of its own.
        const char16_t c = text[i].unicode();
        int byte = c < 0x80 || (c >= 0xA0 && c <= 0xFF) ? int(c) : -1;
        for (int b = 0x80; byte < 0 && b < 0xA0; ++b) {
            if (decodeWindows1252(QByteArrayView(QByteArray(1, char(b)))).front() == c)
                byte = b;
        }
        if (byte < 0)
            return;
        windows1252[i] = char(byte);
    }
    m_windows1252 = std::move(windows1252);
}

bool LogTable::fieldIs(qsizetype row, LogField which, const FieldText& text) const
{
    const std::optional<QByteArray>& bytes = isWindows1252(row) ? text.m_windows1252 : text.m_utf8;
    return bytes && fieldBytes(row, which) == QByteArrayView(*bytes);
}
