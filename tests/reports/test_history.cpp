// SPDX-License-Identifier: GPL-3.0-or-later
// The figures of the "Verlauf" page: the bars of each view from small logs, with the days, months,
// hours and weekdays without records as bars of zero, and the value axis and lines of a chart.

#include "common/language.h"
#include "fixture_log.h"
#include "reports/history.h"
#include "tariff/tariff_store.h"

#include <QTemporaryDir>
#include <QTest>

// Registered so that the enums can be columns of the _data tables and read with QFETCH.
Q_DECLARE_METATYPE(HistoryView)
Q_DECLARE_METATYPE(HistoryMeasure)
Q_DECLARE_METATYPE(HistoryRange)

namespace {

// A record with its own begin field ("31.03.2024, 02:30:00").
QString at(const QString& begin, const QString& duration, const QString& cost,
           const QString& connection = QStringLiteral("T-Online"),
           const QString& user = QStringLiteral("anna"))
{
    // Fields: begin, duration, "1", cost, connection and user, without volume; callers that want a
    // volume append "|received|sent".
    return begin + u'|' + duration + u"|1|" + cost + u'|' + connection + u'|' + user;
}

// Goes through the log file on disk, unlike LogTable::parse. The temporary directory and its file
// are removed when the function returns; qFatal stops the whole run if the file cannot be written.
LogTable tableOf(const QStringList& lines)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("protokoll.dbx"));
    if (!writeLog(path, logOf(lines)))
        qFatal("cannot write the fixture log");
    return *LogTable::read(path);
}

// The whole chain from the log to a chart, in DM. Without a given period, historyPeriod takes the
// view's default, which has no limit or forecast; tests that need lines pass their own period.
HistoryChartData chartOf(const QStringList& lines, HistoryView view, HistoryMeasure measure,
                         QDate today, const std::optional<HistoryPeriod>& given = {})
{
    const HistoryFigures figures = historyFigures(tableOf(lines), Currency::DM);
    const HistoryPeriod period = given ? *given : historyPeriod(view, today);
    return historyChartData(historyBars(figures, view, period, today), view, measure, Currency::DM,
                            period, today);
}

// The hover texts of the bars that are not zero.
QStringList nonZeroBars(const HistoryChartData& data)
{
    QStringList bars;
    for (qsizetype i = 0; i < data.values.size(); ++i) {
        if (data.values[i] != 0)
            bars << data.hoverTexts[i];
    }
    return bars;
}

} // namespace

class TestHistory : public QObject {
    Q_OBJECT
private slots:
    void bars_data();
    void bars();
    void valueAxis_data();
    void valueAxis();
    void limitLines();
    void billingPeriod_data();
    void billingPeriod();
    void billingForecast();
    void dayAxisNamesMonths_data();
    void dayAxisNamesMonths();
    void englishNames_data();
    void englishNames();
    void linesAreTheBill_data();
    void linesAreTheBill();
    void periodText_data();
    void periodText();
};

