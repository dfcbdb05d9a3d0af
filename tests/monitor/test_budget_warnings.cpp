// SPDX-License-Identifier: GPL-3.0-or-later
// Limit warnings as the user gets them: python3-dbusmock's notification daemon on a private
// session bus receives each warning once per threshold and period, across a restart, and again
// in the next period, with the urgency, summary, hints and action desktops expect; without a
// notification service the tray's balloon takes over.

#include "../reports/fixture_log.h"
#include "app/hard_limit_notice.h"
#include "app/status_bar.h"
#include "common/app_info.h"
#include "common/message_box.h"
#include "connection_figures.h"
#include "fake_ras_control.h"
#include "manual_clock.h"
#include "monitor/connection_model.h"
#include "monitor/desktop_notifier.h"
#include "monitor/hard_limit.h"
#include "reports/billing_page.h"
#include "reports/budget_watch.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");

// As the main window passes the watch's warnings on.
void connectToNotifier(BudgetWatch& watch, DesktopNotifier& notifier)
{
    QObject::connect(&watch, &BudgetWatch::warningDue, &notifier,
                     [&notifier](const QString& summary, const QString& body, bool reached) {
                         notifier.notify(summary, body,
                                         reached ? DesktopNotifier::Urgency::Critical
                                                 : DesktopNotifier::Urgency::Normal);
                     });
}

} // namespace

// Counts a signal heard on the bus.
class BusSignalCount : public QObject {
    Q_OBJECT
public:
    int count = 0;
public slots:
    void heard() { ++count; }
};

class TestBudgetWarnings : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void warnsOncePerThresholdAndPeriod();
    void notificationAsDesktopsExpect_data();
    void notificationAsDesktopsExpect();
    void openActionShowsTheBill_data();
    void openActionShowsTheBill();
    void withoutServiceTheTrayBalloon();
    void runningVolumeCounts();
    void readsTheLogWhenTheBillIsWanted_data();
    void readsTheLogWhenTheBillIsWanted();
    void hardLimitCountdown_data();
    void hardLimitCountdown();
    void hardLimitWithoutNotifications_data();
    void hardLimitWithoutNotifications();
    void closedBeforeItsIdIsKnown_data();
    void closedBeforeItsIdIsKnown();
    void contractsWatchedApart_data();
    void contractsWatchedApart();

private:
    int notifyCalls() const;
    QList<QVariantList> notifyArguments() const;
    QList<QVariantList> callArguments(const QString& method) const;
    void mockCall(const QString& method, const QVariantList& arguments) const;
    void startMock();
    void stopMock();
    void setRunning(const QString& cost);
    QDBusConnection bus() const { return QDBusConnection(QStringLiteral("budget-bus")); }

    QTemporaryDir m_dir;
    QProcess m_daemon;
    QProcess m_mock;
    QString m_address;
    QString m_skip;
    ConnectionModel m_connection;
};

void TestBudgetWarnings::initTestCase()
{
    if (!QFileInfo::exists(QStringLiteral("/usr/bin/dbus-daemon"))) {
        m_skip = QStringLiteral("dbus-daemon is not installed");
        return;
    }
    m_daemon.start(QStringLiteral("/usr/bin/dbus-daemon"),
                   {QStringLiteral("--session"), QStringLiteral("--nofork"),
                    QStringLiteral("--print-address=1"),
                    QStringLiteral("--address=unix:tmpdir=") + m_dir.path()});
    QVERIFY(m_daemon.waitForStarted(5000));
    QDeadlineTimer deadline(10000);
    while (!m_daemon.canReadLine() && !deadline.hasExpired())
        m_daemon.waitForReadyRead(100);
    m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    QVERIFY(!m_address.isEmpty());
    QVERIFY(QDBusConnection::connectToBus(m_address, QStringLiteral("budget-bus")).isConnected());
}

void TestBudgetWarnings::cleanupTestCase()
{
    stopMock();
    QDBusConnection::disconnectFromBus(QStringLiteral("budget-bus"));
    if (m_daemon.state() != QProcess::NotRunning) {
        m_daemon.kill();
        m_daemon.waitForFinished(5000);
    }
}

void TestBudgetWarnings::startMock()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_address);
    m_mock.setProcessEnvironment(env);
    m_mock.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Debian's interpreter, which has python3-dbusmock.
    m_mock.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-m"), QStringLiteral("dbusmock"), QStringLiteral("--template"),
                  QStringLiteral("notification_daemon")});
    QVERIFY(m_mock.waitForStarted(5000));
    QDeadlineTimer deadline(20000);
    while (!bus().interface()->isServiceRegistered(kService)) {
        QVERIFY2(!deadline.hasExpired() && m_mock.state() != QProcess::NotRunning,
                 "python3-dbusmock's notification_daemon template does not come up");
        QThread::msleep(50);
    }
}

