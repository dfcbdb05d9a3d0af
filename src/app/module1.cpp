// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/module1.h"

#include "app/command_line.h"
#include "app/instance_beacon.h"
#include "app/main_window.h"
#include "app/termination_signals.h"
#include "common/file_tools.h"
#include "common/options.h"
#include "tariff/configuration_wizard.h"

#include <QApplication>
#include <QDir>
#include <QSessionManager>

namespace Module1 {

namespace {

std::unique_ptr<QLockFile> lockIn(const QString& directory, const QString& name)
{
    makePrivateDirectory(directory);
    auto lock = std::make_unique<QLockFile>(QDir(directory).filePath(name));
    lock->setStaleLockTime(0); // a lock is stale only when its process is gone
    if (lock->tryLock(0))
        return lock;
    if (lock->error() == QLockFile::LockFailedError)
        return nullptr;
    return std::make_unique<QLockFile>(QString()); // cannot lock here: run unguarded
}

} // namespace

std::unique_ptr<QLockFile> lockInstance(const QString& configDir)
{
    return lockIn(configDir, QStringLiteral("tarifwacht.lock"));
}

std::unique_ptr<QLockFile> lockDataDirectory(const QString& dataDir)
{
    return lockIn(dataDir, QStringLiteral("protokoll.dbx.sperre"));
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

int Start(AppContext& context, const DialUpChoice& dialUp)
{
    // A second start asks this instance to show whichever window it has open.
    InstanceBeacon beacon({context.paths.configDir, context.paths.dataDir});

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
    window.Load();
    return QApplication::exec();
}

} // namespace Module1
