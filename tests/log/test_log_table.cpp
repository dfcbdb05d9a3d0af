// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/log_table.h"
#include "log/log_text.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(LogRecord)
Q_DECLARE_METATYPE(RecordFault)

namespace QTest {
// Makes QCOMPARE print a failing LogRecord as its line in brackets. QTest frees the returned
// string with delete[], hence the qstrdup copy.
template <> char* toString(const LogRecord& record)
{
    return qstrdup(("[" + record.toLine() + "]").toUtf8().constData());
}
} // namespace QTest

class TestLogTable : public QObject {
    Q_OBJECT
private slots:
    void splitLine_data();
    void splitLine();
    void lines_data();
    void lines();
    void readRecord_data();
    void readRecord();
    void fieldsOfLines_data();
    void fieldsOfLines();
    void windows1252();
    void fileLine_data();
    void fileLine();
    void read();
    void longLogs_data();
    void longLogs();
    void beyondSixteenBitCounters();
    void volumeFields_data();
    void volumeFields();
    void volumeValues_data();
    void volumeValues();
    void volumeFileLine_data();
    void volumeFileLine();
};

namespace {

// Builds a record from six UTF-8 literals in field order. The volume fields keep LogRecord's
// defaults.
LogRecord rec(const char* begin, const char* duration, const char* units, const char* cost,
              const char* connection, const char* user)
{
    return {QString::fromUtf8(begin), QString::fromUtf8(duration),   QString::fromUtf8(units),
            QString::fromUtf8(cost),  QString::fromUtf8(connection), QString::fromUtf8(user)};
}

// Takes the record by value and returns a copy with both volume fields set.
LogRecord withVolume(LogRecord record, const char* received, const char* sent)
{
    record.received = QString::fromUtf8(received);
    record.sent = QString::fromUtf8(sent);
    return record;
}

// Reference record without a line end. Its duration 00:12:40 is 12·60+40 = 760 seconds, which
// readRecord and volumeValues expect.
const QByteArray lineA = "13.12.1999, 14:05:33|00:12:40|13|0,78 DM|Einwahl|anna";
const QByteArray lineB = "14.12.1999, 08:00:01|00:01:00|1|0,06 DM|T-Online|bernd";

} // namespace

void TestLogTable::splitLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<LogRecord>("record");
    QTest::newRow("well-formed") << QString::fromUtf8(lineA)
                                 << rec("13.12.1999, 14:05:33", "00:12:40", "13", "0,78 DM",
                                        "Einwahl", "anna");
    // Only the first five separators split the line, so every later | stays in the user field.
    QTest::newRow("| in the user name stays in the last field")
        << "13.12.1999, 14:05:33|00:12:40|13|0,78 DM|Einwahl|an|na"
        << rec("13.12.1999, 14:05:33", "00:12:40", "13", "0,78 DM", "Einwahl", "an|na");
    // A | inside the connection cannot be told apart from a separator, so "wahl" moves into the
    // user field and drags the rest of the line with it.
    QTest::newRow("| in the connection shifts the user")
        << "13.12.1999, 14:05:33|00:12:40|13|0,78 DM|Ein|wahl|anna"
        << rec("13.12.1999, 14:05:33", "00:12:40", "13", "0,78 DM", "Ein", "wahl|anna");
    // Fields missing at the end read as empty strings, not as an error.
    QTest::newRow("fewer fields: the rest is empty")
        << "13.12.1999, 14:05:33|00:12:40"
        << rec("13.12.1999, 14:05:33", "00:12:40", "", "", "", "");
    QTest::newRow("no separator at all") << "kaputt" << rec("kaputt", "", "", "", "", "");
    QTest::newRow("empty line") << "" << rec("", "", "", "", "", "");
    QTest::newRow("only separators") << "|||||" << rec("", "", "", "", "", "");
    QTest::newRow("four separators, last field empty")
        << "a|b|c|d|e" << rec("a", "b", "c", "d", "e", "");
    QTest::newRow("ends with a separator") << "a|b|c|d|e|" << rec("a", "b", "c", "d", "e", "");
    // Blanks around fields are kept as they are.
    QTest::newRow("nothing trimmed")
        << " a | b |c|d|e| f " << rec(" a ", " b ", "c", "d", "e", " f ");
    // A begin field of "xxx" is split like any other text.
    QTest::newRow("begin reading xxx is a record like any other")
        << "xxx|00:00:01|1|0,06 DM|x|y" << rec("xxx", "00:00:01", "1", "0,06 DM", "x", "y");
}

void TestLogTable::splitLine()
{
    QFETCH(QString, line);
    QFETCH(LogRecord, record);
    // LogRecord::fromLine and the table's own splitting must give the same record for every row.
    QCOMPARE(LogRecord::fromLine(line), record);
    // The table splits the same way.
    const LogTable table = LogTable::parse(QByteArray(line.toUtf8() + "\r\n"));
    QCOMPARE(table.size(), 1);
    QCOMPARE(table.record(0), record);
    // The written line is checked only where the user holds no | and the line reads back to
    // itself; rows such as "fewer fields" do not.
    if (!record.user.contains('|') && LogRecord::fromLine(line).toLine() == line)
        QCOMPARE(record.toLine(), line);
}

