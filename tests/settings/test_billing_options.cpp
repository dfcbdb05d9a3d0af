// SPDX-License-Identifier: GPL-3.0-or-later
// The limit fields of the options page "Abrechnung": typed in the form the screen shows, stored
// in the form the settings have always held, and shown again as typed.
#include "common/app_info.h"
#include "common/language.h"
#include "common/message_box.h"
#include "settings/billing_options.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

class TestBillingOptions : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void limitTypedAndStored_data();
    void limitTypedAndStored();
};

void TestBillingOptions::initTestCase()
{
    // Unattended mode keeps message boxes from blocking the run; each shown message is recorded,
    // so a refusal is counted with takeShown() instead of waiting for a click.
    MessageBox::setUnattended(true);
}

// Runs after every row, so a row that switched to English does not leak into later rows. Draining
// the recorded messages keeps a failed row's leftovers out of the next count.
void TestBillingOptions::cleanup()
{
    useLanguage(Language::German);
    MessageBox::takeShown();
}

void TestBillingOptions::limitTypedAndStored_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored"); // empty: refused, nothing stored
    QTest::addColumn<QString>("shown");  // the field after the page is loaded again
    // The field column holds an int, so the enum is cast here and cast back with
    // BillingField(field) in the test.
    const int cost = int(BillingField::CostLimit);
    const int volume = int(BillingField::VolumeLimit);
    QTest::newRow("German, volume 500 as today") << false << volume << "500"
                                                 << "500"
                                                 << "500";
    // Volumes are stored as a number of MB: "5 GB" becomes 5000, so 1 GB counts as 1000 MB here.
    QTest::newRow("German, volume 5 GB") << false << volume << "5 GB"
                                         << "5000"
                                         << "5000";
    QTest::newRow("German, volume 500 MB") << false << volume << "500 MB"
                                           << "500"
                                           << "500";
    // A fraction of a MB is expected to bring one message and leave the key unwritten.
    QTest::newRow("German, volume 1,5 MB refused") << false << volume << "1,5 MB"
                                                   << ""
                                                   << "";
    QTest::newRow("English, volume 2.5 GB") << true << volume << "2.5 GB"
                                            << "2500"
                                            << "2500";
    QTest::newRow("German, cost 25,00") << false << cost << "25,00"
                                        << "25,00"
                                        << "25,00";
    // The stored cost always uses a comma, whatever the language, while the field shows it again
    // with the language's separator: "25.00" typed in English is stored as "25,00" and shown back
    // as "25.00".
    QTest::newRow("English, cost 25.00") << true << cost << "25.00"
                                         << "25,00"
                                         << "25.00";
    // In English the comma form is not read as a number, so the row expects one message and
    // nothing stored.
    QTest::newRow("English, cost 25,00 refused") << true << cost << "25,00"
                                                 << ""
                                                 << "";
}

void TestBillingOptions::limitTypedAndStored()
{
    QFETCH(bool, english);
    QFETCH(int, field);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QVERIFY(useLanguage(english ? Language::English : Language::German));
    QTemporaryDir dir;
    const SettingsStore store(dir.path());
    // The key is the setting name in "Abrechnung" that the chosen field writes.
    const QString key = field == int(BillingField::CostLimit) ? "Kostenlimit" : "Volumenlimit";
    {
        BillingOptions page(store);
        page.load();
        // setText alone does not emit editingFinished, so the signal is emitted by hand to run the
        // page's handling of a finished edit.
        QLineEdit* edit = page.field(BillingField(field));
        edit->setText(typed);
        emit edit->editingFinished();
        // Exactly one message for a refused value and none for an accepted one.
        QCOMPARE(MessageBox::takeShown().size(), stored.isEmpty() ? 1 : 0);
    }
    // Refused rows expect an empty string, which is also the default returned when the key is
    // absent, so they show that nothing was written.
    QCOMPARE(store.value(applicationTitle(), "Abrechnung", key, QString()), stored);
    BillingOptions again(store);
    again.load();
    QCOMPARE(again.field(BillingField(field))->text(), shown);
}

QTEST_MAIN(TestBillingOptions)
#include "test_billing_options.moc"
