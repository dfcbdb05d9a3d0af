// SPDX-License-Identifier: GPL-3.0-or-later
// The one aggregation of the log: which records it takes, its groups, and the report and export
// written from it, read back with a JSON parser.

#include "fixture_log.h"
#include "log/log_filter.h"
#include "log/record_export.h"
#include "reports/aggregation.h"
#include "reports/billing.h"
#include "reports/report_output.h"
#include "reports/statistics.h"
#include "reports/user_report.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

// Lets RecordSelection be a column of QTest's data tables.
Q_DECLARE_METATYPE(RecordSelection)

namespace {

// A record with its own begin field.
QString at(const QString& begin, const QString& units, const QString& cost,
           const QString& connection, const QString& user)
{
    // Every record made here lasts one minute. The begin is passed through unchanged, so rows can
    // use a begin with or without a time, or in a short spelling.
    return begin + u"|00:01:00|" + units + u'|' + cost + u'|' + connection + u'|' + user;
}

// "key records units cents" per group.
QStringList groupsOf(const Aggregation& aggregation)
{
    // One string per group, in the aggregation's order, with the key written as groupKey gives it
    // for the grouping. The order and all four sums are then compared as a single list.
    QStringList groups;
    for (const Group& group : aggregation.groups)
        groups << QStringLiteral("%1 %2 %3 %4")
                      .arg(groupKey(aggregation.grouping, group))
                      .arg(group.totals.records)
                      .arg(group.totals.units)
                      .arg(group.totals.cost.cents());
    return groups;
}

// Exports into memory. The marker returned when nothing was written differs from any real output,
// even the "[]\n" of an empty JSON export.
QByteArray exported(const QByteArray& log, ExportFormat format,
                    const RecordSelection& selection = {})
{
    // The buffer must be open for writing before exportRecords writes to it.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // The table is parsed again from the raw bytes, so each export goes through the same parsing
    // as the log file.
    const ExportOutcome outcome =
        exportRecords(LogTable::parse(log), nullptr, selection, format, buffer);
    return outcome.written ? buffer.data() : QByteArray("(not written)");
}

} // namespace

// Each test builds its log in memory as bytes and parses it with LogTable::parse. The groups, the
// totals, the reports and the exports are all checked from that parsed table.
class TestAggregation : public QObject {
    Q_OBJECT
private slots:
    void groups_data();
    void groups();
    void selection_data();
    void selection();
    void reportJsonReadsBack();
    void emptyReportHasNulls();
    void exportJsonReadsBack();
    void spreadsheetCsv();
    void formulasOnlyNeutralisedForSpreadsheets_data();
    void formulasOnlyNeutralisedForSpreadsheets();
    void volume_data();
    void volume();
    void sameSumsEverywhere_data();
    void sameSumsEverywhere();
};

