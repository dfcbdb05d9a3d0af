// SPDX-License-Identifier: GPL-3.0-or-later
// The NetworkManager backend and the watcher end to end against the real daemon, on the real
// clock: tests/support/real_networkmanager.sh runs this test in NetworkManager's network
// namespace with its private system bus, and stops and starts the daemon when asked. The link is
// a veth pair; ping to its far end is the traffic.

#include "common/clock.h"
#include "common/settings_store.h"
#include "dialup/networkmanager_dialup.h"
#include "log/log_record.h"
#include "monitor/connection_model.h"
#include "monitor/connection_watcher.h"

#include <QDBusConnection>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>
#include <optional>

namespace {

const QString kMetered = QStringLiteral("Testleitung");
const QString kNotMetered = QStringLiteral("Hausnetz");
const QString kFarEnd = QStringLiteral("10.77.0.2");
// Around a connect or an end the link carries a few ARP packets (42 to 60 bytes) besides the
// traffic: this much difference is theirs, not a second of traffic (ping sends up to 700 kB a
// second, less on a busy machine).
constexpr qint64 kBytesSlack = 300;

struct Counters {
    qint64 received = 0;
    qint64 sent = 0;
};

} // namespace

class TestNetworkManagerReal : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void trafficToTheEnd();
    void restartWithinGracePeriod();
    void backWithoutTheConnection();
    void profileNotMetered();
    void hangUpEndsTheConnection();

private:
    // Runs a program while the event loop goes on, so that the watcher ticks and the service
    // takes in the daemon's signals meanwhile.
    bool run(const QString& program, const QStringList& args);
    bool nmcli(const QStringList& args) { return run(QStringLiteral("nmcli"), args); }
    bool fixture(const QString& command) { return run(m_fixture, {command}); }
    // The interface's counters, read here from sysfs.
    Counters counters() const;
    qint64 sinceStartMs() const { return m_elapsed.elapsed(); }
    QList<LogRecord> logRecords() const;
    void startTraffic();
    static qint64 seconds(const QString& duration);

    QString m_fixture;
    QString m_interface;
    QString m_ping;
    QDBusConnection m_bus{QString()};
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<SettingsStore> m_store;
    SystemClock m_clock;
    std::unique_ptr<ConnectionModel> m_model;
    std::unique_ptr<NetworkManagerRASControl> m_control;
    std::unique_ptr<ConnectionWatcher> m_watcher;
    QTimer m_ticks;
    QProcess m_traffic;
    QElapsedTimer m_elapsed;
    int m_wentOnline = 0;
    int m_wentOffline = 0;
    qint64 m_onlineAtMs = 0;
    qint64 m_offlineAtMs = 0;
    Counters m_atOnline;
    Counters m_atOffline;
};

void TestNetworkManagerReal::initTestCase()
{
    m_fixture = qEnvironmentVariable("TW_REAL_NM");
    m_interface = qEnvironmentVariable("TW_REAL_NM_INTERFACE");
    if (m_fixture.isEmpty() || m_interface.isEmpty())
        QSKIP("runs only under tests/support/real_networkmanager.sh run (ctest does that)");
    m_ping = QStandardPaths::findExecutable(QStringLiteral("ping"));
    QVERIFY2(!m_ping.isEmpty(), "ping is missing");
    m_bus = QDBusConnection::connectToBus(qEnvironmentVariable("DBUS_SYSTEM_BUS_ADDRESS"),
                                          QStringLiteral("real-networkmanager"));
    QVERIFY(m_bus.isConnected());
    m_ticks.setInterval(100);
    m_elapsed.start();
}

void TestNetworkManagerReal::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_store = std::make_unique<SettingsStore>(m_dir->filePath("config"));
    // Units of a second, so that a record's units show how long it was metered.
    QList<SettingsValue> tariff;
    for (const char* dayKind : {"1", "2"}) {
        for (int hour = 0; hour < 24; ++hour) {
            const QString key = QString::number(hour).rightJustified(2, '0') + ":00";
            tariff.append({QString("<Standardtarif>") + dayKind, key + "D", "1"});
            tariff.append({QString("<Standardtarif>") + dayKind, key + "P", "0,06"});
        }
    }
    m_store->setValues("Tarifwacht 2000", tariff);

    m_model = std::make_unique<ConnectionModel>();
    m_control = std::make_unique<NetworkManagerRASControl>(m_bus);
    m_watcher = std::make_unique<ConnectionWatcher>(*m_control, *m_store, m_clock, *m_model,
                                                    m_dir->filePath("protokoll.dbx"));
    m_watcher->setUserName("anna");
    m_wentOnline = m_wentOffline = 0;
    // Read next to the watcher's own readings: at connect before it, at the end after it.
    connect(m_watcher.get(), &ConnectionWatcher::wentOnline, this, [this] {
        ++m_wentOnline;
        m_onlineAtMs = sinceStartMs();
        m_atOnline = counters();
    });
    connect(m_watcher.get(), &ConnectionWatcher::wentOffline, this, [this] {
        ++m_wentOffline;
        m_offlineAtMs = sinceStartMs();
        m_atOffline = counters();
    });
    connect(&m_ticks, &QTimer::timeout, m_watcher.get(), &ConnectionWatcher::WatcherTick);
    m_ticks.start();
    QVERIFY(QTest::qWaitFor([&] { return m_control->isSettled(); }, 10000));
    QCOMPARE(listEntries(*m_control), QStringList({kMetered}));
    // Nothing is connected yet. The first tick's "offline" is where every test starts, not a
    // transition it causes, whether the timer ran it already or, on a loaded machine, only once
    // the test's connection is coming up.
    m_watcher->WatcherTick();
    QCOMPARE(m_watcher->state(), WatcherState::Offline);
    m_wentOnline = m_wentOffline = 0;
}

