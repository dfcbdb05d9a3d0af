// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialup/ppp_dialup.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

// Registers DialUpState with Qt's meta-type system so that scan_data can use it as a column type
// and QFETCH can read it back.
Q_DECLARE_METATYPE(DialUpState)

using FileTree = QMap<QString, QByteArray>; // relative path -> content

// Tests scanPpp and PppRASControl against a fake system built per test in a temporary directory.
// hangUp alone also uses a real process and the real /proc.
class TestPppDialUp : public QObject {
    Q_OBJECT
private slots:
    void scan_data();
    void scan();
    void followsTheLink();
    void byteCounters_data();
    void byteCounters();
    void countersThatGo();
    void hangUp_data();
    void hangUp();
};

namespace {

// Writes each file under root and creates its parent directories first; WriteOnly truncates, so a
// path already present is overwritten. A failing QVERIFY here marks the test failed but returns
// only from makeTree.
void makeTree(const QString& root, const FileTree& files)
{
    for (auto it = files.begin(); it != files.end(); ++it) {
        const QString path = QDir(root).filePath(it.key());
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(it.value());
    }
}

// The fake sysfs, pppd run directory with its pid files, peers directory and proc, all under one
// root.
PppRoots rootsIn(const QString& root)
{
    return {root + "/sys", root + "/run", root + "/etc/ppp/peers", root + "/proc"};
}

// The files of a pppd link: interface, its pid file for the peer, and the process.
FileTree link(const QString& interface, const QString& peer, int pid, const char* comm = "pppd",
              const char* flags = "0x10d1")
{
    // Type 512 makes the interface count as a PPP link; lo (772) and eth0 (1) in peers never do.
    // The default flags give a link that counts as connected, unlike 0x1001 in the "up but not
    // running" row.
    FileTree files{{"sys/class/net/" + interface + "/type", "512\n"},
                   {"sys/class/net/" + interface + "/flags", QByteArray(flags) + "\n"}};
    // An empty peer writes no pid file, so no peer claims the link: the scan still reports it
    // connected, but with activeIndex -1.
    if (!peer.isEmpty())
        files.insert("run/ppp-" + peer + ".pid",
                     QByteArray::number(pid) + "\n" + interface.toUtf8() + "\n");
    // A null comm writes no proc entry, as for a pppd that has died; another name stands for a pid
    // now held by a different program.
    if (comm)
        files.insert("proc/" + QString::number(pid) + "/comm", QByteArray(comm) + "\n");
    return files;
}

// Merges two trees. On a path present in both, QMap::insert keeps b's content.
FileTree operator+(FileTree a, const FileTree& b)
{
    a.insert(b);
    return a;
}

// Four peer files, one of them hidden, and two interfaces that are not PPP links. entries expects
// the hidden peer left out and the rest sorted, where "Büro Zugang" comes first because 'B' sorts
// before lowercase letters.
const FileTree peers{
    {"etc/ppp/peers/provider", "user anna\n"}, {"etc/ppp/peers/arcor", "user anna\n"},
    {"etc/ppp/peers/Büro Zugang", "\n"},       {"etc/ppp/peers/.hidden", "\n"},
    {"sys/class/net/lo/type", "772\n"},        {"sys/class/net/lo/flags", "0x9\n"},
    {"sys/class/net/eth0/type", "1\n"},        {"sys/class/net/eth0/flags", "0x1043\n"}};
const QStringList entries{"Büro Zugang", "arcor", "provider"};

} // namespace

