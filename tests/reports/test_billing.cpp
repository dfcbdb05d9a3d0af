// SPDX-License-Identifier: GPL-3.0-or-later
// The billing period, the period's bill with base fees and free minutes, the limits and their
// levels, and what the settings read from hand-edited or refused input.

#include "common/app_info.h"
#include "common/language.h"
#include "common/volume_text.h"
#include "fixture_log.h"
#include "log/log_record.h"
#include "reports/billing.h"
#include "tariff/tariff_store.h"

#include <QTemporaryDir>
#include <QTest>

// Qt Test case for billing: the billing period around a day, the bill for that period, the cost
// and volume limits, and the billing settings read back from the settings file. Each slot writes
// tariffs or settings into a fresh SettingsStore and, where needed, parses log lines into a
// LogTable. It then calls computeBill, limitState, readBillingSettings or the input helpers and
// compares the results with figures worked out by hand. Data-driven slots get their rows from the
// matching _data slot through QFETCH or QTEST. init runs before every row, so no row sees settings
// written by another.
class TestBilling : public QObject {
    Q_OBJECT
private slots:
    // Qt runs this before each test function and before each data row, not once per class.
    void init();
    void periodBoundaries_data();
    void periodBoundaries();
    void billWithTwoTariffsAndFreeMinutes();
    void connectionAcrossPeriodsCountsWhereItBegan();
    void runningConnectionCounts();
    void exactSumRoundedOnce_data();
    void exactSumRoundedOnce();
    void onlyListedEntriesCount();
    void tickedEntryCounts_data();
    void tickedEntryCounts();
    void storedEntries_data();
    void storedEntries();
    void limitLevels_data();
    void limitLevels();
    void hangUpAtLimit_data();
    void hangUpAtLimit();
    void input_data();
    void input();
    void limitFieldsStore_data();
    void limitFieldsStore();
    void handEditedValues_data();
    void handEditedValues();

private:
    // Owns the temporary directory the store lives in; replacing it deletes the previous directory
    // and its files.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Declared after m_dir, so at destruction the store goes before the directory it was built on.
    std::unique_ptr<SettingsStore> m_store;
};

void TestBilling::init()
{
    // Assigning the new directory destroys the previous row's directory first, so every row starts
    // with no settings file.
    m_dir = std::make_unique<QTemporaryDir>();
    // A failure here ends init before a store is made, and Qt then reports the row as failed.
    QVERIFY(m_dir->isValid());
    // The store is rooted in the fresh directory, so tariffs and billing keys written in one row
    // are gone in the next.
    m_store = std::make_unique<SettingsStore>(m_dir->path());
}

// Each row gives a start day, a day inside the wanted period, the period's expected first and last
// day, and its length in days, both ends included.
void TestBilling::periodBoundaries_data()
{
    QTest::addColumn<int>("startDay");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    QTest::addColumn<qint64>("days");
    // Leap year 2024, common year 2023.
    QTest::newRow("1, Feb leap") << 1 << QDate(2024, 2, 29) << QDate(2024, 2, 1)
                                 << QDate(2024, 2, 29) << qint64(29);
    // The day is the period's first day itself: with start day 1 the period is the whole calendar
    // month, 28 days in a common year.
    QTest::newRow("1, Feb common")
        << 1 << QDate(2023, 2, 1) << QDate(2023, 2, 1) << QDate(2023, 2, 28) << qint64(28);
    // The 14th lies before the 15th, so the period began in the month before: 15 January to 14
    // February is 17 + 14 = 31 days.
    QTest::newRow("15, Feb leap, day before start")
        << 15 << QDate(2024, 2, 14) << QDate(2024, 1, 15) << QDate(2024, 2, 14) << qint64(31);
    QTest::newRow("15, Feb leap, on start")
        << 15 << QDate(2024, 2, 15) << QDate(2024, 2, 15) << QDate(2024, 3, 14) << qint64(29);
    QTest::newRow("15, Feb common")
        << 15 << QDate(2023, 2, 20) << QDate(2023, 2, 15) << QDate(2023, 3, 14) << qint64(28);
    // Start day 31 falls on February's last day, the 29th. The period runs until the day before
    // the next start (31 March), so it ends on 30 March: 1 + 30 = 31 days.
    QTest::newRow("31, Feb leap, on its last day")
        << 31 << QDate(2024, 2, 29) << QDate(2024, 2, 29) << QDate(2024, 3, 30) << qint64(31);
    // The 28th is before February's clamped start, the 29th, so the period began on 31 January: 1
    // + 28 = 29 days.
    QTest::newRow("31, Feb leap, the day before")
        << 31 << QDate(2024, 2, 28) << QDate(2024, 1, 31) << QDate(2024, 2, 28) << qint64(29);
    QTest::newRow("31, Feb common")
        << 31 << QDate(2023, 2, 28) << QDate(2023, 2, 28) << QDate(2023, 3, 30) << qint64(31);
    // 1 March still belongs to the period that began on 28 February, February's last day in 2023:
    // 1 + 30 = 31 days.
    QTest::newRow("31, March after Feb common")
        << 31 << QDate(2023, 3, 1) << QDate(2023, 2, 28) << QDate(2023, 3, 30) << qint64(31);
    // April has no 31st, so its period starts on the 30th and ends on 30 May, the day before 31
    // May: 1 + 30 = 31 days.
    QTest::newRow("31, April has 30 days")
        << 31 << QDate(2024, 4, 30) << QDate(2024, 4, 30) << QDate(2024, 5, 30) << qint64(31);
    // The period crosses into the next year: 15 December to 14 January, 17 + 14 = 31 days.
    QTest::newRow("15, across the year's end, December")
        << 15 << QDate(2023, 12, 20) << QDate(2023, 12, 15) << QDate(2024, 1, 14) << qint64(31);
    // The same period reached from its January side: the 14th is before the 15th, so the start
    // lies in December of the previous year.
    QTest::newRow("15, across the year's end, January")
        << 15 << QDate(2024, 1, 14) << QDate(2023, 12, 15) << QDate(2024, 1, 14) << qint64(31);
    QTest::newRow("1, New Year's Eve")
        << 1 << QDate(2023, 12, 31) << QDate(2023, 12, 1) << QDate(2023, 12, 31) << qint64(31);
    // Clocks change on 31.03.2024 and 27.10.2024 in Germany: the 23- and 25-hour days are whole
    // days all the same.
    QTest::newRow("1, across DST in spring")
        << 1 << QDate(2024, 3, 31) << QDate(2024, 3, 1) << QDate(2024, 3, 31) << qint64(31);
    // The following April has no 31st, so the next period starts on 30 April and this one ends on
    // the 29th: 1 + 29 = 30 days.
    QTest::newRow("31, starting on the DST day")
        << 31 << QDate(2024, 3, 31) << QDate(2024, 3, 31) << QDate(2024, 4, 29) << qint64(30);
    // 27 October to 26 November: 5 + 26 = 31 days, the 25-hour day counted once like any other.
    QTest::newRow("27, starting on the autumn DST day")
        << 27 << QDate(2024, 10, 27) << QDate(2024, 10, 27) << QDate(2024, 11, 26) << qint64(31);
}

