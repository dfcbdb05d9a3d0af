// SPDX-License-Identifier: GPL-3.0-or-later
// The program as a user runs it: connections come and go through a state file, the connection
// page follows them and each one ends up in the log exactly once, also when the program is killed
// in the middle of a connection or asked to end while one runs.

#include "app/connection_section.h"
#include "app/main_window.h"
#include "common/message_box.h"
#include "common/options.h"
#include "dialup/file_dialup.h"
#include "reports/billing_settings.h"
#include "tiny_filesystem.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <sys/stat.h>

class TestEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void init();
    void connectionThroughTheStateFile();
    void killedInTheMiddle();
    void terminatedWhileOnline();
    void oneInstancePerDataDirectory();
    void unsafeDirectoryRefused_data();
    void unsafeDirectoryRefused();
    void lockLeftBehindIsTakenOver_data();
    void lockLeftBehindIsTakenOver();
    void lockThatCannotBeTaken_data();
    void lockThatCannotBeTaken();
    void longNamesShownCut_data();
    void longNamesShownCut();
    void billingBecomesTheFirstContract();

private:
    // Starts the program, lets a connection begin and asks it to end.
    void runWhileOnline();
    void writeState(bool connected, const QByteArray& entry = "T-Online");
    QStringList logLines() const;
    // The units of the running record as its file holds them; -1 while it holds none.
    int runningUnits() const;
    bool startProgram(QProcess& process);
    void startWithoutDisplay(QProcess& process, const QString& config);

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_config;
    QString m_data;
    QString m_stateFile;
};

namespace {
const QRegularExpression kRecord(
    R"(^\d\d\.\d\d\.\d{4}, \d\d:\d\d:\d\d\|(\d\d):(\d\d):(\d\d)\|(\d+)\|(\d+),(\d\d) DM\|T-Online\|.+$)");

// Units, cost and duration of one record agree with a 1-second unit at 0,06 DM.
void checkRecord(const QString& line, int minimumUnits)
{
    const auto match = kRecord.match(line);
    QVERIFY2(match.hasMatch(), qPrintable(line));
    const int seconds = match.captured(1).toInt() * 3600 + match.captured(2).toInt() * 60 +
                        match.captured(3).toInt();
    const int units = match.captured(4).toInt();
    const int pfennig = match.captured(5).toInt() * 100 + match.captured(6).toInt();
    QVERIFY2(units >= minimumUnits, qPrintable(line));
    QCOMPARE(pfennig, units * 6);
    QVERIFY2(units == seconds + 1 || units == seconds || units == seconds + 2, qPrintable(line));
}
} // namespace

void TestEndToEnd::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_config = m_dir->filePath("config");
    m_data = m_dir->filePath("data");
    m_stateFile = m_dir->filePath("dialup.txt");
    const SettingsStore store(m_config);
    writeOption(store, Options::Start, "1");
    writeOption(store, Options::Check1, "0"); // quiet
    QList<SettingsValue> tariff;
    for (const char* dayKind : {"1", "2"}) {
        for (int h = 0; h < 24; ++h) {
            const QString hh = QString::number(h).rightJustified(2, '0');
            tariff.append({QString("<Standardtarif>") + dayKind, hh + ":00D", "1"});
            tariff.append({QString("<Standardtarif>") + dayKind, hh + ":00P", "0,06"});
        }
    }
    store.setValues("Tarifwacht 2000", tariff);
    writeState(false);
}

void TestEndToEnd::writeState(bool connected, const QByteArray& entry)
{
    // Written beside it and renamed, so the program never reads half of a long one.
    QFile file(m_stateFile + ".new");
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("entry=Arcor\nentry=" + entry +
               "\nactive=1\ndevice=ppp0\nconnected=" + (connected ? "1\n" : "0\n"));
    file.close();
    QVERIFY(::rename(QFile::encodeName(file.fileName()).constData(),
                     QFile::encodeName(m_stateFile).constData()) == 0);
}

