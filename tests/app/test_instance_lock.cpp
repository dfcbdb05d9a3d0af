// SPDX-License-Identifier: GPL-3.0-or-later
// The locks that keep one instance per settings and per log: what a start finds in the lock's
// place, and whether it takes the lock, leaves it to the running instance, or says why it cannot.

#include "app/module1.h"
#include "tiny_filesystem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using State = Module1::InstanceLock::State;
Q_DECLARE_METATYPE(State)

namespace {

// The number this file uses for the user "nobody". asAnotherUser passes it to both setgid and
// setuid, and chownTree makes it both owner and group.
constexpr uid_t kNobody = 65534;

// Any value of "which" other than "settings" selects the data-directory lock, so each row's column
// chooses one of the two Module1 functions.
Module1::InstanceLock lockOf(const QString& which, const QString& directory)
{
    return which == "settings" ? Module1::lockInstance(directory)
                               : Module1::lockDataDirectory(directory);
}

// These are the paths where the tests plant files, directories or stale content for a start to
// find. "settings" maps to tarifwacht.lock and every other value to protokoll.dbx.sperre.
QString lockFileOf(const QString& which, const QString& directory)
{
    return QDir(directory).filePath(which == "settings" ? "tarifwacht.lock"
                                                        : "protokoll.dbx.sperre");
}

// The exit code of `work` run in a child process as the unprivileged user "nobody", for whom
// permissions count; -1 when the child could not become that user.
int asAnotherUser(const std::function<int()>& work)
{
    // The group is changed before the user, because once the process runs as nobody it may no
    // longer change its group. The child leaves through _exit, so none of the parent's copied
    // cleanup runs in it.
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
            ::_exit(255);
        ::_exit(work());
    }
    // Exit code 255 is reserved for "could not switch user", so a work function returning 255 also
    // reads as -1. A fork failure, a wait that returns something else, or a death by signal also
    // give -1.
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) == 255)
        return -1;
    return WEXITSTATUS(status);
}

// Gives the whole tree to owner:owner through the chown program. It is true only when chown ends
// within ten seconds with exit code 0.
bool chownTree(const QString& path, uid_t owner)
{
    QProcess chown;
    chown.start("chown", {"-R", QString("%1:%1").arg(owner), path});
    return chown.waitForFinished(10000) && chown.exitCode() == 0;
}

// The process a lock file names.
qint64 holderPid(const QString& lockFile)
{
    // Constructing a QLockFile does not take the lock. getLockInfo only reads the pid, host and
    // application the file names, and fails (giving -1) when the file cannot be read or parsed.
    qint64 pid = 0;
    QString host, application;
    QLockFile lock(lockFile);
    return lock.getLockInfo(&pid, &host, &application) ? pid : -1;
}

} // namespace

