// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// --report and --export: read the log, print, end. Only reads: no window, no lock, no file
// written, nothing asked of a running instance, so it works beside the running program and
// without a display.

#include "app/command_line.h"
#include "common/clock.h"

#include <unistd.h>

// Both print to `output` (the program's stdout) and say what went wrong on stderr; today, which
// fixes the billing period, is the date of `clock`.

// The exit code: 0 done, 1 the log is missing or cannot be read (or the output cannot be
// written), 2 no contract has the name of --contract, with a message on stderr in the interface's
// language. With --period the report is of a contract's period and entries (the first contract
// unless --contract names one; every entry while there is one contract), headed by its bill.
int runReportCommand(const CommandLine& commandLine, const Clock& clock,
                     int output = STDOUT_FILENO);

// --check-budget: the billing period's bill against the limits of the settings, from the logged
// connections (a connection still running is not in the log yet). Exit code 0 below the warning
// threshold, 4 at or above it, 3 at or above a limit; 1 when the log cannot be read. A missing
// log is an empty one: the base fees alone may reach a limit.
int runCheckBudget(const CommandLine& commandLine, const Clock& clock, int output = STDOUT_FILENO);