// How the bytes of a log become rows: one row per line, whatever the line holds.
void TestLogTable::lines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QList<int>>("flaws");
    using F = LogTable::Flaw;
    // Flaws are bit flags and are stored as ints so they can be combined with |. An empty line
    // carries both EmptyLine and MissingSeparators.
    const int none = F::NoFlaw;
    const int shortLine = F::MissingSeparators;
    const int noCrLf = F::NoCrLf;
    const int empty = F::EmptyLine | F::MissingSeparators;

    QTest::newRow("empty file") << QByteArray() << QStringList() << QList<int>();
    QTest::newRow("one record") << lineA + "\r\n" << QStringList{lineA} << QList<int>{none};
    QTest::newRow("two records") << lineA + "\r\n" + lineB + "\r\n"
                                 << QStringList{lineA, lineB} << QList<int>{none, none};
    QTest::newRow("last line without CR LF")
        << lineA + "\r\n" + lineB << QStringList{lineA, lineB} << QList<int>{none, noCrLf};
    // A lone CR at the very end of the bytes is dropped from the line's text, but the line is
    // still flagged NoCrLf.
    QTest::newRow("last line cut after its CR")
        << lineA + "\r\n" + lineB + "\r" << QStringList{lineA, lineB} << QList<int>{none, noCrLf};
    QTest::newRow("LF-only line ends") << lineA + "\n" + lineB + "\n"
                                       << QStringList{lineA, lineB} << QList<int>{noCrLf, noCrLf};
    QTest::newRow("empty line between records")
        << lineA + "\r\n\r\n" + lineB + "\r\n"
        << QStringList{lineA, "", lineB} << QList<int>{none, empty, none};
    // "\r\n\n\r\n" gives three empty lines. Only the middle one ends in a bare LF, so only it adds
    // NoCrLf.
    QTest::newRow("only line ends") << QByteArray("\r\n\n\r\n") << QStringList{"", "", ""}
                                    << QList<int>{empty, empty | noCrLf, empty};
    QTest::newRow("record too short")
        << "kaputt|1\r\n" + lineA + "\r\n"
        << QStringList{"kaputt|1", lineA} << QList<int>{shortLine, none};
    QTest::newRow("xxx does not end the log")
        << lineA + "\r\nxxx|00:00:01|1|0,06 DM|x|y\r\n" + lineB + "\r\n"
        << QStringList{lineA, "xxx|00:00:01|1|0,06 DM|x|y", lineB} << QList<int>{none, none, none};
    // A CR not followed by LF is part of the line, not a line end.
    QTest::newRow("CR inside a line stays")
        << QByteArray("a|b\rc|d|e|f|g\r\n") << QStringList{"a|b\rc|d|e|f|g"} << QList<int>{none};
    // Only the final CR LF ends the line; the CR before it stays in the text.
    QTest::newRow("CR CR LF keeps one CR in the line")
        << lineA + "\r\r\n"
        << QStringList{QString(lineA + "\r")} << QList<int>{none};
    // The explicit length of 14 keeps the literal's NUL byte, where the char* constructor would
    // stop at it. The line is those 14 bytes minus CR LF, so 12 characters.
    QTest::newRow("NUL bytes") << QByteArray("a|b|c\0|d|e|f\r\n", 14)
                               << QStringList{QString::fromLatin1("a|b|c\0|d|e|f", 12)}
                               << QList<int>{none};
    // The UTF-8 byte order mark makes no text and no row of its own, yet lines() still finds its
    // three bytes in byteSize.
    QTest::newRow("byte order mark at the start") << "\xEF\xBB\xBF" + lineA + "\r\n"
                                                  << QStringList{lineA} << QList<int>{none};
    QTest::newRow("byte order mark alone")
        << QByteArray("\xEF\xBB\xBF") << QStringList() << QList<int>();
    // lineA plus kLongLine bytes is longer than kLongLine. The line is flagged LongLine but kept
    // whole.
    const QByteArray longLine = lineA + QByteArray(LogTable::kLongLine, 'x');
    QTest::newRow("over-long line")
        << longLine + "\r\n" + lineB + "\r\n"
        << QStringList{longLine, lineB} << QList<int>{F::LongLine, none};
    // Lone CRs do not end lines, so both records form one line. The trailing CR is dropped as in
    // the row "last line cut after its CR".
    QTest::newRow("CR-only line ends make one line")
        << lineA + "\r" + lineB + "\r" << QStringList{QString(lineA + "\r" + lineB)}
        << QList<int>{noCrLf};
}

