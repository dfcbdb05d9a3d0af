// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The records of the log written out for other programs: JSON, CSV as RFC 4180 has it, and CSV
// for German spreadsheet programs. Only lines that count as records (LogTable::readRecord) are
// written, in the order given; each has its begin, duration, units, cost with its currency, the
// connection and user names, and the volume received and sent where it is known.

#include "log/log_table.h"
#include "log/record_selection.h"

#include <QIODevice>

#include <functional>
#include <vector>

enum class ExportFormat {
    Json,           // an array of objects with fixed English keys
    Csv,            // comma, quotes doubled, CR LF, UTF-8, a header row with the JSON keys
    SpreadsheetCsv, // semicolon, decimal comma, German dates and headers, UTF-8 with a BOM; a
                    // name a spreadsheet would take for a formula gets an apostrophe in front
};

struct ExportOutcome {
    bool written = false;    // every byte reached the device
    qint64 records = 0;      // written
    qint64 skippedLines = 0; // rows looked at that are no record
};

// Called now and then with the number of rows looked at so far.
using ExportProgress = std::function<void(qsizetype rowsDone)>;

// Writes the records among `rows` of `table` (every row when `rows` is null) that pass
// `selection` to `out`, which must be open for writing. Stops at the first failed write.
ExportOutcome exportRecords(const LogTable& table, const std::vector<qsizetype>* rows,
                            const RecordSelection& selection, ExportFormat format, QIODevice& out,
                            const ExportProgress& progress = {});

// Appends `value` to `out` as a JSON string, quotes included; `utf8` is valid UTF-8.
void appendJsonString(QByteArray& out, QByteArrayView utf8);
// Appends a CSV field, quoted (quotes doubled) when it holds the separator, a quote, CR or LF.
void appendCsvField(QByteArray& out, QByteArrayView utf8, char separator);
// "12.34", "-0.05": cents as a decimal number with a point.
QByteArray centsAsDecimal(qint64 cents, char point = '.');
