// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/log_table.h"

#include "common/file_tools.h"
#include "common/text_formats.h"
#include "log/log_file_io.h"
#include "log/log_text.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Fills a table from text: finds line ends and the first five "|" of every line in one pass.
// The text may arrive in pieces; rows are cut as their line ends come in.
class LogTableBuilder {
public:
    explicit LogTableBuilder(LogTable& table)
        : m_table(table)
    {
    }

    // Scans m_text from where the last call stopped up to `end`.
    void scan(qsizetype end)
    {
        const char16_t* text = reinterpret_cast<const char16_t*>(m_table.m_text.constData());
        if (m_scanned == 0 && end > 0 && text[0] == 0xFEFF)
            m_rowStart = m_scanned = 1; // a byte order mark is no text
        qsizetype pos = m_scanned;
#if defined(__SSE2__)
        const __m128i bar = _mm_set1_epi16('|');
        const __m128i lf = _mm_set1_epi16('\n');
        for (; pos + 8 <= end; pos += 8) {
            const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + pos));
            unsigned mask = unsigned(_mm_movemask_epi8(
                _mm_or_si128(_mm_cmpeq_epi16(chars, bar), _mm_cmpeq_epi16(chars, lf))));
            while (mask != 0) {
                const int bit = __builtin_ctz(mask);
                hit(text, pos + bit / 2);
                mask &= ~(3u << bit);
            }
        }
#endif
        for (; pos < end; ++pos) {
            if (text[pos] == u'|' || text[pos] == u'\n')
                hit(text, pos);
        }
        m_scanned = end;
    }

    // The last line, if the text does not end with a line end.
    void finish()
    {
        const qsizetype end = m_table.m_text.size();
        scan(end);
        if (m_rowStart < end)
            addRow(end, false);
    }

private:
    void hit(const char16_t* text, qsizetype pos)
    {
        if (text[pos] == u'|') {
            if (m_found < kLogSeparatorCount)
                m_separators[size_t(m_found++)] = pos;
            return;
        }
        addRow(pos, true);
        m_rowStart = pos + 1;
    }

    void addRow(qsizetype end, bool endsWithLf)
    {
        const QString& text = m_table.m_text;
        LogTable::Row row;
        row.start = m_rowStart;
        // CR before LF belongs to the line end; so does a CR at the very end of a log whose last
        // line was cut off before its LF.
        const bool cr = end > m_rowStart && text[end - 1] == u'\r';
        row.length = end - m_rowStart - (cr ? 1 : 0);
        row.lineEnd = !endsWithLf ? LogTable::LineEnd::None
                      : cr        ? LogTable::LineEnd::CrLf
                                  : LogTable::LineEnd::Lf;
        for (int i = 0; i < m_found; ++i) {
            const qsizetype offset = m_separators[size_t(i)] - m_rowStart;
            if (offset > qsizetype(std::numeric_limits<quint32>::max()))
                break;
            row.separators[size_t(i)] = quint32(offset);
            ++row.found;
        }
        quint8 flaws = LogTable::NoFlaw;
        if (row.found < kLogSeparatorCount)
            flaws |= LogTable::MissingSeparators;
        if (row.lineEnd != LogTable::LineEnd::CrLf)
            flaws |= LogTable::NoCrLf;
        if (row.length == 0)
            flaws |= LogTable::EmptyLine;
        if (row.length > LogTable::kLongLine)
            flaws |= LogTable::LongLine;
        row.flaws = flaws;
        m_table.m_rows.push_back(row);
        m_found = 0;
    }

    LogTable& m_table;
    qsizetype m_scanned = 0;
    qsizetype m_rowStart = 0;
    int m_found = 0;
    std::array<qsizetype, kLogSeparatorCount> m_separators{};
};

namespace {

// Room for the rows of a log of `bytes` bytes without regrowing; records are some 60 bytes. The
// part never used is never touched, so costs no memory.
size_t rowsToReserve(qsizetype bytes)
{
    return size_t(bytes / 24 + 16);
}

// True when the bytes end inside a multi-byte UTF-8 sequence.
bool endsInsideSequence(QByteArrayView bytes)
{
    const qsizetype look = std::min<qsizetype>(3, bytes.size());
    for (qsizetype back = 1; back <= look; ++back) {
        const auto byte = static_cast<unsigned char>(bytes[bytes.size() - back]);
        if ((byte & 0xC0) == 0x80)
            continue; // a continuation byte: its lead comes earlier
        const qsizetype length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > back;
    }
    return false;
}

// The usual log is UTF-8 throughout and is decoded and split piece by piece as it is read, each
// piece while it is still in the cache. The first line that is not UTF-8 ends this: the caller
// then reads the whole log line by line instead.
class Utf8Reader {
public:
    Utf8Reader(LogTable& table, QString& text, qsizetype expectedBytes)
        : m_builder(table)
        , m_text(text)
    {
        m_text.resize(expectedBytes + 1);
    }

    // False once something is not UTF-8.
    bool feed(QByteArrayView bytes)
    {
        const qsizetype needed = m_used + m_utf8.requiredSpace(bytes.size());
        if (needed > m_text.size())
            m_text.resize(std::max(needed, m_text.size() * 2));
        const QChar* end = m_utf8.appendToBuffer(m_text.data() + m_used, bytes);
        if (m_utf8.hasError())
            return false;
        m_used = end - m_text.constData();
        m_builder.scan(m_used);
        m_tail = QByteArray(m_tail + bytes.last(std::min<qsizetype>(3, bytes.size()))).right(3);
        return true;
    }

