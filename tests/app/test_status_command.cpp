// SPDX-License-Identifier: GPL-3.0-or-later
// `tarifwacht --status` as a panel runs it: the real program asks a real running instance (the
// program itself, its connections coming through a state file) and prints the running
// connection and the bill, as text or as JSON read back here; without an instance, or with only
// the socket a killed one left, it says so and ends with 1.

#include "../reports/fixture_log.h"
#include "app/instance_beacon.h"
#include "common/app_info.h"
#include "common/options.h"
#include "common/settings_store.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Runs the built program twice over: optionally as a long-lived instance, and always as a short
// `--status` query against settings, a protocol log and a dial-up state file that init puts in a
// fresh temporary directory. The settings fix a 10,00 cost limit and a tariff of 0,06 DM per unit
// around the clock, and the log holds one 7,00 DM record dated today. Each row then starts an
// instance that reads the state file, leaves a stale socket, or starts nothing. The status output
// is then checked field by field against figures derived from those fixtures. cleanup stops any
// instance a row started.
struct Run {
    // Stays -1 when the query times out or does not exit normally, so it never equals an expected
    // code of 0, 5 or 1.
    int exitCode = -1;
    QString out;
    QString err;
};

// The days of the billing period (from the 1st of the month) from today on, today included.
qint64 daysLeftThisMonth()
{
    // Example: on the 31st of a 31-day month this gives 31 - 31 + 1 = 1; on the 1st it gives 31.
    const QDate today = QDate::currentDate();
    return today.daysInMonth() - today.day() + 1;
}

// The tail of the text bill line: one day takes the singular, every other count the plural, so 30
// days gives " (noch 30 Tage)".
QString daysLeftTail()
{
    const qint64 days = daysLeftThisMonth();
    return days == 1 ? QStringLiteral(" (noch 1 Tag)")
                     : QStringLiteral(" (noch %1 Tage)").arg(days);
}

// Leaves a socket file at `path` that no one listens on, as an instance killed with SIGKILL does.
bool leaveStaleSocket(const QString& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // bind creates the socket file; closing without listen or unlink leaves the file behind with
    // nothing accepting on it.
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    // Both conditions are needed: the bind must succeed and the file must remain after the
    // descriptor is closed.
    return bound && QFileInfo::exists(path);
}

} // namespace

// Every data row gets a fresh directory from init; m_instance is the running program a row may
// start, stopped again by cleanup.
class TestStatusCommand : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void status_data();
    void status();

private:
    void writeState(bool connected);
    Run runStatus(const QString& format) const;

    // A pointer, so each init replaces the directory and the destroyed QTemporaryDir removes the
    // previous row's files.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_config;
    QString m_data;
    QString m_stateFile;
    // Only started by the "online" and "offline" rows.
    QProcess m_instance;
};

void TestStatusCommand::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_config = m_dir->filePath("config");
    m_data = m_dir->filePath("data");
    m_stateFile = m_dir->filePath("dialup.txt");
    const SettingsStore store(m_config);
    writeOption(store, Options::Start, "1");
    writeOption(store, Options::Check1, "0"); // quiet
    // A limit of 1000 cents, which the JSON checks compare with cost_limit_cents and the level
    // thresholds.
    QVERIFY(store.setValue(applicationTitle(), "Abrechnung", "Kostenlimit", "10,00"));
    // A unit of a second at 0,06 DM, all day, every day.
    QList<SettingsValue> tariff;
    // Both day kinds get an entry for every hour 00 to 23, so no time of day is left without a
    // price.
    for (const char* dayKind : {"1", "2"}) {
        for (int h = 0; h < 24; ++h) {
            // Two digits, so hour 7 gives the key "07:00D".
            const QString hh = QString::number(h).rightJustified(2, '0');
            tariff.append({QString("<Standardtarif>") + dayKind, hh + ":00D", "1"});
            tariff.append({QString("<Standardtarif>") + dayKind, hh + ":00P", "0,06"});
        }
    }
    store.setValues(applicationTitle(), tariff);
    QVERIFY(QDir().mkpath(m_data));
    const QString today = QDate::currentDate().toString("dd.MM.yyyy");
    // The single logged record supplies the 700 cents of loggedCents, which is 70 % of the limit
    // before any running connection.
    QVERIFY(writeLog(QDir(m_data).filePath("protokoll.dbx"),
                     logOf({record(today, "00:10:00", "10", "7,00 DM", "AOL", "anna")})));
    // The instance starts out seeing a connection that is not up.
    writeState(false);
}