void TestNetworkManagerReal::cleanup()
{
    m_traffic.kill();
    m_traffic.waitForFinished(5000);
    m_ticks.stop();
    m_watcher.reset();
    m_control.reset();
    m_model.reset();
    m_dir.reset();
    // The next test begins with the daemon running and nothing connected, whatever this one left.
    fixture(QStringLiteral("start"));
    nmcli({"device", "disconnect", m_interface});
}

bool TestNetworkManagerReal::run(const QString& program, const QStringList& args)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, args);
    if (!process.waitForStarted(5000))
        return false;
    if (!QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 60000)) {
        process.kill();
        process.waitForFinished(5000);
        return false;
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

Counters TestNetworkManagerReal::counters() const
{
    const auto read = [&](const char* name) {
        QFile file("/sys/class/net/" + m_interface + "/statistics/" + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toLongLong() : -1;
    };
    return {read("rx_bytes"), read("tx_bytes")};
}

QList<LogRecord> TestNetworkManagerReal::logRecords() const
{
    QFile log(m_dir->filePath("protokoll.dbx"));
    QList<LogRecord> records;
    if (!log.open(QIODevice::ReadOnly))
        return records;
    for (const QByteArray& line : log.readAll().split('\n')) {
        if (!line.isEmpty())
            records.append(LogRecord::fromLine(QString::fromUtf8(line.chopped(1)))); // CR
    }
    return records;
}

void TestNetworkManagerReal::startTraffic()
{
    // Up to 500 packets of 1442 bytes a second each way, until the link loses its address.
    m_traffic.setStandardOutputFile(QProcess::nullDevice());
    m_traffic.setStandardErrorFile(QProcess::nullDevice());
    m_traffic.start(m_ping, {"-q", "-i", "0.002", "-s", "1400", kFarEnd});
    QVERIFY(m_traffic.waitForStarted(5000));
}

qint64 TestNetworkManagerReal::seconds(const QString& duration)
{
    const QTime time = QTime::fromString(duration, QStringLiteral("HH:mm:ss"));
    return time.isValid() ? time.msecsSinceStartOfDay() / 1000 : -1;
}

// Traffic runs until `nmcli connection down`: the record holds every byte the interface counted
// from connect to the end, the last second included.
void TestNetworkManagerReal::trafficToTheEnd()
{
    QVERIFY(nmcli({"connection", "up", kMetered}));
    QTRY_VERIFY_WITH_TIMEOUT(m_watcher->isMetering(), 10000);
    startTraffic();
    QTest::qWait(2500);
    QVERIFY(m_traffic.state() == QProcess::Running);
    QVERIFY(nmcli({"connection", "down", kMetered}));
    QTRY_VERIFY_WITH_TIMEOUT(!m_watcher->isMetering(), 10000);
    QTest::qWait(300);
    const Counters atDown = counters();

    const QList<LogRecord> records = logRecords();
    QCOMPARE(records.size(), 1);
    const LogRecord& record = records.front();
    QVERIFY(record.hasVolume());
    const qint64 received = atDown.received - m_atOnline.received;
    const qint64 sent = atDown.sent - m_atOnline.sent;
    qInfo("logged %s received, %s sent; the interface counted %lld and %lld from connect to down "
          "(%lld and %lld at the watcher's end); record %s, %s units",
          qPrintable(record.received), qPrintable(record.sent), received, sent,
          m_atOffline.received - m_atOnline.received, m_atOffline.sent - m_atOnline.sent,
          qPrintable(record.duration), qPrintable(record.units));
    QVERIFY2(received > 200'000 && sent > 200'000, "the traffic did not run");
    QVERIFY(qAbs(record.received.toLongLong() - received) <= kBytesSlack);
    QVERIFY(qAbs(record.sent.toLongLong() - sent) <= kBytesSlack);
}

// NetworkManager stops and comes back within its grace period with the connection taken over:
// one connection, one record, metered throughout.
void TestNetworkManagerReal::restartWithinGracePeriod()
{
    QVERIFY(nmcli({"connection", "up", kMetered}));
    QTRY_VERIFY_WITH_TIMEOUT(m_watcher->isMetering(), 10000);
    QTest::qWait(1000);
    QVERIFY(fixture(QStringLiteral("stop")));
    QTest::qWait(1000);
    QVERIFY(m_watcher->isMetering());
    QVERIFY(fixture(QStringLiteral("start")));
    QTest::qWait(1000); // the daemon back for a while
    QVERIFY(m_watcher->isMetering());
    QVERIFY(nmcli({"connection", "down", kMetered}));
    QTRY_VERIFY_WITH_TIMEOUT(!m_watcher->isMetering(), 10000);

    QCOMPARE(m_wentOnline, 1);
    QCOMPARE(m_wentOffline, 1);
    const QList<LogRecord> records = logRecords();
    QCOMPARE(records.size(), 1);
    const qint64 meteredMs = m_offlineAtMs - m_onlineAtMs;
    qInfo("one record of %s, %s units, for %lld ms from connect to the end",
          qPrintable(records.front().duration), qPrintable(records.front().units), meteredMs);
    QCOMPARE(records.front().connection, kMetered);
    // Whole seconds of the watcher's own clock against the test's, read a moment apart.
    QVERIFY(qAbs(seconds(records.front().duration) - meteredMs / 1000) <= 1);
}

// NetworkManager comes back without the connection (the link lost its address meanwhile): the
// record ends when it is back, not ten seconds after it went.
void TestNetworkManagerReal::backWithoutTheConnection()
{
    QVERIFY(nmcli({"connection", "up", kMetered}));
    QTRY_VERIFY_WITH_TIMEOUT(m_watcher->isMetering(), 10000);
    QTest::qWait(1500);
    QVERIFY(fixture(QStringLiteral("stop")));
    const qint64 stoppedAtMs = sinceStartMs();
    QVERIFY(fixture(QStringLiteral("forget")));
    QTest::qWait(500);
    QVERIFY(m_watcher->isMetering()); // it may come back with the connection
    QVERIFY(fixture(QStringLiteral("start")));
    const qint64 backAtMs = sinceStartMs();
    QTRY_VERIFY_WITH_TIMEOUT(!m_watcher->isMetering(), 15000);

    const QList<LogRecord> records = logRecords();
    QCOMPARE(records.size(), 1);
    qInfo("record %s, %s units; daemon gone %lld ms and back %lld ms after connect, watcher "
          "offline %lld ms after connect",
          qPrintable(records.front().duration), qPrintable(records.front().units),
          stoppedAtMs - m_onlineAtMs, backAtMs - m_onlineAtMs, m_offlineAtMs - m_onlineAtMs);
    QVERIFY(seconds(records.front().duration) <= (backAtMs - m_onlineAtMs) / 1000 + 1);
    QVERIFY(seconds(records.front().duration) >= (stoppedAtMs - m_onlineAtMs) / 1000);
}

// A profile that is not metered is no entry: its connection is not metered, nothing is logged.
void TestNetworkManagerReal::profileNotMetered()
{
    QVERIFY(nmcli({"connection", "up", kNotMetered}));
    startTraffic();
    QTest::qWait(1000);
    QTRY_VERIFY(m_control->isSettled()); // it has read the daemon since
    QVERIFY(!m_control->IsConnected());
    QVERIFY(nmcli({"connection", "down", kNotMetered}));
    QTest::qWait(300);
    QCOMPARE(m_wentOnline, 0);
    QVERIFY(!QFile::exists(m_dir->filePath("protokoll.dbx")));
    QVERIFY(!QFile::exists(m_dir->filePath("protokoll.dbx.laufend")));
}

// The hard limit's hang-up: the daemon deactivates the connection as the user's session may, the
// link goes down, and the watcher logs the connection as it ends.
void TestNetworkManagerReal::hangUpEndsTheConnection()
{
    QVERIFY(nmcli({"connection", "up", kMetered}));
    QTRY_VERIFY_WITH_TIMEOUT(m_wentOnline == 1, 10000);
    QSignalSpy finished(m_control.get(), &RASControl::hangUpFinished);
    m_control->HangUp();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 10000);
    QCOMPARE(finished.front().front().toString(), QString());
    QTRY_VERIFY_WITH_TIMEOUT(m_wentOffline == 1, 10000);
    QVERIFY(!m_control->IsConnected());
    QCOMPARE(logRecords().size(), 1);
    QCOMPARE(logRecords().front().connection, kMetered);
}

QTEST_GUILESS_MAIN(TestNetworkManagerReal)
#include "test_networkmanager_real.moc"
