// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The one aggregation of the log's records: the totals of the records a selection takes, the
// connection and the user that occur most often among them, and, when asked, the same totals per
// group (a day, an ISO week, a month, a year, the hour of the begin, a weekday, a connection or a
// user). The "Statistik" page, the command-line report and what groups records by period all
// count through it; lines that are no record (LogTable::readRecord) are never counted.

#include "common/money.h"
#include "log/log_table.h"
#include "log/record_selection.h"

#include <QDate>
#include <QString>

#include <optional>
#include <span>
#include <vector>

// The sum of the records' costs, shown in one currency: records written in DM and in EUR are
// summed apart and converted once (MoneySum).
class CostSum {
public:
    explicit CostSum(Currency currency = Currency::DM)
        : m_currency(currency)
    {
    }
    // False, and nothing added, when the sum would leave the 64-bit range.
    bool add(const RecordValues& values) { return m_sum.add(values.cents, values.currency); }
    // In cents of currency(), rounded once; divided by `divisor` (> 0) for an average.
    qint64 cents(qint64 divisor = 1) const { return m_sum.total(m_currency, divisor); }
    Currency currency() const { return m_currency; }
    const MoneySum& sum() const { return m_sum; }

private:
    MoneySum m_sum;
    Currency m_currency;
};

struct Totals {
    qint64 records = 0;
    qint64 seconds = 0;
    qint64 units = 0;
    CostSum cost;
    qint64 receivedBytes = 0;
    qint64 sentBytes = 0;
    bool hasReceived = false; // some record counted knows its volume
    bool hasSent = false;
    // Records counted that know both their received and sent bytes (a log line carries both or
    // neither).
    qint64 recordsWithVolume = 0;
    QDate first; // of the first record counted, in file order
    QDate last;  // of the last one

    // Counts the record; a record that would carry a sum beyond 64 bits is left out as a whole
    // (false).
    bool add(const RecordValues& values);

    // Calendar days from the first record's date to the last one's, both included; zero or less
    // when the last is dated before the first (the clock was put back), 0 without records.
    qint64 dayCount() const { return records == 0 ? 0 : first.daysTo(last) + 1; }
    // Rounded halves away from zero; nullopt when the day count is not positive.
    std::optional<qint64> secondsPerDay() const;
    std::optional<qint64> centsPerDay() const;
    std::optional<qint64> recordsPerDay() const;
    // Bytes received and sent together per day: the volume of an average record with a volume
    // times the records per day, so that records without a volume count as average ones, not as
    // 0. Rounded half up, and the largest 64-bit value where it would go beyond; nullopt when the
    // day count is not positive or no record has a volume.
    std::optional<qint64> volumePerDay() const;
};

enum class Grouping { None, Day, Week, Month, Year, Hour, Weekday, Connection, User };

struct Group {
    // Day: the Julian day; Week: ISO year * 100 + ISO week; Month: year * 100 + month; Year: the
    // year; Hour: 0 to 23, -1 for a begin without a time of day; Weekday: 1 (Monday) to 7;
    // Connection and User: the order in which the names first occur.
    qint64 value = 0;
    QString name; // Connection and User
    Totals totals;
};

struct Aggregation {
    Totals totals;
    qint64 skippedLines = 0; // lines of the log that are no record, whatever the selection
    // On a tie the name that occurs first in the log; empty without records.
    QString mostFrequentConnection;
    QString mostFrequentUser;
    Grouping grouping = Grouping::None;
    // Only groups with records: periods, hours and weekdays in their order, names in the order
    // they first occur.
    std::vector<Group> groups;
};

// Costs are totalled in `currency`.
Aggregation aggregate(const LogTable& table, const RecordSelection& selection = {},
                      Grouping grouping = Grouping::None, Currency currency = Currency::DM);

// The same pass grouped several ways at once, one Aggregation per grouping in their order: reading
// the records costs more than counting them, so a page that shows several groupings reads once.
std::vector<Aggregation> aggregateEach(const LogTable& table, const RecordSelection& selection,
                                       std::span<const Grouping> groupings,
                                       Currency currency = Currency::DM);
