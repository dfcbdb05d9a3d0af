// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's command line: --config-dir, --data-dir, --dialup, --help, --version, and the
// report and export of the log for scripts (--report, --export and their filters), the state of
// the limits (--check-budget) and the running instance's status (--status).

#include "common/app_paths.h"
#include "dialup/dialup_factory.h"
#include "log/record_export.h"
#include "reports/aggregation.h"
#include "reports/report_output.h"

#include <QString>
#include <QStringList>

// What --report or --export asks for.
struct ReportRequest {
    bool exportRecords = false; // --export; otherwise --report
    RecordSelection selection;
    Grouping grouping = Grouping::None;
    ReportFormat reportFormat = ReportFormat::Text;
    ExportFormat exportFormat = ExportFormat::Json;
    bool currentPeriod = false; // --period: the dates of the present billing period
};

struct CommandLine {
    // Report: print a report or an export of the log (`report`) and end; no window, no lock.
    // CheckBudget: print the state of the billing period's limits and end (--check-budget).
    // Status: ask the running instance for its connection and bill, print, end (--status).
    enum class Action { Run, ShowText, Fail, Report, CheckBudget, Status };

    Action action = Action::Run;
    QString text; // the help or version text, or what was wrong (Fail)
    AppPaths paths;
    DialUpChoice dialUp;
    ReportRequest report; // Report; Status uses its reportFormat (text or json)
    // --contract: CheckBudget checks only this contract (empty: all); Report with --period
    // reports its period (empty: the first contract's).
    QString contract;
};

// A message on stderr as command-line programs give it: "tarifwacht: <message>"; a usage error
// then adds where to read about the options.
QString commandLineError(const QString& message);
QString usageError(const QString& message);

// `arguments` includes the program name, as QCoreApplication::arguments() gives it.
CommandLine parseCommandLine(const QStringList& arguments);

// The options that give these paths and this dial-up source, leaving out those at their defaults:
// what another start of the program needs to use the same files (the autostart entry). Paths are
// absolute, so the start does not depend on its working directory.
QStringList nonDefaultOptions(const AppPaths& paths, const DialUpChoice& dialUp);