// Each slot ending in _data supplies the rows for the slot of the same name. init runs before
// every row.
class TestInstanceLock : public QObject {
    Q_OBJECT
private slots:
    void init();
    void leftBehind_data();
    void leftBehind();
    void heldByARunningInstance_data();
    void heldByARunningInstance();
    void cannotBeTaken_data();
    void cannotBeTaken();

private:
    // Replaced in init before every row, which deletes the previous directory, so no row sees
    // another row's lock files.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestInstanceLock::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestInstanceLock::leftBehind_data()
{
    QTest::addColumn<QString>("which");
    // Before writing, every "<pid>" is replaced by this process's pid, so a row can name a process
    // that is alive.
    QTest::addColumn<QByteArray>("content"); // of the lock file found; "<pid>": this process's
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("asUser"); // as an unprivileged user, for whom the mode counts
    // The host goes into the planted lock contents so the file names this machine rather than
    // another one.
    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    QTest::newRow("empty settings lock: a start killed half way")
        << "settings" << QByteArray() << 0600 << false;
    QTest::newRow("empty data lock: a start killed half way")
        << "data" << QByteArray() << 0600 << false;
    // The explicit length of 8 keeps the bytes after the embedded NUL, which a plain const char*
    // constructor would drop.
    QTest::newRow("data lock of unreadable bytes")
        << "data" << QByteArray("\xff\x00kaputt", 8) << 0600 << false;
    QTest::newRow("data lock of a process that is gone") << "data"
                                                         << "2147483646\ntarifwacht\n" + host + "\n"
                                                         << 0600 << false;
    // A process number used again after a reboot, by a program of the same name.
    QTest::newRow("data lock naming a live process that holds no lock")
        << "data"
        << "<pid>\n" + QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8() +
               "\n" + host + "\n"
        << 0600 << false;
    // Mode 0000 matters only for a user without root rights, so these rows set asUser and
    // leftBehind runs them as nobody when the test is root.
    QTest::newRow("empty settings lock the user cannot read")
        << "settings" << QByteArray() << 0000 << true;
    QTest::newRow("data lock the user cannot read, of a process that is gone")
        << "data"
        << "2147483646\ntarifwacht\n" + host + "\n"
        << 0000 << true;
}

// A lock no running process holds is taken over, whatever the file says or whether it can be
// read: the file names this process afterwards.
void TestInstanceLock::leftBehind()
{
    QFETCH(QString, which);
    QFETCH(QByteArray, content);
    QFETCH(int, mode);
    QFETCH(bool, asUser);
    // Each kind of lock gets its own subdirectory of the temporary directory.
    const QString directory = m_dir->filePath(which);
    QVERIFY(QDir().mkpath(directory));
    const QString lockFile = lockFileOf(which, directory);
    {
        // The scope closes the file before chmod and before any lock attempt sees it.
        QFile file(lockFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(
            content.replace("<pid>", QByteArray::number(QCoreApplication::applicationPid())));
    }
    // chmod comes after writing, because with mode 0000 the file could not have been opened for
    // writing.
    QCOMPARE(::chmod(QFile::encodeName(lockFile).constData(), mode_t(mode)), 0);

    // Returns 0 when the lock is taken and the file then names the calling process, 1 when it is
    // not taken, and 2 when it is taken but names another pid. getpid is used so that, inside the
    // forked child, the file must name the child.
    const auto takeAndCheck = [&] {
        const Module1::InstanceLock lock = lockOf(which, directory);
        if (lock.state != State::Taken)
            return 1;
        return holderPid(lockFile) == qint64(::getpid()) ? 0 : 2;
    };
    // When the row does not need another user, the lock is taken directly in this process. The
    // problem text must then also be empty.
    if (!asUser) {
        const Module1::InstanceLock lock = lockOf(which, directory);
        QVERIFY2(lock.problem.isEmpty(), qPrintable(lock.problem));
        QCOMPARE(lock.state, State::Taken);
        QCOMPARE(holderPid(lockFile), QCoreApplication::applicationPid());
        return;
    }
    // Root reads any mode, so the tree is handed to nobody and the check runs in a child as that
    // user. A test already running unprivileged runs the check in place.
    if (::geteuid() == 0) {
        QVERIFY(chownTree(m_dir->path(), kNobody));
        const int result = asAnotherUser(takeAndCheck);
        if (result < 0)
            QSKIP("cannot run as the user nobody");
        QCOMPARE(result, 0);
    } else {
        QCOMPARE(takeAndCheck(), 0);
    }
}

void TestInstanceLock::heldByARunningInstance_data()
{
    QTest::addColumn<QString>("which");
    QTest::newRow("settings") << "settings";
    QTest::newRow("data") << "data";
}

// The running instance's lock stays its own; it is taken once that instance has let it go.
void TestInstanceLock::heldByARunningInstance()
{
    QFETCH(QString, which);
    const QString directory = m_dir->filePath(which);
    // Held through a pointer so the first lock can be released mid-test by reset.
    auto running = std::make_unique<Module1::InstanceLock>(lockOf(which, directory));
    QCOMPARE(running->state, State::Taken);

    // A second attempt while the first lock is alive must report HeldByAnother with no problem
    // text, and must leave the file in place.
    const Module1::InstanceLock second = lockOf(which, directory);
    QCOMPARE(second.state, State::HeldByAnother);
    QVERIFY(second.problem.isEmpty());
    QVERIFY(QFile::exists(lockFileOf(which, directory)));

    // Destroying the first InstanceLock lets the lock go, so the next attempt must take it.
    running.reset();
    QCOMPARE(lockOf(which, directory).state, State::Taken);
}

void TestInstanceLock::cannotBeTaken_data()
{
    QTest::addColumn<QString>("which");
    // The fault is what is put in the lock's way: "directory", "read-only", "read-only, old lock"
    // or "full".
    QTest::addColumn<QString>("fault");
    // The German words that the problem text must contain for this fault.
    QTest::addColumn<QString>("reason");
    QTest::newRow("a directory in place of the data lock") << "data"
                                                           << "directory"
                                                           << "steht etwas anderes als eine Datei";
    QTest::newRow("a directory in place of the settings lock")
        << "settings"
        << "directory"
        << "steht etwas anderes als eine Datei";
    QTest::newRow("read-only data directory") << "data"
                                              << "read-only"
                                              << "schreibgeschützt";
    QTest::newRow("read-only settings directory") << "settings"
                                                  << "read-only"
                                                  << "schreibgeschützt";
    QTest::newRow("read-only data directory with an old lock in it") << "data"
                                                                     << "read-only, old lock"
                                                                     << "schreibgeschützt";
    QTest::newRow("full data directory") << "data"
                                         << "full"
                                         << "voll";
}

// Neither taken nor held by another instance: the start is told why, naming the directory.
void TestInstanceLock::cannotBeTaken()
{
    QFETCH(QString, which);
    QFETCH(QString, fault);
    QFETCH(QString, reason);
    const QString directory = m_dir->filePath(which);
    QVERIFY(QDir().mkpath(directory));
    std::unique_ptr<TinyFilesystem> disk;
    // A directory at the lock file's path needs no special filesystem. Every other fault mounts a
    // small filesystem on the directory, which needs root.
    if (fault == "directory") {
        QVERIFY(QDir().mkpath(lockFileOf(which, directory)));
    } else {
        disk = std::make_unique<TinyFilesystem>(directory);
        if (!disk->mounted())
            QSKIP("mounting a small filesystem needs root");
        // The old lock file is created while the filesystem is still writable, before it is made
        // read-only.
        if (fault == "read-only, old lock") {
            QFile old(lockFileOf(which, directory));
            QVERIFY(old.open(QIODevice::WriteOnly));
        }
        // "full" fills the small filesystem. The read-only faults remount it read-only.
        QVERIFY(fault == "full" ? disk->fill() : disk->setReadOnly());
    }

    // Failed carries no lock object, and its message must quote the directory in „“ and contain
    // both the reason and "beendet".
    const Module1::InstanceLock lock = lockOf(which, directory);
    QCOMPARE(lock.state, State::Failed);
    QVERIFY(!lock.lock);
    QVERIFY2(lock.problem.contains("„" + directory + "“"), qPrintable(lock.problem));
    QVERIFY2(lock.problem.contains(reason), qPrintable(lock.problem));
    QVERIFY2(lock.problem.contains("beendet"), qPrintable(lock.problem));
}

// No widgets are used, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestInstanceLock)
#include "test_instance_lock.moc"
