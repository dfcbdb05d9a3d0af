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

// The options that give these paths and this dial-up source, leaving out those at their defaults:
// what another start of the program needs to use the same files (the autostart entry). Paths are
// absolute, so the start does not depend on its working directory.
QStringList nonDefaultOptions(const AppPaths& paths, const DialUpChoice& dialUp);
