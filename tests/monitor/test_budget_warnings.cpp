// SPDX-License-Identifier: GPL-3.0-or-later
// Limit warnings as the user gets them: python3-dbusmock's notification daemon on a private
// session bus receives each warning once per threshold and period, across a restart, and again
// in the next period; without a notification service the tray's balloon takes over.

#include "../reports/fixture_log.h"
#include "common/app_info.h"
#include "common/message_box.h"
#include "connection_figures.h"
#include "manual_clock.h"
#include "monitor/connection_model.h"
#include "monitor/desktop_notifier.h"
#include "reports/billing_page.h"
#include "reports/budget_watch.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");

} // namespace

class TestBudgetWarnings : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void warnsOncePerThresholdAndPeriod();
    void withoutServiceTheTrayBalloon();
    void runningVolumeCounts();
    void readsTheLogWhenTheBillIsWanted_data();
    void readsTheLogWhenTheBillIsWanted();

private:
    int notifyCalls() const;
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

int TestBudgetWarnings::notifyCalls() const
{
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, QStringLiteral("org.freedesktop.DBus.Mock"),
                                       QStringLiteral("GetMethodCalls"));
    call.setArguments({QStringLiteral("Notify")});
    const QDBusMessage reply = bus().call(call, QDBus::Block, 10000);
    if (reply.type() != QDBusMessage::ReplyMessage)
        return -1;
    const QDBusArgument calls = reply.arguments().front().value<QDBusArgument>();
    int count = 0;
    calls.beginArray();
    while (!calls.atEnd()) {
        QVariant ignored;
        calls >> ignored;
        ++count;
    }
    calls.endArray();
    return count;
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
        connect(&watch, &BudgetWatch::warningDue, &notifier, &DesktopNotifier::notify);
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
        connect(&watch, &BudgetWatch::warningDue, &notifier, &DesktopNotifier::notify);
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
    notifier.notify(QStringLiteral("Das Kostenlimit ist erreicht"));
    QVERIFY(delivered.wait(10000));
    QCOMPARE(delivered.at(0).at(0).value<DesktopNotifier::Way>(), DesktopNotifier::Way::Balloon);

    // Neither service nor tray: a message box, answered here without being shown.
    MessageBox::setUnattended(true);
    notifier.setTrayAvailable([] { return false; });
    notifier.notify(QStringLiteral("Das Volumenlimit ist erreicht"));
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

QTEST_MAIN(TestBudgetWarnings)
#include "test_budget_warnings.moc"
