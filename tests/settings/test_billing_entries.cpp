// SPDX-License-Identifier: GPL-3.0-or-later
// The options tab "Abrechnung": which connections count, ticked in the list of entries.

#include "settings/billing_options.h"

#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

class TestBillingEntries : public QObject {
    Q_OBJECT
private slots:
    void tickedEntriesAreStoredWhole_data();
    void tickedEntriesAreStoredWhole();
};

void TestBillingEntries::tickedEntriesAreStoredWhole_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("shown");
    QTest::newRow("short") << "T-Online"
                           << "T-Online";
    // Names are shown with at most 256 characters, then "…", as the README says.
    QTest::newRow("300 characters") << QString(300, u'n') << QString(256, u'n') + u'…';
}

// The list shows a long entry cut; ticking it stores the whole name, which the next opening
// lists and ticks again.
void TestBillingEntries::tickedEntriesAreStoredWhole()
{
    QFETCH(QString, entry);
    QFETCH(QString, shown);
    QTemporaryDir dir;
    const SettingsStore store(dir.path());
    {
        BillingOptions options(store);
        options.load();
        options.setEntries({"Arcor", entry});
        QListWidget* list = options.entryList();
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->item(1)->text(), shown);
        options.listedConnections()->click();
        list->item(1)->setCheckState(Qt::Checked);
    }
    const BillingSettings settings = readBillingSettings(store);
    QVERIFY(settings.onlyListedEntries);
    QCOMPARE(settings.entries, QStringList{entry});

    BillingOptions again(store);
    again.load();
    QListWidget* list = again.entryList();
    QCOMPARE(list->count(), 1);
    QCOMPARE(list->item(0)->text(), shown);
    QCOMPARE(list->item(0)->checkState(), Qt::Checked);
}

QTEST_MAIN(TestBillingEntries)
#include "test_billing_entries.moc"