void TestBudgetWarnings::stopMock()
{
    if (m_mock.state() == QProcess::NotRunning)
        return;
    m_mock.terminate();
    if (!m_mock.waitForFinished(5000)) {
        m_mock.kill();
        m_mock.waitForFinished(5000);
    }
    QDeadlineTimer deadline(5000);
    while (bus().interface()->isServiceRegistered(kService) && !deadline.hasExpired())
        QThread::msleep(20);
}

// The arguments of every Notify the daemon received, oldest first.
QList<QVariantList> TestBudgetWarnings::notifyArguments() const
{
    return callArguments(QStringLiteral("Notify"));
}

QList<QVariantList> TestBudgetWarnings::callArguments(const QString& method) const
{
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, QStringLiteral("org.freedesktop.DBus.Mock"),
                                       QStringLiteral("GetMethodCalls"));
    call.setArguments({method});
    const QDBusMessage reply = bus().call(call, QDBus::Block, 10000);
    if (reply.type() != QDBusMessage::ReplyMessage)
        return {};
    const QDBusArgument calls = reply.arguments().front().value<QDBusArgument>();
    QList<QVariantList> result;
    calls.beginArray();
    while (!calls.atEnd()) {
        qulonglong time = 0;
        QVariantList arguments;
        calls.beginStructure();
        calls >> time >> arguments;
        calls.endStructure();
        result.append(arguments);
    }
    calls.endArray();
    return result;
}

int TestBudgetWarnings::notifyCalls() const
{
    return int(notifyArguments().size());
}

void TestBudgetWarnings::mockCall(const QString& method, const QVariantList& arguments) const
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        kService, kPath, QStringLiteral("org.freedesktop.DBus.Mock"), method);
    call.setArguments(arguments);
    const QDBusMessage reply = bus().call(call, QDBus::Block, 10000);
    QVERIFY2(reply.type() == QDBusMessage::ReplyMessage, qPrintable(reply.errorMessage()));
}

void TestBudgetWarnings::setRunning(const QString& cost)
{
    ConnectionFigures::setCost(m_connection, cost);
}

void TestBudgetWarnings::warnsOncePerThresholdAndPeriod()
{
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    startMock();
    QTemporaryDir dir;
    const SettingsStore store(dir.path());
    QVERIFY(store.setValue(applicationTitle(), "Abrechnung", "Kostenlimit", "10,00"));
    const QString log = dir.filePath("protokoll.dbx");
    QVERIFY(
        writeLog(log, logOf({record("05.02.2024", "00:10:00", "10", "7,00 DM", "AOL", "anna")})));
    ManualClock clock;
    clock.setNow(QDateTime(QDate(2024, 2, 20), QTime(12, 0)));
    ConnectionFigures::setBegin(m_connection, "20.02.2024, 11:00:00");
    ConnectionFigures::setDuration(m_connection, "01:00:00");
    m_connection.setName(ConnectionModel::Entry, "AOL");
    setRunning("0,50 DM");

    DesktopNotifier notifier(bus());
    notifier.setTrayAvailable([] { return false; });
    QSignalSpy delivered(&notifier, &DesktopNotifier::delivered);
    {
        BudgetWatch watch(store, log, clock, m_connection);
        connectToNotifier(watch, notifier);
        watch.reload();
        watch.setOnline(true); // 7,50 of 10,00: below 80 %
        QCOMPARE(delivered.count(), 0);
        setRunning("1,00 DM"); // 8,00: the warning, during the running connection
        watch.update();
        QVERIFY(delivered.wait(10000));
        QCOMPARE(delivered.at(0).at(0).value<DesktopNotifier::Way>(),
                 DesktopNotifier::Way::Notification);
        const QString body = delivered.at(0).at(1).toString();
        QVERIFY2(body.contains("80 % des Kostenlimits") && body.contains("8,00 DM von 10,00 DM") &&
                     body.contains("29.02.2024"),
                 qPrintable(body));
        setRunning("1,50 DM"); // still above the warning: no second one
        watch.update();
        watch.update();
        // Nothing should arrive, so there is no condition to wait for: a short wait gives a wrong
        // second warning the time to be delivered.
        QTest::qWait(200);
        QCOMPARE(delivered.count(), 1);
        QCOMPARE(notifyCalls(), 1);
    }
    {
        // A restart in the same period does not repeat it; reaching the limit warns once more.
        BudgetWatch watch(store, log, clock, m_connection);
        connectToNotifier(watch, notifier);
        watch.reload();
        watch.setOnline(true);
        QTest::qWait(200); // as above: a repeated warning would be delivered by now
        QCOMPARE(delivered.count(), 1);
        setRunning("3,00 DM");
        watch.update();
        QVERIFY(delivered.wait(10000));
        QVERIFY(delivered.at(1).at(1).toString().contains("Das Kostenlimit ist erreicht"));
        watch.update();
        QTest::qWait(200); // as above: a third notification would have been sent by now
        QCOMPARE(notifyCalls(), 2);

        // The next period starts fresh: a connection there that reaches the warning again.
        clock.setNow(QDateTime(QDate(2024, 3, 2), QTime(12, 0)));
        ConnectionFigures::setBegin(m_connection, "02.03.2024, 11:00:00");
        setRunning("8,50 DM");
        watch.update();
        QVERIFY(delivered.wait(10000));
        QVERIFY(delivered.at(2).at(1).toString().contains("31.03.2024"));
        QCOMPARE(notifyCalls(), 3);
    }
    stopMock();
}