void TestHistory::bars_data()
{
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<HistoryView>("view");
    QTest::addColumn<HistoryMeasure>("measure");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("barCount");
    QTest::addColumn<QString>("firstLabel");
    QTest::addColumn<QString>("lastLabel");
    QTest::addColumn<QStringList>("nonZero");

    // The 3rd has two records: 0,30 + 0,05 = 0,35 DM, 20 + 5 = 25 minutes, two connections. The
    // 2nd has none and becomes a zero bar.
    const QStringList gaps{at("01.03.2024, 10:00:00", "00:10:00", "1,20 DM"),
                           at("03.03.2024, 10:00:00", "00:20:00", "0,30 DM"),
                           at("03.03.2024, 18:00:00", "00:05:00", "0,05 DM")};
    // Ending on the 31st, the 31 days are the 1st to the 31st. Only the first label carries month
    // and year; the others show the day alone.
    QTest::newRow("days without records are zero bars")
        << gaps << HistoryView::LastDays << HistoryMeasure::Cost << QDate(2024, 3, 31) << 31
        << "1. Mär 2024"
        << "31." << QStringList{"Freitag, 1. März 2024: 1,20 DM", "Sonntag, 3. März 2024: 0,35 DM"};
    QTest::newRow("online time per day")
        << gaps << HistoryView::LastDays << HistoryMeasure::OnlineTime << QDate(2024, 3, 31) << 31
        << "1. Mär 2024"
        << "31."
        << QStringList{"Freitag, 1. März 2024: 00:10:00", "Sonntag, 3. März 2024: 00:25:00"};
    QTest::newRow("connections per day")
        << gaps << HistoryView::LastDays << HistoryMeasure::Connections << QDate(2024, 3, 31) << 31
        << "1. Mär 2024"
        << "31." << QStringList{"Freitag, 1. März 2024: 1", "Sonntag, 3. März 2024: 2"};
    // Ending on the 2nd of April, the window starts on the 3rd of March, so the 1st's record is
    // out.
    QTest::newRow("the last 31 days end today, older records stay out")
        << gaps << HistoryView::LastDays << HistoryMeasure::Cost << QDate(2024, 4, 2) << 31
        << "3. Mär 2024"
        << "2." << QStringList{"Sonntag, 3. März 2024: 0,35 DM"};

    // Records written with the bytes received and sent; one without them adds nothing.
    const QStringList volume{at("01.03.2024, 10:00:00", "00:10:00", "1,20 DM") + "|1048576|2048",
                             at("03.03.2024, 10:00:00", "00:20:00", "0,30 DM"),
                             at("03.03.2024, 18:00:00", "00:05:00", "0,05 DM", "AOL", "bernd") +
                                 "|500000|12000"};
    QTest::newRow("volume per day")
        << volume << HistoryView::LastDays << HistoryMeasure::Volume << QDate(2024, 3, 31) << 31
        << "1. Mär 2024"
        << "31." << QStringList{"Freitag, 1. März 2024: 1,05 MB", "Sonntag, 3. März 2024: 512 kB"};
    // anna's share is 1,050,624 of 1,562,624 bytes, about 67 %; bernd's is the rest, 33 %.
    QTest::newRow("volume per user, with its share")
        << volume << HistoryView::Users << HistoryMeasure::Volume << QDate(2024, 3, 31) << 2
        << "anna"
        << "bernd" << QStringList{"anna: 1,05 MB (67 %)", "bernd: 512 kB (33 %)"};

    const QStringList january{at("31.01.2024, 12:00:00", "00:01:00", "0,10 DM"),
                              at("01.02.2024, 00:00:00", "00:01:00", "0,20 DM"),
                              at("31.12.2023, 23:59:59", "00:01:00", "0,40 DM")};
    // The default billing period is the calendar month holding today: 31 bars for January. The
    // record at 23:59:59 on the 31st of December falls into the month before.
    QTest::newRow("a month of 31 days")
        << january << HistoryView::BillingPeriod << HistoryMeasure::Cost << QDate(2024, 1, 15) << 31
        << "1. Jan 2024"
        << "31." << QStringList{"Mittwoch, 31. Januar 2024: 0,10 DM"};
    // February 2024 has 29 days, so the bars end at "29.".
    QTest::newRow("a month of 29 days")
        << january << HistoryView::BillingPeriod << HistoryMeasure::Cost << QDate(2024, 2, 10) << 29
        << "1. Feb 2024"
        << "29." << QStringList{"Donnerstag, 1. Februar 2024: 0,20 DM"};

    const QStringList midnight{at("10.03.2024, 23:59:59", "00:10:00", "0,50 DM"),
                               at("11.03.2024, 00:00:00", "00:01:00", "0,07 DM")};
    // A record counts on the day it begins, although its ten minutes run into the next day.
    QTest::newRow("23:59:59 counts on its own day")
        << midnight << HistoryView::LastDays << HistoryMeasure::Cost << QDate(2024, 3, 31) << 31
        << "1. Mär 2024"
        << "31."
        << QStringList{"Sonntag, 10. März 2024: 0,50 DM", "Montag, 11. März 2024: 0,07 DM"};
    // The hours view has 24 bars labeled "0" to "23"; each record counts in the hour of its begin.
    QTest::newRow("23:59:59 counts in its own hour")
        << midnight << HistoryView::Hours << HistoryMeasure::Cost << QDate(2024, 3, 31) << 24 << "0"
        << "23" << QStringList{"0 bis 1 Uhr: 0,07 DM", "23 bis 24 Uhr: 0,50 DM"};

    // Begins as written in local time: the hour the clock skips in spring and the one it repeats
    // in autumn are hours like any other, and the days are one day each.
    const QStringList clockChanges{at("31.03.2024, 02:30:00", "00:10:00", "0,10 DM"),
                                   at("27.10.2024, 02:30:00", "00:10:00", "0,20 DM"),
                                   at("27.10.2024, 02:45:00", "00:10:00", "0,40 DM")};
    // Ending on the 10th of April, the 31 days start on the 11th of March.
    QTest::newRow("the spring day of the clock change")
        << clockChanges << HistoryView::LastDays << HistoryMeasure::Cost << QDate(2024, 4, 10) << 31
        << "11. Mär 2024"
        << "10." << QStringList{"Sonntag, 31. März 2024: 0,10 DM"};
    // The two records of the 27th last 10 minutes each: 00:20:00 on one bar.
    QTest::newRow("the autumn day of the clock change")
        << clockChanges << HistoryView::BillingPeriod << HistoryMeasure::OnlineTime
        << QDate(2024, 10, 28) << 31 << "1. Okt 2024"
        << "31." << QStringList{"Sonntag, 27. Oktober 2024: 00:20:00"};
    // All three begin between 2 and 3 o'clock, so that hour counts 3.
    QTest::newRow("the hours of the clock changes")
        << clockChanges << HistoryView::Hours << HistoryMeasure::Connections << QDate(2024, 12, 1)
        << 24 << "0"
        << "23" << QStringList{"2 bis 3 Uhr: 3"};

    const QStringList months{at("15.03.2023, 10:00:00", "00:01:00", "9,99 DM"),
                             at("30.04.2023, 10:00:00", "00:01:00", "1,00 DM"),
                             at("01.02.2024, 10:00:00", "00:01:00", "2,00 DM"),
                             at("29.02.2024, 10:00:00", "00:01:00", "0,50 DM")};
    // Twelve months up to March 2024 start with April 2023, so the March 2023 record is left out;
    // February's two records add up to 2,50.
    QTest::newRow("12 months up to this one, empty months as zero")
        << months << HistoryView::Months12 << HistoryMeasure::Cost << QDate(2024, 3, 15) << 12
        << "Apr 23"
        << "Mär 24" << QStringList{"April 2023: 1,00 DM", "Februar 2024: 2,50 DM"};
    // Twenty-four months start with April 2022 and take in the March 2023 record.
    QTest::newRow("24 months") << months << HistoryView::Months24 << HistoryMeasure::Cost
                               << QDate(2024, 3, 15) << 24 << "Apr 22"
                               << "Mär 24"
                               << QStringList{"März 2023: 9,99 DM", "April 2023: 1,00 DM",
                                              "Februar 2024: 2,50 DM"};
    // All four records are counted, the one outside the last 12 months too: one Wednesday, two
    // Thursdays, one Sunday.
    QTest::newRow("weekdays") << months << HistoryView::Weekdays << HistoryMeasure::Connections
                              << QDate(2024, 3, 15) << 7 << "Mo"
                              << "So" << QStringList{"Mittwoch: 1", "Donnerstag: 2", "Sonntag: 1"};

    const QStringList names{at("01.03.2024, 10:00:00", "00:10:00", "3,00 DM", "AOL", "bernd"),
                            at("02.03.2024, 10:00:00", "00:10:00", "1,00 DM", "T-Online", "anna"),
                            at("03.03.2024, 10:00:00", "00:10:00", "4,00 DM", "AOL", "anna")};
    // AOL comes first because it appears first in the log. Its 7,00 of 8,00 is 87.5 %, shown as 88
    // %; T-Online's 12.5 % is shown as 13 %.
    QTest::newRow("connections, in the order they first occur, with their share")
        << names << HistoryView::Connections << HistoryMeasure::Cost << QDate(2024, 3, 15) << 2
        << "AOL"
        << "T-Online" << QStringList{"AOL: 7,00 DM (88 %)", "T-Online: 1,00 DM (13 %)"};
    // bernd comes first as the first record's user; anna has 20 of the 30 minutes, 67 %.
    QTest::newRow("users") << names << HistoryView::Users << HistoryMeasure::OnlineTime
                           << QDate(2024, 3, 15) << 2 << "bernd"
                           << "anna"
                           << QStringList{"bernd: 00:10:00 (33 %)", "anna: 00:20:00 (67 %)"};

    // A line that is not a record adds no bar and no value. A begin with a date but no time adds a
    // 25th hours bar.
    const QStringList withBroken{at("01.03.2024, 10:00:00", "00:10:00", "1,00 DM"),
                                 QStringLiteral("kein Eintrag"),
                                 at("01.03.2024", "00:10:00", "2,00 DM")};
    QTest::newRow("a begin without a time of day has a bar of its own")
        << withBroken << HistoryView::Hours << HistoryMeasure::Cost << QDate(2024, 3, 15) << 25
        << "0"
        << "?" << QStringList{"10 bis 11 Uhr: 1,00 DM", "Ohne Uhrzeit: 2,00 DM"};
}

