// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/options.h"
#include "common/text_formats.h"
#include "fake_ras_control.h"
#include "log/running_record.h"
#include "manual_clock.h"
#include "monitor/connection_watcher.h"
#include "monitor/cost_meter.h"
#include "test_printing.h"
#include "tiny_filesystem.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

class TestConnectionWatcher : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cost_data();
    void cost();
    void unitInterval_data();
    void unitInterval();
    void startedWhileOnline();
    void startedOffline();
    void connectAndDisconnect();
    void shortGapIsOneConnection();
    void statusWindowOption();
    void unitPriceFollowsTheHour_data();
    void unitPriceFollowsTheHour();
    void holidayChargedAsWeekend_data();
    void holidayChargedAsWeekend();
    void durationAndUnitsDoNotDrift();
    void acousticSignals_data();
    void acousticSignals();
    void unusableTariff();
    void quitWhileOnline();
    void runningRecordSurvivesACrash();
    void recoveredDuration_data();
    void recoveredDuration();
    void shortUnits_data();
    void shortUnits();
    void killedAtEachStep_data();
    void killedAtEachStep();
    void unwritableDataDirectory_data();
    void unwritableDataDirectory();
    void volume_data();
    void volume();
    void dataCost_data();
    void dataCost();
    void runningRecordCarriesTheVolume();
    void costInTheChosenCurrency_data();
    void costInTheChosenCurrency();
    void unitsAsTheCarrierCounts_data();
    void unitsAsTheCarrierCounts();
    void twoConnectionsInOneSecond_data();
    void twoConnectionsInOneSecond();
    void slowWindowDoesNotShiftTheMeter_data();
    void slowWindowDoesNotShiftTheMeter();
    void unreadableTariffNamedShort_data();
    void unreadableTariffNamedShort();

private:
    // The program starts anew on the same files: a new watcher that recovers first.
    void restart();
    // One connection of `ms` from now, then offline.
    void connection(qint64 ms);
    void setTariff(const char* dayKind, int fromHour, int toHour, const QString& length,
                   const QString& price);
    // Lets `ms` pass as the timers would: duration ticks (which charge due units) every 200 ms,
    // or every `stepMs` for long stretches (each tick may save the running record).
    void pass(qint64 ms, qint64 stepMs = 200);
    QStringList logLines() const;
    QString logPath() const { return m_dir->filePath("protokoll.dbx"); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<SettingsStore> m_store;
    std::unique_ptr<ManualClock> m_clock;
    std::unique_ptr<FakeRASControl> m_dialUp;
    std::unique_ptr<ConnectionModel> m_model;
    std::unique_ptr<ConnectionWatcher> m_watcher;
};

namespace {
const DialUpState online{{"Arcor", "T-Online"}, true, 1, "ppp0"};
const DialUpState offline{{"Arcor", "T-Online"}, false, -1, ""};
// Monday, 1 May 2000.
QDateTime at(int hour, int minute, int second, int ms = 0, QDate date = QDate(2000, 5, 1))
{
    return QDateTime(date, QTime(hour, minute, second, ms));
}
} // namespace

void TestConnectionWatcher::initTestCase()
{
    // Local time with the clock changes of a German user.
    qputenv("TZ", "Europe/Berlin");
    tzset();
}

void TestConnectionWatcher::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_store = std::make_unique<SettingsStore>(m_dir->filePath("config"));
    m_clock = std::make_unique<ManualClock>(at(12, 0, 0));
    m_dialUp = std::make_unique<FakeRASControl>();
    m_dialUp->set(offline);
    m_model = std::make_unique<ConnectionModel>();
    m_watcher =
        std::make_unique<ConnectionWatcher>(*m_dialUp, *m_store, *m_clock, *m_model, logPath());
    m_watcher->setUserName("anna");
}

void TestConnectionWatcher::cleanup()
{
    m_watcher.reset();
}

void TestConnectionWatcher::setTariff(const char* dayKind, int fromHour, int toHour,
                                      const QString& length, const QString& price)
{
    QList<SettingsValue> values;
    for (int h = fromHour; h <= toHour; ++h) {
        const QString hh = QString::number(h).rightJustified(2, '0');
        values.append({QString("<Standardtarif>") + dayKind, hh + ":00D", length});
        values.append({QString("<Standardtarif>") + dayKind, hh + ":00P", price});
    }
    m_store->setValues("Tarifwacht 2000", values);
}

void TestConnectionWatcher::pass(qint64 ms, qint64 stepMs)
{
    for (qint64 done = 0; done < ms;) {
        const qint64 step = std::min<qint64>(stepMs, ms - done);
        m_clock->advance(step);
        done += step;
        m_watcher->DurationTick();
    }
}

void TestConnectionWatcher::restart()
{
    m_watcher =
        std::make_unique<ConnectionWatcher>(*m_dialUp, *m_store, *m_clock, *m_model, logPath());
    m_watcher->setUserName("anna");
    m_watcher->recoverInterruptedConnection();
}

