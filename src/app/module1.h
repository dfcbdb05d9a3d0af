// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The start procedure: the configuration wizard until it has been finished once, then the main
// window. One instance per settings store.

#include "app/app_context.h"
#include "dialup/dialup_factory.h"

#include <QLockFile>

#include <memory>

namespace Module1 {

// True when "Start" holds a number other than 0: the wizard has been finished.
bool configurationDone(const SettingsStore& store);

// Takes the lock of the settings store in `configDir` (the user's own directory, not a shared
// one). nullptr when another running instance holds it. Where no lock can be made at all the
// program runs anyway, unguarded, rather than not at all.
std::unique_ptr<QLockFile> lockInstance(const QString& configDir);

// Shows the wizard or the main window and runs until the program ends; the exit code.
int Start(AppContext& context, const DialUpChoice& dialUp);

} // namespace Module1
