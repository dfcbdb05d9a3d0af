// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of the tab "Abrechnung" for a bill worked out elsewhere.

#include "common/language.h"
#include "reports/billing.h"
#include "reports/billing_page.h"
#include "reports/billing_settings.h"

#include <QComboBox>
#include <QLabel>
#include <QTest>

// Runs the billing tab's labels against hand-built bills: the free-minutes text, number and date
// formats in German and English, and several contracts shown one after another through a chooser.
class TestBillingPage : public QObject {
    Q_OBJECT
private slots:
    void freeMinutes_data();
    void freeMinutes();
    void figuresInTheLanguage_data();
    void figuresInTheLanguage();
    void contractsOneAfterAnother_data();
    void contractsOneAfterAnother();
};

void TestBillingPage::freeMinutes_data()
{
    QTest::addColumn<qint64>("freeSeconds");
    QTest::addColumn<qint64>("usedSeconds");
    QTest::addColumn<qint64>("creditCents");
    QTest::addColumn<QString>("text");
    // A tariff without free minutes gets the word "keine" and no figures, even with nothing used
    // and no credit.
    QTest::newRow("the tariff has none") << qint64(0) << qint64(0) << qint64(0) << "keine";
    QTest::newRow("none used yet")
        << qint64(1800) << qint64(0) << qint64(0) << "0,00 DM (0 von 30 Min. genutzt)";
    // 1800 s is 30 minutes and 600 s is 10; the 60 cents of credit appear with a minus sign
    // because they come off the bill.
    QTest::newRow("some used, taken off")
        << qint64(1800) << qint64(600) << qint64(60) << "−0,60 DM (10 von 30 Min. genutzt)";
}

void TestBillingPage::freeMinutes()
{
    QFETCH(qint64, freeSeconds);
    QFETCH(qint64, usedSeconds);
    QFETCH(qint64, creditCents);
    QFETCH(QString, text);
    // No language is set here, so the German texts rest on the language in effect when this test
    // runs.
    Bill bill;
    bill.period = {QDate(2026, 12, 1), QDate(2026, 12, 31)};
    bill.today = QDate(2026, 12, 15);
    bill.freeSeconds = freeSeconds;
    bill.freeSecondsUsed = usedSeconds;
    bill.freeCredit = ExactMoney::ofCents(creditCents, Currency::DM);
    const BillingSettings settings;
    BillingPage page;
    // budgetState is worked out from the same bill and settings that showBill gets.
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
    // English swaps the thousands and decimal marks, writes dates as ISO and puts "left" after the
    // figure.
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
    // useLanguage reports whether the switch worked, so a failed switch stops the row before any
    // text is compared.
    QVERIFY(useLanguage(english ? Language::English : Language::German));
    Bill bill;
    bill.currency = Currency::EUR;
    bill.period = {QDate(2026, 12, 1), QDate(2026, 12, 31)};
    bill.today = QDate(2026, 12, 15);
    // 122950 cents is 1.229,50 EUR; adding the 5,00 EUR base fee gives the expected 1.234,50 EUR
    // so far.
    bill.connectionCost = ExactMoney::ofCents(122950, Currency::EUR);
    // In the expected texts the angle-bracketed name appears without brackets and in the chosen
    // language.
    bill.baseFees.push_back(
        {QStringLiteral("<Standardtarif>"), ExactMoney::ofCents(500, Currency::EUR)});
    // Volumes are in decimal units: 3 419 400 000 bytes is 3,42 GB and 5 000 000 000 is 5,00 GB,
    // both with three significant digits.
    bill.volumeBytes = 3'419'400'000;
    bill.hasVolume = true;
    BillingSettings settings;
    settings.volumeLimitBytes = 5'000'000'000;
    BillingPage page;
    page.showBill(bill, budgetState(bill, settings), settings);
    // The limit text is checked only at its start and end, so the middle of the label may change
    // freely.
    const QString limitText = page.lblBill(BillingPage::VolumeLimit)->text();
    // The language is switched back before any comparison, because a failed QCOMPARE returns at
    // once and would otherwise leave English in place for later tests; the labels keep the texts
    // set by showBill.
    useLanguage(Language::German);
    QCOMPARE(page.lblBill(BillingPage::Period)->text(), period);
    QCOMPARE(page.lblBill(BillingPage::BaseFees)->text(), baseFees);
    QCOMPARE(page.lblBill(BillingPage::BillSoFar)->text(), billSoFar);
    QCOMPARE(page.lblBill(BillingPage::Volume)->text(), volume);
    QVERIFY2(limitText.startsWith(volumeLimitStart), qPrintable(limitText));
    QVERIFY2(limitText.endsWith(volumeLimitEnd), qPrintable(limitText));
}

