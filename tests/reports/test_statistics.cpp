// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics of the "Statistik" page, worked out from small logs.

#include "fixture_log.h"
#include "reports/statistics.h"

#include <QTest>

namespace {

// Stands for an average that has no text, so its label keeps what it showed.
const QString kKept = QStringLiteral("(bleibt)");

// Puts kKept wherever statisticsTexts gives no text, so each row can list all the expected labels,
// kept ones included, in a single QStringList.
QStringList textsOf(const LogStatistics& statistics)
{
    QStringList texts;
    for (const std::optional<QString>& text : statisticsTexts(statistics))
        texts << text.value_or(kKept);
    return texts;
}

// Returns line repeated times times; a count of zero or less gives an empty list.
QStringList repeated(int times, const QString& line)
{
    QStringList lines;
    for (int i = 0; i < times; ++i)
        lines << line;
    return lines;
}

} // namespace

class TestStatistics : public QObject {
    Q_OBJECT
private slots:
    void computesThePage_data();
    void computesThePage();
    void noUsableRecord_data();
    void noUsableRecord();
    void volumePerDay_data();
    void volumePerDay();
};

void TestStatistics::computesThePage_data()
{
    QTest::addColumn<QByteArray>("log");
    // lblMonatr(0..4): connection, duration, cost and connections per day, user.
    QTest::addColumn<QStringList>("texts");

    // A single record on a single day makes each per-day average equal that record, with 1
    // connection per day.
    QTest::newRow("one record: the averages are the record")
        << logOf({record("13.12.1999", "00:12:40", "13", "0,78 DM", "Einwahl", "anna")})
        << QStringList{"Einwahl", "00:12:40", "0,78 DM", "1", "anna"};

    // 62 minutes, 62 Pfennig, 2 connections over 31 days.
    QTest::newRow("records on 01.10. and 31.10. only: 31 days")
        << logOf({record("01.10.1999", "00:31:00", "1", "0,31 DM", "AOL", "anna"),
                  record("31.10.1999", "00:31:00", "1", "0,31 DM", "AOL", "anna")})
        << QStringList{"AOL", "00:02:00", "0,02 DM", "0", "anna"};

    // The days run from 01.10. to 03.10., three of them, counting 02.10. even though it has no
    // record. 90 minutes make 00:30:00 a day, 450 Pfennig make 1,50 DM, and 4 connections make
    // 1,33, shown as 1. T-Online leads 3 to 1, while anna and bernd tie at 2, so anna wins by
    // occurring first.
    QTest::newRow("three records on 01.10., one on 03.10.")
        << logOf({record("01.10.1999", "00:20:00", "10", "1,20 DM", "T-Online", "anna"),
                  record("01.10.1999", "00:40:00", "20", "2,40 DM", "AOL", "bernd"),
                  record("01.10.1999", "00:10:00", "5", "0,30 DM", "T-Online", "bernd"),
                  record("03.10.1999", "00:20:00", "10", "0,60 DM", "T-Online", "anna")})
        << QStringList{"T-Online", "00:30:00", "1,50 DM", "1", "anna"};

    // AOL and T-Online occur twice each, as do bernd and anna, so AOL and bernd, which occur
    // first, are shown. All four lines fall on one day, so the averages equal the sums.
    QTest::newRow("equal counts: the name that occurs first wins")
        << logOf({record("01.10.1999", "00:01:00", "1", "0,06 DM", "AOL", "bernd"),
                  record("01.10.1999", "00:01:00", "1", "0,06 DM", "T-Online", "anna"),
                  record("01.10.1999", "00:01:00", "1", "0,06 DM", "T-Online", "anna"),
                  record("01.10.1999", "00:01:00", "1", "0,06 DM", "AOL", "bernd")})
        << QStringList{"AOL", "00:04:00", "0,24 DM", "4", "bernd"};

    // 19 records on one day give 19 minutes, 114 Pfennig and 19 connections. Names with umlauts
    // and spaces come through unchanged.
    QTest::newRow("ten records beat nine")
        << logOf(repeated(9, record("01.10.1999", "00:01:00", "1", "0,06 DM", "AOL", "anna")) +
                 repeated(10, record("01.10.1999", "00:01:00", "1", "0,06 DM", "Uni Köln",
                                     "Jörg Müller")))
        << QStringList{"Uni Köln", "00:19:00", "1,14 DM", "19", "Jörg Müller"};

    // Spread over the ten days from 01.10. to 10.10., 30 hours give 3 hours a day, 2700 Pfennig
    // give 270, and 2 connections give 0,2, shown as 0.
    QTest::newRow("30 hours over 10 days")
        << logOf({record("01.10.1999", "20:00:00", "300", "18,00 DM", "AOL", "anna"),
                  record("10.10.1999", "10:00:00", "150", "9,00 DM", "AOL", "anna")})
        << QStringList{"AOL", "03:00:00", "2,70 DM", "0", "anna"};

    // Both records fall on one day, so the averages equal the sums: 00:00:30 plus 03:25:00, and 5
    // plus 1230 Pfennig.
    QTest::newRow("costs of 0,05 and 12,30 DM")
        << logOf({record("01.10.1999", "00:00:30", "1", "0,05 DM", "AOL", "anna"),
                  record("01.10.1999", "03:25:00", "205", "12,30 DM", "AOL", "anna")})
        << QStringList{"AOL", "03:25:30", "12,35 DM", "2", "anna"};

    // 3 seconds, 3 Pfennig and 3 connections over 2 days: one and a half each.
    QTest::newRow("halves round up")
        << logOf({record("01.10.1999", "00:00:01", "1", "0,01 DM", "AOL", "anna"),
                  record("01.10.1999", "00:00:01", "1", "0,01 DM", "AOL", "anna"),
                  record("02.10.1999", "00:00:01", "1", "0,01 DM", "AOL", "anna")})
        << QStringList{"AOL", "00:00:02", "0,02 DM", "2", "anna"};

    // 5 seconds and 5 Pfennig over 4 days are 1.25 each; 2 connections 0.5.
    QTest::newRow("below a half rounds down, a half connection up")
        << logOf({record("01.10.1999", "00:00:03", "1", "0,03 DM", "AOL", "anna"),
                  record("04.10.1999", "00:00:02", "1", "0,02 DM", "AOL", "anna")})
        << QStringList{"AOL", "00:00:01", "0,01 DM", "1", "anna"};

    // Counted, the broken lines would make "Kaputt" the most frequent and stretch the days from
    // 01.10. to 31.10.
    QTest::newRow("lines that are no record are skipped")
        << logOf({"kaputte Zeile", "",
                  record("01.10.1999", "00:01:00", "1", "0,06 DM", "Kaputt", "Kaputt")
                      .replace("|1|", "|x|"),
                  record("02.10.1999", "00:10:00", "5", "0,30 DM", "AOL", "anna"),
                  record("03.10.1999", "0:10", "1", "0,06 DM", "Kaputt", "Kaputt"),
                  record("03.10.1999", "00:01:00", "1", "0,6 DM", "Kaputt", "Kaputt"),
                  record("3I.10.1999", "00:01:00", "1", "0,06 DM", "Kaputt", "Kaputt"),
                  record("03.10.1999", "00:01:00", "1", "1.23,45 DM", "Kaputt", "Kaputt"),
                  record("03.10.1999", "00:01:00", "1", "1234,5 DM", "Kaputt", "Kaputt"),
                  record("04.10.1999", "00:20:00", "10", "0,60 DM", "AOL", "anna")}) +
               record("31.10.1999", "00:01:00", "1", "1.2345,67 DM", "Kaputt", "Kaputt").toUtf8()
        << QStringList{"AOL", "00:10:00", "0,30 DM", "1", "anna"};

    // The next append completes the line; until then it is a record like the others.
    QTest::newRow("last line without its CR LF counts")
        << logOf({record("01.05.2000", "00:10:00", "10", "0,80 DM", "T-Online", "anna"),
                  record("02.05.2000", "00:45:30", "46", "3,68 DM", "T-Online", "bernd")}) +
               record("03.05.2000", "01:05:00", "65", "5,20 DM", "Büro ISDN", "anna").toUtf8()
        << QStringList{"T-Online", "00:40:10", "3,23 DM", "1", "anna"};

    // "1.234,56 DM" reads as 123456 Pfennig; adding 44 and dividing over two days gives 61750 a
    // day, and 10:10:00 gives 05:05:00. Arcor and AOL tie at one each, and Arcor comes first.
    QTest::newRow("a cost with thousands grouping counts")
        << logOf({record("01.10.1999", "10:00:00", "600", "1.234,56 DM", "Arcor", "anna"),
                  record("02.10.1999", "00:10:00", "10", "0,44 DM", "AOL", "bernd")})
        << QStringList{"Arcor", "05:05:00", "617,50 DM", "1", "anna"};

    // The span from 05.10. back to 04.10. holds no day, so every per-day average has no text and
    // its label keeps its old one. The most frequent connection and user are still given: Arcor
    // and bernd, with two records each.
    QTest::newRow("last record dated the day before the first: the averages stay")
        << logOf({record("05.10.1999", "00:01:00", "1", "0,06 DM", "AOL", "anna"),
                  record("04.10.1999", "00:01:00", "1", "0,06 DM", "Arcor", "bernd"),
                  record("04.10.1999", "00:01:00", "1", "0,06 DM", "Arcor", "bernd")})
        << QStringList{"Arcor", kKept, kKept, kKept, "bernd"};

    // A span that runs four days backwards behaves the same as one running one day backwards: only
    // the per-day averages are left without text.
    QTest::newRow("last record dated days before the first: the averages stay")
        << logOf({record("05.10.1999", "00:01:00", "1", "0,06 DM", "AOL", "anna"),
                  record("01.10.1999", "00:01:00", "1", "0,06 DM", "AOL", "anna")})
        << QStringList{"AOL", kKept, kKept, kKept, "anna"};

    // 92 such costs fit into 64 bits, the 93rd would not; the small record after it still counts.
    const QString huge =
        record("01.10.1999", "00:01:00", "1", "999999999999999,99 DM", "AOL", "reich");
    // One such cost is 99999999999999999 Pfennig. 92 of them make 9199999999999999908, which stays
    // under the 64-bit limit of about 9,22·10^18. The 93rd is dropped whole, its minute and its
    // connection included, so the small record brings the total to ...09 and the count to 93.
    QTest::newRow("a cost the total cannot hold is skipped")
        << logOf(repeated(93, huge) +
                 QStringList{record("01.10.1999", "00:01:00", "1", "0,01 DM", "AOL", "arm")})
        << QStringList{"AOL", "01:33:00", "91999999999999999,09 DM", "93", "reich"};
}