void TestStatusCommand::cleanup()
{
    // terminate gets 10 seconds to end the instance; kill is only the fallback.
    if (m_instance.state() != QProcess::NotRunning) {
        m_instance.terminate();
        if (!m_instance.waitForFinished(10000)) {
            m_instance.kill();
            m_instance.waitForFinished(5000);
        }
    }
}

void TestStatusCommand::writeState(bool connected)
{
    // Written beside the state file and renamed over it, so a reader of the state file only ever
    // sees a complete old or new version.
    QFile file(m_stateFile + ".new");
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The online checks expect the name T-Online, the second entry, while active=1.
    file.write(QByteArray("entry=Arcor\nentry=T-Online\nactive=1\ndevice=ppp0\nconnected=") +
               (connected ? "1\n" : "0\n"));
    file.close();
    // A failing QVERIFY here returns from writeState only; the calling test function records the
    // failure and keeps running.
    QVERIFY(::rename(QFile::encodeName(file.fileName()).constData(),
                     QFile::encodeName(m_stateFile).constData()) == 0);
}

// As a panel runs it: no window system.
Run TestStatusCommand::runStatus(const QString& format) const
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With no display variables and no platform override, the query must work without any window
    // system.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    program.setProcessEnvironment(environment);
    // Queries only the config directory; the instance is found through it, not through the data
    // directory.
    program.start(TARIFWACHT_EXECUTABLE,
                  {"--status", "--format", format, "--config-dir", m_config});
    Run run;
    // After a 20-second timeout or a crash, run keeps exitCode -1 and empty output.
    if (!program.waitForFinished(20000) || program.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = program.exitCode();
    run.out = QString::fromUtf8(program.readAllStandardOutput());
    run.err = QString::fromUtf8(program.readAllStandardError());
    return run;
}

void TestStatusCommand::status_data()
{
    QTest::addColumn<QString>("instance"); // "online", "offline", "none", "stale"
    QTest::addColumn<QString>("format");
    // 0 when online, 5 when an instance runs but is offline, 1 when no instance answers.
    QTest::addColumn<int>("exitCode");
    QTest::newRow("online, text") << "online"
                                  << "text" << 0;
    QTest::newRow("online, JSON read back") << "online"
                                            << "json" << 0;
    QTest::newRow("offline, text") << "offline"
                                   << "text" << 5;
    QTest::newRow("offline, JSON read back") << "offline"
                                             << "json" << 5;
    QTest::newRow("no instance") << "none"
                                 << "text" << 1;
    QTest::newRow("a stale socket") << "stale"
                                    << "json" << 1;
}

