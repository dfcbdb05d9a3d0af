// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of the tab "Abrechnung" for a bill worked out elsewhere.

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

QTEST_MAIN(TestBillingPage)
#include "test_billing_page.moc"