// Each row gives a log, a Grouping as an int, and the expected groups as "key records units
// cents".
void TestAggregation::groups_data()
{
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<int>("grouping");
    QTest::addColumn<QStringList>("groups");

    // The days come out sorted rather than in log order. 01.10 has two records, 1+4 = 5 units and
    // 6+24 = 30 cents. 05.10 has one record with 2 units and 12 cents, and 02.10 to 04.10 get no
    // group.
    const QByteArray days =
        logOf({record("01.10.1999", "00:01:00", "1", "0,06 DM", "AOL", "anna"),
               record("05.10.1999", "00:01:00", "2", "0,12 DM", "AOL", "anna"),
               record("01.10.1999", "00:01:00", "4", "0,24 DM", "AOL", "anna")});
    QTest::newRow("days in order, days without records left out")
        << days << int(Grouping::Day) << QStringList{"1999-10-01 2 5 30", "1999-10-05 1 2 12"};

    // 01.01.2000 is a Saturday and belongs to the last ISO week of 1999; 03.01.2000 is a Monday.
    const QByteArray turn =
        logOf({record("31.12.1999", "00:01:00", "1", "0,01 DM", "AOL", "anna"),
               record("01.01.2000", "00:01:00", "2", "0,02 DM", "AOL", "anna"),
               record("02.01.2000", "00:01:00", "4", "0,04 DM", "AOL", "anna"),
               record("03.01.2000", "00:01:00", "8", "0,08 DM", "AOL", "anna")});
    // 31.12, 01.01 and 02.01 all fall in 1999-W52, giving 3 records, 1+2+4 = 7 units and 7 cents.
    // The Monday 03.01 alone makes 2000-W01.
    QTest::newRow("ISO weeks across the turn of the year")
        << turn << int(Grouping::Week) << QStringList{"1999-W52 3 7 7", "2000-W01 1 8 8"};
    // December 1999 holds only 31.12. January 2000 holds the other three records, with 2+4+8 = 14
    // units.
    QTest::newRow("months") << turn << int(Grouping::Month)
                            << QStringList{"1999-12 1 1 1", "2000-01 3 14 14"};
    // The same split as the months, keyed by the year alone.
    QTest::newRow("years") << turn << int(Grouping::Year)
                           << QStringList{"1999 1 1 1", "2000 3 14 14"};
    // Friday, Saturday, Sunday, Monday: Monday comes first.
    QTest::newRow("weekdays, Monday first")
        << turn << int(Grouping::Weekday)
        << QStringList{"1 1 8 8", "5 1 1 1", "6 1 2 2", "7 1 4 4"};

    // Hours are keyed with two digits. 23:59:59 goes to 23 and 00:00:00 to 00. The short "2.10.99,
    // 9:05:00" joins 09:30 in 09, giving 8+16 = 24 units. A begin without a time has an empty key,
    // which is why its string starts with a blank, and it sorts last.
    QTest::newRow("hour of the begin; a begin without a time last")
        << logOf({at("01.10.1999, 23:59:59", "1", "0,01 DM", "AOL", "anna"),
                  at("01.10.1999", "2", "0,02 DM", "AOL", "anna"),
                  at("02.10.1999, 00:00:00", "4", "0,04 DM", "AOL", "anna"),
                  at("2.10.99, 9:05:00", "8", "0,08 DM", "AOL", "anna"),
                  at("03.10.1999, 09:30:00", "16", "0,16 DM", "AOL", "anna")})
        << int(Grouping::Hour) << QStringList{"00 1 4 4", "09 2 24 24", "23 1 1 1", " 1 2 2"};

    // "Köln" in UTF-8 and in Windows-1252 is one connection.
    QByteArray mixed = logOf({record("01.10.1999", "00:01:00", "1", "0,01 DM", "Uni Köln", "b"),
                              record("01.10.1999", "00:01:00", "2", "0,02 DM", "AOL", "a")});
    // toLatin1 writes "ö" as one byte, which is the same byte in Windows-1252. The aggregation
    // must treat this line's connection and user as the same names as in the UTF-8 lines.
    mixed += record("02.10.1999", "00:01:00", "4", "0,04 DM", "Uni Köln", "a").toLatin1() + "\r\n";
    // Uni Köln comes first because it is seen first; it has records 1 and 3, giving 1+4 = 5 units.
    // AOL has one record with 2 units.
    QTest::newRow("connections in the order they first occur, one name in both encodings")
        << mixed << int(Grouping::Connection) << QStringList{"Uni Köln 2 5 5", "AOL 1 2 2"};
    // User b is seen first with 1 unit. User a has the AOL record and the Windows-1252 line,
    // giving 2+4 = 6.
    QTest::newRow("users") << mixed << int(Grouping::User) << QStringList{"b 1 1 1", "a 2 6 6"};
    // The line "kaputt" and the record whose duration reads "0:01" are both no record. Only the
    // third line is counted, with 2 units and 2 cents.
    QTest::newRow("lines that are no record are in no group")
        << logOf({"kaputt", record("01.10.1999", "0:01", "1", "0,01 DM", "AOL", "a"),
                  record("01.10.1999", "00:01:00", "2", "0,02 DM", "AOL", "a")})
        << int(Grouping::User) << QStringList{"a 1 2 2"};
}

void TestAggregation::groups()
{
    QFETCH(QByteArray, log);
    QFETCH(int, grouping);
    QFETCH(QStringList, groups);
    // An empty selection takes every record.
    const Aggregation aggregation = aggregate(LogTable::parse(log), {}, Grouping(grouping));
    QCOMPARE(groupsOf(aggregation), groups);
    // The groups together are the whole.
    qint64 records = 0;
    qint64 cents = 0;
    for (const Group& group : aggregation.groups) {
        records += group.totals.records;
        cents += group.totals.cost.cents();
    }
    QCOMPARE(records, aggregation.totals.records);
    QCOMPARE(cents, aggregation.totals.cost.cents());
}

