// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's command line: --config-dir, --data-dir, --dialup, --help, --version.

#include "common/app_paths.h"
#include "dialup/dialup_factory.h"

#include <QString>
#include <QStringList>

struct CommandLine {
    enum class Action { Run, ShowText, Fail };

    Action action = Action::Run;
    QString text; // the help or version text, or what was wrong (Fail)
    AppPaths paths;
    DialUpChoice dialUp;
};

// `arguments` includes the program name, as QCoreApplication::arguments() gives it.
CommandLine parseCommandLine(const QStringList& arguments);