void TestBilling::periodBoundaries()
{
    QFETCH(int, startDay);
    QFETCH(QDate, day);
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    QFETCH(qint64, days);
    // periodContaining is given only the day and the start day; the period is computed from the
    // two alone.
    const BillingPeriod period = periodContaining(day, startDay);
    QCOMPARE(period.first, first);
    QCOMPARE(period.last, last);
    // days() counts both ends, so 1 to 29 February gives 29.
    QCOMPARE(period.days(), days);
    // The next period begins the day after this one ends.
    QCOMPARE(periodContaining(last.addDays(1), startDay).first, last.addDays(1));
}

namespace {

// Fixes the units field to "1" and the user to "anna". The bills below take the charge from the
// logged cost text, not from the units: the February records sum to 7,60 DM even though each has
// one unit.
QString line(const QString& date, const QString& duration, const QString& cost,
             const QString& connection)
{
    return record(date, duration, QStringLiteral("1"), cost, connection, QStringLiteral("anna"));
}

// The standard tariff with 8,00 base fee and 10 free minutes; "Arcor" with its own tariff, 4,50
// and no free minutes; "Unbenutzt" with its own tariff, never used.
void writeTariffs(const SettingsStore& store)
{
    // A single range over the whole day, passed below as both of writeTariff's range lists.
    const QList<TariffRange> day{{QStringLiteral("00:00"), QStringLiteral("23:59"),
                                  QStringLiteral("60"), QStringLiteral("0,06")}};
    // The pair holds the base fee and the free minutes. QVERIFY in a void helper only returns from
    // the helper, so a failed write is recorded but the calling test goes on.
    QVERIFY(writeTariff(store, QStringLiteral("<Standardtarif>"), day, day,
                        {QStringLiteral("8,00"), QStringLiteral("10")}));
    QVERIFY(writeTariff(store, QStringLiteral("Arcor"), day, day,
                        {QStringLiteral("4,50"), QStringLiteral("0")}));
    // Never used by any record; the bill test expects this tariff to add no base fee, so only two
    // fees appear.
    QVERIFY(writeTariff(store, QStringLiteral("Unbenutzt"), day, day,
                        {QStringLiteral("99,00"), QStringLiteral("60")}));
}

// Five records. With start day 1 the first lies in January, so a February bill counts the other
// four: 6 + 30 + 8 + 5 = 49 minutes and 1,20 + 3,00 + 2,40 + 1,00 = 7,60 DM.
const QStringList kFebruary{
    line(QStringLiteral("31.01.2024"), QStringLiteral("01:00:00"), QStringLiteral("9,99 DM"),
         QStringLiteral("T-Online")), // the period before: uses no free minutes
    line(QStringLiteral("05.02.2024"), QStringLiteral("00:06:00"), QStringLiteral("1,20 DM"),
         QStringLiteral("T-Online")), // 6 of 10 free minutes, all free
    line(QStringLiteral("06.02.2024"), QStringLiteral("00:30:00"), QStringLiteral("3,00 DM"),
         QStringLiteral("Arcor")), // own tariff without free minutes
    line(QStringLiteral("07.02.2024"), QStringLiteral("00:08:00"), QStringLiteral("2,40 DM"),
         QStringLiteral("T-Online")), // the free minutes end after 4 of its 8 minutes
    line(QStringLiteral("08.02.2024"), QStringLiteral("00:05:00"), QStringLiteral("1,00 DM"),
         QStringLiteral("T-Online")), // charged in full
};

} // namespace