void TestLogTable::lines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QFETCH(QList<int>, flaws);
    const LogTable table = LogTable::parse(bytes);
    // byteSize counts every input byte, including the byte order mark and the line ends.
    QCOMPARE(table.byteSize(), bytes.size());
    QCOMPARE(table.size(), lines.size());
    for (qsizetype row = 0; row < table.size(); ++row) {
        QCOMPARE(table.line(row), lines[row]);
        QCOMPARE(int(table.flaws(row)), flaws[row]);
        // A row is well-formed exactly when no flaw bit is set.
        QCOMPARE(table.isWellFormed(row), flaws[row] == 0);
        // record(row) splits the stored line the same way LogRecord::fromLine does.
        QCOMPARE(table.record(row), LogRecord::fromLine(lines[row]));
    }
}

// The one rule every total counts lines by. `row` is the log's last line but one when `last` is
// false, so that the line ends of the middle of a log are tried too.
void TestLogTable::readRecord_data()
{
    QTest::addColumn<QByteArray>("line"); // with its line end
    QTest::addColumn<bool>("last");
    QTest::addColumn<RecordFault>("fault");
    QTest::addColumn<qint64>("units"); // and 0,78 DM, when counted
    const QByteArray a = lineA;
    // Builds lineA's fields with the given units and cost.
    const auto with = [](const char* units, const char* cost) -> QByteArray {
        return "13.12.1999, 14:05:33|00:12:40|" + QByteArray(units) + '|' + cost + "|Einwahl|anna";
    };
    using F = RecordFault;
    QTest::newRow("a record") << a + "\r\n" << false << F::None << qint64(13);
    QTest::newRow("last line without CR LF") << a << true << F::None << qint64(13);
    QTest::newRow("last line cut after its CR") << a + "\r" << true << F::None << qint64(13);
    // A bare LF is a LineEnd fault wherever it appears. A last line with no line end at all is no
    // fault.
    QTest::newRow("bare LF inside the log") << a + "\n" << false << F::LineEnd << qint64();
    QTest::newRow("bare LF at the end") << a + "\n" << true << F::LineEnd << qint64();
    // Thousands groups are accepted: 1.000,78 DM is 100078 cents, and readRecord checks 100078 %
    // 100000 = 78.
    QTest::newRow("grouped cost") << with("13", "1.000,78 DM") + "\r\n"
                                  << false << F::None << qint64(13);
    // A group separator after a leading 0 is rejected as a Cost fault.
    QTest::newRow("grouped cost with a leading zero") << with("13", "0.000,78 DM") + "\r\n"
                                                      << false << F::Cost << qint64();
    // Units must be plain digits, so a sign or a leading blank is a Units fault.
    QTest::newRow("units: sign") << with("+13", "0,78 DM") + "\r\n"
                                 << false << F::Units << qint64();
    QTest::newRow("units: blank") << with(" 13", "0,78 DM") + "\r\n"
                                  << false << F::Units << qint64();
    // Eighteen nines are read as units; nineteen are rejected, so the limit lies between them.
    QTest::newRow("units: 18 digits") << with("999999999999999999", "0,78 DM") + "\r\n"
                                      << false << F::None << qint64(999999999999999999);
    QTest::newRow("units: 19 digits") << with("9999999999999999999", "0,78 DM") + "\r\n"
                                      << false << F::Units << qint64();
    // Date, duration, units and cost are all bad here, but only Date, the first, is reported.
    QTest::newRow("no date: the first fault is named")
        << QByteArray("31.02.1999, 14:05:33|0:12|x|0,7 DM|Einwahl|anna\r\n") << false << F::Date
        << qint64();
    QTest::newRow("empty line") << QByteArray("\r\n") << false << F::EmptyLine << qint64();
    // Four separators are too few for a record, even on the last line.
    QTest::newRow("fields missing")
        << QByteArray("a|b|c|d|e\r\n") << true << F::MissingSeparators << qint64();
    QTest::newRow("over-long line") << a + QByteArray(LogTable::kLongLine, 'x') + "\r\n"
                                    << false << F::LongLine << qint64();
}

void TestLogTable::readRecord()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, last);
    QFETCH(RecordFault, fault);
    QFETCH(qint64, units);
    // lineB is well-formed, so the row next to the one under test always counts (checked below).
    const QByteArray other = lineB + "\r\n";
    // With last set, the tested line is row 1 and ends the bytes, so its own line end, or its lack
    // of one, is what gets tested.
    const QByteArray log = last ? other + line : line + other;
    const LogTable table = LogTable::parse(log);
    QCOMPARE(table.size(), 2);
    const qsizetype row = last ? 1 : 0;
    const RecordReading reading = table.readRecord(row);
    QCOMPARE(reading.fault, fault);
    // A row counts towards totals exactly when reading it gives no fault.
    QCOMPARE(table.countsAsRecord(row), fault == RecordFault::None);
    QVERIFY(table.countsAsRecord(1 - row));
    if (fault != RecordFault::None)
        return;
    QCOMPARE(reading.values.date, QDate(1999, 12, 13));
    // 00:12:40 gives 760 seconds.
    QCOMPARE(reading.values.seconds, 760);
    QCOMPARE(reading.values.units, units);
    // The modulo lets 0,78 DM (78 cents) and 1.000,78 DM (100078 cents) pass the same check.
    QCOMPARE(reading.values.cents % 100000, 78);
}

