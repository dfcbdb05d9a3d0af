// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialup/networkmanager_dialup.h"
#include "manual_clock.h"
#include "monitor/connection_watcher.h"
#include "networkmanager_mock.h"
#include "test_printing.h"

#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <utility>

using Settings = QMap<QString, QVariantMap>;

// One connection profile the test adds to the mocked NetworkManager.
struct MockProfile {
    QString id;
    QString type;
    QString uuid;
    QVariantMap connection; // more keys of the "connection" setting (metered)
    Settings other;         // further settings (bluetooth)
};
Q_DECLARE_METATYPE(QList<MockProfile>)

class TestNetworkManagerDialUp : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void entries_data();
    void entries();
    void connectionLifecycle();
    void numberingWhileConnected();
    void controlMessages();
    void daemonRestart();
    void restartWhileConnected_data();
    void restartWhileConnected();
    void restartIsOneRecordInTheLog();
    void devicesGoBeforeTheDaemon();
    void noBus();
    void byteCounters();
    void lastSecondIsLogged_data();
    void lastSecondIsLogged();
    void hangUp_data();
    void hangUp();

private:
    // Waits until the service has taken in everything the mock has sent.
    bool settle(NetworkManagerRASControl& control);

    std::unique_ptr<NetworkManagerMock> m_mock;
    std::unique_ptr<NetworkManagerRASControl> m_control;
};

namespace {
constexpr uint kActivating = 1;
constexpr uint kActivated = 2;
constexpr uint kDeactivating = 3;
constexpr uint kModem = 8;
constexpr uint kEthernet = 1;
const QVariantMap metered{{"metered", 1}};
Settings bluetooth(const char* type)
{
    return {{"bluetooth", {{"type", QString(type)}}}};
}
} // namespace

void TestNetworkManagerDialUp::initTestCase()
{
    m_mock = std::make_unique<NetworkManagerMock>();
    if (const QString why = m_mock->startBus(); !why.isEmpty())
        QSKIP(qPrintable(why));
}

void TestNetworkManagerDialUp::init()
{
    if (const QString why = m_mock->startMock(); !why.isEmpty())
        QFAIL(qPrintable(why));
    m_control = std::make_unique<NetworkManagerRASControl>(m_mock->bus());
}

void TestNetworkManagerDialUp::cleanup()
{
    m_control.reset();
    m_mock->stopMock();
}

bool TestNetworkManagerDialUp::settle(NetworkManagerRASControl& control)
{
    // Signals arrive asynchronously; a round trip to the mock on the control's own connection
    // makes sure they have been received, and the first pass of the event loop hands them to the
    // control before it is asked whether it has settled.
    m_mock->call("/org/freedesktop/NetworkManager", "org.freedesktop.DBus.Peer", "Ping");
    bool delivered = false;
    return QTest::qWaitFor([&] { return std::exchange(delivered, true) && control.isSettled(); },
                           5000);
}

void TestNetworkManagerDialUp::entries_data()
{
    QTest::addColumn<QList<MockProfile>>("profiles");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("wifi and ethernet ignored")
        << QList<MockProfile>{{"Zuhause", "802-11-wireless", {}, {}, {}},
                              {"Kabel", "802-3-ethernet", {}, {}, {}}}
        << QStringList{};
    QTest::newRow("dial-up kinds listed")
        << QList<MockProfile>{{"UMTS", "gsm", {}, {}, {}},
                              {"EVDO", "cdma", {}, {}, {}},
                              {"DSL", "pppoe", {}, {}, {}},
                              {"ADSL-Modem", "adsl", {}, {}, {}},
                              {"Handy DUN", "bluetooth", {}, {}, bluetooth("dun")},
                              {"Handy PAN", "bluetooth", {}, {}, bluetooth("panu")}}
        << QStringList{"ADSL-Modem", "DSL", "EVDO", "Handy DUN", "UMTS"};
    QTest::newRow("metered wifi listed, metered vpn not")
        << QList<MockProfile>{{"Hotspot", "802-11-wireless", {}, metered, {}},
                              {"Firma", "vpn", {}, metered, {}},
                              {"Tunnel", "wireguard", {}, metered, {}},
                              {"Kabel", "802-3-ethernet", {}, {{"metered", 2}}, {}}}
        << QStringList{"Hotspot"};
    QTest::newRow("sorted by name, then uuid")
        << QList<MockProfile>{{"Zugang", "gsm", "uuid-b", {}, {}},
                              {"Äther", "gsm", {}, {}, {}},
                              {"Zugang", "gsm", "uuid-a", {}, {}},
                              {"Arcor", "pppoe", {}, {}, {}}}
        << QStringList{"Arcor", "Äther", "Zugang", "Zugang"};
    QTest::newRow("names pass unchanged")
        << QList<MockProfile>{{"T-Online|ISDN/2", "pppoe", {}, {}, {}},
                              {" Über Land ", "gsm", {}, {}, {}}}
        << QStringList{" Über Land ", "T-Online|ISDN/2"};
}