// Each warning as the desktop shows it: what happened in the summary, the figures in the body;
// the warning at the threshold normal and going by itself, the limit critical and staying; the
// program's icon and desktop entry, and the action that opens the bill.
void TestBudgetWarnings::notificationAsDesktopsExpect_data()
{
    QTest::addColumn<QString>("limitKey");
    QTest::addColumn<QString>("limit");
    QTest::addColumn<QString>("runningCost");
    QTest::addColumn<qint64>("runningBytes");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QString>("figures");
    QTest::addColumn<int>("urgency");
    QTest::addColumn<int>("timeout");
    // The log holds 7,00 DM and 35,000,000 bytes of the period.
    QTest::newRow("cost at 80 %: normal")
        << "Kostenlimit"
        << "10,00"
        << "1,00 DM" << qint64(0) << "Kostenlimit zu 80 % erreicht"
        << "8,00 DM von 10,00 DM" << 1 << -1;
    QTest::newRow("cost limit reached: critical")
        << "Kostenlimit"
        << "10,00"
        << "3,00 DM" << qint64(0) << "Kostenlimit erreicht"
        << "10,00 DM von 10,00 DM" << 2 << 0;
    QTest::newRow("volume at 80 %: normal")
        << "Volumenlimit"
        << "100"
        << "0,10 DM" << qint64(50'000'000) << "Volumenlimit zu 80 % erreicht"
        << "85,0 MB von 100 MB" << 1 << -1;
    QTest::newRow("volume limit reached: critical")
        << "Volumenlimit"
        << "100"
        << "0,10 DM" << qint64(70'000'000) << "Volumenlimit erreicht"
        << "105 MB von 100 MB" << 2 << 0;
}

void TestBudgetWarnings::notificationAsDesktopsExpect()
{
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    QFETCH(QString, limitKey);
    QFETCH(QString, limit);
    QFETCH(QString, runningCost);
    QFETCH(qint64, runningBytes);
    QFETCH(QString, summary);
    QFETCH(QString, figures);
    QFETCH(int, urgency);
    QFETCH(int, timeout);
    if (m_mock.state() == QProcess::NotRunning)
        startMock();
    const int before = notifyCalls();
    QTemporaryDir dir;
    const SettingsStore store(dir.path());
    QVERIFY(store.setValue(applicationTitle(), "Abrechnung", limitKey, limit));
    const QString log = dir.filePath("protokoll.dbx");
    QVERIFY(
        writeLog(log, "05.02.2024, 10:00:00|00:10:00|10|7,00 DM|AOL|anna|30000000|5000000\r\n"));
    ManualClock clock;
    clock.setNow(QDateTime(QDate(2024, 2, 20), QTime(12, 0)));
    ConnectionFigures::setBegin(m_connection, "20.02.2024, 11:00:00");
    ConnectionFigures::setDuration(m_connection, "01:00:00");
    m_connection.setName(ConnectionModel::Entry, "AOL");
    setRunning(runningCost);
    m_connection.setVolume(runningBytes, 0);

    DesktopNotifier notifier(bus());
    notifier.setTrayAvailable([] { return false; });
    QSignalSpy delivered(&notifier, &DesktopNotifier::delivered);
    BudgetWatch watch(store, log, clock, m_connection);
    connectToNotifier(watch, notifier);
    watch.reload();
    watch.setOnline(true);
    m_connection.setVolume(std::nullopt, std::nullopt);
    QVERIFY(delivered.wait(10000));
    const QList<QVariantList> calls = notifyArguments();
    QCOMPARE(calls.size(), before + 1);
    const QVariantList& call = calls.last();
    QCOMPARE(call.size(), 8);
    QCOMPARE(call.at(0).toString(), applicationTitle());
    QCOMPARE(call.at(2).toString(), applicationId()); // the icon, installed by that name
    QCOMPARE(call.at(3).toString(), summary);
    QVERIFY2(call.at(4).toString().contains(figures), qPrintable(call.at(4).toString()));
    QVERIFY2(call.at(4).toString().contains("29.02.2024"), qPrintable(call.at(4).toString()));
    QCOMPARE(qdbus_cast<QStringList>(call.at(5)),
             QStringList({"default", "Öffnen", "open", "Öffnen"}));
    const QVariantMap hints = qdbus_cast<QVariantMap>(call.at(6));
    QCOMPARE(hints.value("urgency").toInt(), urgency);
    QCOMPARE(hints.value("urgency").metaType(), QMetaType::fromType<uchar>()); // a byte on the bus
    QCOMPARE(hints.value("desktop-entry").toString(), applicationId());
    QCOMPARE(hints.value("image-path").toString(), applicationId());
    QCOMPARE(call.at(7).toInt(), timeout);
}

