// SPDX-License-Identifier: GPL-3.0-or-later
// "Statistik" and "Benutzerprotokoll" over a log that holds costs in DM and in EUR, shown in the
// currency chosen.

#include "app/connection_section.h"
#include "app/protocol_section.h"
#include "common/app_info.h"
#include "common/message_box.h"
#include "common/options.h"
#include "fixture_log.h"
#include "log/loaded_log.h"
#include "manual_clock.h"
#include "reports/statistics.h"
#include "reports/user_report.h"

#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

// Registering Currency with Qt's meta-type system lets it serve as a QTest data column and be read
// back with QFETCH.
Q_DECLARE_METATYPE(Currency)

namespace {

// Three days, 01.10. to 03.10.1999: anna 0,80 DM and 0,40 EUR, bernd 3,68 DM and 1,88 EUR, and
// a line in dollars that counts nowhere.
QByteArray mixedLog()
{
    // Of these five lines, only carla's dollar line is expected to be left out of the counts,
    // totals and user list; the other four count, whether their cost is in DM or in EUR.
    return logOf({record("01.10.1999", "00:10:00", "10", "0,80 DM", "T-Online", "anna"),
                  record("01.10.1999", "00:45:00", "46", "3,68 DM", "AOL", "bernd"),
                  record("02.10.1999", "00:20:00", "20", "5,00 USD", "AOL", "carla"),
                  record("03.10.1999", "00:05:00", "5", "0,40 EUR", "T-Online", "anna"),
                  record("03.10.1999", "00:30:00", "30", "1,88 €", "T-Online", "bernd")});
}

} // namespace

class TestReportCurrency : public QObject {
    Q_OBJECT
private slots:
    // QTest calls initTestCase once before the first test function, so this setting holds for
    // every row of every test below.
    void initTestCase() { MessageBox::setUnattended(true); }
    void statistics_data();
    void statistics();
    void userReport_data();
    void userReport();
    void sectionsShowTheChosenCurrency_data();
    void sectionsShowTheChosenCurrency();
};

void TestReportCurrency::statistics_data()
{
    QTest::addColumn<Currency>("currency");
    QTest::addColumn<QString>("perDay");
    // 4,48 DM + 2,28 EUR over 3 days: 8,9392924 DM or 4,5705467 EUR, a third of it each day.
    QTest::newRow("in DM") << Currency::DM << "2,98 DM";
    // The DM row divides 8,9392924 by 3, which gives 2,9797 and is shown as 2,98 DM; the EUR row
    // divides 4,5705467 by 3, which gives 1,5235 and is shown as 1,52 EUR.
    QTest::newRow("in EUR") << Currency::EUR << "1,52 EUR";
}

void TestReportCurrency::statistics()
{
    QFETCH(Currency, currency);
    const std::optional<LogStatistics> statistics = computeStatistics(LogTable::parse(mixedLog()));
    QVERIFY(statistics);
    QCOMPARE(statistics->records, 4); // not the line in dollars
    QCOMPARE(statistics->mostFrequentConnection, QString("T-Online"));
    // 894 is the DM total in Pfennig: 448 from the DM lines plus 2,28 EUR as 4,4592924 DM, which
    // makes 8,9392924 DM, rounded to whole Pfennig.
    QCOMPARE(statistics->totalPfennig, 894);
    // Index 2 of statisticsTexts is the cost per day. value_or turns a missing text into an empty
    // string, so the comparison fails instead of ending the test.
    QTEST(statisticsTexts(*statistics, currency)[2].value_or(QString()), "perDay");
}

