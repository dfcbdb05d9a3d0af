// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialup/ppp_dialup.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(DialUpState)

using FileTree = QMap<QString, QByteArray>; // relative path -> content

class TestPppDialUp : public QObject {
    Q_OBJECT
private slots:
    void scan_data();
    void scan();
    void followsTheLink();
};

namespace {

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

PppRoots rootsIn(const QString& root)
{
    return {root + "/sys", root + "/run", root + "/etc/ppp/peers", root + "/proc"};
}

// The files of a pppd link: interface, its pid file for the peer, and the process.
FileTree link(const QString& interface, const QString& peer, int pid, const char* comm = "pppd",
              const char* flags = "0x10d1")
{
    FileTree files{{"sys/class/net/" + interface + "/type", "512\n"},
                   {"sys/class/net/" + interface + "/flags", QByteArray(flags) + "\n"}};
    if (!peer.isEmpty())
        files.insert("run/ppp-" + peer + ".pid",
                     QByteArray::number(pid) + "\n" + interface.toUtf8() + "\n");
    if (comm)
        files.insert("proc/" + QString::number(pid) + "/comm", QByteArray(comm) + "\n");
    return files;
}

FileTree operator+(FileTree a, const FileTree& b)
{
    a.insert(b);
    return a;
}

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
    QTest::newRow("pid file names another link")
        << peers + link("ppp0", "", 1) +
               FileTree{{"run/ppp-arcor.pid", "77\nppp1\n"}, {"proc/77/comm", "pppd\n"}}
        << DialUpState{entries, true, -1, "ppp0"};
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
    QSignalSpy changed(&control, &RASControl::stateChanged);
    QVERIFY(!control.IsConnected());
    QCOMPARE(listEntries(control), entries);

    makeTree(dir.path(), link("ppp0", "arcor", 99));
    QTRY_VERIFY(control.IsConnected()); // the timer looks within 100 ms
    control.setEntryIndex(*control.ActiveEntryIndex());
    QCOMPARE(control.EntryName(), QString("arcor"));
    QCOMPARE(control.DeviceName(), QString("ppp0"));

    QVERIFY(QDir(dir.filePath("sys/class/net/ppp0")).removeRecursively());
    QTRY_VERIFY(!control.IsConnected());
    QCOMPARE(changed.count(), 2);
}

QTEST_GUILESS_MAIN(TestPppDialUp)
#include "test_ppp_dialup.moc"
