// SPDX-License-Identifier: GPL-3.0-or-later
// Logs with costs in DM and in EUR: how a line's cost is read, the viewer's totals of a mixed log
// in either currency, and the filter by amount.

#include "log/log_filter.h"
#include "log/log_table.h"

#include <QTest>

// Registers Currency and RecordFault with Qt's metatype system, which QTest::addColumn and QFETCH
// need for types that are not built in.
Q_DECLARE_METATYPE(Currency)
Q_DECLARE_METATYPE(RecordFault)

namespace {

// Builds one log line with a fixed date, duration, units and connection. Only the cost (the fourth
// field, index 3 after splitting on "|") and the user vary. The cost bytes go in unchanged, so a
// row can feed the reader any spelling or encoding.
QByteArray line(const QByteArray& cost, const QByteArray& user = "anna")
{
    return "01.05.2000, 10:00:00|00:10:00|10|" + cost + "|T-Online|" + user + "\r\n";
}

} // namespace

class TestLogCurrency : public QObject {
    Q_OBJECT
private slots:
    void readsTheCost_data();
    void readsTheCost();
    void mixedTotals_data();
    void mixedTotals();
    void filterByAmount_data();
    void filterByAmount();
};

// Each row is a one-line log, the fault the reader should report, and, for fault-free rows, the
// amount in cents and its currency. Rows with a fault still carry 0 and DM, but readsTheCost
// returns before comparing them.
void TestLogCurrency::readsTheCost_data()
{
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<RecordFault>("fault");
    QTest::addColumn<qint64>("cents");
    QTest::addColumn<Currency>("currency");

    QTest::newRow("DM as written")
        << line("0,78 DM") << RecordFault::None << qint64(78) << Currency::DM;
    QTest::newRow("EUR as written")
        << line("0,40 EUR") << RecordFault::None << qint64(40) << Currency::EUR;
    // The comma marks two decimals and a thousands dot is optional, so "1234,50" and "1.234,50"
    // both give 123'450 cents.
    QTest::newRow("EUR over a thousand as written")
        << line("1234,50 EUR") << RecordFault::None << qint64(123'450) << Currency::EUR;
    QTest::newRow("grouped EUR") << line("1.234,50 EUR") << RecordFault::None << qint64(123'450)
                                 << Currency::EUR;
    QTest::newRow("the euro sign in UTF-8")
        << line("0,40 \xE2\x82\xAC") << RecordFault::None << qint64(40) << Currency::EUR;
    // A log from Windows: the euro sign is the byte 0x80 there.
    QTest::newRow("the euro sign in Windows-1252")
        << line("0,40 \x80", "J\xFCrgen") << RecordFault::None << qint64(40) << Currency::EUR;
    // A cost with no currency word is read as DM.
    QTest::newRow("no currency word: DM as always")
        << line("0,78") << RecordFault::None << qint64(78) << Currency::DM;
    // Currency words are matched exactly: "USD" and the lower-case "eur" both give UnknownCurrency
    // rather than falling back to DM.
    QTest::newRow("an unknown currency word is not counted")
        << line("0,78 USD") << RecordFault::UnknownCurrency << qint64(0) << Currency::DM;
    QTest::newRow("a word for a currency in lower case is not counted")
        << line("0,78 eur") << RecordFault::UnknownCurrency << qint64(0) << Currency::DM;
    QTest::newRow("no amount at all")
        << line("kostenlos") << RecordFault::Cost << qint64(0) << Currency::DM;
    // A single decimal after the comma is not read as 4 or 40 cents; the whole cost is a Cost
    // fault.
    QTest::newRow("an amount of one decimal with EUR")
        << line("0,4 EUR") << RecordFault::Cost << qint64(0) << Currency::DM;
}

// Each log must parse to exactly one row. The fault must match, and only fault-free rows go on to
// check cents, currency and the displayed cost text. A Windows-1252 line is expected to display
// its cost re-encoded as UTF-8.
void TestLogCurrency::readsTheCost()
{
    QFETCH(QByteArray, log);
    QFETCH(RecordFault, fault);
    const LogTable table = LogTable::parse(log);
    QCOMPARE(table.size(), 1);
    const RecordReading reading = table.readRecord(0);
    QCOMPARE(reading.fault, fault);
    if (fault != RecordFault::None)
        return;
    QTEST(reading.values.cents, "cents");
    QTEST(reading.values.currency, "currency");
    // The list shows the cost as written, whatever the currency chosen.
    QCOMPARE(table.field(0, LogField::Cost).toUtf8(),
             log.contains('\x80') ? QByteArray("0,40 \xE2\x82\xAC") : log.split('|').at(3));
}

// Columns are the number of counted records, the total in DM pfennig and the total in EUR cents.
// The worked numbers use the fixed rate of 1,95583 DM per euro.
void TestLogCurrency::mixedTotals_data()
{
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<qint64>("dm");
    QTest::addColumn<qint64>("euro");

    // 4,48 DM / 1,95583 = 2,2906 EUR, so 229 cents.
    QTest::newRow("DM only") << line("0,80 DM") + line("3,68 DM") << qint64(2) << qint64(448)
                             << qint64(229);
    // 2,28 EUR × 1,95583 = 4,4593 DM, so 446 pfennig.
    QTest::newRow("EUR only") << line("0,40 EUR") + line("1,88 EUR") << qint64(2) << qint64(446)
                              << qint64(228);
    // 0,80 DM + 3,68 DM + 0,40 EUR + 1,88 EUR = 4,48 DM + 2,28 EUR:
    // in DM 4,48 + 4,4592924 = 8,9392924; in EUR 2,2905467 + 2,28 = 4,5705467.
    QTest::newRow("both, each record converted exactly, the total rounded once")
        << line("0,80 DM") + line("0,40 EUR") + line("3,68 DM") + line("1,88 \xE2\x82\xAC")
        << qint64(4) << qint64(894) << qint64(457);
    // Each 0,01 DM is 0,511 cents. Summed exactly the three make 1,53 cents, which rounds to 2.
    // Rounding each record first would give 3.
    QTest::newRow("three times 0,01 DM: 0,02 EUR, not 0,03")
        << line("0,01 DM") + line("0,01 DM") + line("0,01 DM") << qint64(3) << qint64(3)
        << qint64(2);
    // The USD record is left out of the count and both totals: 0,80 + 0,40 × 1,95583 = 1,5823 DM
    // gives 158, and 0,4090 + 0,40 = 0,8090 EUR gives 81.
    QTest::newRow("an unknown currency counts nowhere")
        << line("0,80 DM") + line("5,00 USD") + line("0,40 EUR") << qint64(2) << qint64(158)
        << qint64(81);
}

// The totals over an explicit list of every row must equal what totalsOf computes for the table on
// its own. The pfennig field must carry the same number as the DM total.
void TestLogCurrency::mixedTotals()
{
    QFETCH(QByteArray, log);
    const LogTable table = LogTable::parse(log);
    const LogTotals totals = totalsOf(table, allRows(table));
    QTEST(totals.count, "count");
    QTEST(totals.cost.total(Currency::DM), "dm");
    QTEST(totals.cost.total(Currency::EUR), "euro");
    QTEST(totals.pfennig, "dm");                  // the DM total as every DM-only caller knows it
    QVERIFY(totalsOf(table).cost == totals.cost); // the unfiltered view's own pass
}

// A bound without a currency word is taken in the chosen currency, and a bound that names one
// keeps it. The expected rows show a converted amount counting as its value rounded to cents:
// 0,0307 EUR matches 0,03, and 0,0587 DM matches 0,06 while 0,0782 DM does not. The USD row never
// matches.
void TestLogCurrency::filterByAmount_data()
{
    QTest::addColumn<Currency>("currency");
    QTest::addColumn<QString>("lower");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QList<qsizetype>>("rows");

    // Rows: 0,06 DM (0,0307 EUR), 0,03 EUR (0,0587 DM), 0,04 EUR (0,0782 DM), 0,06 USD, 0,12 DM.
    QTest::newRow("EUR bounds: a DM record compares as its amount in EUR")
        << Currency::EUR << "0,03"
        << "0,03" << QList<qsizetype>{0, 1};
    QTest::newRow("EUR bounds that name their currency") << Currency::EUR << "0,03 EUR"
                                                         << "0,04 €" << QList<qsizetype>{0, 1, 2};
    QTest::newRow("DM bounds: an EUR record compares as its amount in DM")
        << Currency::DM << "0,06"
        << "0,06" << QList<qsizetype>{0, 1};
    QTest::newRow("DM bounds, as always") << Currency::DM << "0,00"
                                          << "3,60" << QList<qsizetype>{0, 1, 2, 4};
    // The lower bound is 0,12 DM and the upper 1,00 EUR. Only row 4 qualifies, since 0,04 EUR is
    // only 0,0782 DM.
    QTest::newRow("a DM bound in EUR mode") << Currency::EUR << "0,12 DM"
                                            << "1,00" << QList<qsizetype>{4};
}

// Marks slot 3 of the form, puts the fetched lower text in bounds[7] and the upper text in
// bounds[6], and sets the currency. The form must read without error before every row of the
// five-line log is matched against it.
void TestLogCurrency::filterByAmount()
{
    QFETCH(Currency, currency);
    QFETCH(QString, lower);
    QFETCH(QString, upper);
    const QByteArray log =
        line("0,06 DM") + line("0,03 EUR") + line("0,04 EUR") + line("0,06 USD") + line("0,12 DM");
    const LogTable table = LogTable::parse(log);
    CriteriaForm form;
    form.marked[3] = true;
    form.bounds[7] = lower;
    form.bounds[6] = upper;
    form.currency = currency;
    const CriteriaReading reading = readCriteria(form);
    QCOMPARE(reading.outcome, CriteriaReading::Read);
    QList<qsizetype> rows;
    for (qsizetype row = 0; row < table.size(); ++row) {
        if (reading.criteria.matches(table, row))
            rows << row;
    }
    QTEST(rows, "rows");
}

QTEST_APPLESS_MAIN(TestLogCurrency)
#include "test_log_currency.moc"
