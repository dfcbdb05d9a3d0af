// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The start procedure: the configuration wizard until it has been finished once, then the main
// window. One instance per settings store.

#include "app/app_context.h"
#include "dialup/dialup_factory.h"

#include <QLockFile>

#include <memory>

// Module1: the start procedure and the locks it takes.
namespace Module1 {

// One of the program's locks, as taking it ended.
struct InstanceLock {
    enum class State {
        Taken,         // this instance holds it
        HeldByAnother, // a running instance holds it
        Failed,        // it cannot be taken (read-only or full disk, something else in its place)
    };
    State state = State::Failed;
    std::unique_ptr<QLockFile> lock; // Taken: held until this goes
    QString problem;                 // Failed: why, a message for the user
    explicit operator bool() const { return state == State::Taken; }
};

// Takes the lock of the settings store in `configDir` (the user's own directory, not a shared
// one). A lock left by an instance that is gone (killed, a power cut, even half written) is taken
// over: a lock is held only while its process keeps it open.
InstanceLock lockInstance(const QString& configDir);

// The same for the data directory: one instance per log, whatever settings it runs with, so no
// instance ever takes the running record of another for one left by a kill. The lock is
// "protokoll.dbx.sperre" beside the log (a directory may serve as both settings and data).
InstanceLock lockDataDirectory(const QString& dataDir);

// The first reason why the program must not use `paths` (a settings or data directory that
// belongs to another user or that others may write), as a message for the user; empty when
// there is none. Makes the directories first, private to the user, where they are missing.
QString unsafeDirectoryMessage(const AppPaths& paths);

// Shows the wizard or the main window and runs until the program ends; the exit code.
int start(AppContext& context, const DialUpChoice& dialUp);

} // namespace Module1
