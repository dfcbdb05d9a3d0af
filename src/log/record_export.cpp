// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/record_export.h"

#include "common/text_formats.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <vector>

namespace {

// The buffer goes to the device in pieces of this size: one write per piece, little memory.
constexpr qsizetype kPieceBytes = 1 << 20;
constexpr qsizetype kRowsBetweenProgress = 16384;

// Bytes appended in place: an export makes some thirty small appends a record, and QByteArray's
// general insert costs more than the rest of the export together.
class Bytes {
public:
    // The buffer starts with `capacity` bytes of room and `m_used` at zero; bytes past `m_used`
    // are scratch space that the next append overwrites.
    explicit Bytes(size_t capacity) { m_bytes.resize(capacity); }
    void append(char c)
    {
        // `room` runs before the write, so the index `m_used` is always inside the vector.
        room(1);
        m_bytes[m_used++] = c;
    }
    void append(const char* text, qsizetype size)
    {
        room(size_t(size));
        std::memcpy(m_bytes.data() + m_used, text, size_t(size));
        m_used += size_t(size);
    }
    // The length comes from `strlen`, so this overload takes only NUL-terminated text and writes
    // no terminator.
    void append(const char* text) { append(text, qsizetype(std::strlen(text))); }
    void append(QByteArrayView bytes) { append(bytes.data(), bytes.size()); }
    void append(QLatin1StringView text) { append(text.data(), text.size()); }
    qsizetype size() const { return qsizetype(m_used); }
    const char* data() const { return m_bytes.data(); }
    void clear() { m_used = 0; }

private:
    // Growth at least doubles, so the cost of many small appends is spread out. For example, a
    // 1,114,112-byte buffer that must take one more byte than it has grows to 2,228,224 bytes, not
    // by one byte.
    void room(size_t more)
    {
        if (m_used + more > m_bytes.size())
            m_bytes.resize(std::max(m_bytes.size() * 2, m_used + more));
    }
    std::vector<char> m_bytes;
    size_t m_used = 0;
};

// Runs of bytes that need no escape are copied with one append each. Only control bytes below
// 0x20, the quote and the backslash are escaped; DEL and bytes of 0x80 and above pass through as
// the UTF-8 they are.
template <typename Out> void jsonString(Out& out, QByteArrayView utf8)
{
    static const char hex[] = "0123456789abcdef";
    out.append('"');
    const char* from = utf8.data();
    const char* const end = from + utf8.size();
    for (const char* at = from; at < end; ++at) {
        const auto c = static_cast<unsigned char>(*at);
        if (c >= 0x20 && c != '"' && c != '\\')
            continue;
        // The run before the escaped byte is written first; the next run starts just after that
        // byte.
        out.append(from, at - from);
        from = at + 1;
        if (c == '"' || c == '\\') {
            out.append('\\');
            out.append(char(c));
        } else {
            const char escaped[] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 0xF]};
            out.append(escaped, qsizetype(sizeof escaped));
        }
    }
    // This writes the run after the last escape, which is the whole text when nothing was escaped.
    out.append(from, end - from);
    out.append('"');
}

template <typename Out> void csvField(Out& out, QByteArrayView utf8, char separator)
{
    // The first pass only decides whether to quote; a field without a separator, quote, CR or LF
    // is copied unchanged.
    bool quoted = false;
    for (const char c : utf8) {
        if (c == separator || c == '"' || c == '\r' || c == '\n') {
            quoted = true;
            break;
        }
    }
    if (!quoted) {
        out.append(utf8);
        return;
    }
    out.append('"');
    const char* from = utf8.data();
    const char* const end = from + utf8.size();
    for (const char* at = from; at < end; ++at) {
        if (*at == '"') {
            out.append(from, at + 1 - from); // the quote, and then once more
            // The next run starts at the same quote, so that quote is written a second time. For
            // example, a"b becomes "a""b".
            from = at;
        }
    }
    out.append(from, end - from);
    out.append('"');
}