void TestNetworkManagerDialUp::entries()
{
    QFETCH(QList<MockProfile>, profiles);
    QFETCH(QStringList, entries);
    for (const MockProfile& p : profiles)
        QVERIFY(!m_mock->addProfile(p.id, p.type, p.uuid, p.connection, p.other).isEmpty());
    QVERIFY(settle(*m_control));
    QCOMPARE(listEntries(*m_control), entries);
    QVERIFY(!m_control->IsConnected());
}

void TestNetworkManagerDialUp::connectionLifecycle()
{
    const QString profile = m_mock->addProfile("UMTS", "gsm");
    m_mock->addProfile("Arcor", "pppoe");
    const QString modem = m_mock->addDevice("modem0", kModem, "ttyUSB0", "ppp0");
    QVERIFY(settle(*m_control));

    const QString active = m_mock->activate(profile, modem, kActivating);
    QVERIFY(settle(*m_control));
    QVERIFY(!m_control->IsConnected()); // still dialling

    QSignalSpy changed(m_control.get(), &RASControl::stateChanged);
    m_mock->setActiveState(active, kActivated);
    QVERIFY(changed.wait(2000));
    QVERIFY(m_control->IsConnected());
    QCOMPARE(m_control->ActiveEntryIndex(), 1);
    m_control->setEntryIndex(1);
    QCOMPARE(m_control->EntryName(), QString("UMTS"));
    QCOMPARE(m_control->DeviceName(), QString("ppp0")); // IpInterface before Interface

    // Polling is a member read: not one call reaches the daemon (while a reload does).
    QVERIFY(m_mock->callCount("/org/freedesktop/NetworkManager/Settings") > 0);
    for (const QString& path : {QString("/org/freedesktop/NetworkManager"),
                                QString("/org/freedesktop/NetworkManager/Settings"), active, modem})
        m_mock->clearCalls(path);
    for (int i = 0; i < 1000; ++i)
        QVERIFY(m_control->IsConnected());
    // No call should come, so there is nothing to wait for: a short wait lets a wrong one arrive.
    QTest::qWait(50);
    for (const QString& path : {QString("/org/freedesktop/NetworkManager"),
                                QString("/org/freedesktop/NetworkManager/Settings"), active, modem})
        QCOMPARE(m_mock->callCount(path), 0);

    // Without an IP interface the device's own name is shown.
    m_mock->mock(modem, "UpdateProperties",
                 {QString("org.freedesktop.NetworkManager.Device"),
                  QVariantMap{{"IpInterface", QString()}}});
    QVERIFY(settle(*m_control));
    QCOMPARE(m_control->DeviceName(), QString("ttyUSB0"));

    m_mock->setActiveState(active, kDeactivating);
    QVERIFY(settle(*m_control));
    QVERIFY(!m_control->IsConnected());
    QCOMPARE(m_control->ActiveEntryIndex(), std::nullopt);
}