void TestAggregation::selection_data()
{
    // The fields are given in the order from, to, connection, user. The log in selection() has
    // four records costing 1, 2, 8 and 4 cents, on 01.10 to 04.10.
    QTest::addColumn<RecordSelection>("selection");
    QTest::addColumn<qint64>("records");
    QTest::addColumn<qint64>("cents");

    QTest::newRow("everything") << RecordSelection{} << qint64(4) << qint64(15);
    // 02.10 and 03.10 are both taken, giving 2+8 = 10 cents.
    QTest::newRow("both bounds included")
        << RecordSelection{QDate(1999, 10, 2), QDate(1999, 10, 3), {}, {}} << qint64(2)
        << qint64(10);
    // With no upper bound, 03.10 and 04.10 are taken, giving 8+4 = 12 cents.
    QTest::newRow("from only") << RecordSelection{QDate(1999, 10, 3), {}, {}, {}} << qint64(2)
                               << qint64(12);
    // The bounds are not swapped, so nothing is selected.
    QTest::newRow("from after to: nothing")
        << RecordSelection{QDate(1999, 10, 3), QDate(1999, 10, 2), {}, {}} << qint64(0)
        << qint64(0);
    // The user is matched exactly. The UTF-8 record on 01.10 and the Windows-1252 one on 03.10
    // give 1+8 = 9 cents.
    QTest::newRow("user exactly") << RecordSelection{{}, {}, {}, QStringLiteral("Jörg")}
                                  << qint64(2) << qint64(9);
    // The match is case-sensitive, so "jörg" finds nobody.
    QTest::newRow("user in other letter case")
        << RecordSelection{{}, {}, {}, QStringLiteral("jörg")} << qint64(0) << qint64(0);
    // Both conditions must hold. Only the AOL record of 01.10 matches, costing 1 cent.
    QTest::newRow("connection and user")
        << RecordSelection{{}, {}, QStringLiteral("AOL"), QStringLiteral("Jörg")} << qint64(1)
        << qint64(1);
}

void TestAggregation::selection()
{
    // One row selects from the same log in selection(), built once per row.
    QFETCH(RecordSelection, selection);
    QFETCH(qint64, records);
    QFETCH(qint64, cents);
    QByteArray log =
        logOf({record("01.10.1999", "00:01:00", "1", "0,01 DM", "AOL", "Jörg"),
               record("02.10.1999", "00:01:00", "1", "0,02 DM", "AOL", "anna"), "kaputt"});
    // A Windows-1252 line names the same user.
    log += record("03.10.1999", "00:01:00", "1", "0,08 DM", "Uni", "Jörg").toLatin1() + "\r\n";
    log += logOf({record("04.10.1999", "00:01:00", "1", "0,04 DM", "AOL", "anna")});
    const Aggregation aggregation = aggregate(LogTable::parse(log), selection);
    QCOMPARE(aggregation.totals.records, records);
    QCOMPARE(aggregation.totals.cost.cents(), cents);
    // The broken line counts as skipped in every row. Records left out by the selection are not
    // counted as skipped.
    QCOMPARE(aggregation.skippedLines, qint64(1)); // whatever the selection
    // The export takes the same records.
    const QJsonArray rows =
        QJsonDocument::fromJson(exported(log, ExportFormat::Json, selection)).array();
    QCOMPARE(rows.size(), records);
}