void TestLogTable::fieldsOfLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("row");
    QTest::addColumn<LogRecord>("record");
    QTest::newRow("umlauts in UTF-8")
        << QByteArray("01.01.2000, 00:00:01|00:00:10|1|0,06 DM|Uni K\xC3\xB6ln|J\xC3\xBCrgen\r\n")
        << 0 << rec("01.01.2000, 00:00:01", "00:00:10", "1", "0,06 DM", "Uni Köln", "Jürgen");
    // A line without any separator does not stop the rows after it from being read.
    QTest::newRow("second row after a broken one")
        << "kaputt\r\n" + lineB + "\r\n"
        << 1 << rec("14.12.1999, 08:00:01", "00:01:00", "1", "0,06 DM", "T-Online", "bernd");
    // A broken row is still split into fields for display, even though it is not a well-formed
    // record.
    QTest::newRow("broken row") << "kaputt|1\r\n" + lineB + "\r\n"
                                << 0 << rec("kaputt", "1", "", "", "", "");
}

void TestLogTable::fieldsOfLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, row);
    QFETCH(LogRecord, record);
    const LogTable table = LogTable::parse(bytes);
    QCOMPARE(table.record(row), record);
    // field(row, f) must agree with the split record for each of the kLogFieldCount fields.
    for (int i = 0; i < kLogFieldCount; ++i)
        QCOMPARE(table.field(row, LogField(i)), record.field(LogField(i)));
}

// A log carried over from Windows: its lines are Windows-1252, the new ones UTF-8.
void TestLogTable::windows1252()
{
    // \xFC and \x80 are not valid UTF-8, so this whole line is decoded as Windows-1252, giving ü
    // and €.
    const QByteArray old = "13.12.1999, 14:05:33|00:12:40|13|0,78 DM|B\xFCro \x80|j\xFCrgen";
    const QByteArray utf8 = "14.12.1999, 08:00:01|00:01:00|1|0,06 DM|B\xC3\xBCro|j\xC3\xBCrgen";
    // Bytes Windows-1252 leaves unassigned still decode, to the control characters of the same
    // number (see below).
    const QByteArray unassigned = "x|x|x|x|\x81\x8D\x8F\x90\x9D|\x9F\x8C";
    const LogTable table =
        LogTable::parse(QByteArray(old + "\r\n" + utf8 + "\r\n" + unassigned + "\r\n"));
    QCOMPARE(table.size(), 3);
    QCOMPARE(table.record(0),
             rec("13.12.1999, 14:05:33", "00:12:40", "13", "0,78 DM", "Büro €", "jürgen"));
    // The encoding is decided line by line: row 0 is Windows-1252, row 1 stays UTF-8.
    QVERIFY(table.isWindows1252(0));
    QVERIFY(table.isWellFormed(0));
    QCOMPARE(table.record(1),
             rec("14.12.1999, 08:00:01", "00:01:00", "1", "0,06 DM", "Büro", "jürgen"));
    QVERIFY(!table.isWindows1252(1));
    QCOMPARE(table.field(2, LogField::Connection), QStringView(u"\u0081\u008D\u008F\u0090\u009D"));
    QCOMPARE(table.field(2, LogField::User), QStringView(u"\u0178\u0152"));

    // Every byte maps to one character; the printable ASCII and Latin-1 ones to themselves.
    QByteArray all(256, Qt::Uninitialized);
    for (int i = 0; i < 256; ++i)
        all[i] = char(i);
    const QString decoded = decodeWindows1252(all);
    QCOMPARE(decoded.size(), 256);
    for (int i = 0; i < 256; ++i) {
        // 0x80–0x9F are skipped here because Windows-1252 maps most of them to other characters.
        if (i < 0x80 || i >= 0xA0)
            QCOMPARE(decoded[i].unicode(), char16_t(i));
    }
    // Two samples of that range: 0x80 is the euro sign and 0x96 the en dash.
    QCOMPARE(decoded[0x80], QChar(0x20AC));
    QCOMPARE(decoded[0x96], QChar(0x2013));

    // A UTF-8 sequence cut off at the end of a line, or at the very end of the log, an overlong
    // form and a lone continuation byte are not UTF-8 either.
    for (const QByteArray& bad : {QByteArray("a|\xC3"), QByteArray("a|\xE2\x82"),
                                  QByteArray("a|\xC0\xAF"), QByteArray("a|\xBF")}) {
        const LogTable first = LogTable::parse(QByteArray(bad + "\r\n" + utf8 + "\r\n"));
        QVERIFY(first.isWindows1252(0));
        QCOMPARE(first.line(0), decodeWindows1252(bad));
        QCOMPARE(first.field(1, LogField::User), QStringView(u"jürgen"));
        const LogTable last = LogTable::parse(QByteArray(utf8 + "\r\n" + bad));
        // Trailing bytes with no line end still make a second row.
        QCOMPARE(last.size(), 2);
        QVERIFY(!last.isWindows1252(0));
        QVERIFY(last.isWindows1252(1));
        QCOMPARE(last.line(1), decodeWindows1252(bad));
    }
}