void TestHistory::bars()
{
    QFETCH(QStringList, log);
    QFETCH(HistoryView, view);
    QFETCH(HistoryMeasure, measure);
    QFETCH(QDate, today);
    const HistoryChartData data = chartOf(log, view, measure, today);
    // QTEST compares with the row's column of that name without a QFETCH.
    QTEST(int(data.categories.size()), "barCount");
    QCOMPARE(data.values.size(), data.categories.size());
    QCOMPARE(data.hoverTexts.size(), data.categories.size());
    QTEST(data.categories.first(), "firstLabel");
    QTEST(data.categories.last(), "lastLabel");
    QTEST(nonZeroBars(data), "nonZero");
    // The default periods carry no limit or forecast, so no view here draws lines.
    QVERIFY(data.lines.isEmpty());
}

void TestHistory::valueAxis_data()
{
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<HistoryMeasure>("measure");
    QTest::addColumn<QStringList>("tickLabels");
    QTest::addColumn<QString>("note");

    // The first record lasts 01:23:20, which is 5000 seconds (83⅓ minutes), and costs 12,34 DM; it
    // sets the highest bar in each measure.
    const QStringList log{at("01.03.2024, 10:00:00", "01:23:20", "12,34 DM"),
                          at("02.03.2024, 10:00:00", "00:10:00", "1,00 DM")};
    // The highest bar is 1234 cents, so the axis runs to 15,00 in steps of 5,00.
    QTest::newRow("cost in round amounts")
        << log << HistoryMeasure::Cost << QStringList{"0,00 DM", "5,00 DM", "10,00 DM", "15,00 DM"}
        << QString();
    // 83⅓ minutes round up to 01:30:00 in half-hour steps.
    QTest::newRow("time in round half hours")
        << log << HistoryMeasure::OnlineTime
        << QStringList{"00:00:00", "00:30:00", "01:00:00", "01:30:00"} << QString();
    QTest::newRow("connections in whole numbers")
        << log << HistoryMeasure::Connections << QStringList{"0", "1"} << QString();
    // When no record has a volume, every bar is zero; the axis falls back to 0 to 1,00 MB, and a
    // note says why.
    QTest::newRow("no volume known")
        << log << HistoryMeasure::Volume
        << QStringList{"0 B", "200 kB", "400 kB", "600 kB", "800 kB", "1,00 MB"}
        << QStringLiteral("Die Einträge enthalten kein Volumen.");
    // 1,050,624 bytes lead to an axis up to 1,50 MB in steps of 500 kB.
    QTest::newRow("volume known") << QStringList{at("01.03.2024, 10:00:00", "00:10:00", "1,00 DM") +
                                                     "|1048576|2048",
                                                 at("02.03.2024, 10:00:00", "00:10:00", "1,00 DM")}
                                  << HistoryMeasure::Volume
                                  << QStringList{"0 B", "500 kB", "1,00 MB", "1,50 MB"}
                                  << QString();
    // Every bar is zero, and the cost axis falls back to 0 to 1,00 DM in steps of 0,20.
    QTest::newRow("no record in the days shown")
        << QStringList{at("01.01.2020, 10:00:00", "00:10:00", "1,00 DM")} << HistoryMeasure::Cost
        << QStringList{"0,00 DM", "0,20 DM", "0,40 DM", "0,60 DM", "0,80 DM", "1,00 DM"}
        << QString();
}