void TestAggregation::reportJsonReadsBack()
{
    // The user name holds a quote and a backslash, which the JSON report has to escape so it reads
    // back unchanged. The empty line is the one skipped line, and the negative cost is included in
    // the sums.
    const QByteArray log =
        logOf({record("01.10.1999", "00:20:00", "10", "1,20 DM", "T-Online", "anna \"A\"\\"),
               record("01.10.1999", "00:40:00", "20", "2,40 DM", "AOL", "bernd"),
               record("01.10.1999", "00:10:00", "5", "-0,30 DM", "T-Online", "bernd"), "",
               record("03.10.1999", "00:20:00", "10", "0,65 DM", "T-Online", "anna \"A\"\\")});
    const Aggregation aggregation = aggregate(LogTable::parse(log), {}, Grouping::Day);
    QJsonParseError error;
    const QJsonDocument document =
        QJsonDocument::fromJson(formatReport(aggregation, ReportFormat::Json), &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    const QJsonObject report = document.object();
    // The totals below add up as follows: 20+40+10+20 minutes are 5400 seconds, 10+20+5+10 are 45
    // units, and 120+240-30+65 are 395 cents.
    QCOMPARE(report.value("currency").toString(), "DM");
    QCOMPARE(report.value("records").toInteger(), 4);
    QCOMPARE(report.value("duration_seconds").toInteger(), 5400);
    QCOMPARE(report.value("units").toInteger(), 45);
    QCOMPARE(report.value("cost_cents").toInteger(), 395);
    // The cost is written as a string with a decimal point and two places, and the currency is
    // given in its own key.
    QCOMPARE(report.value("cost").toString(), "3.95");
    // No record here has a volume, so both keys are null rather than 0.
    QVERIFY(report.value("received_bytes").isNull());
    QVERIFY(report.value("sent_bytes").isNull());
    QCOMPARE(report.value("first").toString(), "1999-10-01");
    QCOMPARE(report.value("last").toString(), "1999-10-03");
    QCOMPARE(report.value("skipped_lines").toInteger(), 1);
    // T-Online has three of the four records. Anna and bernd have two each, and the report names
    // anna.
    QCOMPARE(report.value("most_frequent_connection").toString(), "T-Online");
    QCOMPARE(report.value("most_frequent_user").toString(), "anna \"A\"\\");
    const QJsonArray groups = report.value("groups").toArray();
    QCOMPARE(groups.size(), 2);
    QCOMPARE(groups[0].toObject().value("key").toString(), "1999-10-01");
    // The first day's cost is 120+240-30 = 330 cents, written as "3.30".
    QCOMPARE(groups[0].toObject().value("cost").toString(), "3.30");
    QCOMPARE(groups[1].toObject().value("records").toInteger(), 1);
    QCOMPARE(groups[1].toObject().value("first").toString(), "1999-10-03");
}

void TestAggregation::emptyReportHasNulls()
{
    // A log whose only line is no record.
    const Aggregation aggregation = aggregate(LogTable::parse("kaputt\r\n"));
    const QJsonObject report =
        QJsonDocument::fromJson(formatReport(aggregation, ReportFormat::Json)).object();
    // The default of -1 makes a missing key fail, so the 0 has to be written in the report.
    QCOMPARE(report.value("records").toInteger(-1), 0);
    QCOMPARE(report.value("cost").toString(), "0.00");
    QCOMPARE(report.value("skipped_lines").toInteger(), 1);
    // Values that need at least one record are null, not 0 or an empty string.
    for (const char* key : {"first", "last", "duration_seconds_per_day", "most_frequent_user"})
        QVERIFY2(report.value(key).isNull(), key);
    // The report built here has no groups key at all.
    QVERIFY(!report.contains("groups"));
}

void TestAggregation::exportJsonReadsBack()
{
    // The tab and the control character must come back from the JSON unchanged. In the second
    // record, the user field "b|1048576|0" becomes the user b followed by two volume fields, and
    // "1.234,56 DM" with its thousands point becomes 123456 cents.
    QByteArray log = logOf({at("13.12.1999, 14:05:33", "13", "0,78 DM", "Tab\there", "a\x01z"),
                            at("14.12.1999", "1", "1.234,56 DM", "€uro", "b|1048576|0")});
    // A Windows-1252 line, which must be read as the same text as its UTF-8 form.
    log += at("15.12.1999, 08:00:00", "2", "0,12 DM", "Büro", "Jörg").toLatin1() + "\r\n";
    QJsonParseError error;
    const QJsonArray rows =
        QJsonDocument::fromJson(exported(log, ExportFormat::Json), &error).array();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(rows.size(), 3);
    const QJsonObject first = rows[0].toObject();
    // QJsonObject::keys() returns the keys sorted, so this compares the set of keys each row
    // carries.
    QCOMPARE(first.keys(),
             (QStringList{"begin", "connection", "cost_cents", "currency", "duration_seconds",
                          "received_bytes", "sent_bytes", "units", "user"}));
    QCOMPARE(first.value("begin").toString(), "1999-12-13T14:05:33");
    QCOMPARE(first.value("duration_seconds").toInteger(), 60);
    QCOMPARE(first.value("units").toInteger(), 13);
    QCOMPARE(first.value("cost_cents").toInteger(), 78);
    QCOMPARE(first.value("currency").toString(), "DM");
    QCOMPARE(first.value("connection").toString(), "Tab\there");
    QCOMPARE(first.value("user").toString(), "a\x01z");
    QVERIFY(first.value("received_bytes").isNull());
    QVERIFY(first.value("sent_bytes").isNull());
    // A begin without a time is exported as the date alone.
    QCOMPARE(rows[1].toObject().value("begin").toString(), "1999-12-14");
    QCOMPARE(rows[1].toObject().value("user").toString(), "b");
    QCOMPARE(rows[1].toObject().value("received_bytes").toInteger(-1), 1048576);
    QCOMPARE(rows[1].toObject().value("sent_bytes").toInteger(-1), 0); // zero, not null
    QCOMPARE(rows[1].toObject().value("cost_cents").toInteger(), 123456);
    QCOMPARE(rows[1].toObject().value("connection").toString(), "€uro");
    QCOMPARE(rows[2].toObject().value("connection").toString(), "Büro");
    QCOMPARE(rows[2].toObject().value("user").toString(), "Jörg");
    // An empty log exports an empty array followed by a line end.
    QCOMPARE(exported({}, ExportFormat::Json), "[]\n");
}

void TestAggregation::spreadsheetCsv()
{
    // The connection holds the separator and quotes, so it must be quoted with its quotes doubled.
    // "a,b" stays unquoted because the comma is not the separator, and "-1.234,05" loses its
    // thousands point.
    const QByteArray log =
        logOf({at("13.12.1999, 14:05:33", "13", "0,78 DM", "Uni; \"Köln\"", "anna"),
               at("14.12.1999, 09:00:00", "1", "-1.234,05 DM", "a,b", "b|512|2048")});
    // The byte order mark first, so that spreadsheet programs read UTF-8.
    const QString expected = QStringLiteral(
        "Beginn;Dauer;Einheiten;Kosten;Währung;Verbindung;Benutzer;Empfangen (Bytes);"
        "Gesendet (Bytes)\r\n"
        "13.12.1999 14:05:33;00:01:00;13;0,78;DM;\"Uni; \"\"Köln\"\"\";anna;;\r\n"
        "14.12.1999 09:00:00;00:01:00;1;-1234,05;DM;a,b;b;512;2048\r\n");
    // The file is the byte order mark, then the UTF-8 text: a German header, semicolons between
    // fields, CR LF line ends, and empty volume fields for a record without one.
    QCOMPARE(exported(log, ExportFormat::SpreadsheetCsv), "\xEF\xBB\xBF" + expected.toUtf8());
}

void TestAggregation::formulasOnlyNeutralisedForSpreadsheets_data()
{
    QTest::addColumn<QString>("name");        // as connection and as user
    QTest::addColumn<QString>("spreadsheet"); // the field in the CSV for spreadsheets
    QTest::addColumn<QString>("rfc");         // the field in the RFC 4180 CSV
    // A leading "=" gets an apostrophe only in the spreadsheet CSV.
    QTest::newRow("=") << "=1+2"
                       << "'=1+2"
                       << "=1+2";
    // Both CSVs quote this field because of its quotes; the spreadsheet CSV also because of its
    // ";". The apostrophe goes inside the quotes.
    QTest::newRow("= with the separator and quotes")
        << "=HYPERLINK(\"http://x\";\"y\")"
        << "\"'=HYPERLINK(\"\"http://x\"\";\"\"y\"\")\""
        << "\"=HYPERLINK(\"\"http://x\"\";\"\"y\"\")\"";
    QTest::newRow("+") << "+49 171"
                       << "'+49 171"
                       << "+49 171";
    QTest::newRow("-") << "-2+3"
                       << "'-2+3"
                       << "-2+3";
    QTest::newRow("@") << "@SUM(A1)"
                       << "'@SUM(A1)"
                       << "@SUM(A1)";
    // A leading tab is treated like a formula sign.
    QTest::newRow("tab") << "\t=1"
                         << "'\t=1"
                         << "\t=1";
    // A field holding a CR is quoted in both CSVs, with the apostrophe inside the quotes in the
    // spreadsheet one.
    QTest::newRow("CR") << "\r=1"
                        << "\"'\r=1\""
                        << "\"\r=1\"";
    // Only the first character decides, so a dash inside a name is left alone.
    QTest::newRow("a dash inside") << "T-Online"
                                   << "T-Online"
                                   << "T-Online";
    // A blank before the "=" means the field does not start with a formula sign, so it is kept as
    // it is.
    QTest::newRow("a blank first") << " =1"
                                   << " =1"
                                   << " =1";
    // A name that already starts with an apostrophe is not given a second one.
    QTest::newRow("an apostrophe first") << "'s Büro"
                                         << "'s Büro"
                                         << "'s Büro";
}

// A name a spreadsheet program would run as a formula is shown as text there; the RFC 4180 CSV
// and the JSON, read by programs, keep every name exactly.
void TestAggregation::formulasOnlyNeutralisedForSpreadsheets()
{
    QFETCH(QString, name);
    QFETCH(QString, spreadsheet);
    QFETCH(QString, rfc);
    // The same name serves as both connection and user, so both fields are checked in every
    // format.
    const QByteArray log = logOf({at("13.12.1999, 14:05:33", "13", "0,78 DM", name, name)});

    // The expected row ends in two empty volume fields and CR LF.
    const QString spreadsheetRow =
        "13.12.1999 14:05:33;00:01:00;13;0,78;DM;" + spreadsheet + ';' + spreadsheet + ";;\r\n";
    // section("\r\n", 1) drops the first line, the byte order mark and header included, and keeps
    // everything after it. For example "header\r\nrow\r\n" gives "row\r\n".
    QCOMPARE(QString::fromUtf8(exported(log, ExportFormat::SpreadsheetCsv)).section("\r\n", 1),
             spreadsheetRow);

    // The RFC 4180 row uses an ISO begin, the duration in seconds, the cost in cents and commas
    // between fields.
    const QString rfcRow = "1999-12-13T14:05:33,60,13,78,DM," + rfc + ',' + rfc + ",,\r\n";
    QCOMPARE(QString::fromUtf8(exported(log, ExportFormat::Csv)).section("\r\n", 1), rfcRow);

    // JSON keeps every name exactly, with no apostrophe added.
    const QJsonArray rows = QJsonDocument::fromJson(exported(log, ExportFormat::Json)).array();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].toObject().value("connection").toString(), name);
    QCOMPARE(rows[0].toObject().value("user").toString(), name);
}

