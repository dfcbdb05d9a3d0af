// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of the tab "Abrechnung" for a bill worked out elsewhere.

#include "common/language.h"
#include "reports/billing.h"
#include "reports/billing_page.h"
#include "reports/billing_settings.h"

#include <QLabel>
#include <QTest>

class TestBillingPage : public QObject {
    Q_OBJECT
private slots:
    void freeMinutes_data();
    void freeMinutes();
    void figuresInTheLanguage_data();
    void figuresInTheLanguage();
};

void TestBillingPage::freeMinutes_data()
{
    QTest::addColumn<qint64>("freeSeconds");
    QTest::addColumn<qint64>("usedSeconds");
    QTest::addColumn<qint64>("creditCents");
    QTest::addColumn<QString>("text");
    QTest::newRow("the tariff has none") << qint64(0) << qint64(0) << qint64(0) << "keine";
    QTest::newRow("none used yet")
        << qint64(1800) << qint64(0) << qint64(0) << "0,00 DM (0 von 30 Min. genutzt)";
    QTest::newRow("some used, taken off")
        << qint64(1800) << qint64(600) << qint64(60) << "−0,60 DM (10 von 30 Min. genutzt)";
}

void TestBillingPage::freeMinutes()
{
    QFETCH(qint64, freeSeconds);
    QFETCH(qint64, usedSeconds);
    QFETCH(qint64, creditCents);
    QFETCH(QString, text);
    Bill bill;
    bill.period = {QDate(2026, 12, 1), QDate(2026, 12, 31)};
    bill.today = QDate(2026, 12, 15);
    bill.freeSeconds = freeSeconds;
    bill.freeSecondsUsed = usedSeconds;
    bill.freeCredit = ExactMoney::ofCents(creditCents, Currency::DM);
    const BillingSettings settings;
    BillingPage page;
    page.showBill(bill, budgetState(bill, settings), settings);
    QCOMPARE(page.lblBill(BillingPage::FreeMinutes)->text(), text);
}

void TestBillingPage::figuresInTheLanguage_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("period");
    QTest::addColumn<QString>("baseFees");
    QTest::addColumn<QString>("billSoFar");
    QTest::addColumn<QString>("volume");
    QTest::addColumn<QString>("volumeLimitStart");
    QTest::addColumn<QString>("volumeLimitEnd");
    // 3.419,4 MB of a 5 GB limit, 17 days left: (5 000 - 3 419,4) MB / 17 = 92,98 MB a day.
    QTest::newRow("German") << false << "01.12.2026 – 31.12.2026"
                            << "5,00 EUR (Standardtarif)"
                            << "1.234,50 EUR"
                            << "3,42 GB"
                            << "3,42 GB von 5,00 GB"
                            << "noch 93,0 MB pro Tag";
    QTest::newRow("English") << true << "2026-12-01 – 2026-12-31"
                             << "5.00 EUR (Standard tariff)"
                             << "1,234.50 EUR"
                             << "3.42 GB"
                             << "3.42 GB of 5.00 GB"
                             << "93.0 MB per day left";
}

// One rule for every volume (the bill's too), and amounts and dates in the language's form.
void TestBillingPage::figuresInTheLanguage()
{
    QFETCH(bool, english);
    QFETCH(QString, period);
    QFETCH(QString, baseFees);
    QFETCH(QString, billSoFar);
    QFETCH(QString, volume);
    QFETCH(QString, volumeLimitStart);
    QFETCH(QString, volumeLimitEnd);
    QVERIFY(useLanguage(english ? Language::English : Language::German));
    Bill bill;
    bill.currency = Currency::EUR;
    bill.period = {QDate(2026, 12, 1), QDate(2026, 12, 31)};
    bill.today = QDate(2026, 12, 15);
    bill.connectionCost = ExactMoney::ofCents(122950, Currency::EUR);
    bill.baseFees.push_back(
        {QStringLiteral("<Standardtarif>"), ExactMoney::ofCents(500, Currency::EUR)});
    bill.volumeBytes = 3'419'400'000;
    bill.hasVolume = true;
    BillingSettings settings;
    settings.volumeLimitBytes = 5'000'000'000;
    BillingPage page;
    page.showBill(bill, budgetState(bill, settings), settings);
    const QString limitText = page.lblBill(BillingPage::VolumeLimit)->text();
    useLanguage(Language::German);
    QCOMPARE(page.lblBill(BillingPage::Period)->text(), period);
    QCOMPARE(page.lblBill(BillingPage::BaseFees)->text(), baseFees);
    QCOMPARE(page.lblBill(BillingPage::BillSoFar)->text(), billSoFar);
    QCOMPARE(page.lblBill(BillingPage::Volume)->text(), volume);
    QVERIFY2(limitText.startsWith(volumeLimitStart), qPrintable(limitText));
    QVERIFY2(limitText.endsWith(volumeLimitEnd), qPrintable(limitText));
}

QTEST_MAIN(TestBillingPage)
#include "test_billing_page.moc"
