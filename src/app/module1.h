// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The start procedure: the configuration wizard until it has been finished once, then the main
// window. One instance per settings store.

#include "app/app_context.h"
#include "dialup/dialup_factory.h"

#include <QLockFile>

#include <memory>

namespace Module1 {

// Takes the lock of the settings store in `configDir` (the user's own directory, not a shared
// one). nullptr when another running instance holds it. Where no lock can be made at all the
// program runs anyway, unguarded, rather than not at all.
std::unique_ptr<QLockFile> lockInstance(const QString& configDir);

// The same for the data directory: one instance per log, whatever settings it runs with, so no
// instance ever takes the running record of another for one left by a kill. The lock is
// "protokoll.dbx.sperre" beside the log (a directory may serve as both settings and data).
std::unique_ptr<QLockFile> lockDataDirectory(const QString& dataDir);

// The first reason why the program must not use `paths` (a settings or data directory that
// belongs to another user or that others may write), as a message for the user; empty when
// there is none. Makes the directories first, private to the user, where they are missing.
QString unsafeDirectoryMessage(const AppPaths& paths);

// Shows the wizard or the main window and runs until the program ends; the exit code.
int Start(AppContext& context, const DialUpChoice& dialUp);

} // namespace Module1
