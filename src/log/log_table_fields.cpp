// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/digits.h"
#include "common/text_formats.h"
#include "common/written_forms.h"
#include "log/log_table.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

qsizetype LogTable::contentEnd(qsizetype row) const
{
    const qsizetype next = row + 1 < size() ? start(row + 1) : m_bytes.size();
    switch (lineEnd(row)) {
    case LineEnd::CrLf:
        return next - 2;
    case LineEnd::Lf:
        return next - 1;
    case LineEnd::None:
        break;
    }
    return next > start(row) && m_bytes[next - 1] == '\r' ? next - 1 : next;
}

QByteArrayView LogTable::lineBytes(qsizetype row) const
{
    const qsizetype from = start(row);
    return QByteArrayView(m_bytes).sliced(from, contentEnd(row) - from);
}

namespace {

// The fields of a line, found as findLogSeparators() and logFieldOf() find them in text: "|" is
// one byte in UTF-8 and Windows-1252 alike, and never part of another character. `readable` is
// how far beyond the line bytes may be loaded (and ignored), to look at sixteen at a time.
void splitSixFields(QByteArrayView line, const char* readable, LogTable::FieldBytes& fields)
{
    const char* from = line.data();
    const char* const end = from + line.size();
    int field = 0;
    const auto cut = [&](const char* bar) {
        fields[size_t(field++)] = QByteArrayView(from, bar);
        from = bar + 1;
    };
    const char* at = from;
#if defined(__SSE2__)
    const __m128i bar = _mm_set1_epi8('|');
    for (; field < kLogSeparatorCount && at < end && at + 16 <= readable; at += 16) {
        unsigned mask = unsigned(_mm_movemask_epi8(
            _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), bar)));
        if (end - at < 16)
            mask &= (1u << (end - at)) - 1;
        while (mask != 0 && field < kLogSeparatorCount) {
            cut(at + __builtin_ctz(mask));
            mask &= mask - 1;
        }
    }
    if (field == kLogSeparatorCount) {
        fields[kLogSeparatorCount] = QByteArrayView(from, end);
        return;
    }
    at = std::max(at, from);
#endif
    for (; at < end && field < kLogSeparatorCount; ++at) {
        if (*at == '|')
            cut(at);
    }
    // Missing separators stand at the line's end: the fields after them are empty there.
    fields[size_t(field++)] = QByteArrayView(from, end);
    while (field < kLogFieldCount)
        fields[size_t(field++)] = QByteArrayView(end, end);
}

// The number that ends at `end` (no further back than `begin`): its digits, 1 to 18 of them,
// read from the last one back in the same pass that finds them. Nullopt without digits or beyond
// 18 of them. `start` is where the digits begin.
std::optional<qint64> digitsBefore(const char* begin, const char* end, const char*& start)
{
    qint64 value = 0;
    qint64 scale = 1;
    const char* at = end;
    while (at > begin && at[-1] >= '0' && at[-1] <= '9') {
        if (end - at == 18)
            return std::nullopt;
        --at;
        value += (*at - '0') * scale;
        scale *= 10;
    }
    if (at == end)
        return std::nullopt;
    start = at;
    return value;
}

// The same, with the volume fields cut off the end of the user field (LogRecord::fromLine), and
// their values in `volume` when it is given.
void splitLine(QByteArrayView line, const char* readable, LogTable::FieldBytes& fields,
               std::array<std::optional<qint64>, 2>* volume = nullptr)
{
    splitSixFields(line, readable, fields);
    QByteArrayView& user = fields[size_t(LogField::User)];
    const char* const end = line.data() + line.size();
    fields[size_t(LogField::Received)] = fields[size_t(LogField::Sent)] = QByteArrayView(end, end);
    // Most lines end in a name: one look at the last byte settles them. (A line of fewer than
    // six fields has an empty user field.)
    if (user.isEmpty() || user.back() < '0' || user.back() > '9')
        return;
    const char* const begin = user.data();
    const char* sentStart = nullptr;
    const auto sent = digitsBefore(begin, end, sentStart);
    if (!sent || sentStart == begin || sentStart[-1] != '|')
        return;
    const char* receivedStart = nullptr;
    const auto received = digitsBefore(begin, sentStart - 1, receivedStart);
    if (!received || receivedStart == begin || receivedStart[-1] != '|')
        return;
    fields[size_t(LogField::Received)] = QByteArrayView(receivedStart, sentStart - 1);
    fields[size_t(LogField::Sent)] = QByteArrayView(sentStart, end);
    user = QByteArrayView(begin, receivedStart - 1);
    if (volume)
        *volume = {received, sent};
}