void TestLogTable::fileLine_data()
{
    QTest::addColumn<LogRecord>("record");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("a whole line") << rec("13.12.1999, 14:05:33", "00:12:40", "13", "0,78 DM",
                                         "Einwahl", "anna")
                                  << lineA + "\r\n";
    QTest::newRow("UTF-8") << rec("01.01.2000, 00:00:01", "00:00:10", "1", "0,06 DM", "Köln €", "ß")
                           << QByteArray("01.01.2000, 00:00:01|00:00:10|1|0,06 DM|K\xC3\xB6ln "
                                         "\xE2\x82\xAC|\xC3\x9F\r\n");
    // Each | is written as the broken bar C2 A6, so the line keeps exactly five separators.
    QTest::newRow("| in a name is written as the broken bar U+00A6")
        << rec("a", "b", "c", "d", "Ein|wahl", "an|na||")
        << QByteArray("a|b|c|d|Ein\xC2\xA6wahl|an\xC2\xA6na\xC2\xA6\xC2\xA6\r\n");

    // A line of the readers' longest (4096 bytes with CR LF) is kept; beyond, the longest fields
    // are cut at a character boundary and end in "…" (E2 80 A6).
    const QByteArray head = "13.12.1999, 14:05:33|00:12:40|13|0,78 DM|";
    const QByteArray ellipsis = "\xE2\x80\xA6";
    const auto named = [](const QString& connection, const QString& user) {
        LogRecord r = rec("13.12.1999, 14:05:33", "00:12:40", "13", "0,78 DM", "", "");
        r.connection = connection;
        r.user = user;
        return r;
    };
    // The head is 41 bytes, so 41 + 4048 + "|anna" (5) + CR LF (2) = 4096.
    QTest::newRow("longest line kept whole")
        << named(QString(4048, 'a'), "anna") << head + QByteArray(4048, 'a') + "|anna\r\n";
    // 4049 a's would make 4097 bytes. The field is cut to 4045 a's plus the 3-byte ellipsis, again
    // 4048 bytes.
    QTest::newRow("one byte more is cut") << named(QString(4049, 'a'), "anna")
                                          << head + QByteArray(4045, 'a') + ellipsis + "|anna\r\n";
    QTest::newRow("1 MB connection name") << named(QString(1 << 20, 'a'), "anna")
                                          << head + QByteArray(4045, 'a') + ellipsis + "|anna\r\n";
    // "Einwahl|" brings the fixed part to 49 bytes: 49 + 4042 + 3 + 2 = 4096.
    QTest::newRow("1 MB user name")
        << named("Einwahl", QString(1 << 20, 'b'))
        << head + "Einwahl|" + QByteArray(4042, 'b') + ellipsis + "\r\n";
    // 4096 − 41 − 1 separator − 2 = 4052 bytes are left for both names; half is 2026, minus the
    // 3-byte ellipsis gives 2023 each.
    QTest::newRow("both long: each keeps half") << named(QString(5000, 'a'), QString(5000, 'b'))
                                                << head + QByteArray(2023, 'a') + ellipsis + "|" +
                                                       QByteArray(2023, 'b') + ellipsis + "\r\n";
    // ä takes two bytes. 2022 of them plus the ellipsis fill 4047 bytes, and a 2023rd would go
    // past 4048, so the line is one byte short of 4096.
    QTest::newRow("cut between two-byte characters")
        << named(QString(3000, QChar(0xE4)), "anna")
        << head + QByteArray("\xC3\xA4").repeated(2022) + ellipsis + "|anna\r\n";
    // Each character is four UTF-8 bytes: 1011 of them plus the ellipsis make 4047 bytes, and a
    // 1012th would not fit.
    QTest::newRow("cut between surrogate pairs")
        << named(QString::fromUtf8("\xF0\x9F\x98\x80").repeated(2000), "anna")
        << head + QByteArray("\xF0\x9F\x98\x80").repeated(1011) + ellipsis + "|anna\r\n";
    // 2025 bars would need 4050 bytes. Cutting after 2022 gives 4044 + 3 = 4047, just as for ä.
    QTest::newRow("| counted as the two bytes of the broken bar")
        << named(QString(2025, '|'), "anna")
        << head + QByteArray("\xC2\xA6").repeated(2022) + ellipsis + "|anna\r\n";
    // CR and LF each become one blank, so CR LF turns into two.
    QTest::newRow("line breaks in a name become blanks")
        << rec("a", "b", "c", "d", "Ein\r\nwahl", "an\nna\r")
        << QByteArray("a|b|c|d|Ein  wahl|an na \r\n");
    // A default record writes as six empty fields, which is five separators.
    QTest::newRow("empty fields") << LogRecord{} << QByteArray("|||||\r\n");
}

