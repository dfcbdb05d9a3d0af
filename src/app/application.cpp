// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/application.h"

#include "app/command_line.h"
#include "app/instance_beacon.h"
#include "app/module1.h"
#include "app/report_command.h"
#include "common/app_info.h"
#include "common/message_box.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>
#include <sys/stat.h>

namespace {

// The interface is German whatever the user's locale: dates, numbers and Qt's own texts.
void useGerman(QTranslator& translator)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    if (translator.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&translator);
}

// The command line is read before any window system is needed, so --help and --version work
// without a display.
CommandLine readCommandLine(int argc, char** argv)
{
    QCoreApplication core(argc, argv);
    QCoreApplication::setApplicationName(applicationTitle());
    QTranslator translator;
    useGerman(translator);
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
    const CommandLine commandLine = readCommandLine(argc, argv);
    switch (commandLine.action) {
    case CommandLine::Action::ShowText:
        std::fputs(qPrintable(commandLine.text), stdout);
        return 0;
    case CommandLine::Action::Fail:
        std::fprintf(stderr, "%s\n", qPrintable(commandLine.text));
        return 2;
    case CommandLine::Action::Report:
        return runReportCommand(commandLine);
    case CommandLine::Action::CheckBudget:
        return runCheckBudget(commandLine);
    case CommandLine::Action::Run:
        break;
    }

    // Files in a directory others may write could be replaced or planted by them. Said on
    // stderr always, and in a box where there is a display to show one.
    if (const QString problem = Module1::unsafeDirectoryMessage(commandLine.paths);
        !problem.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(problem));
        if (hasDisplay()) {
            QApplication app(argc, argv);
            QApplication::setApplicationName(applicationTitle());
            MessageBox::error(nullptr, problem);
        }
        return 1;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(applicationTitle());
    QApplication::setApplicationVersion(QString::fromLatin1(kVersionText));
    QApplication::setDesktopFileName(applicationId());
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/tarifwacht.svg")));
    QTranslator translator;
    useGerman(translator);

    // A second start with the same settings, or on the same log, ends at once; the running instance
    // shows its window, so the user sees that the program is there already.
    const auto lock = Module1::lockInstance(commandLine.paths.configDir);
    if (!lock) {
        InstanceBeacon::askToShow(commandLine.paths.configDir);
        return 0;
    }
    const auto dataLock = Module1::lockDataDirectory(commandLine.paths.dataDir);
    if (!dataLock) {
        InstanceBeacon::askToShow(commandLine.paths.dataDir);
        return 0;
    }

    const SystemClock clock;
    AppContext context{commandLine.paths, SettingsStore(commandLine.paths.configDir),
                       Module11(Module11::defaultAutostartDir(), commandLine.paths.configDir),
                       clock, QApplication::applicationFilePath()};
    return Module1::Start(context, commandLine.dialUp);
}
