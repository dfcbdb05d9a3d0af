// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the log viewer lists and sums: the filter pass over the viewer's table, the quick filters
// by period, the criteria of the filter dialog and the totals of the rows shown.
//
// A filter always selects from the whole table, never from the rows shown before. The result of a
// pass is a row index: the table rows that passed, in file order.

#include "log/log_table.h"

#include <QDate>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <vector>

class Clock;

// Both bounds included; a lower bound above the upper one lets nothing pass.
template <typename T> struct Range {
    T lower;
    T upper;
    bool contains(const T& value) const { return lower <= value && value <= upper; }
};

// A criterion left empty is not evaluated; a record passes when it meets all the others.
struct LogCriteria {
    std::optional<Range<QDate>> date;      // the record date
    std::optional<Range<qint64>> duration; // seconds
    std::optional<Range<qint64>> units;
    std::optional<Range<qint64>> cost; // cents of `currency`
    std::optional<QString> connection; // exact text, case counts
    std::optional<QString> user;
    // The currency of the cost bounds: a record's cost in the other one is converted and rounded
    // to the cent before it is compared, as a total of that record alone would show it.
    Currency currency = Currency::DM;
    // Bytes received and sent together; a record without a volume passes no volume range.
    std::optional<Range<qint64>> volume;

    bool isEmpty() const;
    // Duration, units, cost and volume are the record's as LogTable::readRecord reads them: a line
    // that is no record passes none of their ranges.
    bool matches(const LogTable& table, qsizetype row) const;
};

// What the filter dialog holds: the seven check boxes, the bound fields in their numbering
// (field 2k + 1 is the lower and field 2k the upper bound of criterion k: 0 to 7 for the first
// four, 12 and 13 for the volume, criterion 6; the two lists have none) and the two selected list
// entries.
struct CriteriaForm {
    std::array<bool, 7> marked{};
    std::array<QString, 14> bounds;
    QString connection;
    QString user;
    Currency currency = Currency::DM; // of the amounts; an amount may also name its own
};

struct CriteriaReading {
    enum Outcome { Read, NothingMarked, InvalidBound };
    Outcome outcome = Read;
    LogCriteria criteria;  // when Read
    int invalidField = -1; // when InvalidBound: the first bound field that cannot be read
};

// Reads the marked criteria. Dates, durations, amounts and volumes (parseVolume) must be valid;
// units are read from their leading digits like the units of a record, so any text is a number
// there.
CriteriaReading readCriteria(const CriteriaForm& form);

// The units of a record: the number its leading digits give, 0 without any. Beyond nine digits
// the value stays at 999,999,999, so that sums of a damaged log cannot overflow.
qint64 unitsOf(QStringView text);

enum class QuickFilter { Today, ThisWeek, ThisMonth };
// Today; Monday of this week to today; the first of this month to today.
Range<QDate> quickFilterDates(QuickFilter filter, QDate today);
QString quickFilterViewText(QuickFilter filter);

// The record date lies in `dates`. A begin field that gives no date passes no date range.
bool dateInRange(const LogTable& table, qsizetype row, const Range<QDate>& dates);

// Reports now and then how many table rows a pass has looked at; about every 100 ms of work.
using FilterProgress = std::function<void(qsizetype rowsDone)>;
// The rows of `table` that pass `test`, in file order. The clock times the progress reports.
std::vector<qsizetype> filterRows(const LogTable& table,
                                  const std::function<bool(qsizetype row)>& test,
                                  const Clock& clock, const FilterProgress& progress = {});
// Every row, in file order.
std::vector<qsizetype> allRows(const LogTable& table);

// Sums of the rows shown that count as records (LogTable::readRecord); any other row adds
// nothing, not even to the count, and the list shows it dimmed. Summed as every total is
// (RecordSum): a record that would carry a sum beyond 64 bits is left out as a whole.
struct LogTotals {
    qint64 count = 0; // records counted
    qint64 seconds = 0;
    qint64 units = 0;
    qint64 pfennig = 0; // the cost total in DM, cost.total(Currency::DM): what DM shows
    MoneySum cost = {}; // the costs as written, DM and EUR apart
    // The volume of the records counted that have one; the others add nothing, not even 0.
    qint64 withVolume = 0;
    qint64 receivedBytes = 0;
    qint64 sentBytes = 0;
};
LogTotals totalsOf(const LogTable& table, std::span<const qsizetype> rows);
LogTotals totalsOf(const LogTable& table); // of every row
