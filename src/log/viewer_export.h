// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// "&Protokoll" → "&Exportieren..." of the log viewer: the records the viewer lists (its filter
// applies) go into a file chosen in a file dialog, as CSV for spreadsheet programs, CSV as RFC 4180
// has it, or JSON.

#include "log/record_export.h"

#include <QString>

#include <array>

class Clock;
class LogModel;
class QProgressBar;
class QWidget;

// The dialog's choices, in the order they are offered.
struct ExportChoice {
    QString nameFilter;
    QString suffix;
    ExportFormat format;
};
const std::array<ExportChoice, 3>& exportChoices();

// Asks for the file and writes it. The file is written under a temporary name beside it and only
// then takes its name, so a failed export (a full or read-only disk) leaves no half-written file
// and an older file of that name as it was; the user is told either way. `progress` shows how
// far a long export has come.
void exportShownRecords(QWidget* parent, const LogModel& model, const Clock& clock,
                        QProgressBar* progress);

// The writing alone, for a file already chosen: the message for the user, and whether the file
// holds the export.
struct ExportResult {
    bool written = false;
    QString message;
};
ExportResult writeExport(const QString& path, const LogModel& model, ExportFormat format,
                         const ExportProgress& progress = {});