void TestBillingPage::contractsOneAfterAnother_data()
{
    QTest::addColumn<int>("contract");
    QTest::addColumn<int>("row");      // -1: the contract's name in the chooser
    QTest::addColumn<QString>("text"); // empty: the row is not shown

    // Festnetz: 5 tariff minutes and 30 of its own, 10 of those used for 0,90. Mobil from the
    // 15th: 3,2 GB of 10 GB included, the provider's 4,00 and 350 MB read on 16.12 at 09:00.
    QTest::newRow("first in the chooser") << 0 << -1 << "Festnetz";
    QTest::newRow("second in the chooser") << 1 << -1 << "Mobil";
    QTest::newRow("each on its own period")
        << 1 << int(BillingPage::Period) << QStringLiteral("15.12.2026 – 14.01.2027");
    // The tariffs' part is the total minus the contract's: 2100 − 1800 = 300 s, that is 5 minutes,
    // used 900 − 600 = 300 s, and 150 − 90 = 60 cents of credit.
    QTest::newRow("the tariffs' free minutes without the contract's")
        << 0 << int(BillingPage::FreeMinutes) << QStringLiteral("−0,60 EUR (5 von 5 Min. genutzt)");
    QTest::newRow("the contract's free minutes")
        << 0 << int(BillingPage::ContractFreeMinutes)
        << QStringLiteral("−0,90 EUR (10 von 30 Min. genutzt)");
    // Both QString() and "" count as empty because the check below uses isEmpty.
    QTest::newRow("no free minutes of its own: no row")
        << 1 << int(BillingPage::ContractFreeMinutes) << QString();
    // 10 000 000 000 bytes is written as 10,0 GB, keeping three significant digits like 3,20 GB.
    QTest::newRow("included volume against the volume used")
        << 1 << int(BillingPage::IncludedVolume) << "3,20 GB von 10,0 GB";
    QTest::newRow("no included volume: no row") << 0 << int(BillingPage::IncludedVolume) << "";
    QTest::newRow("the provider's count")
        << 1 << int(BillingPage::ProviderCount)
        << "4,00 EUR, 350 MB am 16.12.2026 09:00, danach gemessen";
    QTest::newRow("no provider's count: no row") << 0 << int(BillingPage::ProviderCount) << "";
    QTest::newRow("the contract's base fee named")
        << 1 << int(BillingPage::BaseFees) << "9,99 EUR (Mobil)";
}

void TestBillingPage::contractsOneAfterAnother()
{
    QFETCH(int, contract);
    QFETCH(int, row);
    QFETCH(QString, text);
    QVERIFY(useLanguage(Language::German));
    std::vector<ContractBudget> contracts(2);
    ContractBudget& festnetz = contracts[0];
    festnetz.contract.name = QStringLiteral("Festnetz");
    festnetz.bill.currency = Currency::EUR;
    festnetz.bill.period = {QDate(2026, 12, 1), QDate(2026, 12, 31)};
    festnetz.bill.today = QDate(2026, 12, 20);
    // The bill's free seconds, use and credit hold the tariffs' and the contract's parts together;
    // the contract fields below repeat only the contract's part.
    festnetz.bill.freeSeconds = 300 + 1800;
    festnetz.bill.freeSecondsUsed = 300 + 600;
    festnetz.bill.freeCredit = ExactMoney::ofCents(60 + 90, Currency::EUR);
    festnetz.bill.contractFreeSeconds = 1800;
    festnetz.bill.contractFreeSecondsUsed = 600;
    festnetz.bill.contractFreeCredit = ExactMoney::ofCents(90, Currency::EUR);
    ContractBudget& mobil = contracts[1];
    mobil.contract.number = 2;
    mobil.contract.name = QStringLiteral("Mobil");
    // A start day of 15 gives the period from the 15th to the 14th of the next month, matching the
    // period set on the bill below.
    mobil.contract.billing.startDay = 15;
    mobil.contract.includedVolumeBytes = 10'000'000'000;
    mobil.contract.provider = {QDateTime(QDate(2026, 12, 16), QTime(9, 0)), 350'000'000, 400};
    mobil.bill.currency = Currency::EUR;
    mobil.bill.period = {QDate(2026, 12, 15), QDate(2027, 1, 14)};
    mobil.bill.today = QDate(2026, 12, 20);
    mobil.bill.volumeBytes = 3'200'000'000;
    mobil.bill.hasVolume = true;
    mobil.bill.baseFees.push_back(
        {QStringLiteral("Mobil"), ExactMoney::ofCents(999, Currency::EUR)});

    BillingPage page;
    page.showBills(contracts);
    QCOMPARE(page.contractCount(), 2);
    QComboBox* chooser = page.cboVertrag();
    // With two contracts the chooser replaces the name heading above each bill.
    QVERIFY(chooser->isVisibleTo(&page) && page.heading(contract)->isHidden());
    if (row < 0) {
        QCOMPARE(chooser->count(), 2);
        QCOMPARE(chooser->itemText(contract), text);
    } else {
        QLabel* label = page.lblBill(contract, row);
        QCOMPARE(label->isHidden(), text.isEmpty());
        if (!text.isEmpty())
            QCOMPARE(label->text(), text);
    }
    // The chooser shows the bill chosen.
    chooser->setCurrentIndex(contract);
    QCOMPARE(page.lblBill(contract, BillingPage::Period)->isVisibleTo(&page), true);
    QCOMPARE(page.lblBill(1 - contract, BillingPage::Period)->isVisibleTo(&page), false);

    // Back to one contract: the second's bill and the chooser go, the name stands above.
    contracts.pop_back();
    page.showBills(contracts);
    QCOMPARE(page.contractCount(), 1);
    QVERIFY(!chooser->isVisibleTo(&page));
    QVERIFY(!page.heading(0)->isHidden());
    QCOMPARE(page.heading(0)->text(), QStringLiteral("Festnetz"));
    // No label with the second contract's object name remains, so its labels are removed rather
    // than only hidden.
    QCOMPARE(page.findChildren<QLabel*>(QStringLiteral("lblVertrag(1)")).size(), 0);
}

QTEST_MAIN(TestBillingPage)
#include "test_billing_page.moc"
