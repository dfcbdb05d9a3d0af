// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/module1.h"

#include "app/command_line.h"
#include "app/instance_beacon.h"
#include "app/live_status.h"
#include "app/main_window.h"
#include "app/termination_signals.h"
#include "common/file_tools.h"
#include "common/language.h"
#include "common/options.h"
#include "common/private_file.h"
#include "reports/contracts.h"
#include "tariff/configuration_wizard.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSessionManager>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Module1 {

namespace {

// Why a file could not be made or changed, as a few words for the user.
QString reasonText(int error)
{
    switch (error) {
    case EROFS:
        return Tarifwacht::tr("der Datenträger ist schreibgeschützt");
    case EACCES:
    case EPERM:
        return Tarifwacht::tr("keine Schreibberechtigung");
    case ENOSPC:
    case EDQUOT:
        return Tarifwacht::tr("der Datenträger ist voll");
    case 0:
        return Tarifwacht::tr("die Sperrdatei ließ sich nicht anlegen");
    default:
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

// Why QLockFile could not make its file in `directory` (it does not tell): found by making a
// small file there; 0 when that works now.
int creationError(const QString& directory)
{
    QByteArray name = QFile::encodeName(directory + u"/.tarifwacht-probe-XXXXXX");
    const PrivateFile::FileDescriptor fd(::mkostemp(name.data(), O_CLOEXEC));
    if (!fd.isOpen())
        return errno;
    const bool written = PrivateFile::writeAll(fd.get(), QByteArray(128, '\n'));
    const int error = written ? 0 : (errno ? errno : ENOSPC);
    ::unlink(name.constData());
    return error;
}

// What stands at a lock's place that QLockFile would not take.
struct Takeover {
    bool held = false; // a running instance holds it
    QString problem;   // it cannot be taken over; otherwise it is gone now
};

// QLockFile keeps its file open with an flock for as long as it holds the lock, whatever the
// file says; it takes over a file only when the process it names is gone, so an empty file (a
// start killed half way, a power cut) or one naming a process that is alive but holds no lock
// (a number used again) would stop every later start. A file no process holds is removed here,
// under an flock of its own, as QLockFile removes one it finds stale.
Takeover takeOverIfGone(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    for (int look = 0;; ++look) {
        struct stat status {};
        if (::lstat(name.constData(), &status) != 0)
            return errno == ENOENT ? Takeover{} : Takeover{false, reasonText(errno)};
        if (S_ISLNK(status.st_mode)) // no instance makes a link: it is nobody's lock
            return ::unlink(name.constData()) == 0 ? Takeover{}
                                                   : Takeover{false, reasonText(errno)};
        if (!S_ISREG(status.st_mode))
            return {false,
                    Tarifwacht::tr(
                        "an der Stelle der Sperrdatei „%1“ steht etwas anderes als eine Datei")
                        .arg(QFileInfo(path).fileName())};
        constexpr int kFlags = O_RDONLY | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
        int fd = ::open(name.constData(), kFlags);
        if (fd < 0 && errno == EACCES && ::chmod(name.constData(), 0600) == 0)
            fd = ::open(name.constData(), kFlags); // the user's own file, made unreadable
        if (fd < 0)
            return {false, reasonText(errno)};
        PrivateFile::FileDescriptor file(fd);
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
            return {true, {}}; // held; or no flock there, and QLockFile's judgement stands
        struct stat opened {};
        if (::fstat(fd, &opened) != 0 || opened.st_ino != status.st_ino ||
            opened.st_dev != status.st_dev)
            return {}; // replaced meanwhile: try the lock again
        // An empty file may be one that another start has just made and not yet locked. It locks
        // it at once, so if no one holds it a moment later, no one is about to.
        if (opened.st_size == 0 && look == 0) {
            file.close();
            ::usleep(100'000);
            continue;
        }
        if (::unlink(name.constData()) != 0)
            return {false, reasonText(errno)};
        return {};
    }
}

InstanceLock lockIn(const QString& directory, const QString& name, const char* failure)
{
    InstanceLock result;
    makePrivateDirectory(directory);
    const QString shown = QDir::toNativeSeparators(directory);
    auto lock = std::make_unique<QLockFile>(QDir(directory).filePath(name));
    lock->setStaleLockTime(0); // QLockFile's own judgement: stale only when its process is gone
    // A few rounds, as other starts may take or leave the file between the steps.
    for (int round = 0; round < 3; ++round) {
        if (lock->tryLock(0)) {
            result.state = InstanceLock::State::Taken;
            result.lock = std::move(lock);
            return result;
        }
        if (lock->error() != QLockFile::LockFailedError) {
            result.problem =
                Tarifwacht::tr(failure).arg(shown, reasonText(creationError(directory)));
            return result;
        }
        const Takeover takeover = takeOverIfGone(QDir(directory).filePath(name));
        if (takeover.held)
            break;
        if (!takeover.problem.isEmpty()) {
            result.problem = Tarifwacht::tr(failure).arg(shown, takeover.problem);
            return result;
        }
    }
    result.state = InstanceLock::State::HeldByAnother;
    return result;
}

} // namespace

InstanceLock lockInstance(const QString& configDir)
{
    return lockIn(configDir, QStringLiteral("tarifwacht.lock"),
                  QT_TRANSLATE_NOOP("Tarifwacht",
                                    "Das Verzeichnis der Einstellungen „%1“ lässt sich nicht "
                                    "sperren (%2). Ohne die Sperre könnten zwei Tarifwacht 2000 "
                                    "dieselben Einstellungen zugleich ändern; das Programm wird "
                                    "deshalb beendet. Bitte beheben Sie das und starten Sie es "
                                    "dann wieder."));
}

InstanceLock lockDataDirectory(const QString& dataDir)
{
    return lockIn(dataDir, QStringLiteral("protokoll.dbx.sperre"),
                  QT_TRANSLATE_NOOP("Tarifwacht",
                                    "Das Datenverzeichnis „%1“ lässt sich nicht sperren (%2). Ohne "
                                    "die Sperre könnte ein zweites Tarifwacht 2000 dieselben "
                                    "Verbindungen noch einmal protokollieren; das Programm wird "
                                    "deshalb beendet, ohne Verbindungen zu erfassen. Bitte beheben "
                                    "Sie das und starten Sie es dann wieder."));
}

QString unsafeDirectoryMessage(const AppPaths& paths)
{
    for (const QString& directory : {paths.configDir, paths.dataDir}) {
        makePrivateDirectory(directory);
        if (QString problem = foreignDirectoryProblem(directory); !problem.isEmpty())
            return problem;
    }
    return {};
}

int start(AppContext& context, const DialUpChoice& dialUp)
{
    // A second start asks this instance to show whichever window it has open.
    InstanceBeacon beacon({context.paths.configDir, context.paths.dataDir});
    // In the wizard nothing is watched yet.
    beacon.setStatusSource([] { return statusJson(LiveStatus()); });

    context.programOptions = nonDefaultOptions(context.paths, dialUp);
    if (!configurationFinished(context.store)) {
        Form2 wizard(context.store, context.registry, context.autostartCommand());
        const QMetaObject::Connection showWizard =
            QObject::connect(&beacon, &InstanceBeacon::showRequested, &wizard, [&wizard] {
                wizard.showNormal();
                wizard.raise();
                wizard.activateWindow();
            });
        if (wizard.exec() != QDialog::Accepted)
            return 0; // cancelling the wizard ends the program
        QObject::disconnect(showWizard);
    }

    // The single "Abrechnung" becomes the first contract; one that cannot be written is read
    // from "Abrechnung" as before.
    migrateBillingToContracts(context.store);
    QApplication::setQuitOnLastWindowClosed(false); // the tray icon keeps the program alive
    Form1 window(context, createRASControl(dialUp));
    QObject::connect(&window, &Form1::ended, qApp, &QCoreApplication::quit, Qt::QueuedConnection);

    // The session ending, a shutdown or a signal: quit without asking, still logging.
    TerminationSignals terminationSignals;
    QObject::connect(&terminationSignals, &TerminationSignals::terminationRequested, &window,
                     &Form1::quitWithoutAsking);
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, &window,
                     [&window](QSessionManager&) { window.quitWithoutAsking(); });
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &window, &Form1::quitWithoutAsking);

    QObject::connect(&beacon, &InstanceBeacon::showRequested, &window, &Form1::restoreFromTray);
    beacon.setStatusSource([&window] { return window.statusAnswer(); });
    window.Load();
    return QApplication::exec();
}

} // namespace Module1
