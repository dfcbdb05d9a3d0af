// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/log_table.h"

#include "common/digits.h"
#include "common/file_tools.h"
#include "common/text_formats.h"
#include "log/log_text.h"
#include "log/mapped_log.h"

#include <QFile>
#include <QStringDecoder>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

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

// Cuts the table's bytes into rows: finds line ends, counts up to five "|" a line and checks that
// the line is UTF-8, all in one pass. The bytes may arrive in pieces; rows are cut as their line
// ends come in.
class LogTableBuilder {
public:
    explicit LogTableBuilder(LogTable& table)
        : m_table(table)
    {
        m_table.m_startLow.reserve(rowsToReserve(table.m_bytes.size()));
        m_table.m_info.reserve(rowsToReserve(table.m_bytes.size()));
    }

    // Scans the bytes from where the last call stopped up to `end`, which must leave the last
    // three bytes read unscanned unless they end the log (a UTF-8 sequence is read in one go).
    void scan(qsizetype end)
    {
        const auto* bytes = reinterpret_cast<const unsigned char*>(m_table.m_bytes.constData());
        qsizetype pos = m_scanned;
#if defined(__SSE2__)
        const __m128i bar = _mm_set1_epi8('|');
        const __m128i lf = _mm_set1_epi8('\n');
        for (; pos + 16 <= end; pos += 16) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + pos));
            unsigned mask = unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, bar),
                                                                    _mm_cmpeq_epi8(chunk, lf)))) |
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

    // The last line, if the bytes do not end with a line end.
    void finish()
    {
        const qsizetype end = m_table.m_bytes.size();
        scan(end);
        if (m_rowStart < end)
            addRow(end, false);
    }

private:
    void hit(const unsigned char* bytes, qsizetype pos)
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

    void addRow(qsizetype end, bool endsWithLf)
    {
        LogTable& table = m_table;
        const QByteArrayView all(table.m_bytes);
        qsizetype start = m_rowStart;
        // A UTF-8 byte order mark before the first line is no text.
        if (table.m_info.empty() && start == 0 && m_utf8 && end >= 3 &&
            all.startsWith("\xEF\xBB\xBF"))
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
            (!m_utf8 || !m_nonAscii ||
             utf16Length(all.sliced(start, length)) > LogTable::kLongLine))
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

    LogTable& m_table;
    qsizetype m_scanned = 0;
    qsizetype m_rowStart = 0;
    qsizetype m_skipTo = 0;
    int m_found = 0;
    bool m_nonAscii = false; // in the current line
    bool m_utf8 = true;      // the current line so far
};

LogTable LogTable::parse(QByteArrayView bytes)
{
    LogTable table;
    table.m_bytes = bytes.toByteArray();
    LogTableBuilder(table).finish();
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

    if (status.st_size > 0 && !qEnvironmentVariableIsSet("TARIFWACHT_LOG_UNMAPPED")) {
        // A file that cannot be mapped is read as any other.
        std::shared_ptr<const MappedLog> mapping = MappedLog::map(fd, qsizetype(status.st_size));
        if (mapping) {
            LogTable table = mapped(std::move(mapping));
            // Cut short while it was being read: read what is there now instead of rows of
            // zeros that stand for nothing.
            if (table.isIntact() || ::lseek(fd, 0, SEEK_SET) != 0) {
                ::close(fd);
                return table;
            }
            return readWhole(fd, qsizetype(status.st_size));
        }
    }
    return readWhole(fd, qsizetype(status.st_size));
}

LogTable LogTable::mapped(std::shared_ptr<const MappedLog> mapping)
{
    // Each piece is cut into rows and summed while it is in the cache, then let go of: the
    // process keeps its row index, not the log. Lines appended meanwhile lie beyond the mapping;
    // they are the rewrite's to keep.
    LogTable table;
    const QByteArrayView all = mapping->bytes();
    table.m_bytes = QByteArray::fromRawData(all.data(), all.size());
    table.m_mapping = std::move(mapping);
    const MappedLog& map = *table.m_mapping;
    LogTableBuilder builder(table);
    table.m_checksums.reserve(size_t(all.size() / kComparedPiece + 1));
    qsizetype released = 0;
    for (qsizetype done = 0; done < all.size(); done += kComparedPiece) {
        const qsizetype end = std::min(all.size(), done + kComparedPiece);
        map.willNeed(end, end + kComparedPiece);
        builder.scan(end == all.size() ? end : end - 3);
        table.m_checksums.push_back(MappedLog::checksum(all.sliced(done, end - done)));
        // The piece before stays while this one is cut: a line may reach back into it.
        map.letGo(released, done);
        released = done;
    }
    builder.finish();
    map.letGo(released, all.size());
    return table;
}