// A name as a spreadsheet program must not take it for a formula: one that begins with "=", "+",
// "-", "@", a tab or a CR gets an apostrophe in front, which shows the rest as text.
template <typename Out> void spreadsheetField(Out& out, QByteArrayView utf8)
{
    static constexpr QByteArrayView kFormulaStarts("=+-@\t\r");
    // Only the first byte decides. An empty name or one with any other first byte goes straight to
    // the semicolon CSV field.
    if (utf8.isEmpty() || !kFormulaStarts.contains(utf8.front())) {
        csvField(out, utf8, ';');
        return;
    }
    // The apostrophe is put in front before quoting, so it ends up inside the quotes. For example,
    // -a;b becomes "'-a;b", while =1+1 becomes '=1+1 with no quotes.
    QByteArray text;
    text.reserve(utf8.size() + 1);
    text.append('\'');
    text.append(utf8);
    csvField(out, text, ';');
}

template <typename Out> void appendNumber(Out& out, qint64 value)
{
    // Any qint64, with its sign, needs at most 20 characters, so `to_chars` cannot run out of room
    // here.
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr - digits);
}

// This writes exactly `width` digits, zero-padded on the left, and drops higher digits. For
// example, 7 with width 2 gives "07". The buffer allows a width of at most 8.
template <typename Out> void appendDigits(Out& out, int value, int width)
{
    char digits[8];
    for (int i = width - 1; i >= 0; --i) {
        digits[i] = char('0' + value % 10);
        value /= 10;
    }
    out.append(digits, width);
}

template <typename Out>
void appendOptionalNumber(Out& out, const std::optional<qint64>& value, const char* none)
{
    // An unknown volume is written as `none`: "null" in JSON, or an empty field in CSV.
    if (value)
        appendNumber(out, *value);
    else
        out.append(none);
}

// The begin as ISO 8601 local time "1999-12-13T14:05:33", or the date alone when the field has
// no time; German "13.12.1999 14:05:33" for spreadsheets.
template <typename Out>
void appendBegin(Out& out, QByteArrayView field, bool windows1252, QDate date, bool german)
{
    // The begin field is parsed only for its time of day; the date printed is always the record's
    // `date`.
    const std::optional<RecordBegin> begin = recordBegin(field, windows1252);
    int year = 0;
    int month = 0;
    int day = 0;
    date.getDate(&year, &month, &day);
    if (german) {
        appendDigits(out, day, 2);
        out.append('.');
        appendDigits(out, month, 2);
        out.append('.');
        appendDigits(out, year, 4);
    } else {
        appendDigits(out, year, 4);
        out.append('-');
        appendDigits(out, month, 2);
        out.append('-');
        appendDigits(out, day, 2);
    }
    // When the begin field has no time that reads, only the date is written.
    if (!begin)
        return;
    out.append(german ? ' ' : 'T');
    appendDigits(out, begin->time.hour(), 2);
    out.append(':');
    appendDigits(out, begin->time.minute(), 2);
    out.append(':');
    appendDigits(out, begin->time.second(), 2);
}

class Writer {
public:
    // `add` flushes once the buffer holds `kPieceBytes`. The extra 64 KiB lets the record that
    // crosses that mark fit without the buffer growing.
    Writer(const LogTable& table, ExportFormat format, QIODevice& out)
        : m_table(table)
        , m_format(format)
        , m_out(out)
        , m_buffer(size_t(kPieceBytes + 64 * 1024))
    {
    }

    // The header goes only into the buffer; nothing reaches the device before the first flush.
    void start()
    {
        switch (m_format) {
        case ExportFormat::Json:
            m_buffer.append('[');
            break;
        case ExportFormat::Csv:
            m_buffer.append("begin,duration_seconds,units,cost_cents,currency,connection,user,"
                            "received_bytes,sent_bytes\r\n");
            break;
        case ExportFormat::SpreadsheetCsv:
            // The UTF-8 byte order mark tells a spreadsheet program to read the file as UTF-8.
            m_buffer.append("\xEF\xBB\xBF");
            // The header has a non-ASCII letter, so it is built as a QString and converted to
            // UTF-8.
            m_buffer.append(
                QByteArrayView(QStringLiteral("Beginn;Dauer;Einheiten;Kosten;Währung;Verbindung;"
                                              "Benutzer;Empfangen (Bytes);Gesendet (Bytes)\r\n")
                                   .toUtf8()));
            break;
        }
    }