void TestBilling::billWithTwoTariffsAndFreeMinutes()
{
    writeTariffs(*m_store);
    const LogTable table = LogTable::parse(logOf(kFebruary));
    // Default settings; as handEditedValues shows, they have start day 1, so 20 February lies in 1
    // to 29 February.
    const Bill bill =
        computeBill(&table, *m_store, BillingSettings{}, QDate(2024, 2, 20), Currency::DM);
    QCOMPARE(bill.period, (BillingPeriod{QDate(2024, 2, 1), QDate(2024, 2, 29)}));
    // Four, not five: the 31 January record belongs to the period before.
    QCOMPARE(bill.connections, 4);
    QCOMPARE(bill.seconds, 49 * 60);
    QCOMPARE(bill.connectionCents(), 760);
    // Fees are listed in the order the test expects, the standard tariff first. "Unbenutzt" has no
    // connection in the period and adds none.
    QCOMPARE(bill.baseFees.size(), size_t(2));
    QCOMPARE(bill.baseFees[0].tariff, QStringLiteral("<Standardtarif>"));
    QCOMPARE(bill.baseFees[0].amount.cents(Currency::DM), 800);
    QCOMPARE(bill.baseFees[1].tariff, QStringLiteral("Arcor"));
    QCOMPARE(bill.baseFees[1].amount.cents(Currency::DM), 450);
    // 10 free minutes are 600 seconds. The T-Online records use 6 minutes, then 4 of the next 8,
    // which makes all 600 used; Arcor's own tariff takes no free minutes.
    QCOMPARE(bill.freeSeconds, 600);
    QCOMPARE(bill.freeSecondsUsed, 600);
    // 1,20 for the first, half of 2,40 for the one in which the free minutes end.
    QCOMPARE(bill.freeCreditCents(), 240);
    // 7,60 connections + 8,00 + 4,50 base fees − 2,40 credit = 17,70.
    QCOMPARE(bill.totalCents(), 760 + 1250 - 240);
    // 20 days gone, 9 after today: 5,20 charged so far goes on at 0,26 a day.
    QCOMPARE(bill.daysLeft(), 10);
    QCOMPARE(bill.forecastCents(), 1770 + 234);

    // The same in euro: the exact sum converted once, 7,60 DM / 1,95583 = 3,88582 EUR (each
    // record converted and rounded alone gave 0,61 + 1,53 + 1,23 + 0,51 = 3,88).
    const Bill euro =
        computeBill(&table, *m_store, BillingSettings{}, QDate(2024, 2, 20), Currency::EUR);
    // 3,88582 EUR rounds to 3,89, a cent above the per-record sum.
    QCOMPARE(euro.connectionCents(), 389);
}

void TestBilling::connectionAcrossPeriodsCountsWhereItBegan()
{
    writeTariffs(*m_store);
    // Begun ten minutes before midnight on the period's last day, ended in the next period.
    QStringList lines{QStringLiteral("29.02.2024, 23:50:00|00:20:00|20|1,20 DM|T-Online|anna")};
    const LogTable table = LogTable::parse(logOf(lines));
    const Bill february =
        computeBill(&table, *m_store, BillingSettings{}, QDate(2024, 2, 29), Currency::DM);
    QCOMPARE(february.connections, 1);
    // All 20 minutes are counted in February, including the 10 that fall on 1 March.
    QCOMPARE(february.seconds, 1200);
    QCOMPARE(february.connectionCents(), 120);
    const Bill march =
        computeBill(&table, *m_store, BillingSettings{}, QDate(2024, 3, 1), Currency::DM);
    QCOMPARE(march.connections, 0);
    QCOMPARE(march.connectionCents(), 0);
    // Only the standard tariff's 8,00: Arcor has no connection in March and adds no fee.
    QCOMPARE(march.totalCents(), 800); // the base fee alone
}