void TestNetworkManagerDialUp::numberingWhileConnected()
{
    const QString a = m_mock->addProfile("A", "gsm");
    m_mock->addProfile("B", "gsm");
    const QString c = m_mock->addProfile("C", "gsm");
    const QString modem = m_mock->addDevice("modem0", kModem, "ttyUSB0", "ppp0");
    const QString active = m_mock->activate(c, modem, kActivated);
    QVERIFY(settle(*m_control));
    QCOMPARE(m_control->ActiveEntryIndex(), 2);

    // A profile deleted during the connection does not renumber the entries until it ends.
    m_mock->deleteProfile(a);
    QVERIFY(settle(*m_control));
    QCOMPARE(listEntries(*m_control), QStringList({"A", "B", "C"}));
    QCOMPARE(m_control->ActiveEntryIndex(), 2);

    m_mock->mock("/org/freedesktop/NetworkManager", "RemoveActiveConnection", {modem, active});
    QVERIFY(settle(*m_control));
    QVERIFY(!m_control->IsConnected());
    QCOMPARE(listEntries(*m_control), QStringList({"B", "C"}));
}

void TestNetworkManagerDialUp::controlMessages()
{
    const QString profile = m_mock->addProfile("UMTS", "gsm");
    const QString modem = m_mock->addDevice("modem0", kModem, "ttyUSB0", "");
    const QString ethernet = m_mock->addDevice("eth0", kEthernet, "eth0", "");
    QVERIFY(settle(*m_control));
    Q_UNUSED(profile);
    QSignalSpy messages(m_control.get(), &RASControl::ControlMessage);

    m_mock->emitDeviceState(modem, 120, 50, 25); // failed: no carrier
    QVERIFY(messages.wait(2000));
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages[0][0].toInt(), 25);
    QCOMPARE(messages[0][1].toString(), QString("Keine Verbindung zur Gegenstelle (NO CARRIER)."));

    m_mock->emitDeviceState(modem, 30, 120, 25);    // the same failure settling: said once
    m_mock->emitDeviceState(modem, 30, 100, 39);    // the user hung up: nothing to say
    m_mock->emitDeviceState(ethernet, 20, 100, 40); // a LAN cable: not a dial-up
    m_mock->emitDeviceState(modem, 120, 50, 43);    // modem not found
    QVERIFY(messages.wait(2000));
    QTest::qWait(100); // no third message should come: a short wait lets a wrong one arrive
    QCOMPARE(messages.count(), 2);
    QCOMPARE(messages[1][0].toInt(), 43);
    QCOMPARE(messages[1][1].toString(), QString("Das Modem wurde nicht gefunden."));
}

void TestNetworkManagerDialUp::daemonRestart()
{
    m_control->setRestartGracePeriod(200); // the connection ends when the daemon stays away
    const QString profile = m_mock->addProfile("UMTS", "gsm");
    const QString modem = m_mock->addDevice("modem0", kModem, "ttyUSB0", "ppp0");
    m_mock->activate(profile, modem, kActivated);
    QVERIFY(settle(*m_control));
    QVERIFY(m_control->IsConnected());

    m_mock->stopMock();
    QTRY_VERIFY_WITH_TIMEOUT(!m_control->IsConnected(), 5000);
    QCOMPARE(m_control->EntryCount(), 0);
    // Polling a service whose daemon is gone does not wait.
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < 1000; ++i)
        QVERIFY(!m_control->IsConnected());
    QVERIFY(timer.elapsed() < 1000);

    QVERIFY(m_mock->startMock().isEmpty());
    m_mock->addProfile("Arcor", "pppoe");
    QTRY_COMPARE_WITH_TIMEOUT(listEntries(*m_control), QStringList({"Arcor"}), 5000);
}

