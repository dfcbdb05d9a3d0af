// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the windows share for the life of the program: where files are, the settings store, the
// registry routines, the clock, and the program's own path (the autostart entry's text).

#include "common/app_paths.h"
#include "common/clock.h"
#include "common/settings_store.h"
#include "settings/module11.h"

struct AppContext {
    AppPaths paths;
    SettingsStore store;
    Module11 registry;
    const Clock& clock;
    QString programPath;
};