void TestAggregation::volume_data()
{
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<qint64>("records");
    QTest::addColumn<qint64>("received"); // -1: unknown, null in the report
    QTest::addColumn<qint64>("sent");
    QTest::addColumn<qint64>("withVolume");
    QTest::addColumn<qint64>("perDay"); // received and sent together; -1: none

    // The volume text is appended as two more fields, received and then sent. Without it the
    // record has the old six fields.
    const auto on = [](const char* date, const char* volume = nullptr) {
        const QString line = record(date, "00:10:00", "10", "0,60 DM", "AOL", "anna");
        return volume ? line + u'|' + QString::fromLatin1(volume) : line;
    };
    // Neither record has a volume, so the totals know of none. No record counts as having one, and
    // there is no figure per day.
    QTest::newRow("an old log without volume: unknown, not 0")
        << logOf({on("01.10.1999"), on("02.10.1999")}) << qint64(2) << qint64(-1) << qint64(-1)
        << qint64(0) << qint64(-1);
    // The average record with a volume moved 4 MB; three records on two days make 6 MB a day.
    QTest::newRow("some with a volume, some without: summed over those that have it")
        << logOf({on("01.10.1999", "3000000|1000000"), on("01.10.1999"),
                  on("02.10.1999", "2000000|2000000")})
        << qint64(3) << qint64(5000000) << qint64(3000000) << qint64(2) << qint64(6000000);
    // A volume of 0 is known, so 0 per record times two records on one day gives 0 a day rather
    // than none.
    QTest::newRow("zero is a volume")
        << logOf({on("01.10.1999", "0|0"), on("01.10.1999")}) << qint64(2) << qint64(0) << qint64(0)
        << qint64(1) << qint64(0);
    // The record whose sent field is not a number still counts, but without a volume. One record
    // moved 1010 bytes, and two records on one day give 2020 a day.
    QTest::newRow("a volume field that is not a number: the record counts without volume")
        << logOf({on("01.10.1999", "1000|10"), on("01.10.1999", "1000|zehn")}) << qint64(2)
        << qint64(1000) << qint64(10) << qint64(1) << qint64(2020);
    // Nine records make 8,999,999,999,999,999,991 bytes; the tenth would go beyond 64 bits.
    QStringList huge;
    for (int i = 0; i < 10; ++i)
        huge << on("01.10.1999", "999999999999999999|1");
    // The tenth record is left out entirely, so there are 9 records. Received is 9 ×
    // 999999999999999999. On average each record moved 10^18 bytes, and 9 records on one day give
    // 9 × 10^18 a day.
    QTest::newRow("a volume sum beyond 64 bits leaves that record out as a whole")
        << logOf(huge) << qint64(9) << qint64(8999999999999999991) << qint64(9) << qint64(9)
        << qint64(9000000000000000000);
}