// NetworkManager restarts while a link is up: the same profile found activated on the same
// interface again goes on as the same connection; anything else ends it.
void TestNetworkManagerDialUp::restartWhileConnected_data()
{
    QTest::addColumn<bool>("comesBack");
    QTest::addColumn<QString>("activeAfter"); // the profile activated when it is back, or none
    QTest::addColumn<QString>("interfaceAfter");
    QTest::addColumn<int>("graceMs");
    QTest::addColumn<bool>("sameConnection");
    // A long grace period where the connection must go on: what ends it then is the daemon's
    // own report, not the time.
    QTest::newRow("returns with the connection") << true << "UMTS"
                                                 << "ppp0" << 60000 << true;
    QTest::newRow("returns without it") << true << ""
                                        << "ppp0" << 1000 << false;
    QTest::newRow("returns with another profile up") << true << "Arcor"
                                                     << "ppp0" << 1000 << false;
    QTest::newRow("returns with it on another interface") << true << "UMTS"
                                                          << "ppp1" << 1000 << false;
    QTest::newRow("does not return") << false << ""
                                     << "" << 300 << false;
    // Once it has started up without the connection, that is gone: it ends then, not when a
    // grace period of a minute is over.
    QTest::newRow("returns without it: ends once started up") << true << ""
                                                              << "ppp0" << 60000 << false;
    QTest::newRow("returns with another profile up: ends once started up")
        << true << "Arcor"
        << "ppp0" << 60000 << false;
}

void TestNetworkManagerDialUp::restartWhileConnected()
{
    QFETCH(bool, comesBack);
    QFETCH(QString, activeAfter);
    QFETCH(QString, interfaceAfter);
    QFETCH(int, graceMs);
    QFETCH(bool, sameConnection);
    m_control->setRestartGracePeriod(graceMs);
    const QString umts = m_mock->addProfile("UMTS", "gsm", "uuid-umts");
    m_mock->addProfile("Arcor", "pppoe", "uuid-arcor");
    const QString modem = m_mock->addDevice("modem0", kModem, "ttyUSB0", "ppp0");
    // Both entries are known before the connection: its number is fixed at connect.
    QVERIFY(settle(*m_control));
    m_mock->activate(umts, modem, kActivated);
    QVERIFY(settle(*m_control));
    QVERIFY(m_control->IsConnected());
    QCOMPARE(m_control->ActiveEntryIndex(), 1);

    // Every change and a poll as often as the watcher's: did the connection ever look ended?
    bool dropped = false; // offline, or another entry
    bool offline = false;
    const auto look = [&] {
        if (!m_control->IsConnected())
            offline = true;
        if (!m_control->IsConnected() || m_control->ActiveEntryIndex() != 1)
            dropped = true;
    };
    connect(m_control.get(), &RASControl::stateChanged, this, look);
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, look);
    poll.start(10);

    m_mock->stopMock();
    QVERIFY(settle(*m_control));
    if (comesBack) {
        // As the real daemon, it takes over what it left while it starts up.
        QVERIFY(m_mock->startMock(true).isEmpty());
        // In another order than before: the daemon's object paths are new.
        const QString arcor = m_mock->addProfile("Arcor", "pppoe", "uuid-arcor");
        const QString umtsAgain = m_mock->addProfile("UMTS", "gsm", "uuid-umts");
        m_mock->addDevice("eth0", 1, "eth0", "");
        const QString modemAgain = m_mock->addDevice("modem0", kModem, "ttyUSB0", interfaceAfter);
        QString active;
        if (!activeAfter.isEmpty())
            active =
                m_mock->activate(activeAfter == "UMTS" ? umtsAgain : arcor, modemAgain, kActivated);
        QVERIFY(settle(*m_control));
        // A daemon still starting up ends nothing (the short periods may have run out meanwhile).
        if (graceMs >= 60000)
            QVERIFY(!offline);
        m_mock->finishStartup();
        QVERIFY(settle(*m_control));
        if (sameConnection) {
            poll.stop();
            QVERIFY(!dropped);
            QVERIFY(m_control->IsConnected());
            QCOMPARE(m_control->ActiveEntryIndex(), 1);
            m_control->setEntryIndex(1);
            QCOMPARE(m_control->EntryName(), QString("UMTS"));
            QCOMPARE(m_control->DeviceName(), QString("ppp0"));
            // The service follows the daemon that came back: its hang-up ends the connection at
            // once, not after the grace period.
            m_mock->setActiveState(active, kDeactivating);
            QTRY_VERIFY_WITH_TIMEOUT(!m_control->IsConnected(), 10000);
            return;
        }
    }
    QTRY_VERIFY_WITH_TIMEOUT(offline, 10000);
    poll.stop();
    if (activeAfter == u"Arcor") {
        // The other connection is a new one, reported once the end of the old one has been seen.
        QTRY_VERIFY_WITH_TIMEOUT(m_control->IsConnected(), 10000);
        QCOMPARE(m_control->ActiveEntryIndex(), 0);
    }
}

