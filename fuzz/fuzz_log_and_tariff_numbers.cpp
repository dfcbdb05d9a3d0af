// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the log reader (decoding, line and field splitting) and arbitrary text
// to the unit length and unit price parsers. Nothing may crash; every row must split as the one
// splitter says, and every number a parser accepts must come back through its formatter.

#include "log/log_record.h"
#include "log/log_table.h"
#include "log/log_text.h"
#include "tariff/tariff_numbers.h"

#include <cstdint>

namespace {

void check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

void checkNumbers(const QString& text)
{
    if (const auto micros = parseUnitPrice(text)) {
        check(*micros >= 0 && *micros < (kMaxWholeUnits + 1) * kMicrosPerUnit);
        check(parseUnitPrice(formatMicroUnits(*micros)) == micros);
    }
    if (const auto micros = parseUnitLength(text)) {
        check(*micros >= 1000 && parseUnitPrice(text) == micros);
        check(parseUnitLength(formatMicroUnits(*micros)) == micros);
    }
}

void checkLog(QByteArrayView bytes)
{
    const LogTable table = LogTable::parse(bytes);
    check(table.byteSize() == bytes.size());
    check(table.size() <= countLogLines(bytes));
    check(table.size() >= countLogLines(bytes) - 1); // a lone byte order mark is no row
    if (QByteArrayView(bytes).isValidUtf8()) {
        for (qsizetype row = 0; row < table.size(); ++row)
            check(!table.isWindows1252(row));
    }
    // The rows and their line ends make up the text that decoding line by line gives: no
    // character is lost or added on the way. (A CR cut off with the last line's LF is dropped.)
    QString joined;
    for (qsizetype row = 0; row < table.size(); ++row) {
        joined += table.line(row);
        const LogTable::LineEnd end = table.lineEnd(row);
        joined += end == LogTable::LineEnd::CrLf ? u"\r\n"
                  : end == LogTable::LineEnd::Lf ? u"\n"
                                                 : u"";
    }
    QString reference = decodeLogBytes(bytes);
    if (reference.startsWith(QChar(0xFEFF)))
        reference.remove(0, 1);
    if (table.size() > 0 && table.lineEnd(table.size() - 1) == LogTable::LineEnd::None &&
        reference.endsWith(u'\r'))
        reference.chop(1);
    check(joined == reference);

    for (qsizetype row = 0; row < table.size(); ++row) {
        const QString line = table.line(row);
        check(!line.contains(u'\n'));
        const LogRecord record = table.record(row);
        check(record == LogRecord::fromLine(line));
        const LogSeparators separators = findLogSeparators(line);
        if (separators.found == kLogSeparatorCount) {
            check(record.toLine() == line);
        } else {
            check(table.flaws(row) & LogTable::MissingSeparators);
            check(record.user.isEmpty());
        }
        check(table.isWellFormed(row) == (table.flaws(row) == LogTable::NoFlaw));
        // A record is a well-formed line, or the last one lacking only its line end.
        if (table.countsAsRecord(row))
            check(table.isWellFormed(row) ||
                  (row == table.size() - 1 && table.flaws(row) == LogTable::NoCrLf &&
                   table.lineEnd(row) == LogTable::LineEnd::None));
        // What the writer makes of a record is one line of six fields (eight with a volume)
        // within the readers' limit. It reads back as that record with "¦" for "|" in the names,
        // unless the fields hold line breaks (written as blanks), start with a byte order mark
        // (dropped on reading) or had to be shortened.
        const QByteArray written = record.toFileLine();
        check(written.size() <= LogRecord::kMaxFileLineBytes &&
              written.count('|') == (record.hasVolume() ? 7 : 5));
        check(record.hasVolume() == !record.received.isEmpty());
        if (!line.contains(u'\r') && !line.startsWith(QChar(0xFEFF))) {
            const LogTable again = LogTable::parse(written);
            check(again.size() == 1 && !(again.flaws(0) & LogTable::LongLine));
            LogRecord expected = LogRecord::fromLine(record.toLine());
            expected.connection.replace(u'|', u'\u00A6');
            expected.user.replace(u'|', u'\u00A6');
            if (expected.toLine().toUtf8().size() + 2 <= LogRecord::kMaxFileLineBytes)
                check(again.record(0) == expected);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    checkLog(bytes);
    checkNumbers(QString::fromUtf8(bytes));
    checkNumbers(decodeWindows1252(bytes));
    return 0;
}