void TestReportCurrency::userReport_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<Currency>("currency");
    // Units are summed over the records that count: anna has 10 + 5 = 15, bernd has 46 + 30 = 76.
    QTest::addColumn<qint64>("units");
    QTest::addColumn<QString>("cost");
    // 0,80 DM + 0,40 EUR = 1,582332 DM = 0,8090376 EUR.
    QTest::newRow("anna in DM") << "anna" << Currency::DM << qint64(15) << "1,58 DM";
    QTest::newRow("anna in EUR") << "anna" << Currency::EUR << qint64(15) << "0,81 EUR";
    // 3,68 DM + 1,88 EUR = 7,3569604 DM = 3,7615396 EUR.
    QTest::newRow("bernd in DM") << "bernd" << Currency::DM << qint64(76) << "7,36 DM";
    QTest::newRow("bernd in EUR") << "bernd" << Currency::EUR << qint64(76) << "3,76 EUR";
    // carla's only record is in dollars, so she gets neither units nor cost, and the zero is still
    // shown in the chosen currency.
    QTest::newRow("a cost in dollars is not counted, nor its units")
        << "carla" << Currency::EUR << qint64(0) << "0,00 EUR";
}

void TestReportCurrency::userReport()
{
    QFETCH(QString, user);
    QFETCH(Currency, currency);
    const LogTable table = LogTable::parse(mixedLog());
    const UserReport report =
        computeUserReport(table, user, QDate(1999, 10, 1), QDate(1999, 10, 31));
    QTEST(report.units, "units");
    QTEST(report.costText(currency), "cost");
    // Only users with records that count are offered.
    QCOMPARE(distinctUsers(table), QStringList({"anna", "bernd"}));
}

void TestReportCurrency::sectionsShowTheChosenCurrency_data()
{
    QTest::addColumn<QByteArray>("option"); // the settings file's [Options]
    QTest::addColumn<QString>("perDay");
    QTest::addColumn<QString>("annasCost");
    // An empty option leaves [Options] without a currency, and both sections then show DM.
    QTest::newRow("no option: DM") << QByteArray() << "2,98 DM"
                                   << "1,58 DM";
    // The key is written as raw bytes, exactly as the settings file holds it.
    QTest::newRow("EUR") << QByteArray("W%E4hrung=EUR") << "1,52 EUR"
                         << "0,81 EUR";
    QTest::newRow("a hand-edited currency reads as DM")
        << QByteArray("W%E4hrung=Dollar") << "2,98 DM"
        << "1,58 DM";
}

void TestReportCurrency::sectionsShowTheChosenCurrency()
{
    QFETCH(QByteArray, option);
    QTemporaryDir dir;
    // The store is rooted inside the temporary directory, so the settings file written next is the
    // one both sections read, and it is removed together with dir.
    const SettingsStore store(dir.filePath("config"));
    QVERIFY(QDir().mkpath(store.directory()));
    QVERIFY(writeLog(store.filePath(applicationTitle()), "[Options]\n" + option + "\n"));
    const QString logPath = dir.filePath("protokoll.dbx");
    QVERIFY(writeLog(logPath, mixedLog()));

    // The clock fixes the current date at 20.10.1999, so any period that the sections derive from
    // today ends there, whatever day the test runs on.
    ManualClock clock(QDateTime(QDate(1999, 10, 20), QTime(12, 0)));
    ConnectionSection connection(logPath, store, clock);
    connection.show();
    connection.TabStrip1()->setCurrentIndex(1);
    QTEST(connection.lblMonatr(2)->text(), "perDay");

    LoadedLog log;
    ProtocolSection protocol(log, store, clock);
    protocol.show();
    QVERIFY(protocol.load(logPath));
    protocol.TabStrip4()->setCurrentIndex(1); // 01.10. to 20.10.
    auto* users = protocol.findChild<QComboBox*>("Combo2");
    // Home moves the combo to its first entry, which the next line expects to be anna.
    QTest::keyClick(users, Qt::Key_Home);
    QCOMPARE(users->currentText(), QString("anna"));
    // The expected text matches userReport's sums for anna over all of October, because her
    // records end on 03.10., inside the tab's period of 01.10. to 20.10.
    QTEST(protocol.findChild<QLabel*>("Label31")->text(), "annasCost");
}

QTEST_MAIN(TestReportCurrency)
#include "test_report_currency.moc"