// "Öffnen" (or a click on the notification) on one of ours brings the bill; the same action on
// another program's notification, or another action, does nothing here.
void TestBudgetWarnings::openActionShowsTheBill_data()
{
    QTest::addColumn<bool>("ours");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("opens");
    QTest::newRow("Öffnen") << true << "open" << true;
    QTest::newRow("a click on it") << true << "default" << true;
    QTest::newRow("another program's") << false << "open" << false;
    QTest::newRow("an action not offered") << true << "later" << false;
}

void TestBudgetWarnings::openActionShowsTheBill()
{
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    QFETCH(bool, ours);
    QFETCH(QString, key);
    QFETCH(bool, opens);
    if (m_mock.state() == QProcess::NotRunning)
        startMock();
    DesktopNotifier notifier(bus());
    QSignalSpy delivered(&notifier, &DesktopNotifier::delivered);
    QSignalSpy opened(&notifier, &DesktopNotifier::openRequested);
    notifier.notify("Kostenlimit erreicht", "Das Kostenlimit ist erreicht",
                    DesktopNotifier::Urgency::Critical);
    QVERIFY(delivered.wait(10000));
    // The daemon numbers its notifications from 1 on, and this test's are the only ones.
    const uint id = uint(notifyCalls()) + (ours ? 0 : 1);
    mockCall(QStringLiteral("EmitSignal"), {QString(kService), QStringLiteral("ActionInvoked"),
                                            QStringLiteral("us"), QVariantList{id, key}});
    // A signal that comes after it on the same connection: once it is here, so is the action.
    BusSignalCount closed;
    QVERIFY(bus().connect(QString(), kPath, kService, QStringLiteral("NotificationClosed"), &closed,
                          SLOT(heard())));
    mockCall(QStringLiteral("EmitSignal"), {QString(kService), QStringLiteral("NotificationClosed"),
                                            QStringLiteral("uu"), QVariantList{id, 2u}});
    QTRY_COMPARE_WITH_TIMEOUT(closed.count, 1, 10000);
    QCOMPARE(opened.count(), opens ? 1 : 0);
}

void TestBudgetWarnings::withoutServiceTheTrayBalloon()
{
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    stopMock();
    QSystemTrayIcon tray;
    DesktopNotifier notifier(bus());
    notifier.setTray(&tray);
    notifier.setTrayAvailable([] { return true; });
    QSignalSpy delivered(&notifier, &DesktopNotifier::delivered);
    notifier.notify(QStringLiteral("Kostenlimit erreicht"),
                    QStringLiteral("Das Kostenlimit ist erreicht"),
                    DesktopNotifier::Urgency::Critical);
    QVERIFY(delivered.wait(10000));
    QCOMPARE(delivered.at(0).at(0).value<DesktopNotifier::Way>(), DesktopNotifier::Way::Balloon);

    // Neither service nor tray: a message box, answered here without being shown.
    MessageBox::setUnattended(true);
    notifier.setTrayAvailable([] { return false; });
    notifier.notify(QStringLiteral("Volumenlimit erreicht"),
                    QStringLiteral("Das Volumenlimit ist erreicht"),
                    DesktopNotifier::Urgency::Critical);
    QVERIFY(delivered.wait(10000));
    QCOMPARE(delivered.at(1).at(0).value<DesktopNotifier::Way>(), DesktopNotifier::Way::MessageBox);
    const QList<MessageBox::Shown> shown = MessageBox::takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.front().text, QStringLiteral("Das Volumenlimit ist erreicht"));
    MessageBox::setUnattended(false);
}

// The volume the running connection has moved so far counts against the volume limit, beside
// what the logged records of the period carry.
void TestBudgetWarnings::runningVolumeCounts()
{
    QTemporaryDir dir;
    const SettingsStore store(dir.path());
    QVERIFY(store.setValue(applicationTitle(), "Abrechnung", "Volumenlimit", "100"));
    const QString log = dir.filePath("protokoll.dbx");
    QVERIFY(
        writeLog(log, "05.02.2024, 10:00:00|00:10:00|10|0,60 DM|AOL|anna|30000000|5000000\r\n"));
    ManualClock clock;
    clock.setNow(QDateTime(QDate(2024, 2, 20), QTime(12, 0)));
    ConnectionFigures::setBegin(m_connection, "20.02.2024, 11:00:00");
    ConnectionFigures::setDuration(m_connection, "01:00:00");
    m_connection.setName(ConnectionModel::Entry, "AOL");
    setRunning("0,50 DM");
    m_connection.setVolume(40'000'000, 10'000'000);

    BudgetWatch watch(store, log, clock, m_connection);
    watch.reload();
    watch.setOnline(true);
    QVERIFY(watch.bill().hasVolume);
    QCOMPARE(watch.bill().volumeBytes, qint64(85'000'000));
    QCOMPARE(watch.state().level(), BudgetLevel::Warning);
    m_connection.setVolume(std::nullopt, std::nullopt);
}