// The watcher across a restart of the daemon: one connection, one record.
void TestNetworkManagerDialUp::restartIsOneRecordInTheLog()
{
    m_control->setRestartGracePeriod(60000);
    QTemporaryDir dir;
    SettingsStore store(dir.filePath("config"));
    ManualClock clock;
    ConnectionModel model;
    const QString logPath = dir.filePath("protokoll.dbx");
    ConnectionWatcher watcher(*m_control, store, clock, model, logPath);
    watcher.setUserName("anna");
    QTimer ticks;
    connect(&ticks, &QTimer::timeout, &watcher, &ConnectionWatcher::WatcherTick);
    ticks.start(100);
    int wentOnline = 0;
    connect(&watcher, &ConnectionWatcher::wentOnline, this, [&] { ++wentOnline; });

    const QString profile = m_mock->addProfile("UMTS", "gsm", "uuid-umts");
    const QString modem = m_mock->addDevice("modem0", kModem, "ttyUSB0", "ppp0");
    m_mock->activate(profile, modem, kActivated);
    QTRY_VERIFY_WITH_TIMEOUT(watcher.isMetering(), 10000);

    QSignalSpy ticked(&ticks, &QTimer::timeout);
    m_mock->stopMock();
    QVERIFY(settle(*m_control));
    ticked.clear();
    QTRY_VERIFY_WITH_TIMEOUT(ticked.count() >= 3,
                             10000); // a few watcher ticks with the daemon gone
    QVERIFY(m_mock->startMock(true).isEmpty());
    const QString again =
        m_mock->activate(m_mock->addProfile("UMTS", "gsm", "uuid-umts"),
                         m_mock->addDevice("modem0", kModem, "ttyUSB0", "ppp0"), kActivated);
    m_mock->finishStartup();
    QVERIFY(settle(*m_control));
    ticked.clear();
    QTRY_VERIFY_WITH_TIMEOUT(ticked.count() >= 3, 10000); // and a few with it back
    QVERIFY(watcher.isMetering());

    m_mock->setActiveState(again, kDeactivating);
    QTRY_VERIFY_WITH_TIMEOUT(!watcher.isMetering(), 10000);
    QCOMPARE(wentOnline, 1);
    QFile log(logPath);
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = log.readAll().split('\n');
    QCOMPARE(lines.size(), 2); // one line and what follows its line end
    QVERIFY(lines[0].endsWith("|UMTS|anna\r"));
}

// Quitting, NetworkManager takes its devices off the bus a moment before its name; its links stay
// up. A reload in that moment sees the connection still activated on a device it cannot read:
// the connection keeps its device, so that the daemon back with it on that interface goes on with
// the same connection.
void TestNetworkManagerDialUp::devicesGoBeforeTheDaemon()
{
    m_control->setRestartGracePeriod(60000);
    const QString modem = m_mock->addDevice("modem0", kModem, "ttyUSB0", "ppp0");
    m_mock->activate(m_mock->addProfile("UMTS", "gsm", "uuid-umts"), modem, kActivated);
    QVERIFY(settle(*m_control));
    QCOMPARE(m_control->DeviceName(), QString("ppp0"));
    bool ended = false;
    connect(m_control.get(), &RASControl::stateChanged, this,
            [&] { ended = ended || !m_control->IsConnected(); });

    m_mock->removeDevice(modem);
    QVERIFY(settle(*m_control));
    QVERIFY(m_control->IsConnected());
    QCOMPARE(m_control->DeviceName(), QString("ppp0"));
    m_mock->stopMock();
    QVERIFY(settle(*m_control));
    QVERIFY(m_mock->startMock(true).isEmpty());
    m_mock->activate(m_mock->addProfile("UMTS", "gsm", "uuid-umts"),
                     m_mock->addDevice("modem0", kModem, "ttyUSB0", "ppp0"), kActivated);
    m_mock->finishStartup();
    QVERIFY(settle(*m_control));
    QVERIFY(m_control->IsConnected());
    QCOMPARE(m_control->DeviceName(), QString("ppp0"));
    QVERIFY(!ended);
}

