// SPDX-License-Identifier: GPL-3.0-or-later
// The sums of the "Benutzerprotokoll" page, worked out from small logs.

#include "fixture_log.h"
#include "reports/user_report.h"

#include <QTest>

namespace {

// A's records on 30.09., 01.10., 15.10. and 16.10., with others around them that must not count.
QByteArray exampleLog()
{
    // For A from 01.10. to 15.10., three records count: 01.10. (5 units, 0,30 DM), 15.10. (10
    // units, 0,60 DM) and the final line on 10.10. (1 unit, 0,06 DM), making 16 units and 0,96 DM.
    // The lowercase a, B, the empty user, the units x, the cost 0,6 DM and the hand-written line
    // stay out.
    return logOf({
               record("30.09.1999", "00:02:00", "2", "0,12 DM", "T-Online", "A"),
               record("01.10.1999", "00:05:00", "5", "0,30 DM", "T-Online", "A"),
               record("10.10.1999", "00:07:00", "7", "0,42 DM", "T-Online", "a"),
               record("10.10.1999", "00:03:00", "3", "0,18 DM", "AOL", "B"),
               record("10.10.1999", "00:01:00", "x", "0,06 DM", "T-Online", "A"),
               record("10.10.1999", "00:01:00", "1", "0,6 DM", "T-Online", "A"),
               "10.10.1999, 10:00:00|00:01:00|1|0,06 DM|A",
               record("15.10.1999", "00:10:00", "10", "0,60 DM", "T-Online", "A"),
               record("16.10.1999", "00:01:00", "1", "0,06 DM", "T-Online", "A"),
               record("12.10.1999", "00:04:00", "4", "0,24 DM", "T-Online", ""),
           }) +
           record("10.10.1999", "00:01:00", "1", "0,06 DM", "T-Online", "A").toUtf8(); // no CR LF
}

} // namespace

class TestUserReport : public QObject {
    Q_OBJECT
private slots:
    void sums_data();
    void sums();
    void volume_data();
    void volume();
};

void TestUserReport::sums_data()
{
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    QTest::addColumn<qint64>("units");
    QTest::addColumn<QString>("cost");

    const QDate oct1(1999, 10, 1);
    const QDate oct15(1999, 10, 15);
    // The broken lines of A on 10.10. would add to it, were they counted; the last line of the
    // log, which only lacks its CR LF, is counted.
    QTest::newRow("01.10. to 15.10.: the last day and a last line without CR LF count, the day "
                  "after and lines that are no record do not")
        << exampleLog() << true << "A" << oct1 << oct15 << qint64(16) << "0,96 DM";
    // Only the 30.09. record falls on 30.09., giving 2 units and 0,12 DM, so a one-day period
    // includes its own day.
    QTest::newRow("first day counts") << exampleLog() << true << "A" << QDate(1999, 9, 30)
                                      << QDate(1999, 9, 30) << qint64(2) << "0,12 DM";
    // With the first date after the last, the period selects nothing, rather than being swapped
    // around.
    QTest::newRow("bounds reversed")
        << exampleLog() << true << "A" << oct15 << oct1 << qint64(0) << "0,00 DM";
    // User names must match exactly, letter case included, so a finds only its own 7-unit record.
    QTest::newRow("names differ in letter case")
        << exampleLog() << true << "a" << oct1 << oct15 << qint64(7) << "0,42 DM";
    // With no user chosen, nullopt is passed and nothing counts. This differs from the next row,
    // where the empty name matches the record with an empty user, 4 units on 12.10.
    QTest::newRow("no user chosen")
        << exampleLog() << false << "" << oct1 << oct15 << qint64(0) << "0,00 DM";
    QTest::newRow("the empty user name chosen")
        << exampleLog() << true << "" << oct1 << oct15 << qint64(4) << "0,24 DM";
    QTest::newRow("no records in the period") << exampleLog() << true << "B" << QDate(1999, 11, 1)
                                              << QDate(1999, 11, 30) << qint64(0) << "0,00 DM";
    // The first record gives 1000 units and 123456 Pfennig. Each of the other three has a cost
    // that cannot be read, and its 7 units are dropped with it.
    QTest::newRow("a grouped cost counts with its units, costs that cannot be read with neither")
        << logOf({record("01.10.1999", "10:00:00", "1000", "1.234,56 DM", "T-Online", "A"),
                  record("02.10.1999", "00:01:00", "7", "1.23,45 DM", "T-Online", "A"),
                  record("03.10.1999", "00:01:00", "7", "1234,5 DM", "T-Online", "A"),
                  record("04.10.1999", "00:01:00", "7", "1.2345,67 DM", "T-Online", "A")})
        << true << "A" << oct1 << oct15 << qint64(1000) << "1234,56 DM";
    QTest::newRow("empty log") << QByteArray() << true << "A" << oct1 << oct15 << qint64(0)
                               << "0,00 DM";

    // 92 such costs fit into 64 bits, the 93rd would not; the small record after it still counts.
    QStringList lines;
    for (int i = 0; i < 93; ++i)
        lines << record("01.10.1999", "00:01:00", "1", "999999999999999,99 DM", "AOL", "reich");
    // The 92 huge records that fit add 92 units, and this record adds 5, giving 97. Its 1 Pfennig
    // brings the cost total to 92 × 99999999999999999 + 1.
    lines << record("02.10.1999", "00:01:00", "5", "0,01 DM", "AOL", "reich");
    QTest::newRow("a cost the sum cannot hold is skipped")
        << logOf(lines) << true << "reich" << oct1 << oct15 << qint64(97)
        << "91999999999999999,09 DM";
}