// The volume counts only where a record knows it: the totals, the groups, the averages and the
// report's keys say "unknown" rather than 0 where no record has one.
void TestAggregation::volume()
{
    QFETCH(QByteArray, log);
    QFETCH(qint64, records);
    QFETCH(qint64, received);
    QFETCH(qint64, sent);
    QFETCH(qint64, withVolume);
    QFETCH(qint64, perDay);
    // The grouping is by day, so the report below has groups to check.
    const Aggregation aggregation = aggregate(LogTable::parse(log), {}, Grouping::Day);
    const Totals& totals = aggregation.totals;
    QCOMPARE(totals.records, records);
    // -1 in the table means unknown, so the flag must be set exactly when a figure is expected.
    QCOMPARE(totals.hasReceived, received >= 0);
    QCOMPARE(totals.hasSent, sent >= 0);
    QCOMPARE(totals.recordsWithVolume, withVolume);
    // A missing figure per day is compared as -1.
    QCOMPARE(totals.volumePerDay().value_or(-1), perDay);
    // The days together are the whole.
    qint64 groupsReceived = 0;
    // The days' received bytes must add up to the total.
    for (const Group& group : aggregation.groups)
        groupsReceived += group.totals.receivedBytes;
    QCOMPARE(groupsReceived, totals.receivedBytes);

    const QJsonObject report =
        QJsonDocument::fromJson(formatReport(aggregation, ReportFormat::Json)).object();
    QCOMPARE(report.value("records").toInteger(), records);
    // Null reads as -1 for unknown. A value that is not an integer reads as -2, so it cannot pass
    // for any expected figure.
    const auto bytes = [](const QJsonValue& value) {
        return value.isNull() ? qint64(-1) : value.toInteger(-2);
    };
    QCOMPARE(bytes(report.value("received_bytes")), received);
    QCOMPARE(bytes(report.value("sent_bytes")), sent);
    const QJsonArray groups = report.value("groups").toArray();
    QVERIFY(!groups.isEmpty());
    // The first day's figure is null when the volume is unknown, and otherwise that day's own sum.
    QCOMPARE(bytes(groups[0].toObject().value("received_bytes")),
             received < 0 ? -1 : aggregation.groups[0].totals.receivedBytes);

    // The text report names the volume only where it is known.
    const QString text = QString::fromUtf8(formatReport(aggregation, ReportFormat::Text));
    // The text report has a line for received bytes only when the volume is known.
    QCOMPARE(text.contains(QStringLiteral("Empfangen:")), received >= 0);
    if (received >= 0)
        QVERIFY2(text.contains(QLocale(QLocale::German).toString(received) + u" Bytes"),
                 qPrintable(text));
}