// A long log is read only when something needs the bill: a limit that can warn, or the tab
// "Abrechnung" on screen (which then counts the period's records, not only the running one).
void TestBudgetWarnings::readsTheLogWhenTheBillIsWanted_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("pageShown");
    QTest::addColumn<bool>("read");
    QTest::newRow("no limit, tab never shown") << "Kostenlimit"
                                               << "" << false << false;
    QTest::newRow("cost limit") << "Kostenlimit"
                                << "10,00" << false << true;
    QTest::newRow("volume limit") << "Volumenlimit"
                                  << "100" << false << true;
    QTest::newRow("no limit, tab shown") << "Kostenlimit"
                                         << "" << true << true;
    QTest::newRow("limit that does not read") << "Kostenlimit"
                                              << "abc" << false << false;
}

void TestBudgetWarnings::readsTheLogWhenTheBillIsWanted()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(bool, pageShown);
    QFETCH(bool, read);
    QTemporaryDir dir;
    const SettingsStore store(dir.path());
    QVERIFY(store.setValue(applicationTitle(), "Abrechnung", key, value));
    const QString log = dir.filePath("protokoll.dbx");
    QVERIFY(
        writeLog(log, logOf({record("05.02.2024", "00:10:00", "10", "7,00 DM", "AOL", "anna"),
                             record("06.02.2024", "00:20:00", "20", "9,00 DM", "AOL", "anna")})));
    ManualClock clock;
    clock.setNow(QDateTime(QDate(2024, 2, 20), QTime(12, 0)));

    QWidget window; // as the main window: the watch beside the page, deep inside it
    BudgetWatch watch(store, log, clock, m_connection, &window);
    auto* section = new QWidget(&window);
    auto* page = new BillingPage(section);
    connect(page, &BillingPage::shown, &watch, &BudgetWatch::setBillShown);
    watch.reload();
    QCOMPARE(watch.bill().units, read && !pageShown ? qint64(30) : qint64(0));
    if (pageShown)
        window.show();
    QCOMPARE(page->isVisible(), pageShown);
    QCOMPARE(watch.bill().units, read ? qint64(30) : qint64(0));
    QCOMPARE(watch.bill().seconds, read ? qint64(1800) : qint64(0));

    // A connection logged meanwhile counts at the next reading, as long as the bill is wanted.
    QVERIFY(
        writeLog(log, logOf({record("05.02.2024", "00:10:00", "10", "7,00 DM", "AOL", "anna"),
                             record("06.02.2024", "00:20:00", "20", "9,00 DM", "AOL", "anna"),
                             record("20.02.2024", "00:01:00", "5", "1,00 DM", "AOL", "anna")})));
    watch.setOnline(false);
    QCOMPARE(watch.bill().units, read ? qint64(35) : qint64(0));
}

// The hard limit's countdown as a critical notification with "Weiter surfen"; choosing it keeps
// the connection, and a hang-up the service refuses is said in a notification and the status bar.
void TestBudgetWarnings::hardLimitCountdown_data()
{
    QTest::addColumn<bool>("keepSurfing"); // chosen on the notification at second 10
    QTest::addColumn<QString>("failure");  // the service's answer to the hang-up
    QTest::addColumn<int>("hangUps");
    QTest::addColumn<QString>("statusBar"); // at the end
    QTest::newRow("Weiter surfen on the notification")
        << true << QString() << 0 << "Die Verbindung bleibt bestehen.";
    QTest::newRow("hung up after the countdown")
        << false << QString() << 1 << "Die Verbindung wurde am Limit getrennt.";
    QTest::newRow("refused hang-up said")
        << false << QString("Nicht erlaubt") << 1
        << "Die Verbindung konnte nicht getrennt werden: Nicht erlaubt";
}