void TestHistory::valueAxis()
{
    QFETCH(QStringList, log);
    QFETCH(HistoryMeasure, measure);
    QFETCH(QStringList, tickLabels);
    // All rows show the last 31 days up to the 2nd of March, so both records of the log are in
    // them.
    const HistoryChartData data = chartOf(log, HistoryView::LastDays, measure, QDate(2024, 3, 2));
    QCOMPARE(data.tickLabels, tickLabels);
    QCOMPARE(data.ticks.size(), tickLabels.size());
    QCOMPARE(data.ticks.first(), 0.0);
    QCOMPARE(data.axisMax, data.ticks.last());
    for (const double value : data.values)
        QVERIFY(value <= data.axisMax);
    QTEST(data.note, "note");
}

// A period with a limit: the running total up to today, the limit across the period and the
// forecast from today's total to the period's end, and the axis high enough for all of them.
void TestHistory::limitLines()
{
    // Daily sums in cents: 1000 on the 1st, 0 on the 2nd, 500 on the 3rd; the running total is
    // 1000, 1000, 1500.
    const QStringList log{at("01.03.2024, 10:00:00", "00:10:00", "10,00 DM"),
                          at("03.03.2024, 10:00:00", "00:10:00", "5,00 DM")};
    const QDate today(2024, 3, 3);
    HistoryPeriod period = historyPeriod(HistoryView::BillingPeriod, today);
    // Limits and forecasts are indexed by measure and given in cents for the cost.
    period.limit[size_t(HistoryMeasure::Cost)] = 5000;
    period.forecast[size_t(HistoryMeasure::Cost)] = 15500;
    const HistoryChartData data =
        chartOf(log, HistoryView::BillingPeriod, HistoryMeasure::Cost, today, period);
    QCOMPARE(data.lines.size(), 3);
    QCOMPARE(data.lines[0].name, QString("Summe"));
    // The running total stops at today, index 2, and does not go on to the period's end.
    QCOMPARE(data.lines[0].points, (QList<QPointF>{{0, 1000}, {1, 1000}, {2, 1500}}));
    QCOMPARE(data.lines[0].hoverTexts.last(), QString("Summe bis 03.03.2024: 15,00 DM"));
    QCOMPARE(data.lines[1].name, QString("Limit"));
    // The limit runs across all 31 bars, from index 0 to index 30.
    QCOMPARE(data.lines[1].points, (QList<QPointF>{{0, 5000}, {30, 5000}}));
    QVERIFY(data.lines[1].warning);
    QCOMPARE(data.lines[2].name, QString("Prognose"));
    // The forecast starts at today's total, (2, 1500), and ends at the last bar with the forecast
    // 15500.
    QCOMPARE(data.lines[2].points, (QList<QPointF>{{2, 1500}, {30, 15500}}));
    QCOMPARE(data.lines[2].hoverTexts.last(), QString("Prognose zum 31.03.2024: 155,00 DM"));
    QVERIFY(data.lines[2].dashed);
    QVERIFY(data.axisMax >= 15500);

    // A round limit does not run along the plot's upper edge.
    HistoryPeriod round = period;
    round.limit[size_t(HistoryMeasure::Cost)] = 10000;
    round.forecast[size_t(HistoryMeasure::Cost)].reset();
    QVERIFY(chartOf(log, HistoryView::BillingPeriod, HistoryMeasure::Cost, today, round).axisMax >
            10000);

    // The limit belongs to the cost: the online time has no lines.
    const HistoryChartData time =
        chartOf(log, HistoryView::BillingPeriod, HistoryMeasure::OnlineTime, today, period);
    QVERIFY(time.lines.isEmpty());
}