// The volume is counted on the device's IP interface, in a fake sysfs; a device with only a tty
// has no counters, however the tty is named.
void TestNetworkManagerDialUp::byteCounters()
{
    QTemporaryDir sys;
    const auto counters = [&](const QString& interface, const QByteArray& rx,
                              const QByteArray& tx) {
        const QString dir = sys.filePath("class/net/" + interface + "/statistics");
        QVERIFY(QDir().mkpath(dir));
        QFile rxFile(dir + "/rx_bytes");
        QVERIFY(rxFile.open(QIODevice::WriteOnly) && rxFile.write(rx) == rx.size());
        QFile txFile(dir + "/tx_bytes");
        QVERIFY(txFile.open(QIODevice::WriteOnly) && txFile.write(tx) == tx.size());
    };
    counters("ppp0", "1048576\n", "524288\n");
    counters("ttyUSB0", "1\n", "2\n");
    m_control->setSysRoot(sys.path());

    const QString profile = m_mock->addProfile("UMTS", "gsm");
    const QString modem = m_mock->addDevice("modem0", kModem, "ttyUSB0", "ppp0");
    QVERIFY(settle(*m_control));
    QCOMPARE(m_control->readByteCounters(), std::nullopt); // not connected

    const QString active = m_mock->activate(profile, modem, kActivated);
    QVERIFY(settle(*m_control));
    QVERIFY(m_control->IsConnected());
    QCOMPARE(m_control->readByteCounters(), (ByteCounters{1048576, 524288}));
    counters("ppp0", "2000000\n", "600000\n");
    QCOMPARE(m_control->readByteCounters(), (ByteCounters{2000000, 600000})); // read afresh

    m_mock->mock(modem, "UpdateProperties",
                 {QString("org.freedesktop.NetworkManager.Device"),
                  QVariantMap{{"IpInterface", QString()}}});
    QVERIFY(settle(*m_control));
    QCOMPARE(m_control->DeviceName(), QString("ttyUSB0"));
    QCOMPARE(m_control->readByteCounters(), std::nullopt);
}

// The counters are read once a second and once more at the end: the ended connection's interface
// still has them for NetworkManager's devices, so the bytes of its last second are logged. A PPP
// link's interface goes with the connection: what the last reading counted stands.
void TestNetworkManagerDialUp::lastSecondIsLogged_data()
{
    QTest::addColumn<bool>("interfaceStays");
    QTest::addColumn<QString>("volume"); // received|sent, as logged
    QTest::newRow("interface still there at the end") << true << "1500000|250000";
    QTest::newRow("interface gone with the connection") << false << "1000000|200000";
}

void TestNetworkManagerDialUp::lastSecondIsLogged()
{
    QFETCH(bool, interfaceStays);
    QFETCH(QString, volume);
    QTemporaryDir dir;
    const QString statistics = dir.filePath("sys/class/net/ppp0/statistics");
    const auto counters = [&](const QByteArray& rx, const QByteArray& tx) {
        QVERIFY(QDir().mkpath(statistics));
        QFile rxFile(statistics + "/rx_bytes");
        QVERIFY(rxFile.open(QIODevice::WriteOnly) && rxFile.write(rx) == rx.size());
        QFile txFile(statistics + "/tx_bytes");
        QVERIFY(txFile.open(QIODevice::WriteOnly) && txFile.write(tx) == tx.size());
    };
    counters("1000000\n", "500000\n");
    m_control->setSysRoot(dir.filePath("sys"));
    SettingsStore store(dir.filePath("config"));
    ManualClock clock;
    ConnectionModel model;
    const QString logPath = dir.filePath("protokoll.dbx");
    ConnectionWatcher watcher(*m_control, store, clock, model, logPath);
    watcher.setUserName("anna");

    const QString active =
        m_mock->activate(m_mock->addProfile("UMTS", "gsm"),
                         m_mock->addDevice("modem0", kModem, "ttyUSB0", "ppp0"), kActivated);
    QVERIFY(settle(*m_control));
    watcher.WatcherTick();
    QVERIFY(watcher.isMetering());
    counters("2000000\n", "700000\n");
    clock.advance(1000);
    watcher.volumeTick();
    counters("2500000\n", "750000\n"); // the last second
    clock.advance(900);
    if (!interfaceStays)
        QVERIFY(QDir(dir.filePath("sys/class/net/ppp0")).removeRecursively());
    m_mock->setActiveState(active, kDeactivating);
    QVERIFY(settle(*m_control));
    QVERIFY(!m_control->IsConnected());
    watcher.WatcherTick();
    QVERIFY(!watcher.isMetering());

    QFile log(logPath);
    QVERIFY(log.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(log.readAll()),
             "01.05.2000, 12:00:00|00:00:01|1|0,06 DM|UMTS|anna|" + volume + "\r\n");
}