void TestPppDialUp::scan_data()
{
    QTest::addColumn<FileTree>("files");
    QTest::addColumn<DialUpState>("state");
    QTest::newRow("nothing at all") << FileTree{} << DialUpState{};
    QTest::newRow("peers, no link") << peers << DialUpState{entries, false, -1, ""};
    // activeIndex is the claiming peer's position in entries: 2 for provider here, 0 for "Büro
    // Zugang" in the next row.
    QTest::newRow("link of a peer")
        << peers + link("ppp0", "provider", 4242) << DialUpState{entries, true, 2, "ppp0"};
    QTest::newRow("peer name with blank and umlaut")
        << peers + link("ppp0", "Büro Zugang", 4242) << DialUpState{entries, true, 0, "ppp0"};
    QTest::newRow("up but not running") << peers + link("ppp0", "provider", 4242, "pppd", "0x1001")
                                        << DialUpState{entries, false, -1, ""};
    QTest::newRow("flags not a number") << peers + link("ppp0", "provider", 4242, "pppd", "zz")
                                        << DialUpState{entries, false, -1, ""};
    QTest::newRow("no pid file") << peers + link("ppp0", "", 4242)
                                 << DialUpState{entries, true, -1, "ppp0"};
    QTest::newRow("pid of another program")
        << peers + link("ppp0", "provider", 4242, "bash") << DialUpState{entries, true, -1, "ppp0"};
    QTest::newRow("pid of a dead pppd") << peers + link("ppp0", "provider", 4242, nullptr)
                                        << DialUpState{entries, true, -1, "ppp0"};
    // arcor's pid file names a live pppd, but on ppp1, which does not exist; the claim therefore
    // does not carry over to ppp0.
    QTest::newRow("pid file names another link")
        << peers + link("ppp0", "", 1) +
               FileTree{{"run/ppp-arcor.pid", "77\nppp1\n"}, {"proc/77/comm", "pppd\n"}}
        << DialUpState{entries, true, -1, "ppp0"};
    // With two links, the one a peer claims is reported (arcor, index 1), not the unclaimed ppp0.
    QTest::newRow("two links, one claimed")
        << peers + link("ppp0", "", 1) + link("ppp1", "arcor", 77)
        << DialUpState{entries, true, 1, "ppp1"};
    QTest::newRow("garbage pid file")
        << peers + link("ppp0", "", 1) + FileTree{{"run/ppp-arcor.pid", "\xff\xfe\n\0\n"}}
        << DialUpState{entries, true, -1, "ppp0"};
}

void TestPppDialUp::scan()
{
    QFETCH(FileTree, files);
    QFETCH(DialUpState, state);
    QTemporaryDir dir;
    makeTree(dir.path(), files);
    // scanPpp is a plain function of the roots, so each row needs no control object and no timer.
    const DialUpState scanned = scanPpp(rootsIn(dir.path()));
    QCOMPARE(scanned.entries, state.entries);
    QCOMPARE(scanned.connected, state.connected);
    QCOMPARE(scanned.activeIndex, state.activeIndex);
    QCOMPARE(scanned.device, state.device);
}

void TestPppDialUp::followsTheLink()
{
    QTemporaryDir dir;
    makeTree(dir.path(), peers);
    PppRASControl control(rootsIn(dir.path()));
    // Attached after construction, so only the changes the polling timer sees from here on are
    // counted.
    QSignalSpy changed(&control, &RASControl::stateChanged);
    QVERIFY(!control.IsConnected());
    QCOMPARE(listEntries(control), entries);

    // Adds the link to the existing tree while the control is running; only the timer's next scan
    // can notice it.
    makeTree(dir.path(), link("ppp0", "arcor", 99));
    QTRY_VERIFY(control.IsConnected()); // the timer looks within 100 ms
    // Selects the active entry so that EntryName reports the peer that claims the link.
    control.setEntryIndex(*control.ActiveEntryIndex());
    QCOMPARE(control.EntryName(), QString("arcor"));
    QCOMPARE(control.DeviceName(), QString("ppp0"));

    QVERIFY(QDir(dir.filePath("sys/class/net/ppp0")).removeRecursively());
    QTRY_VERIFY(!control.IsConnected());
    // One change for the link appearing and one for it going.
    QCOMPARE(changed.count(), 2);
}

