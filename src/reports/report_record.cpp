// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/report_record.h"

#include "common/text_formats.h"

std::optional<ReportRecord> reportRecord(const LogTable& table, qsizetype row)
{
    if (!table.isWellFormed(row))
        return std::nullopt;
    ReportRecord record;
    const auto date = recordDate(table.field(row, LogField::Begin));
    const auto seconds = parseDuration(table.field(row, LogField::Duration));
    bool unitsRead = false;
    record.units = table.field(row, LogField::Units).toLongLong(&unitsRead);
    const auto pfennig = parseMoney(table.field(row, LogField::Cost));
    if (!date || !seconds || !unitsRead || record.units < 0 || !pfennig)
        return std::nullopt;
    record.date = *date;
    record.seconds = *seconds;
    record.pfennig = *pfennig;
    return record;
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
