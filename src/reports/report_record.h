// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The values of one log line as the statistics and the user report count them. Both skip the
// same lines as every other total: those that LogTable::readRecord does not count.

#include "log/log_table.h"

#include <optional>

using ReportRecord = RecordValues;

std::optional<ReportRecord> reportRecord(const LogTable& table, qsizetype row);

// value / divisor rounded to the nearest whole number, halves away from zero; divisor > 0.
qint64 divideRounded(qint64 value, qint64 divisor);

// a + b, or nullopt when the sum leaves the 64-bit range.
inline std::optional<qint64> checkedSum(qint64 a, qint64 b)
{
    qint64 sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return std::nullopt;
    return sum;
}