void TestBudgetWarnings::hardLimitCountdown()
{
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    QFETCH(bool, keepSurfing);
    QFETCH(QString, failure);
    QFETCH(int, hangUps);
    QFETCH(QString, statusBar);
    if (m_mock.state() == QProcess::NotRunning)
        startMock();
    const int callsBefore = notifyCalls();
    QTemporaryDir dir;
    const SettingsStore store(dir.path());
    ManualClock clock;
    FakeRASControl control;
    control.state = DialUpState{{"UMTS"}, true, 0, "ppp0"};
    control.hangUpFailure = failure;
    DesktopNotifier notifier(bus());
    notifier.setTrayAvailable([] { return false; });
    QWidget window;
    MainStatusBar bar(&window);
    HardLimit limit(control, store, clock);
    HardLimitNotice notice(limit, notifier, bar);
    QSignalSpy delivered(&notifier, &DesktopNotifier::delivered);

    limit.check(true);
    QVERIFY(delivered.wait(10000));
    const QVariantList countdown = notifyArguments().value(callsBefore);
    QCOMPARE(countdown.value(3).toString(), "Limit erreicht: Verbindung wird getrennt");
    QVERIFY2(
        countdown.value(4).toString().startsWith("Die Verbindung wird in 30 Sekunden getrennt."),
        qPrintable(countdown.value(4).toString()));
    const QStringList actions = qdbus_cast<QStringList>(countdown.value(5));
    QCOMPARE(actions.mid(actions.indexOf("keep-surfing"), 2),
             QStringList({"keep-surfing", "Weiter surfen"}));
    QCOMPARE(qdbus_cast<QVariantMap>(countdown.value(6)).value("urgency").toInt(), 2);

    for (int second = 1; second <= 40; ++second) {
        clock.advance(1000);
        if (second == 10) {
            QCOMPARE(bar.currentMessage(), "Die Verbindung wird in 21 Sekunden getrennt.");
            if (keepSurfing) {
                const uint id = uint(callsBefore + 1); // the daemon numbers them from 1 on
                mockCall("EmitSignal", {QString(kService), QString("ActionInvoked"), QString("us"),
                                        QVariantList{id, QString("keep-surfing")}});
                QTRY_VERIFY_WITH_TIMEOUT(!limit.counting(), 10000);
            }
        }
        limit.check(control.IsConnected());
        limit.tick();
    }
    QCOMPARE(control.hangUps, hangUps);
    QCOMPARE(bar.currentMessage(), statusBar);
    if (!failure.isEmpty()) {
        QTRY_COMPARE_WITH_TIMEOUT(notifyCalls(), callsBefore + 2, 10000);
        const QVariantList said = notifyArguments().value(callsBefore + 1);
        QCOMPARE(said.value(3).toString(), "Die Verbindung konnte nicht getrennt werden");
        QCOMPARE(said.value(4).toString(), failure);
    }
}

// Without a notification service the countdown has a small window of its own with the seconds
// and "Weiter surfen"; never a message box that would wait for a click. A hang-up at the limit
// stays in the status bar until the next connection.
void TestBudgetWarnings::hardLimitWithoutNotifications_data()
{
    QTest::addColumn<bool>("bus");         // a session bus, without a notification service
    QTest::addColumn<bool>("keepSurfing"); // chosen in the window at second 10
    QTest::addColumn<int>("hangUps");
    QTest::addColumn<QString>("failure");   // the service's answer to the hang-up
    QTest::addColumn<QString>("statusBar"); // at the end
    QTest::newRow("no service: the window counts down to the hang-up")
        << true << false << 1 << QString() << "Die Verbindung wurde am Limit getrennt.";
    QTest::newRow("no service: Weiter surfen in the window")
        << true << true << 0 << QString() << "Die Verbindung bleibt bestehen.";
    QTest::newRow("no bus at all: the window too")
        << false << false << 1 << QString() << "Die Verbindung wurde am Limit getrennt.";
    // Said in a message box, as it cannot wait for the user's next look at the status bar.
    QTest::newRow("no service: a refused hang-up said")
        << true << false << 1 << QString("Nicht erlaubt")
        << "Die Verbindung konnte nicht getrennt werden: Nicht erlaubt";
}

void TestBudgetWarnings::hardLimitWithoutNotifications()
{
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    QFETCH(bool, bus);
    QFETCH(bool, keepSurfing);
    QFETCH(int, hangUps);
    QFETCH(QString, failure);
    QFETCH(QString, statusBar);
    stopMock();
    MessageBox::setUnattended(true);
    MessageBox::takeShown();
    QTemporaryDir dir;
    const SettingsStore store(dir.path());
    ManualClock clock;
    FakeRASControl control;
    control.state = DialUpState{{"UMTS"}, true, 0, "ppp0"};
    control.hangUpFailure = failure;
    DesktopNotifier notifier(bus ? this->bus() : QDBusConnection(QStringLiteral("no-bus")));
    notifier.setTrayAvailable([] { return false; });
    QWidget window;
    MainStatusBar bar(&window);
    HardLimit limit(control, store, clock);
    HardLimitNotice notice(limit, notifier, bar);

    limit.check(true);
    QTRY_VERIFY_WITH_TIMEOUT(notice.countdownWindow() && notice.countdownWindow()->isVisible(),
                             10000);
    frmCountdown* countdown = notice.countdownWindow();
    QVERIFY(!countdown->isModal());
    auto* seconds = countdown->findChild<QLabel*>("lblCountdown");
    QCOMPARE(seconds->text(), "Die Verbindung wird in 30 Sekunden getrennt.");
    for (int second = 1; second <= 40; ++second) {
        clock.advance(1000);
        limit.check(control.IsConnected());
        limit.tick();
        if (second == 9) {
            QCOMPARE(seconds->text(), "Die Verbindung wird in 21 Sekunden getrennt.");
            if (keepSurfing) {
                QTest::mouseClick(countdown->findChild<QPushButton*>("cmdWeiterSurfen"),
                                  Qt::LeftButton);
                QVERIFY(!limit.counting());
            }
        }
    }
    QCOMPARE(control.hangUps, hangUps);
    QVERIFY(!notice.countdownWindow());
    if (!failure.isEmpty()) {
        QList<MessageBox::Shown> boxes;
        QTRY_VERIFY_WITH_TIMEOUT(!(boxes += MessageBox::takeShown()).isEmpty(), 10000);
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.front().text, failure);
        QCOMPARE(bar.currentMessage(), statusBar);
    }
    QCOMPARE(bar.currentMessage(), statusBar);
    QVERIFY(MessageBox::takeShown().isEmpty());
    MessageBox::setUnattended(false);
    if (hangUps == 0 || !failure.isEmpty())
        return;
    // No time runs out on the note; the next connection takes it away.
    for (const QTimer* timer : bar.findChildren<QTimer*>())
        QVERIFY(!timer->isActive());
    limit.check(false);
    QCOMPARE(bar.currentMessage(), statusBar);
    control.set(DialUpState{{"UMTS"}, true, 0, "ppp0"});
    limit.check(false);
    QCOMPARE(bar.currentMessage(), QString());
}

