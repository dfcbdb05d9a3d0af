// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/instance_beacon.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtConcurrent>

#include <cstring>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

class TestInstanceBeacon : public QObject {
    Q_OBJECT
private slots:
    void init();
    void secondStartReachesTheRunningInstance_data();
    void secondStartReachesTheRunningInstance();
    void staleSocketIsReplaced();
    void otherRequestsAreIgnored();
    void socketIsTheUsersAlone();
    void idleClientsAreEnded_data();
    void idleClientsAreEnded();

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
    // The question gives up after 3 s; the wait is only there so that a hang fails the test.
    if (!QTest::qWaitFor([&] { return asked.isFinished(); }, 30000))
        return false;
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

namespace {

// The sockets among the process's open descriptors.
int openSockets()
{
    const QDir descriptors("/proc/self/fd");
    int sockets = 0;
    for (const QString& fd :
         descriptors.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        char target[64] = {};
        const QByteArray link = QFile::encodeName(descriptors.filePath(fd));
        if (::readlink(link.constData(), target, sizeof target - 1) > 0 &&
            std::strncmp(target, "socket:", 7) == 0)
            ++sockets;
    }
    return sockets;
}

// Up to `count` clients connected to the socket at `path` that send nothing; stops at the first
// that cannot connect.
std::vector<int> connectIdleClients(const QString& path, int count)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    std::vector<int> clients;
    for (int i = 0; i < count; ++i) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            break;
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
            ::close(fd);
            break;
        }
        clients.push_back(fd);
    }
    return clients;
}

// True when the running instance has closed its end of every client.
bool allEnded(const std::vector<int>& clients)
{
    for (const int fd : clients) {
        char byte;
        if (::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT) != 0)
            return false;
    }
    return true;
}

} // namespace

void TestInstanceBeacon::idleClientsAreEnded_data()
{
    QTest::addColumn<int>("clients");
    QTest::newRow("one client that sends nothing") << 1;
    QTest::newRow("400 clients that send nothing, with few descriptors to spare") << 400;
}

// Clients that connect and send nothing (or very many of them) neither keep the instance's
// descriptors nor stop a second start from reaching it; each is ended after a while.
void TestInstanceBeacon::idleClientsAreEnded()
{
    QFETCH(int, clients);
    InstanceBeacon beacon({m_dir->filePath("config")});
    QVERIFY(beacon.isListening());
    QSignalSpy shown(&beacon, &InstanceBeacon::showRequested);

    // The process may open as many descriptors as the clients need, and a few dozen more.
    const int before = openSockets();
    const int descriptors =
        int(QDir("/proc/self/fd").entryList(QDir::AllEntries | QDir::System).size());
    rlimit limit{};
    QCOMPARE(::getrlimit(RLIMIT_NOFILE, &limit), 0);
    const rlimit original = limit;
    limit.rlim_cur = std::min<rlim_t>(limit.rlim_max, rlim_t(descriptors + clients + 64));
    QCOMPARE(::setrlimit(RLIMIT_NOFILE, &limit), 0);
    std::vector<int> idle;
    const auto restore = qScopeGuard([&] {
        for (const int fd : idle)
            ::close(fd);
        ::setrlimit(RLIMIT_NOFILE, &original);
    });

    const QString socket = InstanceBeacon::socketName(m_dir->filePath("config"));
    QFuture<std::vector<int>> connecting =
        QtConcurrent::run([socket, clients] { return connectIdleClients(socket, clients); });
    QTRY_VERIFY_WITH_TIMEOUT(connecting.isFinished(), 30000);
    idle = connecting.result();
    QCOMPARE(int(idle.size()), clients);

    // A second start is heard; having come after the idle clients, it was accepted after them.
    QVERIFY(askFromElsewhere(m_dir->filePath("config")));
    QCOMPARE(shown.count(), 1);
    const int instanceSide = openSockets() - before - clients;
    QVERIFY2(instanceSide <= 16, qPrintable(QString::number(instanceSide)));

    QTRY_VERIFY_WITH_TIMEOUT(allEnded(idle), 10000);
    QCOMPARE(openSockets() - before - clients, 0);
}

QTEST_GUILESS_MAIN(TestInstanceBeacon)
#include "test_instance_beacon.moc"