    bool finish()
    {
        // The decoder keeps a multi-byte sequence cut off at the end of the log to itself; such a
        // last line is no UTF-8 either.
        if (endsInsideSequence(m_tail))
            return false;
        m_text.truncate(m_used);
        m_builder.finish();
        return true;
    }

private:
    LogTableBuilder m_builder;
    QString& m_text;
    QStringDecoder m_utf8{QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom};
    qsizetype m_used = 0;
    QByteArray m_tail; // the last bytes fed
};

constexpr qsizetype kPiece = 256 * 1024;

} // namespace

LogTable LogTable::parse(QByteArrayView bytes)
{
    LogTable table;
    table.m_byteSize = bytes.size();
    table.m_rows.reserve(rowsToReserve(bytes.size()));
    {
        Utf8Reader reader(table, table.m_text, bytes.size());
        bool utf8 = true;
        for (qsizetype pos = 0; utf8 && pos < bytes.size(); pos += kPiece)
            utf8 = reader.feed(bytes.sliced(pos, std::min(kPiece, bytes.size() - pos)));
        if (utf8 && reader.finish())
            return table;
    }
    return parseLineByLine(bytes);
}

// Some line is Windows-1252: decode line by line, then split.
LogTable LogTable::parseLineByLine(QByteArrayView bytes)
{
    LogTable table;
    table.m_byteSize = bytes.size();
    table.m_rows.reserve(rowsToReserve(bytes.size()));
    std::vector<qsizetype> windows1252Lines;
    table.m_text = decodeLogBytes(bytes, &windows1252Lines);
    LogTableBuilder(table).finish();
    // Both lists are in text order.
    auto next = windows1252Lines.cbegin();
    for (Row& row : table.m_rows) {
        while (next != windows1252Lines.cend() && *next < row.start)
            ++next;
        if (next == windows1252Lines.cend())
            break;
        row.windows1252 = *next == row.start;
    }
    return table;
}

std::optional<LogTable> LogTable::read(const QString& path)
{
    if (!FileExists(path))
        return std::nullopt;
    const QByteArray name = QFile::encodeName(StripQuotes(path));
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return std::nullopt;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }

    LogTable table;
    table.m_rows.reserve(rowsToReserve(qsizetype(status.st_size)));
    Utf8Reader reader(table, table.m_text, qsizetype(status.st_size));
    QByteArray piece(kPiece, Qt::Uninitialized);
    bool utf8 = true;
    bool failed = false;
    for (;;) {
        const ssize_t n = ::read(fd, piece.data(), size_t(piece.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            failed = true;
        if (n <= 0)
            break;
        table.m_byteSize += n;
        if (!(utf8 = reader.feed(QByteArrayView(piece).first(n))))
            break;
    }
    ::close(fd);
    if (failed)
        return std::nullopt;
    if (utf8 && reader.finish())
        return table;

    // Not all UTF-8: read it whole and go line by line.
    const std::optional<QByteArray> bytes = LogFileIo::readWholeFile(QFile::decodeName(name));
    if (!bytes)
        return std::nullopt;
    return parseLineByLine(*bytes);
}

LogSeparators LogTable::separatorsOf(const Row& row) const
{
    LogSeparators separators;
    separators.found = row.found;
    for (int i = 0; i < kLogSeparatorCount; ++i)
        separators.at[size_t(i)] = i < row.found ? row.separators[size_t(i)] : row.length;
    return separators;
}

QStringView LogTable::line(qsizetype row) const
{
    const Row& r = m_rows[size_t(row)];
    return QStringView(m_text).sliced(r.start, r.length);
}

QStringView LogTable::field(qsizetype row, LogField which) const
{
    return logFieldOf(line(row), separatorsOf(m_rows[size_t(row)]), which);
}

LogRecord LogTable::record(qsizetype row) const
{
    LogRecord record;
    for (int i = 0; i < kLogFieldCount; ++i)
        record.field(LogField(i)) = field(row, LogField(i)).toString();
    return record;
}

namespace {

// 1 to 18 ASCII digits, nothing else: every such number fits into 64 bits.
std::optional<qint64> readUnits(QStringView text)
{
    if (text.isEmpty() || text.size() > 18)
        return std::nullopt;
    qint64 value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

} // namespace

RecordReading LogTable::readRecord(qsizetype row) const
{
    RecordReading reading;
    const Row& r = m_rows[size_t(row)];
    // Only the last line of a log can lack a line end; a bare LF or CR stays a fault.
    const quint8 flaws = r.lineEnd == LineEnd::None ? r.flaws & ~NoCrLf : r.flaws;
    if (flaws != NoFlaw) {
        reading.fault = (flaws & EmptyLine)           ? RecordFault::EmptyLine
                        : (flaws & MissingSeparators) ? RecordFault::MissingSeparators
                        : (flaws & LongLine)          ? RecordFault::LongLine
                                                      : RecordFault::LineEnd;
        return reading;
    }
    const QStringView text = line(row);
    const LogSeparators separators = separatorsOf(r);
    const auto date = recordDate(logFieldOf(text, separators, LogField::Begin));
    if (!date) {
        reading.fault = RecordFault::Date;
        return reading;
    }
    const auto seconds = parseDuration(logFieldOf(text, separators, LogField::Duration));
    if (!seconds) {
        reading.fault = RecordFault::Duration;
        return reading;
    }
    const auto units = readUnits(logFieldOf(text, separators, LogField::Units));
    if (!units) {
        reading.fault = RecordFault::Units;
        return reading;
    }
    const auto pfennig = parseMoney(logFieldOf(text, separators, LogField::Cost));
    if (!pfennig) {
        reading.fault = RecordFault::Cost;
        return reading;
    }
    reading.values = {*date, *seconds, *units, *pfennig};
    return reading;
}