void TestStatistics::computesThePage()
{
    QFETCH(QByteArray, log);
    QFETCH(QStringList, texts);
    // The log is parsed from raw bytes exactly as the row gives them, so rows can include broken
    // lines and a last line without CR LF.
    const std::optional<LogStatistics> statistics = computeStatistics(LogTable::parse(log));
    QVERIFY(statistics);
    QCOMPARE(textsOf(*statistics), texts);
}

void TestStatistics::noUsableRecord_data()
{
    QTest::addColumn<QByteArray>("log");
    // An empty log, blank lines and broken lines leave no record at all, so computeStatistics
    // returns nothing. The backwards-dated rows above are different: they still have records and
    // lose only the averages.
    QTest::newRow("empty log") << QByteArray();
    QTest::newRow("blank lines") << QByteArray("\r\n\r\n");
    QTest::newRow("only broken lines")
        << logOf({"kaputte Zeile", record("01.10.1999", "00:01", "1", "0,06 DM", "AOL", "anna")});
}

void TestStatistics::noUsableRecord()
{
    QFETCH(QByteArray, log);
    QVERIFY(!computeStatistics(LogTable::parse(log)));
}

void TestStatistics::volumePerDay_data()
{
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<QString>("text"); // of lblMonatr(5)
    // Builds a 10-minute AOL record for anna and appends the received and sent fields only when a
    // volume is passed. Without one, the line has the old format with no volume.
    const auto on = [](const char* date, const char* volume = nullptr) {
        const QString line = record(date, "00:10:00", "10", "0,60 DM", "AOL", "anna");
        return volume ? line + u'|' + QString::fromLatin1(volume) : line;
    };
    // When no record carries a volume, the text is unbekannt rather than any size.
    QTest::newRow("old log without volume: unknown, not 0 B")
        << logOf({on("01.10.1999"), on("02.10.1999")}) << "unbekannt";
    // 4 000 000 plus 2 000 000 bytes over two days are 3 000 000 a day, shown in decimal megabytes
    // as 3,00 MB.
    QTest::newRow("received and sent together, per day")
        << logOf({on("01.10.1999", "3000000|1000000"), on("02.10.1999", "1000000|1000000")})
        << "3,00 MB";
    // Both records fall on one day. The record with 4 000 000 bytes sets the average, and the
    // record without a volume counts as that average, giving 8 000 000 in all.
    QTest::newRow("a record without a volume is an average one, not 0")
        << logOf({on("01.10.1999", "4000000|0"), on("01.10.1999")}) << "8,00 MB";
    // 2 000 000 bytes over the ten days from 01.10. to 10.10. are 200 000 a day, shown as 200 kB
    // with no decimals.
    QTest::newRow("days without records count")
        << logOf({on("01.10.1999", "1000000|0"), on("10.10.1999", "1000000|0")}) << "200 kB";
    // The field viel makes that record's volume missing, so it counts as the 4 000 000 average, as
    // in the row above.
    QTest::newRow("a volume field that is not a number is no volume")
        << logOf({on("01.10.1999", "4000000|0"), on("01.10.1999", "4000000|viel")}) << "8,00 MB";
    QTest::newRow("zero is a volume")
        << logOf({on("01.10.1999", "0|0"), on("01.10.1999")}) << "0 B";
    // Here volumePerDayText gives no text, which value_or in volumePerDay turns into kKept.
    QTest::newRow("last record dated before the first: the label stays")
        << logOf({on("02.10.1999", "1|1"), on("01.10.1999", "1|1")}) << kKept;
    // Received and sent each stay within 64 bits; together, times the records, they go beyond.
    QTest::newRow("the largest volumes: the average stops at the largest value")
        << logOf({on("01.10.1999", "999999999999999999|999999999999999999"),
                  on("01.10.1999", "999999999999999999|999999999999999999"),
                  on("01.10.1999", "999999999999999999|999999999999999999"),
                  on("01.10.1999", "999999999999999999|999999999999999999"),
                  on("01.10.1999", "999999999999999999|999999999999999999"),
                  on("01.10.1999", "1|1")})
        << "9,22 EB";
}

// The average volume per day, of received and sent bytes together.
void TestStatistics::volumePerDay()
{
    QFETCH(QByteArray, log);
    QFETCH(QString, text);
    const std::optional<LogStatistics> statistics = computeStatistics(LogTable::parse(log));
    QVERIFY(statistics);
    // The volume text comes from its own function rather than from statisticsTexts, which is why
    // textsOf does not cover it.
    QCOMPARE(volumePerDayText(*statistics).value_or(kKept), text);
}

QTEST_APPLESS_MAIN(TestStatistics)
#include "test_statistics.moc"