void TestNetworkManagerDialUp::noBus()
{
    NetworkManagerRASControl control(
        QDBusConnection::connectToBus(QString("unix:path=/nonexistent/bus"), QString("no-bus")));
    QTRY_VERIFY_WITH_TIMEOUT(control.isSettled(), 10000);
    QVERIFY(!control.IsConnected());
    QCOMPARE(control.EntryCount(), 0);
    QDBusConnection::disconnectFromBus("no-bus");
}

void TestNetworkManagerDialUp::hangUp_data()
{
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QString>("refusal"); // the daemon answers DeactivateConnection with this error
    QTest::addColumn<bool>("fails");
    QTest::newRow("active connection deactivated") << true << QString() << false;
    QTest::newRow("not connected: nothing to end") << false << QString() << false;
    QTest::newRow("refused by the daemon: said")
        << true << QString("Nicht erlaubt (polkit)") << true;
}

void TestNetworkManagerDialUp::hangUp()
{
    QFETCH(bool, connected);
    QFETCH(QString, refusal);
    QFETCH(bool, fails);
    const QString modem = m_mock->addDevice("modem0", kModem, "ttyUSB0", "ppp0");
    // Another profile is up too, so that ending the wrong one is seen.
    m_mock->activate(m_mock->addProfile("Kabel", "802-3-ethernet"),
                     m_mock->addDevice("eth0", kEthernet, "eth0", "eth0"), kActivated);
    if (connected)
        m_mock->activate(m_mock->addProfile("UMTS", "gsm"), modem, kActivated);
    if (!refusal.isEmpty())
        m_mock->mock("/org/freedesktop/NetworkManager", "AddMethod",
                     {QString("org.freedesktop.NetworkManager"), QString("DeactivateConnection"),
                      QString("o"), QString(),
                      QString("raise dbus.exceptions.DBusException('%1', "
                              "name='org.freedesktop.NetworkManager.PermissionDenied')")
                          .arg(refusal)});
    QVERIFY(settle(*m_control));
    QCOMPARE(m_control->IsConnected(), connected);

    QSignalSpy finished(m_control.get(), &RASControl::hangUpFinished);
    m_control->HangUp();
    QTRY_COMPARE(finished.count(), 1);
    const QString failure = finished.front().front().toString();
    QVERIFY2(failure.isEmpty() != fails, qPrintable(failure));
    if (fails)
        QVERIFY2(failure.contains(refusal), qPrintable(failure));
    QVERIFY(settle(*m_control));
    QCOMPARE(m_control->IsConnected(), fails);
    const QDBusMessage actives =
        m_mock->call("/org/freedesktop/NetworkManager", "org.freedesktop.DBus.Properties", "Get",
                     {QString("org.freedesktop.NetworkManager"), QString("ActiveConnections")});
    const auto paths = qdbus_cast<QList<QDBusObjectPath>>(
        actives.arguments().value(0).value<QDBusVariant>().variant());
    QCOMPARE(paths.size(), fails ? 2 : 1); // the ethernet connection stays
}

QTEST_GUILESS_MAIN(TestNetworkManagerDialUp)
#include "test_networkmanager_dialup.moc"