// A countdown that ends at once (the connection went) closes its notification, also when the
// service has not said its id yet.
void TestBudgetWarnings::closedBeforeItsIdIsKnown_data()
{
    QTest::addColumn<bool>("waitForTheId");
    QTest::newRow("closed after the id came") << true;
    QTest::newRow("closed before the id came") << false;
}

void TestBudgetWarnings::closedBeforeItsIdIsKnown()
{
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    QFETCH(bool, waitForTheId);
    if (m_mock.state() == QProcess::NotRunning)
        startMock();
    const int closesBefore = int(callArguments("CloseNotification").size());
    const int callsBefore = notifyCalls();
    DesktopNotifier notifier(bus());
    QSignalSpy delivered(&notifier, &DesktopNotifier::delivered);
    notifier.notifyWithAction("Limit erreicht: Verbindung wird getrennt",
                              "Die Verbindung wird in 30 Sekunden getrennt.",
                              DesktopNotifier::Urgency::Critical, "keep-surfing", "Weiter surfen",
                              "hard-limit", DesktopNotifier::Fallback::Caller);
    if (waitForTheId)
        QVERIFY(delivered.wait(10000));
    notifier.close("hard-limit");
    QTRY_COMPARE_WITH_TIMEOUT(int(callArguments("CloseNotification").size()), closesBefore + 1,
                              10000);
    const uint id = uint(callsBefore + 1); // the daemon numbers them from 1 on
    QCOMPARE(callArguments("CloseNotification").value(closesBefore).value(0).toUInt(), id);
}

// Two contracts, each on its own Stichtag with its own entries and limit: the running connection
// counts in its entry's contract only, each warns under its name and keeps what it warned of in
// its own section, and only the running connection's own contract can end it.
void TestBudgetWarnings::contractsWatchedApart_data()
{
    QTest::addColumn<QString>("festnetzList"); // empty: Festnetz takes what Mobil does not list
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("cost");
    QTest::addColumn<QString>("providerMoment"); // Mobil's count of 4,00 DM, read then
    QTest::addColumn<qint64>("festnetzCents");
    QTest::addColumn<qint64>("mobilCents");
    QTest::addColumn<QString>("festnetzWarned");
    QTest::addColumn<QString>("mobilWarned");
    QTest::addColumn<QStringList>("summaries");
    QTest::addColumn<bool>("hangUp");

    // Festnetz (Arcor, or all but SIM2) from the 1st, limit 10,00: 05.02 7,00. Mobil (SIM2) from
    // the 15th, limit 5,00: 16.02 5,00, while 14.02 (2,00) was its period before. Both end the
    // connection at their limit. The running connection began 20.02 at 11:00.
    QTest::newRow("on Arcor below its limit, Mobil over: stays up")
        << "Arcor"
        << "Arcor"
        << "1,50 DM"
        << "" << qint64(850) << qint64(500) << "2024-02-01;1"
        << "2024-02-15;2"
        << QStringList{"Festnetz: Kostenlimit zu 80 % erreicht", "Mobil: Kostenlimit erreicht"}
        << false;
    QTest::newRow("on Arcor at its limit")
        << "Arcor"
        << "Arcor"
        << "3,00 DM"
        << "" << qint64(1000) << qint64(500) << "2024-02-01;2"
        << "2024-02-15;2"
        << QStringList{"Festnetz: Kostenlimit erreicht", "Mobil: Kostenlimit erreicht"} << true;
    QTest::newRow("on SIM2, Mobil over")
        << "Arcor"
        << "SIM2"
        << "0,50 DM"
        << "" << qint64(700) << qint64(550) << ""
        << "2024-02-15;2" << QStringList{"Mobil: Kostenlimit erreicht"} << true;
    QTest::newRow("an entry in no contract")
        << "Arcor"
        << "Other"
        << "9,00 DM"
        << "" << qint64(700) << qint64(500) << ""
        << "2024-02-15;2" << QStringList{"Mobil: Kostenlimit erreicht"} << false;
    QTest::newRow("on SIM2, not in the contract taking all")
        << ""
        << "SIM2"
        << "0,50 DM"
        << "" << qint64(700) << qint64(550) << ""
        << "2024-02-15;2" << QStringList{"Mobil: Kostenlimit erreicht"} << true;
    QTest::newRow("an entry no one lists: in the contract taking all")
        << ""
        << "Other"
        << "3,00 DM"
        << "" << qint64(1000) << qint64(500) << "2024-02-01;2"
        << "2024-02-15;2"
        << QStringList{"Festnetz: Kostenlimit erreicht", "Mobil: Kostenlimit erreicht"} << true;
    // Begun before the provider's moment: it is in the provider's 4,00 already.
    QTest::newRow("on SIM2, begun before the provider's count")
        << "Arcor"
        << "SIM2"
        << "0,50 DM"
        << "20.02.2024, 11:30:00" << qint64(700) << qint64(400) << ""
        << "2024-02-15;1" << QStringList{"Mobil: Kostenlimit zu 80 % erreicht"} << false;
}