void TestLogTable::fileLine()
{
    QFETCH(LogRecord, record);
    QFETCH(QByteArray, bytes);
    const QByteArray line = record.toFileLine();
    QCOMPARE(line.size(), bytes.size());
    QCOMPARE(line, bytes);
    // Every reader takes it as one record of six fields.
    const LogTable table = LogTable::parse(line);
    QCOMPARE(table.size(), 1);
    QCOMPARE(table.flaws(0), quint8(LogTable::NoFlaw));
    // Exactly kLogSeparatorCount separators, whatever the names held.
    QCOMPARE(line.count('|'), kLogSeparatorCount);
}

void TestLogTable::read()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("protokoll.dbx");
    // A path that does not exist gives no table at all.
    QCOMPARE(LogTable::read(path).has_value(), false);
    QVERIFY(QDir(dir.path()).mkdir("protokoll.dbx"));
    QCOMPARE(LogTable::read(path).has_value(), false); // a directory is no log
    QVERIFY(QDir(dir.path()).rmdir("protokoll.dbx"));

    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // An empty file, unlike a missing one, reads as a table with no rows.
    const auto empty = LogTable::read(path);
    QVERIFY(empty.has_value());
    QCOMPARE(empty->size(), 0);

    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(lineA + "\r\n" + lineB + "\r\n");
    file.close();
    // Blanks and double quotes around the path are stripped before the file is opened.
    const auto table = LogTable::read(" \"" + path + "\" ");
    QVERIFY(table.has_value());
    QCOMPARE(table->size(), 2);
    QCOMPARE(table->field(1, LogField::User), QStringView(u"bernd"));
}

void TestLogTable::longLogs_data()
{
    QTest::addColumn<int>("windows1252Every"); // 0: none
    QTest::newRow("UTF-8 throughout") << 0;
    // Every 997th line is Windows-1252 in this row, and every 3rd line in the next.
    QTest::newRow("a few old lines") << 997;
    QTest::newRow("many old lines") << 3;
}

// Logs longer than the pieces the reader decodes at once, with characters of two and three bytes
// falling on every boundary somewhere: the file and the bytes read alike, and every line keeps
// its text and its encoding.
void TestLogTable::longLogs()
{
    QFETCH(int, windows1252Every);
    QByteArray bytes;
    const int records = 20'000;
    for (int i = 0; i < records; ++i) {
        // i%5 ü's and i%3 €'s change the line lengths from record to record, so across 20,000
        // lines multi-byte characters land on every boundary of the reader's chunks.
        const QString user = QString::number(i) + QString(i % 5, u'ü') + QString(i % 3, u'€');
        const QString line = "01.01.2000, 00:00:01|00:00:10|1|0,06 DM|Köln|" + user;
        const bool old = windows1252Every > 0 && i % windows1252Every == 0;
        // In Windows-1252 ü and € take one byte each, so the old lines are shorter than their
        // UTF-8 form.
        bytes += (old ? QStringEncoder("windows-1252").encode(line) : line.toUtf8()) + "\r\n";
    }
    QTemporaryDir dir;
    const QString path = dir.filePath("protokoll.dbx");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
    file.close();

    const LogTable parsed = LogTable::parse(bytes);
    const auto read = LogTable::read(path);
    QVERIFY(read);
    // The same checks run on the table parsed from memory and on the one read from the file.
    for (const LogTable* table : {&parsed, &*read}) {
        QCOMPARE(table->size(), records);
        QCOMPARE(table->byteSize(), bytes.size());
        for (int i = 0; i < records; ++i) {
            const QString user = QString::number(i) + QString(i % 5, u'ü') + QString(i % 3, u'€');
            QCOMPARE(table->field(i, LogField::User), user);
            QCOMPARE(table->field(i, LogField::Connection), QStringView(u"Köln"));
            QCOMPARE(table->isWindows1252(i), windows1252Every > 0 && i % windows1252Every == 0);
            QVERIFY(table->isWellFormed(i));
        }
    }
}

