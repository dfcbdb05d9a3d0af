// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the windows share for the life of the program: where files are, the settings store, the
// registry routines, the clock, and the program's own path and options (the autostart entry's
// command).

#include "common/app_paths.h"
#include "common/clock.h"
#include "common/settings_store.h"
#include "settings/module11.h"

#include <QStringList>

struct AppContext {
    AppPaths paths;
    SettingsStore store;
    Module11 registry;
    const Clock& clock;
    QString programPath;
    // The options this start was given that differ from their defaults (nonDefaultOptions).
    QStringList programOptions = {};

    // The command that starts this same program again, with its settings and data.
    QStringList autostartCommand() const { return QStringList{programPath} + programOptions; }
};