void TestBilling::runningConnectionCounts()
{
    writeTariffs(*m_store);
    const LogTable table = LogTable::parse(logOf(kFebruary));
    RunningConnection running;
    running.begin = QDate(2024, 2, 20);
    running.seconds = 600;
    running.units = 10;
    // Micros are millionths of the currency unit: 600 000 micros are 0,60 DM, which lifts the
    // connections from 7,60 to 8,20.
    running.cost = ExactMoney::ofMicros(600'000, Currency::DM);
    running.entry = QStringLiteral("T-Online");
    running.receivedBytes = 3'000'000;
    running.sentBytes = 500'000;
    const Bill bill =
        computeBill(&table, *m_store, BillingSettings{}, QDate(2024, 2, 20), Currency::DM, running);
    // The four logged February records plus the running one.
    QCOMPARE(bill.connections, 5);
    QCOMPARE(bill.connectionCents(), 820);
    // The running connection's 10 minutes get no credit, because the logged records had already
    // used all 600 free seconds.
    QCOMPARE(bill.freeCreditCents(), 240); // the free minutes were used up before it
    QVERIFY(bill.hasVolume);
    // Received and sent bytes are added: 3 000 000 + 500 000. formatVolume shows them in decimal
    // megabytes with a comma, 3,50 MB.
    QCOMPARE(bill.volumeBytes, 3'500'000);
    QCOMPARE(formatVolume(bill.volumeBytes), QStringLiteral("3,50 MB"));

    // Begun in the period before: it counts there.
    running.begin = QDate(2024, 1, 31);
    QCOMPARE(
        computeBill(&table, *m_store, BillingSettings{}, QDate(2024, 2, 20), Currency::DM, running)
            .connections,
        4);

    // Its exact cost enters the exact sum: 60 units at 0,0049 DM are 0,294 DM, and with
    // 0,13 EUR = 0,2542579 DM logged the bill is 0,5482579 DM (0,29 + 0,25 = 0,54).
    const LogTable one =
        LogTable::parse(logOf({line(QStringLiteral("05.02.2024"), QStringLiteral("00:01:00"),
                                    QStringLiteral("0,13 EUR"), QStringLiteral("Arcor"))}));
    running.begin = QDate(2024, 2, 20);
    // 0,294 DM in micros, a value no whole number of cents can hold.
    running.cost = ExactMoney::ofMicros(294'000, Currency::DM);
    running.entry = QStringLiteral("Arcor"); // no free minutes to take it off
    const Bill exact =
        computeBill(&one, *m_store, BillingSettings{}, QDate(2024, 2, 20), Currency::DM, running);
    // 0,5482579 DM rounds up to 55 cents, where adding rounded amounts gives 54.
    QCOMPARE(exact.connectionCents(), 55);
    // Both base fees, 8,00 and 4,50, and no free-minute credit, since both connections are
    // Arcor's.
    QCOMPARE(exact.totalCents(), 55 + 800 + 450);
}

// Lets Currency be stored in QVariant, which QTest::addColumn and QFETCH need for the currency
// column.
Q_DECLARE_METATYPE(Currency)

// The bill sums every amount exactly, whatever its currency, and rounds once: the connections, the
// base fees as stored (four decimals, as a currency switch writes them), the free-minute credit
// and the forecast. 20 of February's 29 days are gone on the 20th, 9 follow. The figures in
// brackets are what rounding each record gave.
void TestBilling::exactSumRoundedOnce_data()
{
    // Log lines of one row; the amounts carry their own currency suffix.
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<Currency>("currency");
    // An empty base fee or free-minutes text leaves the bill without a fee or a credit: in the
    // first two rows the total equals the connections.
    QTest::addColumn<QString>("baseFee"); // of the standard tariff
    QTest::addColumn<QString>("freeMinutes");
    QTest::addColumn<qint64>("connectionCents");
    QTest::addColumn<qint64>("creditCents");
    QTest::addColumn<qint64>("totalCents");
    QTest::addColumn<qint64>("forecastCents");
    const QString feb5 = QStringLiteral("05.02.2024");
    const QString arcor = QStringLiteral("Arcor");

    // 18,00 DM / 1,95583 = 9,20325 EUR (300 x 0,03 = 9,00); forecast x 29/20 = 13,34472
    // (9,00 + 4,05).
    QTest::newRow("300 x 0,06 DM in EUR")
        << QStringList(300,
                       line(feb5, QStringLiteral("00:01:00"), QStringLiteral("0,06 DM"), arcor))
        << Currency::EUR << QString() << QString() << qint64(920) << qint64(0) << qint64(920)
        << qint64(1334);
    // 0,12 DM + 1,26 EUR x 1,95583 = 2,58435 DM (0,07 + 0,06 + 2,41 + 0,05 = 2,59); forecast
    // x 29/20 = 3,74730 (2,59 + 1,17).
    QTest::newRow("DM and EUR in DM")
        << QStringList{line(feb5, QStringLiteral("00:01:00"), QStringLiteral("0,07 DM"), arcor),
                       line(feb5, QStringLiteral("00:01:00"), QStringLiteral("0,03 EUR"), arcor),
                       line(feb5, QStringLiteral("00:01:00"), QStringLiteral("1,23 EUR"), arcor),
                       line(feb5, QStringLiteral("00:01:00"), QStringLiteral("0,05 DM"), arcor)}
        << Currency::DM << QString() << QString() << qint64(258) << qint64(0) << qint64(258)
        << qint64(375);
    // A base fee of 7,50 DM switched to EUR is stored as 3,8347. 3,8347 + 1,00 DM / 1,95583 =
    // 3,8347 + 0,51129 = 4,34599 EUR (3,83 + 0,51 = 4,34); forecast + 0,51129 x 9/20 = 4,57607
    // (4,34 + 0,23).
    QTest::newRow("base fee with four decimals, a DM record, in EUR")
        << QStringList{line(feb5, QStringLiteral("00:01:00"), QStringLiteral("1,00 DM"), arcor)}
        << Currency::EUR << QStringLiteral("3,8347") << QString() << qint64(51) << qint64(0)
        << qint64(435) << qint64(458);
    // 10 free minutes in EUR. 0,20 DM = 0,1022584 EUR, 4 min, all free; 0,11 EUR, 9 min, 6 of
    // them free: 0,11 x 6/9 = 0,0733333 credited; 0,11 DM = 0,0562421 EUR, charged. Connections
    // 0,2685005 EUR (0,10 + 0,11 + 0,06 = 0,27), credit 0,1755917 (0,10 + 0,07 = 0,17), bill
    // 0,0929088 (0,10), forecast x 29/20 = 0,1347177 (0,10 + 0,05).
    QTest::newRow("free minutes over DM and EUR, in EUR")
        << QStringList{line(feb5, QStringLiteral("00:04:00"), QStringLiteral("0,20 DM"), arcor),
                       line(QStringLiteral("06.02.2024"), QStringLiteral("00:09:00"),
                            QStringLiteral("0,11 EUR"), arcor),
                       line(QStringLiteral("07.02.2024"), QStringLiteral("00:05:00"),
                            QStringLiteral("0,11 DM"), arcor)}
        << Currency::EUR << QString() << QStringLiteral("10") << qint64(27) << qint64(18)
        << qint64(9) << qint64(13);
}

void TestBilling::exactSumRoundedOnce()
{
    QFETCH(QStringList, log);
    QFETCH(Currency, currency);
    QFETCH(QString, baseFee);
    QFETCH(QString, freeMinutes);
    const QList<TariffRange> day{{QStringLiteral("00:00"), QStringLiteral("23:59"),
                                  QStringLiteral("60"), QStringLiteral("0,06")}};
    // The row's base fee and free minutes go into the only tariff written, with the same whole-day
    // range for both lists.
    QVERIFY(
        writeTariff(*m_store, QStringLiteral("<Standardtarif>"), day, day, {baseFee, freeMinutes}));
    const LogTable table = LogTable::parse(logOf(log));
    const Bill bill =
        computeBill(&table, *m_store, BillingSettings{}, QDate(2024, 2, 20), currency);
    // QTEST compares with the row's column of that name, so each figure is checked against its own
    // column.
    QTEST(bill.connectionCents(), "connectionCents");
    QTEST(bill.freeCreditCents(), "creditCents");
    QTEST(bill.totalCents(), "totalCents");
    QTEST(bill.forecastCents(), "forecastCents");
}

void TestBilling::onlyListedEntriesCount()
{
    writeTariffs(*m_store);
    const LogTable table = LogTable::parse(logOf(kFebruary));
    BillingSettings settings;
    // With this flag set, only the names in entries are counted; the other records in kFebruary
    // are left out.
    settings.onlyListedEntries = true;
    settings.entries = {QStringLiteral("Arcor")};
    const Bill bill = computeBill(&table, *m_store, settings, QDate(2024, 2, 20), Currency::DM);
    // Only the 6 February Arcor record, 3,00 DM.
    QCOMPARE(bill.connections, 1);
    QCOMPARE(bill.connectionCents(), 300);
    // Only Arcor's own tariff: the standard tariff charges none of the counted entries.
    QCOMPARE(bill.baseFees.size(), size_t(1));
    // 3,00 + 4,50 Arcor base fee, with no standard fee and no free-minute credit.
    QCOMPARE(bill.totalCents(), 750);
}

void TestBilling::tickedEntryCounts_data()
{
    QTest::addColumn<QString>("entry"); // the dial-up entry's name
    QTest::addColumn<QStringList>("ticked");
    QTest::addColumn<bool>("counts");
    // The dial-up entry is counted when its name is in the ticked list.
    QTest::newRow("ticked") << "Arcor" << QStringList{"T-Online", "Arcor"} << true;
    QTest::newRow("not ticked") << "Arcor" << QStringList{"T-Online"} << false;
    // The name holds the log's field separator, yet must still match after writing the log and the
    // settings file.
    QTest::newRow("a bar in the name") << "Arcor | ISDN" << QStringList{"Arcor | ISDN"} << true;
    // "Arcor " is what is left of the name before the bar; it is not counted, so only the whole
    // name matches.
    QTest::newRow("only the part before the bar ticked")
        << "Arcor | ISDN" << QStringList{"Arcor "} << false;
    // A line break must survive the settings file and the log line unchanged.
    QTest::newRow("a line break in the name")
        << "Arcor\nISDN" << QStringList{"Arcor\nISDN"} << true;
}

// A ticked entry counts whatever its name holds, in the log (where "|" is written as "¦") and
// while it runs, once the list has gone through the settings file.
void TestBilling::tickedEntryCounts()
{
    QFETCH(QString, entry);
    QFETCH(QStringList, ticked);
    QFETCH(bool, counts);
    // The flag passed here is read back below as onlyListedEntries.
    QVERIFY(writeEntrySelection(*m_store, true, ticked));
    // The list is read back through the settings file, so what is compared is what was stored, not
    // the list in memory.
    const BillingSettings settings = readBillingSettings(*m_store);
    QVERIFY(settings.onlyListedEntries);

    // A record built from fields and written out with toFileLine, so a bar in the entry name goes
    // through the log's own writing rule.
    const LogRecord logged{QStringLiteral("05.02.2024, 10:00:00"),
                           QStringLiteral("00:10:00"),
                           QStringLiteral("10"),
                           QStringLiteral("1,00 DM"),
                           entry,
                           QStringLiteral("anna")};
    const LogTable table = LogTable::parse(logged.toFileLine());
    const Bill bill = computeBill(&table, *m_store, settings, QDate(2024, 2, 20), Currency::DM);
    QCOMPARE(bill.connections, counts ? 1 : 0);
    // 1,00 DM, the logged cost, when the entry counts.
    QCOMPARE(bill.connectionCents(), counts ? 100 : 0);

    RunningConnection running;
    running.begin = QDate(2024, 2, 20);
    running.seconds = 60;
    running.units = 1;
    // 6 cents of DM; only the number of connections is checked for the running connection.
    running.cost = ExactMoney::ofCents(6, Currency::DM);
    running.entry = entry;
    const Bill withRunning =
        computeBill(nullptr, *m_store, settings, QDate(2024, 2, 20), Currency::DM, running);
    QCOMPARE(withRunning.connections, counts ? 1 : 0);
}

void TestBilling::storedEntries_data()
{
    // "Verbindungen" is the older key, whose entries are split at every bar; "Verbindungsliste" is
    // the newer, hand-edited key, where "\|" stands for a bar in a name.
    QTest::addColumn<QString>("key");  // a hand-edited or older settings file; empty: written
    QTest::addColumn<QString>("text"); // what it holds
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("older file, joined by bars")
        << "Verbindungen"
        << "T-Online|Arcor" << QStringList{"T-Online", "Arcor"};
    QTest::newRow("older file, one entry") << "Verbindungen"
                                           << "T-Online" << QStringList{"T-Online"};
    // In the older key a backslash is an ordinary character and stays in the name.
    QTest::newRow("older file, backslash kept")
        << "Verbindungen"
        << R"(C:\Modem|Arcor)" << QStringList{R"(C:\Modem)", "Arcor"};
    // An empty older value gives no entries at all, not one empty name.
    QTest::newRow("older file, none") << "Verbindungen"
                                      << "" << QStringList{};
    QTest::newRow("written, plain") << ""
                                    << "" << QStringList{"T-Online", "Arcor"};
    // Names that are a lone bar or hold two bars in a row must come back as written.
    QTest::newRow("written, bars") << ""
                                   << "" << QStringList{"Arcor | ISDN", "|", "a||b"};
    QTest::newRow("written, backslashes")
        << ""
        << "" << QStringList{R"(C:\Modem)", "\\", R"(\|)", "end\\"};
    // Leading and trailing blanks are part of the name and are not trimmed; "¦" in a name is kept
    // as well.
    QTest::newRow("written, blanks and umlauts") << ""
                                                 << "" << QStringList{" Büro ", "Ü ¦ x"};
    // An empty ticked list must still hide the older entries the test writes first.
    QTest::newRow("written, none") << ""
                                   << "" << QStringList{};
    QTest::newRow("hand-edited, escaped bar")
        << "Verbindungsliste"
        << R"(Arcor \| ISDN|T-Online)" << QStringList{"Arcor | ISDN", "T-Online"};
    // A backslash at the end, with nothing to escape, stays in the name.
    QTest::newRow("hand-edited, lone backslash at the end") << "Verbindungsliste"
                                                            << "Arcor\\" << QStringList{"Arcor\\"};
}

// The ticked entries come back from the settings file as they were ticked, and a file written
// before names could hold "|" reads as it always did.
void TestBilling::storedEntries()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(QStringList, entries);
    // An empty key column marks a list written through writeEntrySelection; any other key is
    // written by hand as a raw value.
    if (key.isEmpty()) {
        // Written over an older list, which no longer counts once the new one is there.
        QVERIFY(m_store->setValue(applicationTitle(), QStringLiteral("Abrechnung"),
                                  QStringLiteral("Verbindungen"), QStringLiteral("Alt|Älter")));
        QVERIFY(writeEntrySelection(*m_store, true, entries));
    } else {
        // Turns on the entry selection by hand, as a hand-edited file would, so the hand-written
        // list is used.
        QVERIFY(m_store->setValue(applicationTitle(), QStringLiteral("Abrechnung"),
                                  QStringLiteral("Auswahl"), QStringLiteral("1")));
        QVERIFY(m_store->setValue(applicationTitle(), QStringLiteral("Abrechnung"), key, text));
    }
    const BillingSettings settings = readBillingSettings(*m_store);
    QVERIFY(settings.onlyListedEntries);
    QCOMPARE(settings.entries, entries);
}

void TestBilling::limitLevels_data()
{
    // Used and limit are in the same unit; a limit of −1 stands for no limit.
    QTest::addColumn<qint64>("used");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<int>("warning");
    QTest::addColumn<int>("level");
    // What may still be spent per day over 10 days: (1000 − 799) / 10 gives 20, the remainder
    // dropped.
    QTest::addColumn<qint64>("perDay"); // over 10 days
    QTest::newRow("below the warning")
        << qint64(799) << qint64(1000) << 80 << int(BudgetLevel::Below) << qint64(20);
    // At exactly 80 % of 1000 the level becomes Warning; (1000 − 800) / 10 = 20.
    QTest::newRow("at the warning")
        << qint64(800) << qint64(1000) << 80 << int(BudgetLevel::Warning) << qint64(20);
    // One left over 10 days gives 0 per day.
    QTest::newRow("just below the limit")
        << qint64(999) << qint64(1000) << 80 << int(BudgetLevel::Warning) << qint64(0);
    // Reaching the limit itself counts as over.
    QTest::newRow("at the limit") << qint64(1000) << qint64(1000) << 80 << int(BudgetLevel::Over)
                                  << qint64(0);
    // Past the limit the daily amount stays 0 and does not go negative.
    QTest::newRow("past the limit")
        << qint64(5000) << qint64(1000) << 80 << int(BudgetLevel::Over) << qint64(0);
    // With the warning at 100 %, anything below the limit stays Below.
    QTest::newRow("warning at 100 %")
        << qint64(999) << qint64(1000) << 100 << int(BudgetLevel::Below) << qint64(0);
    // With no limit there is no level to reach and nothing per day.
    QTest::newRow("no limit") << qint64(5000) << qint64(-1) << 80 << int(BudgetLevel::Below)
                              << qint64(0);
}

void TestBilling::limitLevels()
{
    QFETCH(qint64, used);
    QFETCH(qint64, limit);
    QFETCH(int, warning);
    QFETCH(int, level);
    QFETCH(qint64, perDay);
    const LimitState state =
        limitState(used, limit < 0 ? std::nullopt : std::optional(limit), warning);
    QCOMPARE(int(state.level), level);
    QCOMPARE(state.perDayLeft(10), perDay);
}

// "Verbindung trennen" counts for its own limit, from 100 % on, and only where that limit is set.
void TestBilling::hangUpAtLimit_data()
{
    // The four stored texts go in this order to the keys listed in hangUpAtLimit; an empty text
    // leaves that limit unset.
    QTest::addColumn<QStringList>("stored"); // Kostenlimit, Volumenlimit, their ...Trennen keys
    QTest::addColumn<qint64>("cents");
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<bool>("reached");
    // 10,00 of money is 1000 cents; 100 MB are 100,000,000 bytes.
    QTest::newRow("cost at 100 %, ticked")
        << QStringList{"10,00", "", "1", "0"} << qint64(1000) << qint64(0) << true;
    QTest::newRow("cost a cent below, ticked")
        << QStringList{"10,00", "", "1", "0"} << qint64(999) << qint64(0) << false;
    QTest::newRow("cost past, not ticked")
        << QStringList{"10,00", "", "0", "0"} << qint64(5000) << qint64(0) << false;
    QTest::newRow("volume at 100 %, ticked")
        << QStringList{"", "100", "0", "1"} << qint64(0) << qint64(100'000'000) << true;
    // The volume limit is exceeded but not ticked, and the ticked cost limit is at 10 of 1000
    // cents.
    QTest::newRow("volume past, only cost ticked")
        << QStringList{"10,00", "100", "1", "0"} << qint64(10) << qint64(200'000'000) << false;
    // Both are ticked, but with no limit set there is nothing to reach.
    QTest::newRow("ticked, but no limit set")
        << QStringList{"", "", "1", "1"} << qint64(99999) << qint64(999'000'000) << false;
    // Only "1" counts as ticked; other hand-edited text does not.
    QTest::newRow("hand-edited 'ja' is not a tick")
        << QStringList{"10,00", "", "ja", "0"} << qint64(5000) << qint64(0) << false;
}

void TestBilling::hangUpAtLimit()
{
    QFETCH(QStringList, stored);
    QFETCH(qint64, cents);
    QFETCH(qint64, bytes);
    QFETCH(bool, reached);
    const QStringList keys{"Kostenlimit", "Volumenlimit", "KostenlimitTrennen",
                           "VolumenlimitTrennen"};
    // Every key is written, empty texts included, under the "Abrechnung" group.
    for (int i = 0; i < keys.size(); ++i)
        QVERIFY(m_store->setValue(applicationTitle(), "Abrechnung", keys[i], stored[i]));
    const BillingSettings settings = readBillingSettings(*m_store);
    BudgetState state;
    // Both limit states use the warning percent read from the file; no row sets one, so the
    // default applies.
    state.cost = limitState(cents, settings.costLimitCents, settings.warningPercent);
    state.volume = limitState(bytes, settings.volumeLimitBytes, settings.warningPercent);
    // True only when a ticked limit has been reached; the rows above show each case.
    QCOMPARE(hangUpLimitReached(state, settings), reached);
}

void TestBilling::input_data()
{
    // The BillingField as an int, since the column type is int; input casts it back.
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    const int cost = int(BillingField::CostLimit);
    const int volume = int(BillingField::VolumeLimit);
    const int day = int(BillingField::StartDay);
    const int warning = int(BillingField::WarningPercent);
    QTest::newRow("cost 25,00") << cost << QStringLiteral("25,00") << true;
    QTest::newRow("cost 25") << cost << QStringLiteral("25") << true;
    // Blanks around the number are allowed; " 7,5 " is accepted.
    QTest::newRow("cost 7,5") << cost << QStringLiteral(" 7,5 ") << true;
    // An empty cost field means no limit and is accepted.
    QTest::newRow("cost empty: none") << cost << QString() << true;
    QTest::newRow("cost abc") << cost << QStringLiteral("abc") << false;
    QTest::newRow("cost -5") << cost << QStringLiteral("-5") << false;
    QTest::newRow("cost 1e9") << cost << QStringLiteral("1e9") << false;
    // A limit of zero is refused, while 0,01 is accepted.
    QTest::newRow("cost 0") << cost << QStringLiteral("0") << false;
    QTest::newRow("cost three decimals") << cost << QStringLiteral("1,005") << false;
    // With German input a point is not a decimal separator, so "2.50" is refused.
    QTest::newRow("cost point") << cost << QStringLiteral("2.50") << false;
    QTest::newRow("cost 0,01") << cost << QStringLiteral("0,01") << true;
    // A comma needs a digit on each side: ",50" and "1," are both refused.
    QTest::newRow("cost only pfennigs") << cost << QStringLiteral(",50") << false;
    QTest::newRow("cost ending in a comma") << cost << QStringLiteral("1,") << false;
    QTest::newRow("cost two commas") << cost << QStringLiteral("1,5,0") << false;
    // Eight digits are refused; the 9999999,99 in handEditedValues shows that seven digits before
    // the comma are still read.
    QTest::newRow("cost eight digits") << cost << QStringLiteral("12345678") << false;
    QTest::newRow("cost blank inside") << cost << QStringLiteral("1 ,50") << false;
    QTest::newRow("volume 500") << volume << QStringLiteral("500") << true;
    QTest::newRow("volume abc") << volume << QStringLiteral("abc") << false;
    QTest::newRow("volume -5") << volume << QStringLiteral("-5") << false;
    QTest::newRow("volume 1e9") << volume << QStringLiteral("1e9") << false;
    // The plain volume field takes whole numbers only.
    QTest::newRow("volume 1,5") << volume << QStringLiteral("1,5") << false;
    QTest::newRow("start day 1") << day << QStringLiteral("1") << true;
    QTest::newRow("start day 31") << day << QStringLiteral("31") << true;
    QTest::newRow("start day 0") << day << QStringLiteral("0") << false;
    QTest::newRow("start day 99") << day << QStringLiteral("99") << false;
    // Unlike the limits, the start day can't be left empty.
    QTest::newRow("start day empty") << day << QString() << false;
    QTest::newRow("warning 80") << warning << QStringLiteral("80") << true;
    QTest::newRow("warning 100") << warning << QStringLiteral("100") << true;
    // The warning must lie between 1 and 100; 0 and 150 are refused.
    QTest::newRow("warning 0") << warning << QStringLiteral("0") << false;
    QTest::newRow("warning 150") << warning << QStringLiteral("150") << false;
}

void TestBilling::input()
{
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    // billingInputProblem returns an empty text when the input is accepted, and a description of
    // the problem otherwise.
    const QString problem = billingInputProblem(BillingField(field), text);
    QCOMPARE(problem.isEmpty(), accepted);
}

void TestBilling::limitFieldsStore_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("typed");
    // The text storedBillingText gives for the typed input, or "-" when it refuses it.
    QTest::addColumn<QString>("stored"); // "-": refused
    const int cost = int(BillingField::CostLimit);
    const int volume = int(BillingField::VolumeLimit);
    QTest::newRow("German, volume 500 as today") << false << volume << " 500 "
                                                 << "500";
    // Volumes are stored in whole megabytes with a factor of 1000: 5 GB becomes 5000 and 2,5 GB
    // 2500.
    QTest::newRow("German, volume 5 GB") << false << volume << "5 GB"
                                         << "5000";
    QTest::newRow("German, volume 500 MB") << false << volume << "500 MB"
                                           << "500";
    QTest::newRow("German, volume 2,5 GB") << false << volume << "2,5 GB"
                                           << "2500";
    // Units are read regardless of case and need no blank before them: "3tb" is 3 × 1000 × 1000
    // MB.
    QTest::newRow("German, volume 3 TB") << false << volume << "3tb"
                                         << "3000000";
    QTest::newRow("German, volume 1,5 MB: no whole MB") << false << volume << "1,5 MB"
                                                        << "-";
    // 500 kB is half a megabyte and is refused, since only whole megabytes are stored.
    QTest::newRow("German, volume 500 kB: no whole MB") << false << volume << "500 kB"
                                                        << "-";
    QTest::newRow("German, volume 0 GB") << false << volume << "0 GB"
                                         << "-";
    // 1000 TB are 10^9 MB, more than the field takes.
    QTest::newRow("German, volume 1000 TB: too many MB") << false << volume << "1000 TB"
                                                         << "-";
    // In German a point is no decimal separator, so "2.5 GB" is refused.
    QTest::newRow("German, volume 2.5 GB") << false << volume << "2.5 GB"
                                           << "-";
    QTest::newRow("German, volume 1,5 without unit") << false << volume << "1,5"
                                                     << "-";
    QTest::newRow("German, volume empty: none") << false << volume << ""
                                                << "";
    // In English the point is the decimal separator and the comma is refused.
    QTest::newRow("English, volume 2.5 GB") << true << volume << "2.5 GB"
                                            << "2500";
    QTest::newRow("English, volume 2,5 GB") << true << volume << "2,5 GB"
                                            << "-";
    QTest::newRow("English, volume 500") << true << volume << "500"
                                         << "500";
    QTest::newRow("German, cost 25,00") << false << cost << "25,00"
                                        << "25,00";
    QTest::newRow("German, cost 2.50") << false << cost << "2.50"
                                       << "-";
    // A cost is always stored with a comma, whatever the language it was typed in.
    QTest::newRow("English, cost 25.00") << true << cost << "25.00"
                                         << "25,00";
    // Stored trimmed, with the digits as typed: "7.5" becomes "7,5", not "7,50".
    QTest::newRow("English, cost 7.5") << true << cost << " 7.5 "
                                       << "7,5";
    QTest::newRow("English, cost 25,00") << true << cost << "25,00"
                                         << "-";
    QTest::newRow("English, cost 25") << true << cost << "25"
                                      << "25";
}