// The counters of the old design stopped at 32,766 records and 32,767 units.
void TestLogTable::beyondSixteenBitCounters()
{
    QByteArray bytes;
    // 40,000 rows, more than 32,766.
    const qsizetype records = 40'000;
    for (qsizetype i = 0; i < records; ++i)
        bytes += "01.01.2000, 00:00:01|00:00:10|" + QByteArray::number(i % 7 + 1) + "|0,06 DM|x|" +
                 QByteArray::number(i) + "\r\n";
    const LogTable table = LogTable::parse(bytes);
    QCOMPARE(table.size(), records);
    qint64 units = 0;
    for (qsizetype row = 0; row < table.size(); ++row)
        units += table.field(row, LogField::Units).toLongLong();
    QVERIFY(units > 32'767);
    // The last user must be "39999", so no row was lost.
    QCOMPARE(table.field(records - 1, LogField::User), QString::number(records - 1));
}

// The two volume fields after the user: both readers (text and table) split alike, and what was
// read writes back as the same line.
void TestLogTable::volumeFields_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<LogRecord>("record");
    const LogRecord a = rec("13.12.1999, 14:05:33", "00:12:40", "13", "0,78 DM", "Einwahl", "anna");
    const auto user = [&](const char* name) {
        LogRecord r = a;
        r.user = QString::fromUtf8(name);
        return r;
    };
    const QString head = "13.12.1999, 14:05:33|00:12:40|13|0,78 DM|Einwahl|";
    // Two digit fields after the user are read as the received and sent volume.
    QTest::newRow("with volume") << head + "anna|1048576|524288"
                                 << withVolume(a, "1048576", "524288");
    // 0|0 is a known volume of zero, not a missing one.
    QTest::newRow("volume of nothing is known, not unknown")
        << head + "anna|0|0" << withVolume(a, "0", "0");
    QTest::newRow("empty user before the volume")
        << head + "|12|34" << withVolume(user(""), "12", "34");
    // The volume is taken from the last two fields, so a | earlier stays in the user.
    QTest::newRow("| in the user name stays in it")
        << head + "an|na|12|34" << withVolume(user("an|na"), "12", "34");
    QTest::newRow("18 digits") << head + "anna|999999999999999999|1"
                               << withVolume(a, "999999999999999999", "1");
    // Leading zeros are kept as text.
    QTest::newRow("leading zeros are digits") << head + "anna|007|0" << withVolume(a, "007", "0");
    // Without volume the user field keeps the rest of the line, as ever.
    QTest::newRow("old line: no volume") << head + "anna" << a;
    // When either of the last two fields is not plain digits (at most 18), the line has no volume
    // and the user keeps everything after the connection.
    QTest::newRow("sent is not a number") << head + "anna|1048576|x" << user("anna|1048576|x");
    QTest::newRow("received is not a number")
        << head + "anna|1,5 MB|524288" << user("anna|1,5 MB|524288");
    QTest::newRow("a blank in a volume field")
        << head + "anna|1048576| 524288" << user("anna|1048576| 524288");
    QTest::newRow("an empty volume field") << head + "anna||524288" << user("anna||524288");
    QTest::newRow("one number only") << head + "anna|1048576" << user("anna|1048576");
    QTest::newRow("19 digits do not fit")
        << head + "anna|9999999999999999999|1" << user("anna|9999999999999999999|1");
    QTest::newRow("a minus sign") << head + "anna|-1|5" << user("anna|-1|5");
    // A volume needs a user field before it. With only seven fields, "12|34" is the user.
    QTest::newRow("digits as the user, no room for a volume")
        << QString("13.12.1999, 14:05:33|00:12:40|13|0,78 DM|Einwahl|12|34") << user("12|34");
    QTest::newRow("fewer than six fields")
        << QString("13.12.1999|1|2") << rec("13.12.1999", "1", "2", "", "", "");
    // A trailing separator leaves an empty last field, which is no number, so there is no volume.
    QTest::newRow("ends with a separator") << head + "anna|1|2|" << user("anna|1|2|");
}

void TestLogTable::volumeFields()
{
    QFETCH(QString, line);
    QFETCH(LogRecord, record);
    QCOMPARE(LogRecord::fromLine(line), record);
    const LogTable table = LogTable::parse(QByteArray(line.toUtf8() + "\r\n"));
    QCOMPARE(table.size(), 1);
    QCOMPARE(table.record(0), record);
    // Both readers must give the same text for each of the kLogColumnCount fields.
    for (int i = 0; i < kLogColumnCount; ++i)
        QCOMPARE(table.field(0, LogField(i)), record.field(LogField(i)));
    // Write-back is checked only for lines with at least kLogSeparatorCount separators; shorter
    // lines do not come back as written.
    if (line.count(u'|') >= kLogSeparatorCount)
        QCOMPARE(record.toLine(), line);
}