void TestHistory::billingPeriod_data()
{
    QTest::addColumn<int>("startDay");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("barCount");
    QTest::addColumn<QString>("firstLabel");
    QTest::addColumn<QString>("lastLabel");
    QTest::addColumn<QStringList>("nonZero");
    QTest::newRow("from the 1st: the calendar month")
        << 1 << QDate(2024, 3, 10) << 31 << "1. Mär 2024"
        << "31."
        << QStringList{"Donnerstag, 14. März 2024: 0,70 DM", "Sonntag, 31. März 2024: 0,90 DM"};
    // From the 15th on the 3rd of March, the period runs from the 15th of February to the 14th of
    // March: 15 + 14 = 29 bars. The 14th of February, even at 23:59:59, is outside.
    QTest::newRow("from the 15th, over a leap February")
        << 15 << QDate(2024, 3, 3) << 29 << "15. Feb 2024"
        << "14."
        << QStringList{"Donnerstag, 29. Februar 2024: 0,50 DM",
                       "Donnerstag, 14. März 2024: 0,70 DM"};
    // February has no 31st, so the period starts on its last day, the 29th, and runs to the 30th
    // of March: 31 bars. The record of the 31st of March belongs to the next period.
    QTest::newRow("from the 31st: the last day of a shorter month")
        << 31 << QDate(2024, 3, 10) << 31 << "29. Feb 2024"
        << "30."
        << QStringList{"Donnerstag, 29. Februar 2024: 0,50 DM",
                       "Donnerstag, 14. März 2024: 0,70 DM"};
}

// The second day view shows the billing period that holds today, from the "Stichtag".
void TestHistory::billingPeriod()
{
    QFETCH(int, startDay);
    QFETCH(QDate, today);
    const QStringList log{at("14.02.2024, 23:59:59", "00:01:00", "0,30 DM"),
                          at("29.02.2024, 10:00:00", "00:01:00", "0,50 DM"),
                          at("14.03.2024, 10:00:00", "00:01:00", "0,70 DM"),
                          at("31.03.2024, 10:00:00", "00:01:00", "0,90 DM")};
    BillingSettings billing;
    billing.startDay = startDay;
    const HistoryPeriod period = historyPeriod(HistoryView::BillingPeriod, today, billing);
    const HistoryChartData data =
        chartOf(log, HistoryView::BillingPeriod, HistoryMeasure::Cost, today, period);
    QTEST(int(data.categories.size()), "barCount");
    QTEST(data.categories.first(), "firstLabel");
    QTEST(data.categories.last(), "lastLabel");
    QTEST(nonZeroBars(data), "nonZero");
}