    // Returns false only when a flush in this call fails. The record is already counted by then.
    bool add(qsizetype row, const RecordValues& values, const LogTable::FieldBytes& fields)
    {
        const bool windows1252 = m_table.isWindows1252(row);
        // A converted name is kept in `m_connection` or `m_user`. The view stays valid until the
        // next `add` converts into that same array.
        const QByteArrayView connection =
            utf8Of(fields[size_t(LogField::Connection)], windows1252, m_connection);
        const QByteArrayView user = utf8Of(fields[size_t(LogField::User)], windows1252, m_user);
        const RecordVolume volume = volumeOf(values);
        const QLatin1StringView currency = currencyOf(values);
        // The begin bytes stay unconverted; `recordBegin` takes the encoding flag and decodes them
        // itself.
        const QByteArrayView begin = fields[size_t(LogField::Begin)];
        // One record's fields in the same order in every format; what stands between them is the
        // format's.
        const std::array<const char*, 10>& between = separators();
        const bool json = m_format == ExportFormat::Json;
        const bool spreadsheet = m_format == ExportFormat::SpreadsheetCsv;
        // The first JSON record skips the leading comma by starting one character into the
        // separator, so the output begins "[\n{".
        m_buffer.append(json && m_records == 0 ? between[0] + 1 : between[0]);
        appendBegin(m_buffer, begin, windows1252, values.date, spreadsheet);
        m_buffer.append(between[1]);
        if (spreadsheet)
            m_buffer.append(QByteArrayView(formatDuration(values.seconds).toLatin1()));
        else
            appendNumber(m_buffer, values.seconds);
        m_buffer.append(between[2]);
        appendNumber(m_buffer, values.units);
        m_buffer.append(between[3]);
        // In the spreadsheet format, cents become a decimal with a comma; for example, 1234 gives
        // "12,34".
        if (spreadsheet)
            m_buffer.append(QByteArrayView(centsAsDecimal(values.cents, ',')));
        else
            appendNumber(m_buffer, values.cents);
        m_buffer.append(between[4]);
        // The currency is "EUR" or "DM" and needs no escaping. In JSON, the separators on either
        // side supply its quotes.
        m_buffer.append(currency);
        m_buffer.append(between[5]);
        // `jsonString` adds its own quotes, which is why the JSON separators around the names hold
        // none.
        appendText(connection);
        m_buffer.append(between[6]);
        appendText(user);
        m_buffer.append(between[7]);
        appendOptionalNumber(m_buffer, volume.received, json ? "null" : "");
        m_buffer.append(between[8]);
        appendOptionalNumber(m_buffer, volume.sent, json ? "null" : "");
        m_buffer.append(between[9]);
        ++m_records;
        // Pieces end at record boundaries, so every write but the last is at least `kPieceBytes`
        // long.
        return m_buffer.size() < kPieceBytes || flush();
    }

    bool finish()
    {
        if (m_format == ExportFormat::Json)
            m_buffer.append(m_records == 0 ? "]\n" : "\n]\n");
        return flush();
    }

    // This count includes a record whose flush failed.
    qint64 records() const { return m_records; }

private:
    // What comes before each of a record's nine fields, and after the last. A JSON record is
    // preceded by a comma but for the first, which starts one character later.
    const std::array<const char*, 10>& separators() const
    {
        // In the order of ExportFormat: JSON, CSV, spreadsheet CSV.
        static constexpr std::array<std::array<const char*, 10>, 3> kSeparators = {{
            {",\n{\"begin\":\"",
             "\",\"duration_seconds\":", ",\"units\":", ",\"cost_cents\":", ",\"currency\":\"",
             "\",\"connection\":", ",\"user\":", ",\"received_bytes\":", ",\"sent_bytes\":", "}"},
            {"", ",", ",", ",", ",", ",", ",", ",", ",", "\r\n"},
            {"", ";", ";", ";", ";", ";", ";", ";", ";", "\r\n"},
        }};
        // This ties the last row of the table to `SpreadsheetCsv`, because `m_format` is used
        // directly as the index.
        static_assert(int(ExportFormat::SpreadsheetCsv) == 2);
        return kSeparators[size_t(m_format)];
    }

