// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/instance_beacon.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtConcurrent>

#include <sys/stat.h>

class TestInstanceBeacon : public QObject {
    Q_OBJECT
private slots:
    void init();
    void secondStartReachesTheRunningInstance_data();
    void secondStartReachesTheRunningInstance();
    void staleSocketIsReplaced();
    void otherRequestsAreIgnored();
    void socketIsTheUsersAlone();

private:
    // The asking side blocks, so it runs on another thread while this one answers.
    static bool askFromElsewhere(const QString& directory);

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestInstanceBeacon::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QDir().mkpath(m_dir->filePath("runtime"));
    QFile::setPermissions(m_dir->filePath("runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_dir->filePath("runtime")));
    QDir().mkpath(m_dir->filePath("config"));
    QDir().mkpath(m_dir->filePath("data"));
    QDir().mkpath(m_dir->filePath("other"));
}

bool TestInstanceBeacon::askFromElsewhere(const QString& directory)
{
    QFuture<bool> asked =
        QtConcurrent::run([directory] { return InstanceBeacon::askToShow(directory, 3000); });
    while (!asked.isFinished())
        QTest::qWait(10);
    return asked.result();
}

void TestInstanceBeacon::secondStartReachesTheRunningInstance_data()
{
    QTest::addColumn<QString>("asked");
    QTest::addColumn<bool>("reached");
    QTest::newRow("same settings") << "config" << true;
    QTest::newRow("same settings, other spelling") << "data/../config/." << true;
    QTest::newRow("same data") << "data" << true;
    QTest::newRow("another instance's settings") << "other" << false;
}

void TestInstanceBeacon::secondStartReachesTheRunningInstance()
{
    QFETCH(QString, asked);
    QFETCH(bool, reached);
    InstanceBeacon beacon({m_dir->filePath("config"), m_dir->filePath("data")});
    QVERIFY(beacon.isListening());
    QSignalSpy shown(&beacon, &InstanceBeacon::showRequested);

    QCOMPARE(askFromElsewhere(m_dir->filePath(asked)), reached);
    QCOMPARE(shown.count(), reached ? 1 : 0);
    // The socket lies in the user's runtime directory.
    QVERIFY(InstanceBeacon::socketName(m_dir->filePath("config"))
                .startsWith(m_dir->filePath("runtime") + '/'));
}

void TestInstanceBeacon::staleSocketIsReplaced()
{
    // An instance killed with SIGKILL leaves its socket file behind.
    const QString stale = InstanceBeacon::socketName(m_dir->filePath("config"));
    QFile file(stale);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    InstanceBeacon beacon({m_dir->filePath("config")});
    QSignalSpy shown(&beacon, &InstanceBeacon::showRequested);
    QVERIFY(askFromElsewhere(m_dir->filePath("config")));
    QCOMPARE(shown.count(), 1);
}

void TestInstanceBeacon::otherRequestsAreIgnored()
{
    InstanceBeacon beacon({m_dir->filePath("config")});
    QSignalSpy shown(&beacon, &InstanceBeacon::showRequested);
    QLocalSocket socket;
    socket.connectToServer(InstanceBeacon::socketName(m_dir->filePath("config")));
    QVERIFY(socket.waitForConnected(3000));
    socket.write("quit\n");
    QTRY_COMPARE(socket.state(), QLocalSocket::UnconnectedState);
    QCOMPARE(shown.count(), 0);
}

// Also under a lax umask only the user may connect; the socket goes with its instance and leaves
// nothing else in the directory.
void TestInstanceBeacon::socketIsTheUsersAlone()
{
    const QString socket = InstanceBeacon::socketName(m_dir->filePath("config"));
    const mode_t umaskBefore = ::umask(0);
    auto beacon = std::make_unique<InstanceBeacon>(QStringList{m_dir->filePath("config")});
    ::umask(umaskBefore);
    QVERIFY(beacon->isListening());
    struct stat status {};
    QCOMPARE(::stat(QFile::encodeName(socket).constData(), &status), 0);
    QVERIFY(S_ISSOCK(status.st_mode));
    QCOMPARE(status.st_mode & 0777, mode_t(0600));
    QCOMPARE(QDir(m_dir->filePath("runtime"))
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList{QFileInfo(socket).fileName()});
    beacon.reset();
    QVERIFY(!QFileInfo::exists(socket));
    QVERIFY(!InstanceBeacon::askToShow(m_dir->filePath("config"), 500));
}

QTEST_GUILESS_MAIN(TestInstanceBeacon)
#include "test_instance_beacon.moc"