// The limits come from the billing settings, the forecast from the period's bill; its line
// starts at what the bill holds today (base fees and free minutes included), not at the bars' sum.
void TestHistory::billingForecast()
{
    const QDate today(2024, 3, 10);
    BillingSettings billing;
    // Cost limit in cents and volume limit in bytes; the online time gets no limit.
    billing.costLimitCents = 2500;
    billing.volumeLimitBytes = 5'000'000;
    Bill bill;
    bill.period = periodContaining(today, 1);
    bill.today = today;
    bill.connectionCost = ExactMoney::ofCents(1000, Currency::DM);
    // Billed cost = 1000 connection cents + 500 base fee = 1500. The bar for the 1st shows only
    // the 1000 charged.
    bill.baseFees = {{QStringLiteral("<Standardtarif>"), ExactMoney::ofCents(500, Currency::DM)}};
    const HistoryPeriod period = historyPeriod(HistoryView::BillingPeriod, today, billing, &bill);
    QCOMPARE(period.limit[size_t(HistoryMeasure::Cost)], std::optional<qint64>(2500));
    QCOMPARE(period.limit[size_t(HistoryMeasure::Volume)], std::optional<qint64>(5'000'000));
    QCOMPARE(period.billed[size_t(HistoryMeasure::Cost)], std::optional<qint64>(1500));
    QCOMPARE(period.forecast[size_t(HistoryMeasure::Cost)],
             std::optional<qint64>(bill.forecastCents()));
    QVERIFY(!period.limit[size_t(HistoryMeasure::OnlineTime)]);

    const QStringList log{at("01.03.2024, 10:00:00", "00:10:00", "10,00 DM")};
    const HistoryChartData data =
        chartOf(log, HistoryView::BillingPeriod, HistoryMeasure::Cost, today, period);
    QCOMPARE(data.lines.size(), 4); // with the warning threshold
    // Today, the 10th, is bar 9; the forecast line starts at the bill's 1500, not at the bars'
    // 1000.
    QCOMPARE(data.lines[3].points.first(), QPointF(9, 1500));
    QCOMPARE(data.lines[3].points.last(), QPointF(30, double(bill.forecastCents())));
    QCOMPARE(data.lines[3].hoverTexts.first(), QString("Abrechnung bis heute: 15,00 DM"));

    // Another period's bill gives no forecast; the last 31 days have no limit.
    Bill old = bill;
    // A bill of the month before does not match the period shown, so historyPeriod gives no
    // forecast for it.
    old.period = periodContaining(today.addMonths(-1), 1);
    QVERIFY(!historyPeriod(HistoryView::BillingPeriod, today, billing, &old)
                 .forecast[size_t(HistoryMeasure::Cost)]);
    QVERIFY(!historyPeriod(HistoryView::LastDays, today, billing, &bill)
                 .limit[size_t(HistoryMeasure::Cost)]);
}

void TestHistory::dayAxisNamesMonths_data()
{
    QTest::addColumn<HistoryView>("view");
    QTest::addColumn<int>("startDay");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QStringList>("keyLabels");
    QTest::addColumn<QString>("plainLabel"); // the bar after the first
    // Bars whose labels name a month are listed by index. From the 11th of December, index 21 is
    // the 1st of January, and its label repeats the year because the year changed.
    QTest::newRow("31 days across the year's end")
        << HistoryView::LastDays << 1 << QDate(2024, 1, 10) << QList<int>{0, 21}
        << QStringList{"11. Dez 2023", "1. Jan 2024"} << "12.";
    // From the 15th of February, index 15 is the 1st of March; it has no year because the year
    // stays the same. Plain bars show only the day, "16.".
    QTest::newRow("billing period from the 15th")
        << HistoryView::BillingPeriod << 15 << QDate(2024, 3, 3) << QList<int>{0, 15}
        << QStringList{"15. Feb 2024", "1. Mär"} << "16.";
    // A period that starts on the 1st has one named bar, its first.
    QTest::newRow("calendar month: only its first day")
        << HistoryView::BillingPeriod << 1 << QDate(2024, 3, 3) << QList<int>{0}
        << QStringList{"1. Mär 2024"} << "2.";
}