void TestBudgetWarnings::contractsWatchedApart()
{
    QFETCH(QString, festnetzList);
    QFETCH(QString, entry);
    QFETCH(QString, cost);
    QFETCH(QString, providerMoment);
    QFETCH(qint64, festnetzCents);
    QFETCH(qint64, mobilCents);
    QFETCH(QString, festnetzWarned);
    QFETCH(QString, mobilWarned);
    QFETCH(QStringList, summaries);
    QFETCH(bool, hangUp);
    QTemporaryDir dir;
    const SettingsStore store(dir.path());
    QList<SettingsValue> values{{"Vertrag1", "Name", "Festnetz"},
                                {"Vertrag1", "Auswahl", festnetzList.isEmpty() ? "0" : "1"},
                                {"Vertrag1", "Verbindungsliste", festnetzList},
                                {"Vertrag1", "Kostenlimit", "10,00"},
                                {"Vertrag1", "KostenlimitTrennen", "1"},
                                {"Vertrag2", "Name", "Mobil"},
                                {"Vertrag2", "Stichtag", "15"},
                                {"Vertrag2", "Auswahl", "1"},
                                {"Vertrag2", "Verbindungsliste", "SIM2"},
                                {"Vertrag2", "Kostenlimit", "5,00"},
                                {"Vertrag2", "KostenlimitTrennen", "1"}};
    if (!providerMoment.isEmpty()) {
        values.append({"Vertrag2", "AnbieterZeitpunkt", providerMoment});
        values.append({"Vertrag2", "AnbieterBetrag", "4,00"});
    }
    QVERIFY(store.setValues(applicationTitle(), values));
    const QString log = dir.filePath("protokoll.dbx");
    QVERIFY(
        writeLog(log, logOf({record("05.02.2024", "00:10:00", "10", "7,00 DM", "Arcor", "anna"),
                             record("14.02.2024", "00:10:00", "10", "2,00 DM", "SIM2", "anna"),
                             record("16.02.2024", "00:10:00", "10", "5,00 DM", "SIM2", "anna")})));
    ManualClock clock;
    clock.setNow(QDateTime(QDate(2024, 2, 20), QTime(12, 0)));
    ConnectionFigures::setBegin(m_connection, "20.02.2024, 11:00:00");
    ConnectionFigures::setDuration(m_connection, "01:00:00");
    m_connection.setName(ConnectionModel::Entry, entry);
    setRunning(cost);

    BudgetWatch watch(store, log, clock, m_connection);
    QSignalSpy warned(&watch, &BudgetWatch::warningDue);
    watch.reload();
    watch.setOnline(true);
    const std::vector<ContractBudget>& contracts = watch.contracts();
    QCOMPARE(contracts.size(), size_t(2));
    QCOMPARE(contracts[0].bill.totalCents(), festnetzCents);
    QCOMPARE(contracts[1].bill.totalCents(), mobilCents);
    QStringList heard;
    for (const QList<QVariant>& warning : warned)
        heard << warning.at(0).toString();
    heard.sort();
    QCOMPARE(heard, summaries);
    QCOMPARE(store.value(applicationTitle(), "Vertrag1", "GewarntKosten", ""), festnetzWarned);
    QCOMPARE(store.value(applicationTitle(), "Vertrag2", "GewarntKosten", ""), mobilWarned);
    QVERIFY(!store.find(applicationTitle(), "Abrechnung", "GewarntKosten"));
    QCOMPARE(watch.hangUpDue(), hangUp);
    watch.setOnline(false);
    m_connection.setName(ConnectionModel::Entry, QString());
}

QTEST_MAIN(TestBudgetWarnings)
#include "test_budget_warnings.moc"
