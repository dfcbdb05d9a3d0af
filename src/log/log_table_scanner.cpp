// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/log_record.h"
#include "log/log_table_builder.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The length of the valid UTF-8 sequence that starts at `at` with a byte above 0x7F, or 0 when
// there is none: no overlong forms, no surrogates, nothing beyond U+10FFFF, nothing cut off by the
// end of the bytes or of the line.
int utf8SequenceAt(const unsigned char* at, const unsigned char* end)
{
    const unsigned char lead = at[0];
    int length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (end - at < length || at[1] < low || at[1] > high)
        return 0;
    for (int i = 2; i < length; ++i) {
        if (at[i] < 0x80 || at[i] > 0xBF)
            return 0;
    }
    return length;
}

// UTF-16 units of a line that is valid UTF-8: one per character, two beyond U+FFFF.
qsizetype utf16Length(QByteArrayView bytes)
{
    qsizetype units = 0;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        units += (byte & 0xC0) != 0x80;
        units += byte >= 0xF0;
    }
    return units;
}

// Room for the rows of a log of `bytes` bytes without regrowing; records are some 60 bytes. The
// part never used is never touched, so costs no memory.
size_t rowsToReserve(qsizetype bytes)
{
    return size_t(bytes / 24 + 16);
}

} // namespace

LogTableBuilder::LogTableBuilder(LogTable& table)
    : m_table(table)
{
    m_table.m_startLow.reserve(rowsToReserve(table.m_bytes.size()));
    m_table.m_info.reserve(rowsToReserve(table.m_bytes.size()));
}

void LogTableBuilder::scan(qsizetype end)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(m_table.m_bytes.constData());
    qsizetype pos = m_scanned;
#if defined(__SSE2__)
    const __m128i bar = _mm_set1_epi8('|');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; pos + 16 <= end; pos += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + pos));
        unsigned mask = unsigned(_mm_movemask_epi8(
                            _mm_or_si128(_mm_cmpeq_epi8(chunk, bar), _mm_cmpeq_epi8(chunk, lf)))) |
                        unsigned(_mm_movemask_epi8(chunk));
        while (mask != 0) {
            const int bit = __builtin_ctz(mask);
            mask &= mask - 1;
            const qsizetype at = pos + bit;
            if (at < m_skipTo)
                continue; // inside a UTF-8 sequence already read
            hit(bytes, at);
        }
    }
#endif
    for (; pos < end; ++pos) {
        if (pos >= m_skipTo && (bytes[pos] == '|' || bytes[pos] == '\n' || bytes[pos] >= 0x80))
            hit(bytes, pos);
    }
    m_scanned = end;
}

void LogTableBuilder::finish()
{
    const qsizetype end = m_table.m_bytes.size();
    scan(end);
    if (m_rowStart < end)
        addRow(end, false);
}

void LogTableBuilder::hit(const unsigned char* bytes, qsizetype pos)
{
    const unsigned char byte = bytes[pos];
    if (byte == '|') {
        m_found += m_found < kLogSeparatorCount;
    } else if (byte == '\n') {
        addRow(pos, true);
        m_rowStart = pos + 1;
    } else {
        m_nonAscii = true;
        if (m_utf8) {
            // A sequence never holds "|" or LF, so a line end cuts it short.
            const int length = utf8SequenceAt(bytes + pos, bytes + m_table.m_bytes.size());
            m_utf8 = length > 0;
            m_skipTo = pos + length;
        }
    }
}

void LogTableBuilder::addRow(qsizetype end, bool endsWithLf)
{
    LogTable& table = m_table;
    const QByteArrayView all(table.m_bytes);
    qsizetype start = m_rowStart;
    // A UTF-8 byte order mark before the first line is no text.
    if (table.m_info.empty() && start == 0 && m_utf8 && end >= 3 && all.startsWith("\xEF\xBB\xBF"))
        start = 3;
    // CR before LF belongs to the line end; so does a CR at the very end of a log whose last
    // line was cut off before its LF.
    const bool cr = end > start && all[end - 1] == '\r';
    const qsizetype length = end - start - (cr ? 1 : 0);
    if (!endsWithLf && start == end)
        return; // a byte order mark alone
    const LogTable::LineEnd lineEnd = !endsWithLf ? LogTable::LineEnd::None
                                      : cr        ? LogTable::LineEnd::CrLf
                                                  : LogTable::LineEnd::Lf;
    quint8 flaws = LogTable::NoFlaw;
    if (m_found < kLogSeparatorCount)
        flaws |= LogTable::MissingSeparators;
    if (lineEnd != LogTable::LineEnd::CrLf)
        flaws |= LogTable::NoCrLf;
    if (length == 0)
        flaws |= LogTable::EmptyLine;
    // Long in characters: only a line of more bytes than that can be.
    if (length > LogTable::kLongLine &&
        (!m_utf8 || !m_nonAscii || utf16Length(all.sliced(start, length)) > LogTable::kLongLine))
        flaws |= LogTable::LongLine;

    const qsizetype row = qsizetype(table.m_info.size());
    while (quint64(start) >> 32 > table.m_wraps.size())
        table.m_wraps.push_back(row);
    table.m_startLow.push_back(quint32(quint64(start)));
    table.m_info.push_back(quint8(quint8(lineEnd) | quint8(flaws << 2) |
                                  (m_nonAscii && !m_utf8 ? LogTable::kWindows1252 : 0) |
                                  (m_nonAscii ? LogTable::kNonAscii : 0)));
    m_found = 0;
    m_nonAscii = false;
    m_utf8 = true;
}

LogTable LogTable::parse(QByteArrayView bytes)
{
    LogTable table;
    table.m_bytes = bytes.toByteArray();
    LogTableBuilder(table).finish();
    return table;
}