void TestPppDialUp::byteCounters_data()
{
    QTest::addColumn<FileTree>("files");
    QTest::addColumn<qint64>("received"); // -1: no counters, the volume is unknown
    QTest::addColumn<qint64>("sent");
    const FileTree up = peers + link("ppp0", "provider", 4242);
    // A null QByteArray (from {}) writes no file at all, while "" writes an empty one. This lets
    // the rows tell a missing counter from an empty one.
    const auto counters = [](const QByteArray& rx, const QByteArray& tx) {
        FileTree files;
        if (!rx.isNull())
            files.insert("sys/class/net/ppp0/statistics/rx_bytes", rx);
        if (!tx.isNull())
            files.insert("sys/class/net/ppp0/statistics/tx_bytes", tx);
        return files;
    };
    QTest::newRow("counters of the link")
        << up + counters("1048576\n", "524288\n") << qint64(1048576) << qint64(524288);
    QTest::newRow("zero") << up + counters("0\n", "0\n") << qint64(0) << qint64(0);
    // The largest qint64 is still accepted; 18446744073709551615 in "beyond 64 bits" does not fit
    // a qint64 and is rejected.
    QTest::newRow("largest count") << up + counters("9223372036854775807\n", "1\n")
                                   << qint64(9223372036854775807) << qint64(1);
    QTest::newRow("no statistics") << up << qint64(-1) << qint64(-1);
    // Counters come as a pair or not at all: one missing file leaves both unknown.
    QTest::newRow("rx_bytes missing") << up + counters({}, "5\n") << qint64(-1) << qint64(-1);
    QTest::newRow("tx_bytes missing") << up + counters("5\n", {}) << qint64(-1) << qint64(-1);
    QTest::newRow("empty file") << up + counters("", "5\n") << qint64(-1) << qint64(-1);
    QTest::newRow("not a number") << up + counters("viel\n", "5\n") << qint64(-1) << qint64(-1);
    QTest::newRow("negative") << up + counters("-5\n", "5\n") << qint64(-1) << qint64(-1);
    QTest::newRow("hexadecimal") << up + counters("0x10\n", "5\n") << qint64(-1) << qint64(-1);
    QTest::newRow("beyond 64 bits")
        << up + counters("18446744073709551615\n", "5\n") << qint64(-1) << qint64(-1);
    // Counter files without a connected PPP link give no counters.
    QTest::newRow("not connected") << peers + counters("1\n", "2\n") << qint64(-1) << qint64(-1);
}

// The volume is counted on the PPP link's own counters.
void TestPppDialUp::byteCounters()
{
    QFETCH(FileTree, files);
    QFETCH(qint64, received);
    QFETCH(qint64, sent);
    QTemporaryDir dir;
    makeTree(dir.path(), files);
    PppRASControl control(rootsIn(dir.path()));
    const std::optional<ByteCounters> counters = control.readByteCounters();
    // Counters must exist exactly when the row expects a non-negative received count.
    QCOMPARE(counters.has_value(), received >= 0);
    if (counters) {
        QCOMPARE(counters->received, received);
        QCOMPARE(counters->sent, sent);
    }
}

// A counter that cannot be read (a directory in its place: the tests run as root, whom no file
// mode keeps out) and an interface that vanishes while connected.
void TestPppDialUp::countersThatGo()
{
    QTemporaryDir dir;
    makeTree(dir.path(), peers + link("ppp0", "provider", 4242) +
                             FileTree{{"sys/class/net/ppp0/statistics/tx_bytes", "7\n"}});
    // A directory where rx_bytes should be, so opening it as a file fails even for root.
    QVERIFY(QDir().mkpath(dir.filePath("sys/class/net/ppp0/statistics/rx_bytes")));
    PppRASControl control(rootsIn(dir.path()));
    QVERIFY(control.IsConnected());
    QCOMPARE(control.readByteCounters(), std::nullopt);

    QVERIFY(QDir(dir.filePath("sys/class/net/ppp0/statistics/rx_bytes")).removeRecursively());
    // The counters are read again on each call without a rescan, so the new rx_bytes shows up at
    // once: 9 received, 7 sent.
    makeTree(dir.path(), {{"sys/class/net/ppp0/statistics/rx_bytes", "9\n"}});
    QCOMPARE(control.readByteCounters(), (ByteCounters{9, 7}));
    // The interface goes while connected: no counters until the next scan sees the link gone.
    QVERIFY(QDir(dir.filePath("sys/class/net/ppp0")).removeRecursively());
    QCOMPARE(control.readByteCounters(), std::nullopt);
}

