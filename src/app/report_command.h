// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// --report and --export: read the log, print, end. Only reads: no window, no lock, no file
// written, nothing asked of a running instance, so it works beside the running program and
// without a display.

#include "app/command_line.h"

// The exit code: 0 done, 1 the log is missing or cannot be read (or the output cannot be
// written), with a German message on stderr.
int runReportCommand(const CommandLine& commandLine);