void TestUserReport::sums()
{
    QFETCH(QByteArray, log);
    QFETCH(bool, chosen);
    QFETCH(QString, user);
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    const UserReport report = computeUserReport(
        LogTable::parse(log), chosen ? std::optional(user) : std::nullopt, first, last);
    QTEST(report.units, "units");
    // costText is called without a currency, and every row here expects DM.
    QTEST(report.costText(), "cost");
}

void TestUserReport::volume_data()
{
    QTest::addColumn<QStringList>("volumes"); // one record of A each on 01.10.; "" without
    QTest::addColumn<QString>("text");
    // With no record of A in the period, the volume reads 0 B, not unbekannt as the statistics
    // page shows for a log without volumes.
    QTest::newRow("no record") << QStringList{} << "0 B";
    QTest::newRow("old records without volume") << QStringList{"", ""} << "unbekannt";
    // 1 000 000 + 200 000 bytes, plus a record of 0|0, make 1,20 MB.
    QTest::newRow("received and sent together")
        << QStringList{"1000000|200000", "0|0"} << "1,20 MB";
    // Only the record with volume fields adds bytes. The text states how many of the three records
    // carried one, instead of counting the others as zero.
    QTest::newRow("some without: not taken as 0")
        << QStringList{"1000000|200000", "", ""} << "1,20 MB (1 von 3 Verbindungen)";
}

// The user's volume in the period, beside units and cost.
void TestUserReport::volume()
{
    QFETCH(QStringList, volumes);
    QFETCH(QString, text);
    // Both fixed lines carry 10 000 bytes that must not appear in A's volume: A's record lies
    // before the period, and B's belongs to another user.
    QStringList lines{record("30.09.1999", "00:01:00", "1", "0,06 DM", "AOL", "A") + "|5000|5000",
                      record("01.10.1999", "00:01:00", "1", "0,06 DM", "AOL", "B") + "|5000|5000"};
    for (const QString& volume : volumes) {
        const QString line = record("01.10.1999", "00:01:00", "1", "0,06 DM", "AOL", "A");
        lines << (volume.isEmpty() ? line : line + u'|' + volume);
    }
    const UserReport report = computeUserReport(LogTable::parse(logOf(lines)), QString("A"),
                                                QDate(1999, 10, 1), QDate(1999, 10, 31));
    // Each added record is worth 1 unit, so the units equal the number of rows, which shows that
    // records without a volume still count.
    QCOMPARE(report.units, qint64(volumes.size()));
    QCOMPARE(report.volumeText(), text);
}

QTEST_APPLESS_MAIN(TestUserReport)
#include "test_user_report.moc"
