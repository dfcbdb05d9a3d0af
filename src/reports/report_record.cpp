// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/report_record.h"

// The row's values, or nullopt when readRecord does not count the line as a record.
std::optional<ReportRecord> reportRecord(const LogTable& table, qsizetype row)
{
    const RecordReading reading = table.readRecord(row);
    if (!reading.counts())
        return std::nullopt;
    return reading.values;
}