// Day axes say which month and year their days belong to, where the axis starts and where it
// crosses into another month.
void TestHistory::dayAxisNamesMonths()
{
    QFETCH(HistoryView, view);
    QFETCH(int, startDay);
    QFETCH(QDate, today);
    QFETCH(QList<int>, keys);
    BillingSettings billing;
    billing.startDay = startDay;
    const HistoryPeriod period = historyPeriod(view, today, billing);
    const HistoryChartData data = chartOf({at("01.03.2024, 10:00:00", "00:10:00", "1,00 DM")}, view,
                                          HistoryMeasure::Cost, today, period);
    QCOMPARE(data.keyCategories, keys);
    QStringList keyLabels;
    for (const int key : keys)
        keyLabels << data.categories[key];
    QTEST(keyLabels, "keyLabels");
    QTEST(data.categories[1], "plainLabel");
}

// In English the axes take QLocale's names: no point after the day ("15 Dec"), weekdays as
// English writes them short ("Mon").
void TestHistory::englishNames_data()
{
    QTest::addColumn<HistoryView>("view");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("firstLabel");
    QTest::addColumn<QString>("secondLabel");
    QTest::addColumn<QString>("lastLabel");
    QTest::addColumn<QString>("firstName"); // the first bar's hover text before ": "
    QTest::newRow("31 days across the year's end")
        << HistoryView::LastDays << QDate(2024, 1, 10) << "11 Dec 2023"
        << "12"
        << "10"
        << "Monday, 11 December 2023";
    QTest::newRow("12 months") << HistoryView::Months12 << QDate(2024, 3, 15) << "Apr 23"
                               << "May 23"
                               << "Mar 24"
                               << "April 2023";
    QTest::newRow("weekdays") << HistoryView::Weekdays << QDate(2024, 3, 15) << "Mon"
                              << "Tue"
                              << "Sun"
                              << "Monday";
}

void TestHistory::englishNames()
{
    QFETCH(HistoryView, view);
    QFETCH(QDate, today);
    // The language is switched back to German before any QTEST: a failing comparison returns at
    // once and would otherwise leave English in place for the tests after it.
    QVERIFY(useLanguage(Language::English));
    const HistoryChartData data = chartOf({at("01.03.2024, 10:00:00", "00:10:00", "1,00 DM")}, view,
                                          HistoryMeasure::Connections, today);
    const QString firstHover = data.hoverTexts.first();
    // The name is what precedes the last ": " of the hover text, so a colon inside the name would
    // not cut it short.
    const QString firstName = firstHover.first(firstHover.lastIndexOf(u": "));
    QVERIFY(useLanguage(Language::German));
    QTEST(data.categories.first(), "firstLabel");
    QTEST(data.categories[1], "secondLabel");
    QTEST(data.categories.last(), "lastLabel");
    QTEST(firstName, "firstName");
}

void TestHistory::linesAreTheBill_data()
{
    QTest::addColumn<QString>("limit");
    QTest::addColumn<QString>("outlook");
    QTest::addColumn<qint64>("threshold");
    // Base fee 5,00 DM and 10 free minutes; 20 minutes for 2,00 DM on the 1st (half of it free),
    // 10 minutes for 1,00 DM on the 3rd: the bill reads 6,00, 6,00, 7,00. At 2,00 DM charged in
    // three days, the forecast is 7,00 + 28 x 2/3 = 25,67 DM; 20,00 DM is reached after 19.5 more
    // days, on the 23rd.
    QTest::newRow("reached in this period")
        << "20,00"
        << "Limit voraussichtlich erreicht am 23.03." << qint64(1600);
    QTest::newRow("not reached")
        << "50,00"
        << "Limit wird beim jetzigen Verbrauch bis zum 31.03.2024 nicht erreicht" << qint64(4000);
    // 6,50 lies between the 6,00 of the 1st and the 7,00 of the 3rd, so the limit counts as
    // reached on the 3rd; threshold 520 cents.
    QTest::newRow("reached already") << "6,50"
                                     << "Limit erreicht am 03.03." << qint64(520);
}