// Every total over records counts the same records the same way, also where a damaged log holds
// figures no sum can carry: the viewer's totals, the report and "Statistik", "Benutzerprotokoll"
// and the bill.
void TestAggregation::sameSumsEverywhere_data()
{
    QTest::addColumn<QStringList>("lines"); // all of anna on AOL, 01.10.1999
    QTest::addColumn<qint64>("records");
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<qint64>("units");
    QTest::addColumn<qint64>("cents");
    QTest::addColumn<qint64>("volume"); // received and sent together
    // Builds one of anna's records, with the two volume fields added when a volume is given.
    const auto anna = [](const QString& units, const QString& cost, const QString& volume = {}) {
        const QString line = record("01.10.1999", "00:01:00", units, cost, "AOL", "anna");
        return volume.isEmpty() ? line : line + u'|' + volume;
    };
    // Repeats a line to make a log large enough that its sums pass 64 bits.
    const auto repeated = [](int count, const QString& line) {
        QStringList lines;
        for (int i = 0; i < count; ++i)
            lines << line;
        return lines;
    };
    // 60 seconds each gives 120. The costs are 18+24 = 42 cents. Only the first record has a
    // volume, 100+20 = 120.
    QTest::newRow("plain records")
        << QStringList{anna("3", "0,18 DM", "100|20"), anna("4", "0,24 DM")} << qint64(2)
        << qint64(120) << qint64(7) << qint64(42) << qint64(120);
    // Nine such unit counts make 8.999.999.999.999.999.991; the tenth would leave 64 bits.
    QTest::newRow("units beyond 64 bits: that record left out as a whole")
        << repeated(10, anna("999999999999999999", "0,01 DM")) + QStringList{anna("1", "0,02 DM")}
        << qint64(10) << qint64(600) << qint64(8'999'999'999'999'999'992) << qint64(11)
        << qint64(0);
    // 92 costs of 999.999.999.999.999,99 DM fit (9.199.999.999.999.999.908 cents), the 93rd not.
    QTest::newRow("costs beyond 64 bits: that record left out as a whole")
        << repeated(93, anna("1", "999999999999999,99 DM")) + QStringList{anna("1", "0,01 DM")}
        << qint64(93) << qint64(5580) << qint64(93) << qint64(9'199'999'999'999'999'909)
        << qint64(0);
    // Nine records receive 8.999.999.999.999.999.991 bytes; the tenth would leave 64 bits.
    QTest::newRow("a volume beyond 64 bits: that record left out as a whole")
        << repeated(10, anna("1", "0,01 DM", "999999999999999999|1")) +
               QStringList{anna("1", "0,01 DM", "5|4")}
        << qint64(10) << qint64(600) << qint64(10) << qint64(10)
        << qint64(9'000'000'000'000'000'009);
}