// What the options page stores for a limit typed in its field: the stored forms are those a
// hand-edited value has always had, so they read as before.
void TestBilling::limitFieldsStore()
{
    QFETCH(bool, english);
    QFETCH(int, field);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    // The row's language applies to storedBillingText, billingInputProblem and shownBillingText.
    QVERIFY(useLanguage(english ? Language::English : Language::German));
    const auto result = storedBillingText(BillingField(field), typed);
    // Both helpers must agree: refused text gives a problem, accepted text gives none.
    const bool accepted = billingInputProblem(BillingField(field), typed).isEmpty();
    // The field shows a stored limit again in the form it was typed in.
    const QString shownAgain = shownBillingText(BillingField(field), result.value_or(QString()));
    // German is restored before any QCOMPARE, since a failing one returns at once and would leave
    // English active for the following rows and slots.
    useLanguage(Language::German);
    QCOMPARE(result.value_or(QStringLiteral("-")), stored);
    QCOMPARE(accepted, stored != u"-");
    if (field == int(BillingField::CostLimit) && result)
        QCOMPARE(shownAgain, typed.trimmed());
    if (field == int(BillingField::VolumeLimit) && result)
        QCOMPARE(shownAgain, stored);
}

void TestBilling::handEditedValues_data()
{
    // One key of the "Abrechnung" group is written with a hand-edited text; every other key is
    // left out.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("startDay");
    // The other columns give what is read back; a value that is refused falls back to the
    // defaults: start day 1, no limits and a warning at 80 %.
    QTest::addColumn<qint64>("costLimit"); // -1: none
    QTest::addColumn<qint64>("volumeLimit");
    QTest::addColumn<int>("warning");
    QTest::newRow("cost abc") << "Kostenlimit"
                              << "abc" << 1 << qint64(-1) << qint64(-1) << 80;
    QTest::newRow("cost -5") << "Kostenlimit"
                             << "-5" << 1 << qint64(-1) << qint64(-1) << 80;
    QTest::newRow("cost 1e9") << "Kostenlimit"
                              << "1e9" << 1 << qint64(-1) << qint64(-1) << 80;
    QTest::newRow("cost 25,00") << "Kostenlimit"
                                << "25,00" << 1 << qint64(2500) << qint64(-1) << 80;
    // Blanks are trimmed and one decimal means tens of cents: 7,5 gives 750.
    QTest::newRow("cost 7,5") << "Kostenlimit"
                              << " 7,5 " << 1 << qint64(750) << qint64(-1) << 80;
    // The largest value the input allows: 9 999 999,99 is 999 999 999 cents.
    QTest::newRow("cost 9999999,99") << "Kostenlimit"
                                     << "9999999,99" << 1 << qint64(999999999) << qint64(-1) << 80;
    QTest::newRow("volume abc") << "Volumenlimit"
                                << "abc" << 1 << qint64(-1) << qint64(-1) << 80;
    // A hand-edited volume is in megabytes of 1 000 000 bytes: 500 gives 500 000 000.
    QTest::newRow("volume 500") << "Volumenlimit"
                                << "500" << 1 << qint64(-1) << qint64(500'000'000) << 80;
    QTest::newRow("start day 0") << "Stichtag"
                                 << "0" << 1 << qint64(-1) << qint64(-1) << 80;
    // Out of range: the start day stays at 1.
    QTest::newRow("start day 99") << "Stichtag"
                                  << "99" << 1 << qint64(-1) << qint64(-1) << 80;
    QTest::newRow("start day 15") << "Stichtag"
                                  << "15" << 15 << qint64(-1) << qint64(-1) << 80;
    QTest::newRow("warning 0") << "Warnung"
                               << "0" << 1 << qint64(-1) << qint64(-1) << 80;
    // Out of range: the warning stays at 80.
    QTest::newRow("warning 150") << "Warnung"
                                 << "150" << 1 << qint64(-1) << qint64(-1) << 80;
    QTest::newRow("warning 90") << "Warnung"
                                << "90" << 1 << qint64(-1) << qint64(-1) << 90;
}

void TestBilling::handEditedValues()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(int, startDay);
    QFETCH(qint64, costLimit);
    QFETCH(qint64, volumeLimit);
    QFETCH(int, warning);
    // The only value in an otherwise empty settings file, so each field not named by the key shows
    // its default.
    QVERIFY(m_store->setValue(applicationTitle(), QStringLiteral("Abrechnung"), key, text));
    const BillingSettings settings = readBillingSettings(*m_store);
    QCOMPARE(settings.startDay, startDay);
    // value_or(−1) turns "no limit" into the row's −1 marker.
    QCOMPARE(settings.costLimitCents.value_or(-1), costLimit);
    QCOMPARE(settings.volumeLimitBytes.value_or(-1), volumeLimit);
    QCOMPARE(settings.warningPercent, warning);
}

QTEST_GUILESS_MAIN(TestBilling) // the English rows install the translation
#include "test_billing.moc"