void TestStatusCommand::status()
{
    QFETCH(QString, instance);
    QFETCH(QString, format);
    QFETCH(int, exitCode);
    if (instance == "online" || instance == "offline") {
        m_instance.start(TARIFWACHT_EXECUTABLE, {"--config-dir", m_config, "--data-dir", m_data,
                                                 "--dialup", "file:" + m_stateFile});
        QVERIFY(m_instance.waitForStarted());
        if (instance == "online")
            writeState(true);
        // Until the instance listens (and, online, has seen the connection's first unit).
        QTRY_COMPARE_WITH_TIMEOUT(runStatus(format).exitCode, exitCode, 20000);
    } else if (instance == "stale") {
        // Where the beacon puts it: the runtime directory, else the temporary one.
        const QString name = InstanceBeacon::socketName(m_config);
        // A relative socket name is placed in the temporary directory, as the beacon resolves it.
        QVERIFY(leaveStaleSocket(QDir::isAbsolutePath(name) ? name : QDir::temp().filePath(name)));
    }
    const Run run = runStatus(format);
    QCOMPARE(run.exitCode, exitCode);
    // The failure path: nothing on stdout, and a message on stderr that names the config directory
    // queried.
    if (exitCode == 1) {
        QVERIFY(run.out.isEmpty());
        QVERIFY2(run.err.startsWith("tarifwacht: ") && run.err.contains(m_config),
                 qPrintable(run.err));
        return;
    }
    QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
    // 7,00 DM from the one record init logged.
    const qint64 loggedCents = 700;
    if (format == "json") {
        QJsonParseError error;
        const QJsonObject status = QJsonDocument::fromJson(run.out.toUtf8(), &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(status.value("online").toBool(), instance == "online");
        const QJsonObject connection = status.value("connection").toObject();
        const QJsonObject billing = status.value("billing").toObject();
        qint64 runningCents = 0;
        if (instance == "online") {
            QCOMPARE(connection.value("name").toString(), QString("T-Online"));
            const qint64 units = connection.value("units").toInteger();
            QVERIFY(units >= 1);
            runningCents = connection.value("cost_cents").toInteger();
            // Every unit costs 6 cents under the tariff from init.
            QCOMPARE(runningCents, units * 6);
            QCOMPARE(connection.value("currency").toString(), QString("DM"));
            const QDateTime begin =
                QDateTime::fromString(connection.value("begin").toString(), Qt::ISODate);
            QVERIFY(begin.isValid());
            // The connection began only moments ago; ten minutes leave room for slow start-up.
            QVERIFY(qAbs(begin.secsTo(QDateTime::currentDateTime())) < 600);
            QVERIFY(connection.value("duration_seconds").toInteger() >= 0);
        } else {
            QVERIFY(connection.isEmpty());
        }
        const qint64 bill = loggedCents + runningCents;
        QCOMPARE(billing.value("bill_cents").toInteger(), bill);
        QCOMPARE(billing.value("cost_limit_cents").toInteger(), qint64(1000));
        // Integer division: a bill of 706 cents gives 70.
        QCOMPARE(billing.value("cost_percent").toInteger(), bill * 100 / 1000);
        // With 700 cents logged, 17 units (802 cents) reach "warning" and 50 units (1000 cents)
        // reach "over".
        QCOMPARE(billing.value("level").toString(), QString(bill >= 1000  ? "over"
                                                            : bill >= 800 ? "warning"
                                                                          : "below"));
        QCOMPARE(billing.value("days_left").toInteger(), daysLeftThisMonth());
        QCOMPARE(billing.value("period_first").toString(),
                 QDate::currentDate().toString("yyyy-MM-01"));
        return;
    }
    const QStringList lines = run.out.split('\n');
    // The final newline leaves an empty third element after split.
    QCOMPARE(lines.size(), 3); // two lines and the end of the last
    if (instance == "offline") {
        // Offline, the first line is just "offline" and the bill is the logged 7,00 DM alone.
        QCOMPARE(run.out, "offline\nRechnung 7,00 DM, 70 % von 10,00 DM" + daysLeftTail() + "\n");
        return;
    }
    static const QRegularExpression online(
        R"(^T-Online seit \d\d:\d\d:\d\d, \d\d:\d\d:\d\d, (\d+) Einheit(en)?, (\d+),(\d\d) DM$)");
    const QRegularExpressionMatch match = online.match(lines[0]);
    QVERIFY2(match.hasMatch(), qPrintable(lines[0]));
    const qint64 units = match.captured(1).toLongLong();
    const qint64 cents = match.captured(3).toLongLong() * 100 + match.captured(4).toLongLong();
    QCOMPARE(cents, units * 6);
    const qint64 bill = loggedCents + cents;
    // Example: 1 unit gives 706 cents, so "Rechnung 7,06 DM, 70 % von 10,00 DM".
    QCOMPARE(lines[1], QString("Rechnung %1,%2 DM, %3 % von 10,00 DM%4")
                           .arg(bill / 100)
                           .arg(bill % 100, 2, 10, QChar('0'))
                           .arg(bill * 100 / 1000)
                           .arg(daysLeftTail()));
}

// A core application with an event loop but no GUI, which QProcess and QTRY_COMPARE need.
QTEST_GUILESS_MAIN(TestStatusCommand)
#include "test_status_command.moc"
