// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/report_record.h"

std::optional<ReportRecord> reportRecord(const LogTable& table, qsizetype row)
{
    const RecordReading reading = table.readRecord(row);
    if (!reading.counts())
        return std::nullopt;
    return reading.values;
}

qint64 divideRounded(qint64 value, qint64 divisor)
{
    // Written so that no step can overflow, whatever the value.
    const qint64 quotient = value / divisor;
    const qint64 remainder = value % divisor;
    const qint64 magnitude = remainder < 0 ? -remainder : remainder;
    if (magnitude >= divisor - magnitude)
        return quotient + (value < 0 ? -1 : 1);
    return quotient;
}