// The running total, the forecast and the limit are the same figure, the bill with its base fee
// and free minutes: the forecast starts where the running total ends.
void TestHistory::linesAreTheBill()
{
    QFETCH(QString, limit);
    QTemporaryDir config;
    const SettingsStore store(config.path());
    // One range covering the whole day, used for both arguments of writeTariff; the last pair is
    // the base fee of 5,00 and the 10 free minutes.
    const QList<TariffRange> day{{QStringLiteral("00:00"), QStringLiteral("23:59"),
                                  QStringLiteral("60"), QStringLiteral("0,06")}};
    QVERIFY(writeTariff(store, QStringLiteral("<Standardtarif>"), day, day,
                        {QStringLiteral("5,00"), QStringLiteral("10")}));
    const LogTable table = tableOf({at("01.03.2024, 10:00:00", "00:20:00", "2,00 DM"),
                                    at("03.03.2024, 10:00:00", "00:10:00", "1,00 DM")});
    BillingSettings billing;
    // The limit is read from its text as the user types it, "20,00" giving 2000 cents.
    billing.costLimitCents = parseCostLimit(limit);
    billing.warningPercent = 80;
    const QDate today(2024, 3, 3);
    const Bill bill = computeBill(&table, store, billing, today, Currency::DM);
    // Both today's bill and the bill of each day go into the period, so the lines follow the bill
    // and not the bars' sums.
    const HistoryPeriod period =
        historyPeriod(HistoryView::BillingPeriod, today, billing, &bill,
                      dailyBills(table, store, billing, today, Currency::DM));
    const HistoryChartData data = historyChartData(
        historyBars(historyFigures(table, Currency::DM), HistoryView::BillingPeriod, period, today),
        HistoryView::BillingPeriod, HistoryMeasure::Cost, Currency::DM, period, today);
    QStringList names;
    for (const HistoryChartLine& line : data.lines)
        names << line.name;
    QCOMPARE(names, (QStringList{"Summe", "Limit", "Warnschwelle", "Prognose"}));
    // On the 1st: 500 base fee + 200 − 100 for ten free minutes = 600; on the 3rd, 100 more gives
    // 700.
    QCOMPARE(data.lines[0].points, (QList<QPointF>{{0, 600}, {1, 600}, {2, 700}}));
    // 700 + 28 × 200/3 = 2566.67, rounded to 2567 at the period's last bar.
    QCOMPARE(data.lines[3].points, (QList<QPointF>{{2, 700}, {30, 2567}}));
    QFETCH(qint64, threshold);
    QCOMPARE(data.lines[2].points.first().y(), double(threshold));
    QVERIFY(data.lines[2].dotted);
    QTEST(data.outlook, "outlook");
}

void TestHistory::periodText_data()
{
    QTest::addColumn<HistoryView>("view");
    QTest::addColumn<HistoryRange>("range");
    QTest::addColumn<QString>("text");
    // With Stichtag 4, the period holding the 15th of March runs from the 4th of March to the 3rd
    // of April.
    QTest::newRow("billing period, from the 4th")
        << HistoryView::BillingPeriod << HistoryRange::WholeLog << "04.03.2024 bis 03.04.2024";
    QTest::newRow("12 months") << HistoryView::Months12 << HistoryRange::WholeLog
                               << "April 2023 bis März 2024";
    QTest::newRow("connections in the billing period")
        << HistoryView::Connections << HistoryRange::BillingPeriod
        << "Abrechnungszeitraum: 04.03.2024 bis 03.04.2024";
    // Thirty-one days up to the 15th of March, counted inclusively, start on the 14th of February
    // in a leap year.
    QTest::newRow("hours in the last 31 days") << HistoryView::Hours << HistoryRange::LastDays
                                               << "Letzte 31 Tage: 14.02.2024 bis 15.03.2024";
    // The 12-month range starts on the first day of April 2023 and ends today, not at the end of
    // the month.
    QTest::newRow("weekdays in 12 months") << HistoryView::Weekdays << HistoryRange::Months12
                                           << "Letzte 12 Monate: 01.04.2023 bis 15.03.2024";
    // The whole log runs from its earliest record to its latest, whatever order they are written
    // in.
    QTest::newRow("users in the whole log: its first and last day")
        << HistoryView::Users << HistoryRange::WholeLog
        << "Gesamtes Protokoll: 31.12.2022 bis 01.03.2024";
}

// The page says which stretch of the log its bars cover.
void TestHistory::periodText()
{
    QFETCH(HistoryView, view);
    QFETCH(HistoryRange, range);
    const QDate today(2024, 3, 15);
    BillingSettings billing;
    billing.startDay = 4;
    // The records are written newest first, which does not change the whole log's first and last
    // day.
    const HistoryFigures figures =
        historyFigures(tableOf({at("01.03.2024, 10:00:00", "00:10:00", "1,00 DM"),
                                at("31.12.2022, 23:00:00", "00:10:00", "1,00 DM")}),
                       Currency::DM);
    QTEST(historyPeriodText(figures, view, historyPeriod(view, today, billing), today, range, 4),
          "text");
}

// Creates a QCoreApplication but no GUI, which is enough for QLocale and the language switch.
QTEST_GUILESS_MAIN(TestHistory)
#include "test_history.moc"