QStringList TestEndToEnd::logLines() const
{
    QFile file(QDir(m_data).filePath("protokoll.dbx"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split("\r\n");
    lines.removeAll(QString());
    return lines;
}

int TestEndToEnd::runningUnits() const
{
    QFile file(QDir(m_data).filePath("protokoll.dbx.laufend"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    QStringList lines = QString::fromUtf8(file.readAll()).split("\r\n");
    lines.removeAll(QString());
    // The running record's line starts with the connection's mark; the units follow the duration.
    static const QRegularExpression units(R"(\|\d\d:\d\d:\d\d\|(\d+)\|)");
    const auto match = lines.isEmpty() ? QRegularExpressionMatch() : units.match(lines.last());
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

bool TestEndToEnd::startProgram(QProcess& process)
{
    process.start(TARIFWACHT_EXECUTABLE, {"--config-dir", m_config, "--data-dir", m_data,
                                          "--dialup", "file:" + m_stateFile});
    return process.waitForStarted();
}

// In one process, so the connection page can be looked at.
void TestEndToEnd::connectionThroughTheStateFile()
{
    const SystemClock clock;
    AppContext context{{m_config, m_data, m_dir->path()},
                       SettingsStore(m_config),
                       Module11(m_dir->filePath("autostart"), m_config),
                       clock,
                       "tarifwacht"};
    Form1 window(context, std::make_unique<FileRASControl>(m_stateFile));
    window.Load();
    auto* page = window.findChild<ConnectionSection*>("frmDetails(0)");
    auto label = [&](int i) { return page->lblCurrent(i)->text(); };

    writeState(true);
    QTRY_VERIFY(!label(0).isEmpty());
    QCOMPARE(window.findChild<QLabel*>("lblStatus")->text(), QString("ONLINE-Zustand"));
    QCOMPARE(label(4), QString("T-Online"));
    QCOMPARE(label(5), QString("ppp0"));
    QTRY_VERIFY(window.statusWindow() && window.statusWindow()->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(label(2).toInt() >= 3, 10000);
    QCOMPARE(window.statusWindow()->findChild<QLabel*>("Label4(2)")->text().isEmpty(), false);

    writeState(false);
    QTRY_COMPARE(logLines().size(), 1);
    QCOMPARE(window.findChild<QLabel*>("lblStatus")->text(), QString("Offline-Zustand"));
    QTRY_VERIFY(!window.statusWindow());
    // The log line is the page as it stands.
    QCOMPARE(logLines()[0],
             QStringList({label(0), label(1), label(2), label(3), label(4), label(6)}).join('|'));
    checkRecord(logLines()[0], 3);
}

void TestEndToEnd::killedInTheMiddle()
{
    QProcess program;
    QVERIFY(startProgram(program));
    writeState(true);
    const QString running = QDir(m_data).filePath("protokoll.dbx.laufend");
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(running), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(runningUnits() >= 2, 20000);
    ::kill(pid_t(program.processId()), SIGKILL);
    QVERIFY(program.waitForFinished(5000));
    QVERIFY(logLines().isEmpty());

    writeState(false);
    QProcess again;
    QVERIFY(startProgram(again));
    QTRY_COMPARE_WITH_TIMEOUT(logLines().size(), 1, 10000);
    checkRecord(logLines()[0], 2);
    QTRY_VERIFY(!QFile::exists(running));
    ::kill(pid_t(again.processId()), SIGTERM);
    QVERIFY(again.waitForFinished(5000));
    QCOMPARE(logLines().size(), 1); // once
}

void TestEndToEnd::terminatedWhileOnline()
{
    QProcess program;
    QVERIFY(startProgram(program));
    writeState(true);
    QTRY_VERIFY_WITH_TIMEOUT(runningUnits() >= 2, 20000);
    ::kill(pid_t(program.processId()), SIGTERM);
    QVERIFY(program.waitForFinished(5000));
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(logLines().size(), 1);
    checkRecord(logLines()[0], 2);
}

// Two instances with their own settings on one log: the second ends at once, so neither takes
// the other's running record for one left by a kill.
void TestEndToEnd::oneInstancePerDataDirectory()
{
    const QString otherConfig = m_dir->filePath("config2");
    QVERIFY(QDir().mkpath(otherConfig));
    QVERIFY(QFile::copy(QDir(m_config).filePath("Tarifwacht 2000.ini"),
                        QDir(otherConfig).filePath("Tarifwacht 2000.ini")));
    QProcess first;
    QVERIFY(startProgram(first));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(QDir(m_data).filePath("protokoll.dbx.sperre")), 10000);

    QProcess second;
    second.start(TARIFWACHT_EXECUTABLE, {"--config-dir", otherConfig, "--data-dir", m_data,
                                         "--dialup", "file:" + m_stateFile});
    QVERIFY(second.waitForFinished(10000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);

    writeState(true);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(QDir(m_data).filePath("protokoll.dbx.laufend")), 10000);
    writeState(false);
    QTRY_COMPARE_WITH_TIMEOUT(logLines().size(), 1, 10000);
    ::kill(pid_t(first.processId()), SIGTERM);
    QVERIFY(first.waitForFinished(5000));
    QCOMPARE(logLines().size(), 1);
}

void TestEndToEnd::unsafeDirectoryRefused_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<int>("mode");
    QTest::newRow("data directory everyone may write") << "data" << 01777;
    QTest::newRow("config directory the group may write") << "config" << 0770;
}

// Without a display the reason goes to stderr; the program ends without touching the directory.
void TestEndToEnd::unsafeDirectoryRefused()
{
    QFETCH(QString, which);
    QFETCH(int, mode);
    const QString directory = which == "data" ? m_data : m_config;
    QVERIFY(QDir().mkpath(directory));
    QCOMPARE(::chmod(QFile::encodeName(directory).constData(), mode_t(mode)), 0);
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(name);
    program.setProcessEnvironment(environment);
    QVERIFY(startProgram(program));
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    const QString error = QString::fromUtf8(program.readAllStandardError());
    QVERIFY2(error.contains("In das Verzeichnis „" + directory +
                            "“ dürfen auch andere Benutzer "
                            "schreiben."),
             qPrintable(error));
    QVERIFY(!QFile::exists(
        QDir(directory).filePath(which == "data" ? "protokoll.dbx.sperre" : "tarifwacht.lock")));
}
// Without a display the program says on stderr what it would show in a box.
void TestEndToEnd::startWithoutDisplay(QProcess& process, const QString& config)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(name);
    process.setProcessEnvironment(environment);
    process.start(TARIFWACHT_EXECUTABLE, {"--config-dir", config, "--data-dir", m_data, "--dialup",
                                          "file:" + m_stateFile});
}

void TestEndToEnd::lockLeftBehindIsTakenOver_data()
{
    QTest::addColumn<QString>("lock");
    QTest::newRow("empty settings lock") << "config/tarifwacht.lock";
    QTest::newRow("empty data lock") << "data/protokoll.dbx.sperre";
}

// A kill during start-up or a power cut can leave an empty lock file: the next start takes it
// over and meters as always.
void TestEndToEnd::lockLeftBehindIsTakenOver()
{
    QFETCH(QString, lock);
    QVERIFY(QDir().mkpath(m_data));
    QFile empty(m_dir->filePath(lock));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();

    QProcess program;
    QVERIFY(startProgram(program));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(empty.fileName()).size() > 0, 10000);
    writeState(true);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(QDir(m_data).filePath("protokoll.dbx.laufend")), 10000);
    writeState(false);
    QTRY_COMPARE_WITH_TIMEOUT(logLines().size(), 1, 10000);
    QCOMPARE(program.state(), QProcess::Running);
    ::kill(pid_t(program.processId()), SIGTERM);
    QVERIFY(program.waitForFinished(5000));
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(logLines().size(), 1);
}

void TestEndToEnd::lockThatCannotBeTaken_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("directory");
    QTest::newRow("a directory in place of the data lock") << "directory"
                                                           << "data";
    QTest::newRow("a directory in place of the settings lock") << "directory"
                                                               << "config";
    QTest::newRow("read-only data directory") << "read-only"
                                              << "data";
}