// What the totals get: a volume only from a line that has one; the rest of the record counts as
// it did without it.
void TestLogTable::volumeValues_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("received"); // -1: unknown
    QTest::addColumn<qint64>("sent");
    QTest::newRow("old log without volume") << lineA + "\r\n" << qint64(-1) << qint64(-1);
    QTest::newRow("volume") << lineA + "|1048576|524288\r\n" << qint64(1048576) << qint64(524288);
    QTest::newRow("zero") << lineA + "|0|0\r\n" << qint64(0) << qint64(0);
    QTest::newRow("last line without CR LF") << lineA + "|5|6" << qint64(5) << qint64(6);
    // A non-number in a volume field drops only the volume; the record is still read without
    // fault.
    QTest::newRow("a volume field that is not a number") << lineA + "|1048576|viel\r\n"
                                                         << qint64(-1) << qint64(-1);
    QTest::newRow("largest volume") << lineA + "|999999999999999999|0\r\n"
                                    << qint64(999999999999999999) << qint64(0);
    // The volume is read from a Windows-1252 line too.
    QTest::newRow("Windows-1252 line") << QByteArray("13.12.1999, 14:05:33|00:12:40|13|0,78 DM|"
                                                     "Einwahl|j\xFCrgen|70|80\r\n")
                                       << qint64(70) << qint64(80);
}

void TestLogTable::volumeValues()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, received);
    QFETCH(qint64, sent);
    const LogTable table = LogTable::parse(bytes);
    QCOMPARE(table.size(), 1);
    // readRecord also fills fields. Its Received entry is empty exactly when the line has no
    // volume.
    LogTable::FieldBytes fields;
    const RecordReading reading = table.readRecord(0, &fields);
    QCOMPARE(reading.fault, RecordFault::None);
    QCOMPARE(reading.values.date, QDate(1999, 12, 13));
    QCOMPARE(reading.values.seconds, 760);
    QCOMPARE(reading.values.units, 13);
    QCOMPARE(reading.values.cents, 78);
    // Turns the −1 of the data columns into an empty optional.
    const auto expect = [](qint64 v) { return v < 0 ? std::optional<qint64>() : v; };
    QCOMPARE(reading.values.receivedBytes, expect(received));
    QCOMPARE(reading.values.sentBytes, expect(sent));
    QCOMPARE(fields[size_t(LogField::Received)].isEmpty(), received < 0);
}

void TestLogTable::volumeFileLine_data()
{
    QTest::addColumn<LogRecord>("record");
    QTest::addColumn<QByteArray>("bytes");
    const LogRecord a = rec("13.12.1999, 14:05:33", "00:12:40", "13", "0,78 DM", "Einwahl", "anna");
    QTest::newRow("with volume") << withVolume(a, "1048576", "524288")
                                 << lineA + "|1048576|524288\r\n";
    QTest::newRow("unknown volume: six fields") << a << lineA + "\r\n";
    // With only one of the two volume fields set, the record is written as the old six-field line.
    QTest::newRow("half a volume is none") << withVolume(a, "1048576", "") << lineA + "\r\n";
    // "1 MB" is not digits, so no volume is written.
    QTest::newRow("a volume that is not a number is not written")
        << withVolume(a, "1 MB", "2") << lineA + "\r\n";
    // The user's | are written as broken bars, so "anna|1|2" cannot be read back as a volume; the
    // real volume 3|4 follows it.
    QTest::newRow("digits at the end of a user name stay in it")
        << withVolume(rec("a", "b", "c", "d", "e", "anna|1|2"), "3", "4")
        << QByteArray("a|b|c|d|e|anna\xC2\xA6"
                      "1\xC2\xA6"
                      "2|3|4\r\n");
    // A long name is cut so that the volume still fits into the readers' longest line.
    LogRecord longUser = withVolume(a, "123456789", "987654321");
    longUser.user = QString(5000, 'b');
    // 49 fixed bytes + 4022 b's + ellipsis (3) + "|123456789|987654321" (20) + CR LF (2) = 4096,
    // so the name is cut to leave room for the volume.
    QTest::newRow("long name, volume kept")
        << longUser
        << "13.12.1999, 14:05:33|00:12:40|13|0,78 DM|Einwahl|" + QByteArray(4022, 'b') +
               "\xE2\x80\xA6|123456789|987654321\r\n";
}

void TestLogTable::volumeFileLine()
{
    QFETCH(LogRecord, record);
    QFETCH(QByteArray, bytes);
    const QByteArray line = record.toFileLine();
    QCOMPARE(line, bytes);
    // No written line exceeds kMaxFileLineBytes, whatever the record holds.
    QVERIFY(line.size() <= LogRecord::kMaxFileLineBytes);
    const LogTable table = LogTable::parse(line);
    QCOMPARE(table.size(), 1);
    QCOMPARE(table.flaws(0), quint8(LogTable::NoFlaw));
    // Whether a line has a volume survives writing and reading it back.
    QCOMPARE(table.record(0).hasVolume(), record.hasVolume());
    if (record.hasVolume()) {
        QCOMPARE(table.record(0).received, record.received);
        QCOMPARE(table.record(0).sent, record.sent);
    }
}

// Runs the table tests without creating an application object, unlike the model test.
QTEST_APPLESS_MAIN(TestLogTable)
#include "test_log_table.moc"
