// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/application.h"

#include "app/app_style.h"
#include "app/command_line.h"
#include "app/instance_beacon.h"
#include "app/live_status.h"
#include "app/module1.h"
#include "app/report_command.h"
#include "common/app_info.h"
#include "common/artwork.h"
#include "common/language.h"
#include "common/message_box.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>
#include <optional>
#include <sys/stat.h>

namespace {

// The language: --language when it names one, else the locale's. An unknown --language value is
// reported by parseCommandLine, in the locale's language.
Language chooseLanguage(const QStringList& arguments)
{
    if (const auto requested = languageArgument(arguments)) {
        if (const auto language = languageFromName(*requested))
            return *language;
    }
    return languageFromEnvironment();
}

// The command line is read before any window system is needed, so --help, --version and the
// reports work without a display; `core` stays for them, as the translations need it.
CommandLine readCommandLine(std::optional<QCoreApplication>& core, int& argc, char** argv,
                            Language& language)
{
    core.emplace(argc, argv);
    QCoreApplication::setApplicationName(applicationTitle());
    language = chooseLanguage(QCoreApplication::arguments());
    useLanguage(language);
    return parseCommandLine(QCoreApplication::arguments());
}

bool hasDisplay()
{
    return qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ||
           qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
}

} // namespace

int runTarifwacht(int argc, char** argv)
{
    // Everything the program makes is the user's alone: the log, the running record, the
    // settings, the locks and their directories, also where Qt makes them.
    ::umask(077);
    Language language = Language::German;
    std::optional<QCoreApplication> core;
    const CommandLine commandLine = readCommandLine(core, argc, argv, language);
    switch (commandLine.action) {
    case CommandLine::Action::ShowText:
        std::fputs(qPrintable(commandLine.text), stdout);
        return 0;
    case CommandLine::Action::Fail:
        std::fputs(usageError(commandLine.text).toUtf8().constData(), stderr);
        return 2;
    case CommandLine::Action::Report:
        return runReportCommand(commandLine, SystemClock());
    case CommandLine::Action::CheckBudget:
        return runCheckBudget(commandLine, SystemClock());
    case CommandLine::Action::Status:
        return runStatusCommand(commandLine);
    case CommandLine::Action::Run:
        break;
    }

    // Files in a directory others may write could be replaced or planted by them; a lock that
    // cannot be taken would let a second instance log the same connections. Checked while the
    // translations are loaded; said on stderr always, and in a box where there is a display.
    QString problem = Module1::unsafeDirectoryMessage(commandLine.paths);
    Module1::InstanceLock lock;
    Module1::InstanceLock dataLock;
    if (problem.isEmpty()) {
        lock = Module1::lockInstance(commandLine.paths.configDir);
        problem = lock.problem;
    }
    if (problem.isEmpty() && lock) {
        dataLock = Module1::lockDataDirectory(commandLine.paths.dataDir);
        problem = dataLock.problem;
    }
    // A second start with the same settings, or on the same log, ends at once; the running instance
    // shows its window, so the user sees that the program is there already.
    if (problem.isEmpty() && !(lock && dataLock)) {
        InstanceBeacon::askToShow(lock ? commandLine.paths.dataDir : commandLine.paths.configDir);
        return 0;
    }
    core.reset();
    if (!problem.isEmpty()) {
        std::fputs(commandLineError(problem).toUtf8().constData(), stderr);
        if (hasDisplay()) {
            QApplication app(argc, argv);
            QApplication::setApplicationName(applicationTitle());
            useLanguage(language);
            MessageBox::error(nullptr, problem);
        }
        return 1;
    }

    QApplication app(argc, argv);
    QApplication::setStyle(new AppStyle);
    QApplication::setApplicationName(applicationTitle());
    QApplication::setApplicationVersion(QString::fromLatin1(kVersionText));
    QApplication::setDesktopFileName(applicationId());
    QApplication::setWindowIcon(artworkIcon(u"tarifwacht"));
    useLanguage(language);

    const SystemClock clock;
    AppContext context{commandLine.paths, SettingsStore(commandLine.paths.configDir),
                       Module11(Module11::defaultAutostartDir(), commandLine.paths.configDir),
                       clock, QApplication::applicationFilePath()};
    return Module1::start(context, commandLine.dialUp);
}