// A lock that cannot be taken is said, and the program ends with exit code 1 without metering:
// it does not run unguarded, where a second instance would log the same connections again.
void TestEndToEnd::lockThatCannotBeTaken()
{
    QFETCH(QString, fault);
    QFETCH(QString, directory);
    const QString path = m_dir->filePath(directory);
    QVERIFY(QDir().mkpath(path));
    std::unique_ptr<TinyFilesystem> disk;
    if (fault == "directory") {
        QVERIFY(QDir(path).mkdir(directory == "data" ? "protokoll.dbx.sperre" : "tarifwacht.lock"));
    } else {
        disk = std::make_unique<TinyFilesystem>(path);
        if (!disk->mounted())
            QSKIP("mounting a small filesystem needs root");
        QVERIFY(disk->setReadOnly());
    }
    writeState(true);
    // On the log, two starts with their own settings, as the two instances that logged one
    // connection twice.
    QStringList configs{m_config};
    if (directory == "data") {
        configs << m_dir->filePath("config2");
        QVERIFY(QDir().mkpath(configs.back()));
        QVERIFY(QFile::copy(QDir(m_config).filePath("Tarifwacht 2000.ini"),
                            QDir(configs.back()).filePath("Tarifwacht 2000.ini")));
    }
    for (const QString& config : configs) {
        QProcess program;
        startWithoutDisplay(program, config);
        const bool ended = program.waitForFinished(10000);
        if (!ended) {
            program.kill();
            program.waitForFinished(5000);
        }
        QVERIFY2(ended, "the program runs unguarded");
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 1);
        const QString error = QString::fromUtf8(program.readAllStandardError());
        QVERIFY2(error.contains("„" + path + "“ lässt sich nicht sperren"), qPrintable(error));
    }
    QVERIFY(!QFile::exists(QDir(m_data).filePath("protokoll.dbx.laufend")));
    QVERIFY(logLines().isEmpty());
}

void TestEndToEnd::longNamesShownCut_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("short") << QByteArray("T-Online");
    QTest::newRow("256 characters") << QByteArray(256, 'n');
    QTest::newRow("257 characters") << QByteArray(257, 'n');
    QTest::newRow("1 MiB in one word") << QByteArray(1 << 20, 'n');
    QTest::newRow("1 MiB of words") << QByteArray("Wort ").repeated((1 << 20) / 5);
}