    void appendText(QByteArrayView utf8)
    {
        switch (m_format) {
        case ExportFormat::Json:
            jsonString(m_buffer, utf8);
            break;
        case ExportFormat::Csv:
            csvField(m_buffer, utf8, ',');
            break;
        case ExportFormat::SpreadsheetCsv:
            spreadsheetField(m_buffer, utf8);
            break;
        }
    }

    // The table has checked that a line it did not read as Windows-1252 is valid UTF-8.
    static QByteArrayView utf8Of(QByteArrayView bytes, bool windows1252, QByteArray& converted)
    {
        // The table has already checked this text as UTF-8, so it is returned without a copy.
        if (!windows1252)
            return bytes;
        // The returned view points into `converted`, so it is only good until that array is
        // assigned again.
        converted = LogTable::decode(bytes, true).toUtf8();
        return converted;
    }

    bool flush()
    {
        // True only when the device took every byte. The buffer is emptied either way.
        const bool written = m_out.write(m_buffer.data(), m_buffer.size()) == m_buffer.size();
        m_buffer.clear();
        return written;
    }

    const LogTable& m_table;
    const ExportFormat m_format;
    QIODevice& m_out;
    Bytes m_buffer;
    // These hold the converted bytes of the current record's connection and user names.
    QByteArray m_connection;
    QByteArray m_user;
    qint64 m_records = 0;
};

} // namespace

// Both wrappers instantiate the shared templates for QByteArray output.
void appendJsonString(QByteArray& out, QByteArrayView utf8)
{
    jsonString(out, utf8);
}

void appendCsvField(QByteArray& out, QByteArrayView utf8, char separator)
{
    csvField(out, utf8, separator);
}

QByteArray centsAsDecimal(qint64 cents, char point)
{
    const bool negative = cents < 0;
    // Negating as an unsigned value also handles the smallest qint64, whose magnitude does not fit
    // in qint64.
    const quint64 magnitude = negative ? 0 - quint64(cents) : quint64(cents);
    QByteArray text = negative ? QByteArray("-") : QByteArray();
    text += QByteArray::number(magnitude / 100);
    text += point;
    // The remainder always gives two digits; for example, -5 cents gives "-", "0", ".", "05",
    // which is "-0.05".
    appendDigits(text, int(magnitude % 100), 2);
    return text;
}

ExportOutcome exportRecords(const LogTable& table, const std::vector<qsizetype>* rows,
                            const RecordSelection& selection, ExportFormat format, QIODevice& out,
                            const ExportProgress& progress)
{
    ExportOutcome outcome;
    const SelectionMatcher matcher(selection);
    Writer writer(table, format, out);
    writer.start();
    const qsizetype count = rows ? qsizetype(rows->size()) : table.size();
    LogTable::RowWalk walk(table);
    for (qsizetype i = 0; i < count; ++i) {
        // Progress is reported every `kRowsBetweenProgress` rows, never for row zero; its argument
        // is the number of rows looked at so far.
        if (progress && i % kRowsBetweenProgress == 0 && i > 0)
            progress(i);
        // Without `rows`, the loop goes through every row of the table in order.
        const qsizetype row = rows ? (*rows)[size_t(i)] : i;
        walk.reached(row);
        LogTable::FieldBytes fields;
        const RecordReading reading = table.readRecord(row, &fields);
        // Lines that are no record are counted as skipped whether or not they would match the
        // selection.
        if (!reading.counts()) {
            ++outcome.skippedLines;
            continue;
        }
        // A record that does not match is neither written nor counted as skipped.
        if (!matcher.matches(table, row, reading.values))
            continue;
        // After a failed write, `written` stays false and `finish` is never called, so no closing
        // text is written.
        if (!writer.add(row, reading.values, fields)) {
            outcome.records = writer.records();
            return outcome;
        }
    }
    outcome.records = writer.records();
    outcome.written = writer.finish();
    return outcome;
}