void TestConnectionWatcher::connection(qint64 ms)
{
    m_dialUp->set(online);
    m_watcher->WatcherTick();
    pass(ms);
    m_dialUp->set(offline);
    m_watcher->WatcherTick();
    m_clock->advance(60'000);
}

QStringList TestConnectionWatcher::logLines() const
{
    QFile file(logPath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split("\r\n");
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

void TestConnectionWatcher::cost_data()
{
    QTest::addColumn<QString>("price");
    QTest::addColumn<int>("units");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("cost");
    QTest::newRow("one unit at 0,06") << "0,06" << 1 << "DM"
                                      << "0,06 DM";
    QTest::newRow("17 units at 0,06") << "0,06" << 17 << "DM"
                                      << "1,02 DM";
    QTest::newRow("9 units at 0,12") << "0,12" << 9 << "DM"
                                     << "1,08 DM";
    // The sum is exact and rounded once: 0,0725 x 2 = 0,145 -> 0,15; x 3 = 0,2175 -> 0,22.
    QTest::newRow("0,0725 once") << "0,0725" << 1 << "DM"
                                 << "0,07 DM";
    QTest::newRow("0,0725 twice") << "0,0725" << 2 << "DM"
                                  << "0,15 DM";
    QTest::newRow("0,0725 three times") << "0,0725" << 3 << "DM"
                                        << "0,22 DM";
    QTest::newRow("0,062 EUR x 41") << "0,062" << 41 << "EUR"
                                    << "2,54 EUR";
    QTest::newRow("0,0049 DM x 60") << "0,0049" << 60 << "DM"
                                    << "0,29 DM";
    QTest::newRow("half a Pfennig rounds up") << "0,005" << 1 << "DM"
                                              << "0,01 DM";
    QTest::newRow("free hours") << "0" << 5 << "DM"
                                << "0,00 DM";
    QTest::newRow("not a number adds nothing") << "abc" << 3 << "DM"
                                               << "0,00 DM";
    QTest::newRow("carry into DM") << "0,99" << 2 << "DM"
                                   << "1,98 DM";
}

void TestConnectionWatcher::cost()
{
    QFETCH(QString, price);
    QFETCH(int, units);
    QFETCH(QString, currency);
    QFETCH(QString, cost);
    const Currency in = currency == "EUR" ? Currency::EUR : Currency::DM;
    // Unit by unit as the meter charges them, and all at once after a sleep: the same sum.
    RunningCost oneByOne;
    for (int i = 0; i < units; ++i)
        QCOMPARE(oneByOne.addUnits(1, price, in), price != "abc");
    QCOMPARE(oneByOne.text(in), cost);
    RunningCost together;
    together.addUnits(units, price, in);
    QCOMPARE(together.text(in), cost);
    // Nothing charged yet is no cost.
    QCOMPARE(RunningCost().text(Currency::DM), QString("0,00 DM"));
}

void TestConnectionWatcher::unitInterval_data()
{
    QTest::addColumn<QString>("length");
    QTest::addColumn<std::optional<qint64>>("ms");
    QTest::newRow("90 seconds") << "90" << std::optional<qint64>(90000);
    QTest::newRow("seven and a half") << "7,5" << std::optional<qint64>(7500);
    QTest::newRow("zero") << "0" << std::optional<qint64>();
    QTest::newRow("negative") << "-60" << std::optional<qint64>();
    QTest::newRow("not a number") << "sechzig" << std::optional<qint64>();
    QTest::newRow("empty") << "" << std::optional<qint64>();
}

void TestConnectionWatcher::unitInterval()
{
    QFETCH(QString, length);
    QFETCH(std::optional<qint64>, ms);
    QCOMPARE(unitIntervalMs(length), ms);
}

void TestConnectionWatcher::startedWhileOnline()
{
    m_dialUp->set(online);
    QSignalSpy wentOnline(m_watcher.get(), &ConnectionWatcher::wentOnline);
    QSignalSpy statusWindow(m_watcher.get(), &ConnectionWatcher::statusWindowWanted);
    m_watcher->WatcherTick();
    QCOMPARE(stateText(m_watcher->state()), QString("0"));
    QCOMPARE(wentOnline.count(), 1);
    QCOMPARE(m_model->text(ConnectionModel::Begin), QString("01.05.2000, 12:00:00"));
    QCOMPARE(m_model->text(ConnectionModel::Duration), QString("00:00:00"));
    QCOMPARE(m_model->text(ConnectionModel::Units), QString("1"));
    QCOMPARE(m_model->text(ConnectionModel::Cost), QString("0,06 DM")); // no tariff stored at all
    QCOMPARE(m_model->text(ConnectionModel::Entry), QString("T-Online"));
    QCOMPARE(m_model->text(ConnectionModel::Device), QString("ppp0"));
    QCOMPARE(m_model->text(ConnectionModel::User), QString("anna"));
    QCOMPARE(m_watcher->List1(), QStringList({"Arcor", "T-Online"}));
    QCOMPARE(m_watcher->unitIntervalMs(), 60000);
    QCOMPARE(statusWindow.count(), 1);
    QCOMPARE(statusWindow[0][0].toBool(), true);
    m_watcher->WatcherTick(); // still online: nothing happens
    QCOMPARE(wentOnline.count(), 1);
}

void TestConnectionWatcher::startedOffline()
{
    QSignalSpy wentOffline(m_watcher.get(), &ConnectionWatcher::wentOffline);
    m_watcher->WatcherTick();
    QCOMPARE(stateText(m_watcher->state()), QString("1"));
    QCOMPARE(wentOffline.count(), 1);
    m_watcher->WatcherTick();
    QCOMPARE(wentOffline.count(), 1);
    QVERIFY(!QFile::exists(logPath()));
}

void TestConnectionWatcher::connectAndDisconnect()
{
    m_watcher->WatcherTick();
    m_dialUp->set(online);
    m_watcher->WatcherTick();
    pass(12 * 60 * 1000 + 40 * 1000); // 00:12:40: 13 units at 60 s
    m_dialUp->set(offline);
    m_watcher->WatcherTick();
    QCOMPARE(logLines(), QStringList({"01.05.2000, 12:00:00|00:12:40|13|0,78 DM|T-Online|anna"}));
    m_watcher->WatcherTick();
    QCOMPARE(logLines().size(), 1); // appended once
    // The page keeps showing the last connection.
    QCOMPARE(m_model->text(ConnectionModel::Cost), QString("0,78 DM"));

    // A new connection overwrites all seven texts.
    m_dialUp->set({{"Arcor"}, true, 0, "ttyS0"});
    m_watcher->WatcherTick();
    QCOMPARE(m_model->text(ConnectionModel::Entry), QString("Arcor"));
    QCOMPARE(m_model->text(ConnectionModel::Device), QString("ttyS0"));
    QCOMPARE(m_model->text(ConnectionModel::Units), QString("1"));
}

void TestConnectionWatcher::shortGapIsOneConnection()
{
    m_dialUp->set(online);
    m_watcher->WatcherTick();
    pass(5000);
    m_dialUp->set(offline); // down and up again between two ticks
    m_clock->advance(50);
    m_dialUp->set(online);
    m_clock->advance(50);
    m_watcher->WatcherTick();
    pass(5000);
    m_dialUp->set(offline);
    m_watcher->WatcherTick();
    QCOMPARE(logLines().size(), 1);
    QVERIFY(logLines()[0].startsWith("01.05.2000, 12:00:00|00:00:10|"));
}

void TestConnectionWatcher::statusWindowOption()
{
    writeOption(*m_store, Options::Check3, "0");
    QSignalSpy statusWindow(m_watcher.get(), &ConnectionWatcher::statusWindowWanted);
    m_dialUp->set(online);
    m_watcher->WatcherTick();
    QCOMPARE(statusWindow.count(), 0);
    m_dialUp->set(offline);
    m_watcher->WatcherTick();
    QCOMPARE(statusWindow.count(), 1); // closing one that is not open does nothing
    QCOMPARE(statusWindow[0][0].toBool(), false);
}

void TestConnectionWatcher::unitPriceFollowsTheHour_data()
{
    QTest::addColumn<QDateTime>("connect");
    QTest::addColumn<int>("units");
    QTest::addColumn<QString>("cost");
    // 0,06 until 17:59 and 0,12 from 18:00 on working days; 0,03 all weekend.
    QTest::newRow("unit beginning 17:59:50 is 0,06") << at(17, 58, 50) << 2 << "0,12 DM";
    QTest::newRow("unit beginning 18:00:05 is 0,12") << at(17, 59, 5) << 2 << "0,18 DM";
    QTest::newRow("first unit at 17:59:59.95 is 0,06") << at(17, 59, 59, 950) << 1 << "0,06 DM";
    QTest::newRow("second unit of it at 18:00:59.95 is 0,12")
        << at(17, 59, 59, 950) << 2 << "0,18 DM";
    QTest::newRow("Friday to Saturday over midnight")
        << at(23, 58, 30, 0, QDate(2000, 5, 5)) << 3 << "0,27 DM"; // 0,12 + 0,12 + 0,03 (Sat)
}

void TestConnectionWatcher::unitPriceFollowsTheHour()
{
    QFETCH(QDateTime, connect);
    QFETCH(int, units);
    QFETCH(QString, cost);
    setTariff("1", 0, 17, "60", "0,06");
    setTariff("1", 18, 23, "60", "0,12");
    setTariff("2", 0, 23, "60", "0,03");
    m_clock->setNow(connect);
    m_dialUp->set(online);
    m_watcher->WatcherTick();
    pass(qint64(units - 1) * 60000 + 100);
    QCOMPARE(m_model->text(ConnectionModel::Units), QString::number(units));
    QCOMPARE(m_model->text(ConnectionModel::Cost), cost);
}

void TestConnectionWatcher::holidayChargedAsWeekend_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QDateTime>("connect");
    QTest::addColumn<int>("units");
    QTest::addColumn<QString>("cost");
    // 0,12 on working days, 0,03 at weekends. Christi Himmelfahrt 2026 is Thursday 14 May,
    // Fronleichnam (Bayern, not Sachsen) Thursday 4 June.
    const QDate wednesday(2026, 5, 13);
    const QDate himmelfahrt(2026, 5, 14);
    QTest::newRow("unit beginning 23:59:59 before the holiday")
        << "1"
        << "BY" << at(23, 58, 59, 0, wednesday) << 2 << "0,24 DM";
    QTest::newRow("unit beginning 00:00:00 on the holiday")
        << "1"
        << "BY" << at(23, 59, 0, 0, wednesday) << 2 << "0,15 DM";
    QTest::newRow("option off: 00:00:00 on the holiday is a working day")
        << "0"
        << "BY" << at(23, 59, 0, 0, wednesday) << 2 << "0,24 DM";
    QTest::newRow("first unit at 00:00:00 on the holiday")
        << "1"
        << "" << at(0, 0, 0, 0, himmelfahrt) << 1 << "0,03 DM";
    QTest::newRow("unit beginning 00:00:00 after the holiday")
        << "1"
        << "" << at(23, 59, 0, 0, himmelfahrt) << 2 << "0,15 DM";
    QTest::newRow("state holiday in its state")
        << "1"
        << "BY" << at(23, 59, 0, 0, QDate(2026, 6, 3)) << 2 << "0,15 DM";
    QTest::newRow("state holiday of another state")
        << "1"
        << "SN" << at(23, 59, 0, 0, QDate(2026, 6, 3)) << 2 << "0,24 DM";
}

void TestConnectionWatcher::holidayChargedAsWeekend()
{
    QFETCH(QString, option);
    QFETCH(QString, state);
    QFETCH(QDateTime, connect);
    QFETCH(int, units);
    QFETCH(QString, cost);
    setTariff("1", 0, 23, "60", "0,12");
    setTariff("2", 0, 23, "60", "0,03");
    QVERIFY(writeOption(*m_store, Options::Feiertage, option));
    QVERIFY(writeOption(*m_store, Options::Bundesland, state));
    m_clock->setNow(connect);
    m_dialUp->set(online);
    m_watcher->WatcherTick();
    pass(qint64(units - 1) * 60000 + 100);
    QCOMPARE(m_model->text(ConnectionModel::Units), QString::number(units));
    QCOMPARE(m_model->text(ConnectionModel::Cost), cost);
}

void TestConnectionWatcher::durationAndUnitsDoNotDrift()
{
    m_clock->setNow(at(23, 59, 30));
    m_dialUp->set(online);
    m_watcher->WatcherTick();
    pass(40 * 1000);
    QCOMPARE(m_model->text(ConnectionModel::Duration), QString("00:00:40")); // over midnight

    // The wall clock jumps (a daylight-saving change): the duration stays true.
    m_clock->setNow(m_clock->now().addSecs(3600));
    pass(20 * 1000);
    QCOMPARE(m_model->text(ConnectionModel::Duration), QString("00:01:00"));

    // 10 hours and 30 seconds at 60-second units: exactly 601 units; 25 hours read in full.
    pass(10 * 3600 * 1000 + 30 * 1000 - 60 * 1000, 60'000);
    QCOMPARE(m_model->text(ConnectionModel::Duration), QString("10:00:30"));
    QCOMPARE(m_model->text(ConnectionModel::Units), QString("601"));
    m_clock->advance(15 * 3600 * 1000 - 30 * 1000);
    m_watcher->DurationTick();
    QCOMPARE(m_model->text(ConnectionModel::Duration), QString("25:00:00"));
    QCOMPARE(m_model->text(ConnectionModel::Units), QString("1501")); // late timers catch up
}

void TestConnectionWatcher::acousticSignals_data()
{
    QTest::addColumn<QString>("check1");
    QTest::addColumn<QString>("check2");
    QTest::addColumn<int>("unitSignals");
    QTest::addColumn<int>("fiveUnitSignals");
    // 15 units: units 2 to 15 begin with a signal; the fifth, tenth and fifteenth add another.
    QTest::newRow("defaults") << "-"
                              << "-" << 14 << 0;
    QTest::newRow("both") << "1"
                          << "1" << 14 << 3;
    QTest::newRow("five-unit only") << "0"
                                    << "1" << 0 << 3;
    QTest::newRow("check1 must be exactly 1") << "ja"
                                              << "2" << 0 << 3;
    QTest::newRow("check2 not a number") << "1"
                                         << "ja" << 14 << 0;
}

void TestConnectionWatcher::acousticSignals()
{
    QFETCH(QString, check1);
    QFETCH(QString, check2);
    QFETCH(int, unitSignals);
    QFETCH(int, fiveUnitSignals);
    if (check1 != "-")
        writeOption(*m_store, Options::Check1, check1);
    if (check2 != "-")
        writeOption(*m_store, Options::Check2, check2);
    QSignalSpy wanted(m_watcher.get(), &ConnectionWatcher::signalWanted);
    m_dialUp->set(online);
    m_watcher->WatcherTick();
    QCOMPARE(wanted.count(), 0); // the first unit is charged without a signal
    pass(14 * 60000 + 100);
    int sound1 = 0;
    int sound2 = 0;
    for (const auto& call : wanted)
        (call[0].toString() == "Sound1.wav" ? sound1 : sound2) += 1;
    QCOMPARE(sound1, unitSignals);
    QCOMPARE(sound2, fiveUnitSignals);
}

void TestConnectionWatcher::unusableTariff()
{
    setTariff("1", 0, 23, "abc", "teuer");
    m_dialUp->set(online);
    m_watcher->WatcherTick();
    QCOMPARE(m_watcher->unitIntervalMs(), std::nullopt);
    QCOMPARE(m_model->text(ConnectionModel::Cost), QString("0,00 DM"));
    pass(5 * 60000);
    QCOMPARE(m_model->text(ConnectionModel::Units), QString("1"));           // the first unit only
    QCOMPARE(m_model->text(ConnectionModel::Duration), QString("00:05:00")); // the duration runs
}

void TestConnectionWatcher::quitWhileOnline()
{
    m_dialUp->set(online);
    m_watcher->WatcherTick();
    pass(61000);
    QSignalSpy statusWindow(m_watcher.get(), &ConnectionWatcher::statusWindowWanted);
    m_watcher->quit();
    QCOMPARE(logLines(), QStringList({"01.05.2000, 12:00:00|00:01:01|2|0,12 DM|T-Online|anna"}));
    QVERIFY(!statusWindow.isEmpty());
    m_watcher->quit(); // nothing more to write
    QCOMPARE(logLines().size(), 1);
}

void TestConnectionWatcher::runningRecordSurvivesACrash()
{
    const QString running = RunningRecord::path(logPath());
    m_dialUp->set(online);
    m_watcher->WatcherTick();
    QVERIFY(QFile::exists(running));
    pass(2 * 60000 + 30000); // three units, saved at each
    m_watcher.reset();       // the program dies without its offline transition
    QVERIFY(!QFile::exists(logPath()));
    // A kill during a rewrite of the log left its temporary file: the next start removes it.
    const QString leftover = m_dir->filePath(".protokoll.dbx.neu-Ab12Cd");
    QFile file(leftover);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    restart();
    QVERIFY(!QFile::exists(leftover));
    QCOMPARE(logLines(), QStringList({"01.05.2000, 12:00:00|00:02:30|3|0,18 DM|T-Online|anna"}));
    QVERIFY(!QFile::exists(running));
    restart(); // nothing left to recover
    QCOMPARE(logLines().size(), 1);

    // A normal end removes the running record after the append.
    init();
    m_dialUp->set(online);
    m_watcher->WatcherTick();
    m_dialUp->set(offline);
    m_watcher->WatcherTick();
    QCOMPARE(logLines().size(), 1);
    QVERIFY(!QFile::exists(running));
}

void TestConnectionWatcher::recoveredDuration_data()
{
    QTest::addColumn<QString>("unitLength");
    QTest::addColumn<qint64>("killedAtMs");
    QTest::addColumn<int>("units");
    // A kill comes at any moment: the record recovered is at most 5 seconds short.
    QTest::newRow("60-s units, killed at 59 s") << "60" << qint64(59'000) << 1;
    QTest::newRow("60-s units, killed at 2:17") << "60" << qint64(137'000) << 3;
    QTest::newRow("600-s units, killed at 9:58") << "600" << qint64(598'000) << 1;
    QTest::newRow("1-s units, killed at 12.3 s") << "1" << qint64(12'300) << 13;
}

void TestConnectionWatcher::recoveredDuration()
{
    QFETCH(QString, unitLength);
    QFETCH(qint64, killedAtMs);
    QFETCH(int, units);
    setTariff("1", 0, 23, unitLength, "0,06");
    m_dialUp->set(online);
    m_watcher->WatcherTick();
    pass(killedAtMs);
    m_watcher.reset(); // killed

    restart();
    QCOMPARE(logLines().size(), 1);
    const QStringList fields = logLines()[0].split('|');
    const QTime duration = QTime::fromString(fields[1], "hh:mm:ss");
    QVERIFY2(duration.msecsSinceStartOfDay() > killedAtMs - 5'000, qPrintable(logLines()[0]));
    QVERIFY2(duration.msecsSinceStartOfDay() <= killedAtMs, qPrintable(logLines()[0]));
    QVERIFY2(fields[2].toInt() >= units - 5 && fields[2].toInt() <= units,
             qPrintable(logLines()[0]));
}

void TestConnectionWatcher::shortUnits_data()
{
    QTest::addColumn<QString>("unitLength");
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<int>("units");
    QTest::addColumn<QString>("cost");
    // Units are due at connect + k x unit length; each costs 0,06 at the hour it begins in.
    QTest::newRow("1 ms for 5 s") << "0,001" << qint64(5'000) << 5'001 << "300,06 DM";
    QTest::newRow("2 ms for 3 s") << "0,002" << qint64(3'000) << 1'501 << "90,06 DM";
    QTest::newRow("50 ms for 2 s") << "0,05" << qint64(2'000) << 41 << "2,46 DM";
    QTest::newRow("1 ms over the hour to 0,12")
        << "0,001" << qint64(2'000) << 2'001 << "180,12 DM"; // 1000 x 0,06, then 1001 x 0,12
}

// However short the units, the meter charges every unit that is due in one step: the counts are
// exact, and each step signals once rather than once per unit.
void TestConnectionWatcher::shortUnits()
{
    QFETCH(QString, unitLength);
    QFETCH(qint64, ms);
    QFETCH(int, units);
    QFETCH(QString, cost);
    writeOption(*m_store, Options::Check1, "1");
    writeOption(*m_store, Options::Check2, "1");
    setTariff("1", 0, 12, unitLength, "0,06");
    setTariff("1", 13, 23, unitLength, "0,12");
    if (QByteArray(QTest::currentDataTag()).contains("hour"))
        m_clock->setNow(at(12, 59, 59));
    QSignalSpy wanted(m_watcher.get(), &ConnectionWatcher::signalWanted);
    m_dialUp->set(online);
    m_watcher->WatcherTick();
    qint64 steps = 0;
    for (qint64 done = 0; done < ms; done += 100, ++steps) { // the unit timer's fastest pace
        m_clock->advance(100);
        m_watcher->chargeDueUnits();
    }
    QCOMPARE(m_model->text(ConnectionModel::Units), QString::number(units));
    QCOMPARE(m_model->text(ConnectionModel::Cost), cost);
    QVERIFY(m_watcher->unitIntervalMs());
    QVERIFY2(wanted.count() <= 2 * steps, qPrintable(QString::number(wanted.count())));
    int fiveUnitSignals = 0;
    for (const auto& call : wanted)
        fiveUnitSignals += call[0].toString() == "Sound2.wav";
    QVERIFY(fiveUnitSignals >= 1 && fiveUnitSignals <= steps);
    m_dialUp->set(offline);
    m_watcher->WatcherTick();
    QCOMPARE(logLines().size(), 1);
    QVERIFY(logLines()[0].contains(QStringLiteral("|%1|%2|").arg(units).arg(cost)));
}

void TestConnectionWatcher::killedAtEachStep_data()
{
    QTest::addColumn<QByteArray>("step");
    QTest::addColumn<bool>("logIsADirectory"); // the log cannot be written: the pending file
    QTest::addColumn<bool>("pendingBefore");   // a record waits in the pending file
    QTest::newRow("after the final save") << QByteArray("running-saved") << false << false;
    QTest::newRow("after the append") << QByteArray("log-appended") << false << false;
    QTest::newRow("after the running record is cleared")
        << QByteArray("running-cleared") << false << false;
    QTest::newRow("pending: after keeping it aside") << QByteArray("kept-aside") << true << false;
    QTest::newRow("pending: after the append, before its removal")
        << QByteArray("log-appended") << false << true;
    QTest::newRow("pending: after the final save") << QByteArray("running-saved") << false << true;
}

// A kill between any two steps of the disconnect logs the connection once: the recovery at the
// next start and the pending queue append only what the log does not hold yet.
void TestConnectionWatcher::killedAtEachStep()
{
    QFETCH(QByteArray, step);
    QFETCH(bool, logIsADirectory);
    QFETCH(bool, pendingBefore);
    const QByteArray waiting = "30.04.2000, 10:00:00|00:01:00|2|0,12 DM|Arcor|anna\r\n";
    if (pendingBefore) {
        QFile pending(logPath() + ".ausstehend");
        QVERIFY(pending.open(QIODevice::WriteOnly));
        pending.write(waiting);
    }
    if (logIsADirectory)
        QVERIFY(QDir(m_dir->path()).mkdir("protokoll.dbx"));
    connection(61'000); // an earlier connection, already in the log (or kept aside)

    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        qputenv("TARIFWACHT_EXIT_AT", step);
        connection(125'000); // ends at the step, as a kill there would end it
        _exit(0);
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 86); // the step was reached
    m_clock->advance(185'000);         // the time the child's connection took

    restart();
    if (logIsADirectory)
        QVERIFY(QDir(m_dir->path()).rmdir("protokoll.dbx"));
    connection(1'000); // a later connection flushes what was kept aside
    QStringList expected = {"01.05.2000, 12:00:00|00:01:01|2|0,12 DM|T-Online|anna",
                            "01.05.2000, 12:02:01|00:02:05|3|0,18 DM|T-Online|anna",
                            "01.05.2000, 12:05:06|00:00:01|1|0,06 DM|T-Online|anna"};
    if (pendingBefore)
        expected.prepend(QString::fromUtf8(waiting.chopped(2)));
    QCOMPARE(logLines(), expected);
    QVERIFY(!QFile::exists(logPath() + ".ausstehend"));
    QVERIFY(!QFile::exists(RunningRecord::path(logPath())));
}

void TestConnectionWatcher::unwritableDataDirectory_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("then"); // after the disk has room again
    QTest::newRow("full") << false << "next connection";
    QTest::newRow("read-only") << true << "next connection";
    QTest::newRow("full, killed before the next connection") << false << "killed";
    QTest::newRow("read-only, killed before the next connection") << true << "killed";
    QTest::newRow("full, quit before the next connection") << false << "quit";
    QTest::newRow("read-only, quit before the next connection") << true << "quit";
}

// The data directory cannot be written at the disconnect, neither the log nor the pending file:
// the record waits in memory and in the running-record file and goes into the log with the next
// connection that can write it, at quit, or at the next start.
void TestConnectionWatcher::unwritableDataDirectory()
{
    QFETCH(bool, readOnly);
    QFETCH(QString, then);
    const QString data = m_dir->filePath("daten");
    TinyFilesystem filesystem(data);
    if (!filesystem.mounted())
        QSKIP("needs root to mount a tmpfs");
    m_watcher = std::make_unique<ConnectionWatcher>(*m_dialUp, *m_store, *m_clock, *m_model,
                                                    data + "/protokoll.dbx");
    m_watcher->setUserName("anna");
    const auto lines = [&data] {
        QFile file(data + "/protokoll.dbx");
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split("\r\n")
                                              : QStringList();
    };
    m_dialUp->set(online);
    m_watcher->WatcherTick();
    pass(125'000);
    QVERIFY(readOnly ? filesystem.setReadOnly(true) : filesystem.fill());
    QSignalSpy heldInMemory(m_watcher.get(), &ConnectionWatcher::heldInMemoryOnly);
    m_dialUp->set(offline);
    m_watcher->WatcherTick(); // the record cannot be written anywhere
    QCOMPARE(m_watcher->unwrittenCount(), 1);
    QCOMPARE(heldInMemory.count(), 1); // the user is told
    m_clock->advance(60'000);
    QVERIFY(readOnly ? filesystem.setReadOnly(false) : (filesystem.free(), true));
    if (then == "quit") {
        m_watcher->quit();
        m_watcher.reset();
        const QStringList logged = lines();
        QCOMPARE(logged.size(), 2); // the record and what follows its line end
        // The whole connection, not an older save of it.
        QCOMPARE(logged[0], QString("01.05.2000, 12:00:00|00:02:05|3|0,18 DM|T-Online|anna"));
        QVERIFY(!QFile::exists(data + "/protokoll.dbx.laufend"));
        return;
    }
    if (then == "killed") {
        m_watcher = std::make_unique<ConnectionWatcher>(*m_dialUp, *m_store, *m_clock, *m_model,
                                                        data + "/protokoll.dbx");
        m_watcher->setUserName("anna");
        m_watcher->recoverInterruptedConnection();
    }
    connection(1'000);
    const QStringList logged = lines();
    QCOMPARE(logged.size(), 3); // two records and what follows the last line end
    // The record as saved last: at the disconnect, or (full disk) up to 5 seconds before it.
    QVERIFY2(logged[0].startsWith("01.05.2000, 12:00:00|00:02:0") &&
                 logged[0].endsWith("|3|0,18 DM|T-Online|anna"),
             qPrintable(logged[0]));
    QVERIFY2(logged[1].startsWith("01.05.2000, 12:03:05|00:00:01|1|"), qPrintable(logged[1]));
    QCOMPARE(m_watcher->unwrittenCount(), 0);
    QVERIFY(!QFile::exists(data + "/protokoll.dbx.laufend"));
    m_watcher.reset();
}

using Readings = QList<std::pair<qint64, qint64>>; // received, sent; -1: no counters

void TestConnectionWatcher::volume_data()
{
    QTest::addColumn<Readings>("readings"); // at connect, then one a second
    QTest::addColumn<QString>("volume");    // as logged after the user; empty: unknown
    QTest::addColumn<QString>("received");  // the page's text after the end
    const std::pair<qint64, qint64> none{-1, -1};
    QTest::newRow("growth since connect")
        << Readings{{1000, 500}, {3000, 700}, {1'201'000, 900}} << "1200000|400"
        << "1,20 MB";
    QTest::newRow("nothing moved: zero, not unknown") << Readings{{7, 7}, {7, 7}} << "0|0"
                                                      << "0 B";
    QTest::newRow("no counters at all: unknown") << Readings{none, none, none} << ""
                                                 << "unbekannt";
    QTest::newRow("only the connect reading") << Readings{{5, 5}} << "0|0"
                                              << "0 B";
    QTest::newRow("a counter goes back: adds what it counts anew, never subtracts")
        << Readings{{1000, 100}, {5000, 200}, {300, 50}, {800, 60}} << "4800|160"
        << "4,80 kB";
    QTest::newRow("interface vanishes mid-connection: what was counted stays")
        << Readings{{1000, 100}, {2000, 200}, none, none} << "1000|100"
        << "1,00 kB";
    QTest::newRow("interface vanishes and comes back anew")
        << Readings{{1000, 100}, {2000, 200}, none, {50, 5}, {150, 15}} << "1150|115"
        << "1,15 kB";
    QTest::newRow("one unreadable reading of the same interface counts nothing twice")
        << Readings{{1000, 100}, {2000, 200}, none, {2500, 250}} << "1500|150"
        << "1,50 kB";
    QTest::newRow("counters appear after connect: counted in full")
        << Readings{none, {300, 30}, {500, 50}} << "500|50"
        << "500 B";
}

void TestConnectionWatcher::volume()
{
    QFETCH(Readings, readings);
    QFETCH(QString, volume);
    QFETCH(QString, received);
    const auto set = [&](std::pair<qint64, qint64> reading) {
        m_dialUp->counters = reading.first < 0
                                 ? std::nullopt
                                 : std::optional<ByteCounters>({reading.first, reading.second});
    };
    set(readings.front());
    m_dialUp->set(online);
    m_watcher->WatcherTick();
    QCOMPARE(m_dialUp->counterReads, 1); // at connect
    for (qsizetype i = 1; i < readings.size(); ++i) {
        set(readings[i]);
        for (int tick = 0; tick < 10; ++tick) {
            m_clock->advance(100);
            m_watcher->WatcherTick(); // the 100 ms tick never reads the counters
        }
        m_watcher->DurationTick();
        QCOMPARE(m_dialUp->counterReads, i);
        m_watcher->volumeTick();
        QCOMPARE(m_dialUp->counterReads, i + 1);
    }
    m_dialUp->set(offline);
    m_watcher->WatcherTick();
    const QString head = "01.05.2000, 12:00:00|" + m_model->text(ConnectionModel::Duration) +
                         "|1|0,06 DM|T-Online|anna";
    QCOMPARE(logLines(), QStringList({volume.isEmpty() ? head : head + "|" + volume}));
    QCOMPARE(m_model->text(ConnectionModel::Received), received);
    QCOMPARE(m_model->receivedBytes().has_value(), !volume.isEmpty());
}

// A tariff that prices data charges its started blocks into the same cost as the units, live at
// each reading and once more at the end; the log line's cost is the whole of it.
void TestConnectionWatcher::dataCost_data()
{
    QTest::addColumn<QStringList>("tariff"); // "key=value" in the standard tariff's section 1
    QTest::addColumn<QString>("unitPrice");  // of the 60-second units, DM
    QTest::addColumn<Readings>("readings");  // at connect, then one a second
    QTest::addColumn<qint64>("liveCents");   // the page's cost after the last reading
    // The reading when the program quits during the connection; empty: the line drops, and its
    // interface with its counters.
    QTest::addColumn<Readings>("atEnd");
    QTest::addColumn<QString>("logged"); // the log line's cost
    QTest::addColumn<int>("said");       // how often an unreadable value was said
    // The page's data line after the last reading: the data part rounded on its own, the blocks
    // and their size; empty where the tariff prices no data.
    QTest::addColumn<QString>("dataLine");
    const QStringList perBlock{"DatenBlock=100", "DatenPreis=0,09"};
    const std::pair<qint64, qint64> none{-1, -1};
    QTest::newRow("no data price: the units alone")
        << QStringList{} << "0,06" << Readings{{0, 0}, {150'000, 0}} << qint64(6) << Readings{}
        << "0,06 DM" << 0 << "";
    // 100001 bytes: two started blocks of 0,09 and one unit of 0,06.
    QTest::newRow("received + sent past a block")
        << perBlock << "0,06" << Readings{{0, 0}, {60'000, 40'001}} << qint64(24) << Readings{}
        << "0,24 DM" << 0 << "0,18 DM (2 × 100 kB)";
    QTest::newRow("the larger of the two")
        << (perBlock + QStringList{"DatenZählung=Größeres"}) << "0,06"
        << Readings{{0, 0}, {60'000, 40'001}} << qint64(15) << Readings{} << "0,15 DM" << 0
        << "0,09 DM (1 × 100 kB)";
    // 50000 bytes live (one block), 100001 by the reading at quit (two).
    QTest::newRow("quitting charges the bytes of the last moment")
        << perBlock << "0,06" << Readings{{0, 0}, {50'000, 0}} << qint64(15)
        << Readings{{100'001, 0}} << "0,24 DM" << 0 << "0,09 DM (1 × 100 kB)";
    QTest::newRow("a pure data tariff") << perBlock << "0" << Readings{{0, 0}, {1, 0}} << qint64(9)
                                        << Readings{} << "0,09 DM" << 0 << "0,09 DM (1 × 100 kB)";
    // 0,0049 for the unit and 0,0049 for the block: 0,0098 is one Pfennig, each alone none.
    QTest::newRow("units and blocks rounded once together")
        << QStringList{"DatenBlock=100", "DatenPreis=0,0049"} << "0,0049"
        << Readings{{0, 0}, {1, 0}} << qint64(1) << Readings{} << "0,01 DM" << 0
        << "0,00 DM (1 × 100 kB)";
    // 89000, then the counter restarts at 500 (+500), then +19500: 109000 bytes, two blocks.
    QTest::newRow("a counter going back charges nothing twice")
        << perBlock << "0" << Readings{{1000, 0}, {90'000, 0}, {500, 0}, {20'000, 0}} << qint64(18)
        << Readings{} << "0,18 DM" << 0 << "0,18 DM (2 × 100 kB)";
    QTest::newRow("an unreadable block price costs nothing, said once")
        << QStringList{"DatenBlock=100", "DatenPreis=teuer"} << "0,06"
        << Readings{{0, 0}, {150'000, 0}, {250'000, 0}} << qint64(6) << Readings{} << "0,06 DM" << 1
        << "0,00 DM (3 × 100 kB)";
    QTest::newRow("no counters: no data cost")
        << perBlock << "0,06" << Readings{none, none} << qint64(6) << Readings{} << "0,06 DM" << 0
        << "0,00 DM (0 × 100 kB)";
    // 3001 bytes in blocks of 1,5 kB: three blocks of 0,01 beside the unit's 0,06.
    QTest::newRow("blocks of 1,5 kB") << QStringList{"DatenBlock=1,5", "DatenPreis=0,01"} << "0,06"
                                      << Readings{{0, 0}, {2001, 1000}} << qint64(9) << Readings{}
                                      << "0,09 DM" << 0 << "0,03 DM (3 × 1,5 kB)";
}

void TestConnectionWatcher::dataCost()
{
    QFETCH(QStringList, tariff);
    QFETCH(QString, unitPrice);
    QFETCH(Readings, readings);
    QFETCH(qint64, liveCents);
    QFETCH(Readings, atEnd);
    QFETCH(QString, logged);
    QFETCH(int, said);
    QFETCH(QString, dataLine);
    QSignalSpy unreadable(m_watcher.get(), &ConnectionWatcher::tariffUnreadable);
    setTariff("1", 0, 23, "60", unitPrice);
    for (const QString& value : tariff) {
        const qsizetype equals = value.indexOf('=');
        QVERIFY(m_store->setValue("Tarifwacht 2000", "<Standardtarif>1", value.left(equals),
                                  value.mid(equals + 1)));
    }
    const auto set = [&](std::pair<qint64, qint64> reading) {
        m_dialUp->counters = reading.first < 0
                                 ? std::nullopt
                                 : std::optional<ByteCounters>({reading.first, reading.second});
    };
    set(readings.front());
    m_dialUp->set(online);
    m_watcher->WatcherTick();
    for (qsizetype i = 1; i < readings.size(); ++i) {
        set(readings[i]);
        m_clock->advance(100);
        m_watcher->volumeTick();
    }
    QCOMPARE(m_model->costCents(), liveCents);
    QCOMPARE(m_model->text(ConnectionModel::Data), dataLine);
    if (atEnd.isEmpty()) {
        m_dialUp->set(offline);
        m_watcher->WatcherTick();
    } else {
        set(atEnd.front());
        m_watcher->quit();
    }
    const QStringList lines = logLines();
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines.front().section('|', 3, 3), logged);
    QCOMPARE(unreadable.size(), said);
}

// While the connection runs the page shows the rate of the last second; the running record
// saved meanwhile carries the volume, so a connection recovered after a kill keeps it.
void TestConnectionWatcher::runningRecordCarriesTheVolume()
{
    setTariff("1", 0, 23, "600", "0,06");
    m_dialUp->counters = ByteCounters{1'000, 100};
    m_dialUp->set(online);
    m_watcher->WatcherTick();
    QCOMPARE(m_model->text(ConnectionModel::Received), QString("0 B"));
    m_clock->advance(1000);
    m_dialUp->counters = ByteCounters{57'000, 2'100};
    m_watcher->volumeTick();
    QCOMPARE(m_model->text(ConnectionModel::Received), QString("56,0 kB (56,0 kB/s)"));
    QCOMPARE(m_model->text(ConnectionModel::Sent), QString("2,00 kB (2,00 kB/s)"));
    QCOMPARE(m_model->volumeSummary(), QString("56,0 kB empfangen, 2,00 kB gesendet"));
    pass(5000);        // a save falls due
    m_watcher.reset(); // killed
    restart();
    QCOMPARE(logLines(),
             QStringList({"01.05.2000, 12:00:00|00:00:05|1|0,06 DM|T-Online|anna|56000|2000"}));
}

void TestConnectionWatcher::costInTheChosenCurrency_data()
{
    QTest::addColumn<QString>("before");    // "Währung" at connect; empty: none stored
    QTest::addColumn<QString>("after");     // "Währung" after the fifth unit
    QTest::addColumn<QString>("afterFive"); // the cost text after five units
    QTest::addColumn<QString>("logged");    // the cost in the log line, after 13 units

    QTest::newRow("DM as always") << ""
                                  << ""
                                  << "0,15 DM"
                                  << "0,39 DM";
    QTest::newRow("EUR: the log line says EUR") << "EUR"
                                                << "EUR"
                                                << "0,15 EUR"
                                                << "0,39 EUR";
    QTest::newRow("a hand-edited currency reads as DM") << "Euro"
                                                        << "Euro"
                                                        << "0,15 DM"
                                                        << "0,39 DM";
    // 0,15 DM are 0,08 EUR; eight more units at 0,03 (now EUR) make 0,32 EUR.
    QTest::newRow("switched to EUR while online: the cost so far is converted") << ""
                                                                                << "EUR"
                                                                                << "0,15 DM"
                                                                                << "0,32 EUR";
    // 0,15 EUR are 0,29 DM; eight more units at 0,03 (now DM) make 0,53 DM.
    QTest::newRow("switched to DM while online") << "EUR"
                                                 << "DM"
                                                 << "0,15 EUR"
                                                 << "0,53 DM";
}

void TestConnectionWatcher::costInTheChosenCurrency()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    setTariff("1", 0, 23, "60", "0,03");
    if (!before.isEmpty())
        QVERIFY(writeOption(*m_store, Options::Waehrung, before));
    m_dialUp->set(online);
    m_watcher->WatcherTick();
    pass(4 * 60 * 1000 + 10 * 1000); // five units
    QTEST(m_model->text(ConnectionModel::Cost), "afterFive");
    if (!after.isEmpty())
        QVERIFY(writeOption(*m_store, Options::Waehrung, after));
    pass(8 * 60 * 1000 + 30 * 1000); // 00:12:40: 13 units
    m_dialUp->set(offline);
    m_watcher->WatcherTick();
    QFETCH(QString, logged);
    QCOMPARE(logLines(),
             QStringList({"01.05.2000, 12:00:00|00:12:40|13|" + logged + "|T-Online|anna"}));
}

void TestConnectionWatcher::unitsAsTheCarrierCounts_data()
{
    // Unit k+1 begins when unit k ends; each unit lasts and costs what the tariff says for the
    // hour and day kind in which it begins; a unit that begins at the very end still counts.
    // The figures are worked out by hand from that rule.
    QTest::addColumn<QDateTime>("connect");
    QTest::addColumn<QString>("tariff"); // day kind:first hour-last hour:length:price; ...
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<QString>("options"); // key=value; ...
    QTest::addColumn<QString>("event");   // "edit@ms:length:price", "sleep@ms:ms", "" for none
    QTest::addColumn<int>("units");
    QTest::addColumn<QString>("cost");
    const QDate monday(2000, 5, 8);
    const QDate friday(2000, 5, 5);
    const QString flat = "1:0-23:60:%1;2:0-23:60:%1";
    // 7 units of 90 s from 17:50:00 (the last ends 18:00:30), then 15 of 240 s up to 19:00.
    QTest::newRow("longer units from 18:00")
        << at(17, 50, 0, 0, monday) << "1:0-17:90:0,12;1:18-23:240:0,12" << qint64(70 * 60'000)
        << ""
        << "" << 22 << "2,64 DM";
    // 3 units of 240 s (the last ends 09:02:00), then 39 of 90 s up to 10:00.
    QTest::newRow("shorter units from 09:00")
        << at(8, 50, 0, 0, monday) << "1:0-8:240:0,12;1:9-23:90:0,12" << qint64(70 * 60'000) << ""
        << "" << 42 << "5,04 DM";
    // 7 working-day units of 90 s to 00:00:30, then 28 weekend units of 240 s up to 01:50.
    QTest::newRow("Friday night into the weekend")
        << at(23, 50, 0, 0, friday) << "1:0-23:90:0,12;2:0-23:240:0,12" << qint64(120 * 60'000)
        << ""
        << "" << 35 << "4,20 DM";
    QTest::newRow("0,0725 DM, 100 minutes: 101 units, summed exactly")
        << at(12, 0, 0, 0, monday) << flat.arg("0,0725") << qint64(100 * 60'000) << ""
        << "" << 101 << "7,32 DM";
    QTest::newRow("0,062 EUR per 90 s, one hour")
        << at(12, 0, 0, 0, monday) << "1:0-23:90:0,062" << qint64(60 * 60'000) << "Währung=EUR"
        << "" << 41 << "2,54 EUR";
    QTest::newRow("0,0049 DM, one hour")
        << at(12, 0, 0, 0, monday) << flat.arg("0,0049") << qint64(60 * 60'000) << ""
        << "" << 61 << "0,30 DM";
    QTest::newRow("a DM tariff converted to EUR: 0,0307 x 100")
        << at(12, 0, 0, 0, monday) << flat.arg("0,0307") << qint64(99 * 60'000) << "Währung=EUR"
        << "" << 100 << "3,07 EUR";
    // Christi Himmelfahrt 2026 is Thursday 14 May: 7 units of 90 s at 0,12 to 00:00:30, then 3
    // holiday units of 240 s at 0,03 up to 00:10.
    QTest::newRow("a length change at midnight into a holiday")
        << at(23, 50, 0, 0, QDate(2026, 5, 13)) << "1:0-23:90:0,12;2:0-23:240:0,03"
        << qint64(20 * 60'000) << "Feiertage=1"
        << "" << 10 << "0,93 DM";
    // Sunday 29 March 2026, 02:00 CET becomes 03:00 CEST: 7 units of 90 s to 02:00:30 CET, which
    // is 03:00:30 CEST, then 5 units of 240 s up to 03:20 CEST.
    QTest::newRow("spring clock change")
        << at(1, 50, 0, 0, QDate(2026, 3, 29)) << "2:0-1:90:0,12;2:2-23:240:0,03"
        << qint64(30 * 60'000) << ""
        << "" << 12 << "0,99 DM";
    // Sunday 25 October 2026, 03:00 CEST becomes 02:00 CET, so hour 02 comes twice: 7 units of
    // 90 s to 02:00:30 CEST, 15 of 240 s to 02:00:30 CET, 3 more up to 02:10 CET.
    QTest::newRow("autumn clock change")
        << at(1, 50, 0, 0, QDate(2026, 10, 25)) << "2:0-1:90:0,12;2:2-23:240:0,03"
        << qint64(80 * 60'000) << ""
        << "" << 25 << "1,38 DM";
    // Units at 0, 60 and 120 s; the edit at 150 s applies from the unit at 180 s on, which lasts
    // 120 s: units at 180, 300, 420 and 540 s.
    QTest::newRow("a length edited during the connection")
        << at(12, 0, 0, 0, monday) << flat.arg("0,06") << qint64(10 * 60'000) << ""
        << "edit@150000:120:0,10" << 7 << "0,58 DM";
    // One unit of 90 s, 60 units of 60 s in hour 13, then hour 14's length cannot be read: its
    // units last 60 s like the one before, 14:00 to 14:05.
    QTest::newRow("a length that cannot be read in a later hour")
        << at(12, 58, 30, 0, monday) << "1:0-12:90:0,06;1:13-13:60:0,06;1:14-23:abc:0,06"
        << qint64(3990'000) << ""
        << "" << 67 << "4,02 DM";
    // Units at 17:55, 17:56, 17:57; asleep from 17:57:00 to 18:07:00; at wake-up the units at
    // 17:58 and 17:59 (0,06) and 18:00, 18:02, 18:04, 18:06 (120 s, 0,12).
    QTest::newRow("asleep for 10 minutes across a price change")
        << at(17, 55, 0, 0, monday) << "1:0-17:60:0,06;1:18-23:120:0,12" << qint64(12 * 60'000)
        << ""
        << "sleep@120000:600000" << 9 << "0,78 DM";
}

void TestConnectionWatcher::unitsAsTheCarrierCounts()
{
    QFETCH(QDateTime, connect);
    QFETCH(QString, tariff);
    QFETCH(qint64, ms);
    QFETCH(QString, options);
    QFETCH(QString, event);
    QFETCH(int, units);
    QFETCH(QString, cost);
    // Every hour that the rows do not name keeps a length that shows at once when it is used.
    setTariff("1", 0, 23, "1", "99");
    setTariff("2", 0, 23, "1", "99");
    for (const QString& row : tariff.split(';')) {
        const QStringList f = row.split(':');
        const QStringList hours = f[1].split('-');
        setTariff(qPrintable(f[0]), hours[0].toInt(), hours[1].toInt(), f[2], f[3]);
    }
    for (const QString& option : options.split(';', Qt::SkipEmptyParts)) {
        const QStringList kv = option.split('=');
        QVERIFY(m_store->setValue("Tarifwacht 2000", "Options", kv[0], kv[1]));
    }
    QSignalSpy unreadable(m_watcher.get(), &ConnectionWatcher::tariffUnreadable);
    m_clock->setNow(connect);
    m_dialUp->set(online);
    m_watcher->WatcherTick();
    qint64 done = 0;
    if (!event.isEmpty()) {
        const qint64 at = event.section('@', 1).section(':', 0, 0).toLongLong();
        pass(at, 60'000);
        done = at;
        if (event.startsWith("edit")) {
            setTariff("1", 0, 23, event.section(':', 1, 1), event.section(':', 2, 2));
        } else { // asleep: the clocks run on, no timer fires
            const qint64 asleep = event.section(':', 1, 1).toLongLong();
            m_clock->advance(asleep);
            done += asleep;
        }
    }
    pass(ms - done, 60'000);
    m_dialUp->set(offline);
    m_watcher->WatcherTick();
    const QStringList lines = logLines();
    QCOMPARE(lines.size(), 1);
    const QStringList fields = lines[0].split('|');
    QCOMPARE(fields[1], formatDuration(ms / 1000)); // asleep or awake, the time counts
    QCOMPARE(fields[2], QString::number(units));
    QCOMPARE(fields[3], cost);
    // An unreadable length is said once, however many units it concerned.
    QCOMPARE(unreadable.count(), tariff.contains("abc") ? 1 : 0);
    if (!unreadable.isEmpty())
        QVERIFY2(unreadable[0][0].toString().contains("14:00"),
                 qPrintable(unreadable[0][0].toString()));
}

void TestConnectionWatcher::twoConnectionsInOneSecond_data()
{
    QTest::addColumn<QByteArray>("step"); // where the program is killed in the second one
    QTest::newRow("a link that drops and comes back") << QByteArray();
    QTest::newRow("killed while the second runs") << QByteArray("online");
    QTest::newRow("killed after its final save") << QByteArray("running-saved");
    QTest::newRow("killed after its append") << QByteArray("log-appended");
    QTest::newRow("killed after its running record is cleared") << QByteArray("running-cleared");
}

// Two connections of one name and user that begin in the same second have records that read
// the same: both are logged, once each, however a kill falls.
void TestConnectionWatcher::twoConnectionsInOneSecond()
{
    QFETCH(QByteArray, step);
    const auto flap = [this](bool end) {
        m_dialUp->set(online);
        m_watcher->WatcherTick();
        m_clock->advance(300);
        if (!end)
            return;
        m_dialUp->set(offline);
        m_watcher->WatcherTick();
        m_clock->advance(100);
    };
    flap(true);
    if (step.isEmpty()) {
        flap(true);
    } else {
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            qputenv("TARIFWACHT_EXIT_AT", step);
            flap(step != "online");
            _exit(86); // killed while online
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 86);
        restart();
    }
    const QString record = "01.05.2000, 12:00:00|00:00:00|1|0,06 DM|T-Online|anna";
    QCOMPARE(logLines(), QStringList({record, record}));
    QVERIFY(!QFile::exists(RunningRecord::path(logPath())));
    restart(); // nothing left to recover
    QCOMPARE(logLines().size(), 2);
}

// A window may take long to follow what the watcher shows (a name of megabytes once took seconds
// to lay out); here it takes 20 s, once, at the step named. The connection is up from 12:00:00
// to 60 s later by the monotonic clock, 60-s units at 0,06 DM: the record is what the link did.
void TestConnectionWatcher::slowWindowDoesNotShiftTheMeter_data()
{
    QTest::addColumn<QString>("slowAt");
    QTest::addColumn<qint64>("metered"); // ms in duration ticks; the end comes 100 ms later
    QTest::addColumn<QString>("line");
    QTest::newRow("going online") << "online" << qint64(39'900)
                                  << "01.05.2000, 12:00:00|00:01:00|2|0,12 DM|T-Online|anna";
    QTest::newRow("showing the entry's name")
        << "entry" << qint64(39'900) << "01.05.2000, 12:00:00|00:01:00|2|0,12 DM|T-Online|anna";
    // At 50 s the second unit has not begun; the window's 20 s after the end are not the link's.
    QTest::newRow("showing the final duration")
        << "end" << qint64(49'900) << "01.05.2000, 12:00:00|00:00:50|1|0,06 DM|T-Online|anna";
}

void TestConnectionWatcher::slowWindowDoesNotShiftTheMeter()
{
    QFETCH(QString, slowAt);
    QFETCH(qint64, metered);
    QFETCH(QString, line);
    bool armed = false;
    const auto slowWindow = [&] {
        if (armed) {
            armed = false;
            m_clock->advance(20'000);
        }
    };
    if (slowAt == "online")
        connect(m_watcher.get(), &ConnectionWatcher::wentOnline, this, slowWindow);
    else
        connect(m_model.get(), &ConnectionModel::textChanged, this,
                [&, field = slowAt == "entry" ? ConnectionModel::Entry : ConnectionModel::Duration](
                    ConnectionModel::Field changed) {
                    if (changed == field)
                        slowWindow();
                });
    m_watcher->WatcherTick();
    armed = slowAt != "end";
    m_dialUp->set(online);
    m_watcher->WatcherTick();
    QVERIFY(!armed);
    pass(metered);
    m_clock->advance(100);
    armed = slowAt == "end";
    m_dialUp->set(offline);
    m_watcher->WatcherTick();
    QVERIFY(!armed);
    QCOMPARE(logLines(), QStringList{line});
}

void TestConnectionWatcher::unreadableTariffNamedShort_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("named");
    QTest::newRow("short") << "T-Online"
                           << "T-Online";
    // Names are shown with at most 256 characters, then "…", as the README says.
    QTest::newRow("300 characters") << QString(300, u'n') << QString(256, u'n') + u'…';
}

// The message about an entry's tariff that cannot be read names the entry as every window does.
void TestConnectionWatcher::unreadableTariffNamedShort()
{
    QFETCH(QString, entry);
    QFETCH(QString, named);
    QList<SettingsValue> values;
    for (int h = 0; h < 24; ++h) {
        const QString hh = QString::number(h).rightJustified(2, '0');
        values.append({entry + "1", hh + ":00D", "abc"});
        values.append({entry + "1", hh + ":00P", "0,06"});
    }
    QVERIFY(m_store->setValues("Tarifwacht 2000", values));
    QSignalSpy unreadable(m_watcher.get(), &ConnectionWatcher::tariffUnreadable);
    m_dialUp->set({{"Arcor", entry}, true, 1, "ppp0"});
    m_watcher->WatcherTick();
    QCOMPARE(unreadable.count(), 1);
    const QString summary = unreadable[0][0].toString();
    QVERIFY2(summary.endsWith(u": " + named + u", 12:00 Uhr"), qPrintable(summary));
    const QString detail = unreadable[0][1].toString();
    QVERIFY2(detail.startsWith(u"Tarif „" + named + u"“, 12:00 Uhr"), qPrintable(detail));
}

QTEST_GUILESS_MAIN(TestConnectionWatcher)
#include "test_connection_watcher.moc"