void TestAggregation::sameSumsEverywhere()
{
    QFETCH(QStringList, lines);
    QFETCH(qint64, records);
    QFETCH(qint64, seconds);
    QFETCH(qint64, units);
    QFETCH(qint64, cents);
    QFETCH(qint64, volume);
    // Parsed once, so that every total below is computed from the same table.
    const LogTable table = LogTable::parse(logOf(lines));

    // In the units row, nine large records plus the small one make 10 records and 600 seconds.
    // They cost 9×1+2 = 11 cents, and the tenth large record is left out of every sum, its seconds
    // and cents included.
    const LogTotals viewer = totalsOf(table);
    QCOMPARE(viewer.count, records);
    QCOMPARE(viewer.seconds, seconds);
    QCOMPARE(viewer.units, units);
    // The viewer's pfennig are compared with the expected cents.
    QCOMPARE(viewer.pfennig, cents);
    QCOMPARE(viewer.receivedBytes + viewer.sentBytes, volume);

    // The aggregation's totals, with no selection, must match the viewer's.
    const Totals report = aggregate(table).totals;
    QCOMPARE(report.records, records);
    QCOMPARE(report.seconds, seconds);
    QCOMPARE(report.units, units);
    QCOMPARE(report.cost.cents(), cents);
    QCOMPARE(report.receivedBytes + report.sentBytes, volume);

    // The statistics have to exist for a log that holds records. They keep no units or volume, so
    // only the records, seconds and cost are compared.
    const std::optional<LogStatistics> statistics = computeStatistics(table);
    QVERIFY(statistics);
    QCOMPARE(statistics->records, records);
    QCOMPARE(statistics->totalSeconds, seconds);
    QCOMPARE(statistics->totalPfennig, cents);

    // The user report covers the single day 01.10.1999, from that day to the same day.
    const QDate day(1999, 10, 1);
    const UserReport user = computeUserReport(table, QString("anna"), day, day);
    QCOMPARE(user.records, records);
    QCOMPARE(user.units, units);
    QCOMPARE(user.pfennig, cents);
    QCOMPARE(user.volumeBytes, volume);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const SettingsStore store(dir.path()); // no tariffs: no base fees, no free minutes
    // The bill for that day in DM must count the same records: its connection cents and volume are
    // the same sums as in the other totals.
    const Bill bill = computeBill(&table, store, BillingSettings{}, day, Currency::DM);
    QCOMPARE(bill.connections, records);
    QCOMPARE(bill.seconds, seconds);
    QCOMPARE(bill.units, units);
    QCOMPARE(bill.connectionCents(), cents);
    QCOMPARE(bill.volumeBytes, volume);
}

// No application object is created, as with the other report tests.
QTEST_APPLESS_MAIN(TestAggregation)
#include "test_aggregation.moc"