// The page shows a name of at most 256 characters whole and a longer one as its first 256 and
// "…", as the README says, so that laying it out and painting it take no longer than for any
// name; the log keeps more of it.
void TestEndToEnd::longNamesShownCut()
{
    QFETCH(QByteArray, name);
    const QString whole = QString::fromUtf8(name);
    const QString shown = whole.size() <= 256 ? whole : whole.left(256) + u'…';
    const SystemClock clock;
    AppContext context{{m_config, m_data, m_dir->path()},
                       SettingsStore(m_config),
                       Module11(m_dir->filePath("autostart"), m_config),
                       clock,
                       "tarifwacht"};
    Form1 window(context, std::make_unique<FileRASControl>(m_stateFile));
    window.Load();
    auto* page = window.findChild<ConnectionSection*>("frmDetails(0)");
    auto* entry = qobject_cast<ElidedLabel*>(page->lblCurrent(4));
    QVERIFY(entry);

    writeState(true, name);
    QTRY_VERIFY(!page->lblCurrent(0)->text().isEmpty());
    QCOMPARE(entry->text(), shown);
    // What is painted is that text, or its beginning and "…" where the label is narrower.
    const QString painted = entry->shownText();
    QVERIFY2(painted == shown || (painted.endsWith(u'…') && shown.startsWith(painted.chopped(1))),
             qPrintable(painted.left(300)));
    QVERIFY(entry->width() <= window.width());

    writeState(false, name);
    QTRY_COMPARE(logLines().size(), 1);
    QCOMPARE(entry->text(), shown);
    // The log has the name as far as its line of 4096 bytes takes it, the cut marked by "…".
    const QString line = logLines()[0];
    QVERIFY(line.toUtf8().size() + 2 <= 4096);
    const QStringList fields = line.split(u'|');
    QCOMPARE(fields.size(), 6);
    if (whole.toUtf8().size() < 4000)
        QCOMPARE(fields[4], whole);
    else
        QVERIFY(fields[4].endsWith(u'…') && fields[4].size() > 3000 &&
                whole.startsWith(fields[4].chopped(1)));
}

void TestEndToEnd::runWhileOnline()
{
    QProcess program;
    QVERIFY(startProgram(program));
    writeState(true);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(QDir(m_data).filePath("protokoll.dbx.laufend")), 10000);
    ::kill(pid_t(program.processId()), SIGTERM);
    QVERIFY(program.waitForFinished(5000));
    writeState(false);
}

// The first start after the update makes the single "Abrechnung" the first contract and leaves
// it as it was, for an older program; a later start keeps the contract as the user changed it.
void TestEndToEnd::billingBecomesTheFirstContract()
{
    const QString application = QStringLiteral("Tarifwacht 2000");
    const SettingsStore store(m_config);
    const QList<SettingsValue> old{{"Abrechnung", "Stichtag", "15"},
                                   {"Abrechnung", "Kostenlimit", "25,00"},
                                   {"Abrechnung", "Auswahl", "1"},
                                   {"Abrechnung", "Verbindungen", "T-Online|Arcor"}};
    QVERIFY(store.setValues(application, old));
    auto oldKept = [&] {
        for (const SettingsValue& value : old)
            QCOMPARE(store.value(application, value.section, value.key, {}), value.value);
        QCOMPARE(store.keys(application, "Abrechnung").size(), old.size());
        const BillingSettings read = readBillingSettings(store);
        QCOMPARE(read.startDay, 15);
        QCOMPARE(read.entries, QStringList({"T-Online", "Arcor"}));
    };

    runWhileOnline();
    if (QTest::currentTestFailed())
        return;
    const QStringList expected{"Name=Vertrag 1", "Stichtag=15", "Kostenlimit=25,00", "Auswahl=1",
                               "Verbindungsliste=T-Online|Arcor"};
    auto contract = [&] {
        QStringList pairs;
        for (const QString& key : store.keys(application, "Vertrag1"))
            pairs << key + u'=' + store.value(application, "Vertrag1", key, {});
        pairs.sort();
        return pairs;
    };
    QStringList sorted = expected;
    sorted.sort();
    QCOMPARE(contract(), sorted);
    oldKept();

    QVERIFY(store.setValue(application, "Vertrag1", "Stichtag", "3"));
    runWhileOnline();
    if (QTest::currentTestFailed())
        return;
    sorted.replace(sorted.indexOf("Stichtag=15"), "Stichtag=3");
    sorted.sort();
    QCOMPARE(contract(), sorted);
    oldKept();
}

QTEST_MAIN(TestEndToEnd)
#include "test_end_to_end.moc"