bool isAscii(QByteArrayView bytes)
{
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

} // namespace

QByteArrayView LogTable::fieldBytes(qsizetype row, LogField which) const
{
    FieldBytes fields;
    splitLine(lineBytes(row), m_bytes.constData() + m_bytes.size(), fields);
    return fields[size_t(which)];
}

namespace {

// A field's text for reading a number: ASCII is widened in place, anything else decoded.
class FieldReader {
public:
    QStringView text(QByteArrayView bytes, bool windows1252)
    {
        if (bytes.size() <= qsizetype(m_buffer.size()) && isAscii(bytes)) {
            for (qsizetype i = 0; i < bytes.size(); ++i)
                m_buffer[size_t(i)] = char16_t(bytes[i]);
            return QStringView(m_buffer.data(), bytes.size());
        }
        m_decoded = LogTable::decode(bytes, windows1252);
        return m_decoded;
    }

private:
    std::array<char16_t, 64> m_buffer;
    QString m_decoded;
};

} // namespace

std::optional<QDate> LogTable::beginDate(qsizetype row) const
{
    // The first field only: up to the first "|", or the whole line.
    const QByteArrayView line = lineBytes(row);
    const void* bar = std::memchr(line.data(), '|', size_t(line.size()));
    const QByteArrayView begin =
        bar ? QByteArrayView(line.data(), static_cast<const char*>(bar)) : line;
    if (const auto written = writtenRecordDate(begin))
        return *written;
    FieldReader reader;
    return recordDate(reader.text(begin, isWindows1252(row)));
}

RecordReading LogTable::readRecord(qsizetype row, FieldBytes* fieldsOut) const
{
    RecordReading reading;
    const quint8 info = m_info[size_t(row)];
    // Only the last line of a log can lack a line end; a bare LF or CR stays a fault.
    const quint8 rowFlaws = flaws(row);
    const quint8 faults = lineEnd(row) == LineEnd::None ? rowFlaws & ~NoCrLf : rowFlaws;
    if (faults != NoFlaw) {
        reading.fault = (faults & EmptyLine)           ? RecordFault::EmptyLine
                        : (faults & MissingSeparators) ? RecordFault::MissingSeparators
                        : (faults & LongLine)          ? RecordFault::LongLine
                                                       : RecordFault::LineEnd;
        return reading;
    }
    FieldBytes fields;
    std::array<std::optional<qint64>, 2> volume;
    splitLine(lineBytes(row), m_bytes.constData() + m_bytes.size(), fields, &volume);
    const bool windows1252 = info & kWindows1252;
    FieldReader reader;
    // Until all fields are read, a fault is all a reading holds.
    const auto faulty = [](RecordFault fault) {
        RecordReading faultReading;
        faultReading.fault = fault;
        return faultReading;
    };
    const auto text = [&](LogField field) {
        return reader.text(fields[size_t(field)], windows1252);
    };
    // The quick reader where a field's bytes are as the program writes them, else the general one.
    const auto readField = [&](LogField field, auto quick, auto general) {
        auto value = quick(fields[size_t(field)]);
        if (!value)
            value = general(text(field));
        return value;
    };
    const auto written = writtenRecordDate(fields[0]);
    const auto date = written ? *written : recordDate(text(LogField::Begin));
    if (!date)
        return faulty(RecordFault::Date);
    const auto seconds = readField(LogField::Duration, writtenDuration, parseDuration);
    if (!seconds)
        return faulty(RecordFault::Duration);
    const auto units = asciiDigits(text(LogField::Units));
    if (!units)
        return faulty(RecordFault::Units);
    const auto amount = readField(LogField::Cost, writtenAmount,
                                  [](QStringView field) { return parseAmount(field); });
    if (!amount)
        return faulty(hasUnknownCurrency(text(LogField::Cost)) ? RecordFault::UnknownCurrency
                                                               : RecordFault::Cost);
    reading.values = {*date,     *seconds, *units, amount->cents, amount->currency,
                      volume[0], volume[1]};
    if (fieldsOut)
        *fieldsOut = fields;
    return reading;
}