std::optional<LogTable> LogTable::readWhole(int fd, qsizetype size)
{
    // Read straight into the table's bytes, each piece cut into rows while it is in the cache. A
    // log that grows meanwhile is read to its end all the same.
    constexpr qsizetype kPiece = 256 * 1024;
    LogTable table;
    QByteArray& bytes = table.m_bytes;
    bytes.resize(size + 1);
    LogTableBuilder builder(table);
    qsizetype used = 0;
    bool failed = false;
    for (;;) {
        if (used == bytes.size())
            bytes.resize(bytes.size() + std::max(kPiece, bytes.size() / 8));
        const ssize_t n =
            ::read(fd, bytes.data() + used, size_t(std::min(kPiece, bytes.size() - used)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            failed = true;
        if (n <= 0)
            break;
        used += n;
        builder.scan(std::max<qsizetype>(0, used - 3));
    }
    ::close(fd);
    if (failed)
        return std::nullopt;
    bytes.truncate(used);
    if (bytes.capacity() - used > 64 * 1024)
        bytes.squeeze();
    builder.finish();
    return table;
}

bool LogTable::sameBytesAt(qsizetype at, QByteArrayView bytes) const
{
    if (at < 0 || at > m_bytes.size() || bytes.size() > m_bytes.size() - at)
        return false;
    if (!m_mapping)
        return QByteArrayView(m_bytes).sliced(at, bytes.size()) == bytes;
    // The mapping shows what the file holds now, so comparing with it would prove nothing: the
    // bytes are compared with the sums of what was there when the rows were cut.
    const size_t piece = size_t(at / kComparedPiece);
    return m_mapping->intact() && at % kComparedPiece == 0 && piece < m_checksums.size() &&
           bytes.size() == std::min(kComparedPiece, m_bytes.size() - at) &&
           MappedLog::checksum(bytes) == m_checksums[piece];
}

bool LogTable::isIntact() const
{
    return !m_mapping || m_mapping->intact();
}

void LogTable::letGo(qsizetype from, qsizetype to) const
{
    if (m_mapping)
        m_mapping->letGo(from, to);
}

void LogTable::RowWalk::letGoBefore(qsizetype at)
{
    // A page or so behind the row, where the lines before it may still be read.
    constexpr qsizetype kPiece = 4 << 20;
    if (at - m_from < kPiece)
        return;
    m_table.letGo(m_from, at - 8192);
    m_from = at - 8192;
}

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

// The forms the program writes, read straight from the bytes; anything else goes to the general
// readers, which give the same result for these forms.
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int digitsAt(const char* at, int count)
{
    int value = 0;
    for (int i = 0; i < count; ++i)
        value = value * 10 + (at[i] - '0');
    return value;
}

bool allDigits(const char* at, int count)
{
    for (int i = 0; i < count; ++i) {
        if (!isDigit(at[i]))
            return false;
    }
    return true;
}

// "13.12.1999" at the start of the begin field, alone or before a comma; as recordDate() reads it,
// a date that does not exist is no date. Nullopt inside: some other form.
std::optional<std::optional<QDate>> writtenDate(QByteArrayView text)
{
    const char* t = text.data();
    if (text.size() < 10 || (text.size() > 10 && t[10] != ',') || t[2] != '.' || t[5] != '.' ||
        !allDigits(t, 2) || !allDigits(t + 3, 2) || !allDigits(t + 6, 4))
        return std::nullopt;
    const QDate date(digitsAt(t + 6, 4), digitsAt(t + 3, 2), digitsAt(t, 2));
    return date.isValid() ? std::optional<QDate>(date) : std::optional<QDate>();
}

// "hh:mm:ss" with two hour digits.
std::optional<qint64> writtenDuration(QByteArrayView text)
{
    const char* t = text.data();
    if (text.size() != 8 || t[2] != ':' || t[5] != ':' || !allDigits(t, 2) ||
        !allDigits(t + 3, 2) || !allDigits(t + 6, 2))
        return std::nullopt;
    const int minutes = digitsAt(t + 3, 2);
    const int seconds = digitsAt(t + 6, 2);
    if (minutes > 59 || seconds > 59)
        return std::nullopt;
    return qint64(digitsAt(t, 2)) * 3600 + minutes * 60 + seconds;
}

// "0,78 DM", "1234,50 DM", "0,40 EUR": no sign, no grouping, no leading zero.
std::optional<Amount> writtenAmount(QByteArrayView text)
{
    const bool euro = text.endsWith(" EUR");
    if (!euro && !text.endsWith(" DM"))
        return std::nullopt;
    const qsizetype whole = text.size() - (euro ? 7 : 6); // ",78 DM", ",40 EUR"
    const char* t = text.data();
    if (whole < 1 || whole > 15 || t[whole] != ',' || !allDigits(t, int(whole)) ||
        !allDigits(t + whole + 1, 2) || (t[0] == '0' && whole > 1))
        return std::nullopt;
    qint64 value = 0;
    for (qsizetype i = 0; i < whole; ++i)
        value = value * 10 + (t[i] - '0');
    return Amount{value * 100 + digitsAt(t + whole + 1, 2), euro ? Currency::EUR : Currency::DM};
}

} // namespace

std::optional<QDate> LogTable::beginDate(qsizetype row) const
{
    // The first field only: up to the first "|", or the whole line.
    const QByteArrayView line = lineBytes(row);
    const void* bar = std::memchr(line.data(), '|', size_t(line.size()));
    const QByteArrayView begin =
        bar ? QByteArrayView(line.data(), static_cast<const char*>(bar)) : line;
    if (const auto written = writtenDate(begin))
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
    const auto written = writtenDate(fields[0]);
    const auto date = written ? *written : recordDate(reader.text(fields[0], windows1252));
    if (!date) {
        reading.fault = RecordFault::Date;
        return reading;
    }
    auto seconds = writtenDuration(fields[1]);
    if (!seconds)
        seconds = parseDuration(reader.text(fields[1], windows1252));
    if (!seconds) {
        reading.fault = RecordFault::Duration;
        return reading;
    }
    const auto units = asciiDigits(reader.text(fields[2], windows1252));
    if (!units) {
        reading.fault = RecordFault::Units;
        return reading;
    }
    auto amount = writtenAmount(fields[3]);
    if (!amount)
        amount = parseAmount(reader.text(fields[3], windows1252));
    if (!amount) {
        reading.fault = hasUnknownCurrency(reader.text(fields[3], windows1252))
                            ? RecordFault::UnknownCurrency
                            : RecordFault::Cost;
        return reading;
    }
    reading.values = {*date,     *seconds, *units, amount->cents, amount->currency,
                      volume[0], volume[1]};
    if (fieldsOut)
        *fieldsOut = fields;
    return reading;
}