void TestPppDialUp::hangUp_data()
{
    QTest::addColumn<QString>("program");     // the process the pid file names, by its name
    QTest::addColumn<QString>("pidFileLink"); // the link in arcor's pid file; empty: no pid file
    QTest::addColumn<bool>("linkUp");
    QTest::addColumn<bool>("fails");
    QTest::addColumn<bool>("processEnds");
    QTest::newRow("the peer's pppd is ended") << "pppd"
                                              << "ppp0" << true << false << true;
    QTest::newRow("not connected: nothing to end") << "pppd"
                                                   << "ppp0" << false << false << false;
    // ppp0 is up but no peer's pid file claims it, so the hang-up fails with a message that names
    // the link.
    QTest::newRow("link no peer claims: said") << "pppd" << QString() << true << true << false;
    QTest::newRow("pid of another program: left alone") << "sleep"
                                                        << "ppp0" << true << true << false;
    QTest::newRow("pid file names another link: left alone") << "pppd"
                                                             << "ppp1" << true << true << false;
}

// Against a real process (a copy of sleep named pppd, whose /proc/PID/comm says so), so that the
// signal is seen to arrive; sysfs and the pid files are a fake tree.
void TestPppDialUp::hangUp()
{
    QFETCH(QString, program);
    QFETCH(QString, pidFileLink);
    QFETCH(bool, linkUp);
    QFETCH(bool, fails);
    QFETCH(bool, processEnds);
    QTemporaryDir dir;
    // The copy is named after the row's program, so the process's /proc comm reads "pppd" or
    // "sleep" accordingly.
    const QString binary = dir.filePath(program);
    QVERIFY(QFile::copy("/bin/sleep", binary));
    QProcess process;
    // Sleeps long past the test; the guard below kills it on every exit, including a failed
    // QVERIFY.
    process.start(binary, {"600"});
    QVERIFY(process.waitForStarted());
    const auto stop = qScopeGuard([&] {
        process.kill();
        process.waitForFinished();
    });

    FileTree files = peers;
    // Writes ppp0's sysfs files only: no pid file and no fake proc entry, so pid 0 is never
    // consulted.
    if (linkUp)
        files.insert(link("ppp0", "", 0, nullptr));
    if (!pidFileLink.isEmpty())
        files.insert("run/ppp-arcor.pid",
                     QByteArray::number(process.processId()) + "\n" + pidFileLink.toUtf8() + "\n");
    makeTree(dir.path(), files);
    PppRoots roots = rootsIn(dir.path());
    // Real /proc, so the control reads the real process's comm and its signal truly reaches the
    // process.
    roots.proc = "/proc";
    PppRASControl control(roots);
    QCOMPARE(control.IsConnected(), linkUp);

    QSignalSpy finished(&control, &RASControl::hangUpFinished);
    control.HangUp();
    // Checked without waiting, so hangUpFinished must already have been emitted by the time HangUp
    // returns.
    QCOMPARE(finished.count(), 1);
    const QString failure = finished.front().front().toString();
    // An empty message means success; a failure must explain itself and name ppp0.
    QVERIFY2(failure.isEmpty() != fails, qPrintable(failure));
    if (fails)
        QVERIFY2(failure.contains("ppp0"), qPrintable(failure));
    if (processEnds) {
        QVERIFY(process.waitForFinished(10000));
        // Ended by SIGTERM: QProcess reports a crash exit whose exit code is the signal number.
        QCOMPARE(process.exitStatus(), QProcess::CrashExit);
        QCOMPARE(process.exitCode(), SIGTERM);
    } else {
        // Checked right away: a process left alone is still running.
        QCOMPARE(process.state(), QProcess::Running);
    }
}

QTEST_GUILESS_MAIN(TestPppDialUp)
#include "test_ppp_dialup.moc"
