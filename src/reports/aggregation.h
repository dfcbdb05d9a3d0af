// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The one aggregation of the log's records: the totals of the records a selection takes, the
// connection and the user that occur most often among them, and, when asked, the same totals per
// group (a day, an ISO week, a month, a year, the hour of the begin, a weekday, a connection or a
// user). The "Statistik" page, the command-line report and what groups records by period all
// count through it; lines that are no record (LogTable::readRecord) are never counted.

#include "log/log_table.h"
#include "log/record_selection.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

// The sum of the records' costs in cents of one currency.
class CostSum {
public:
    // False, and nothing added, when the sum would leave the 64-bit range.
    bool add(const RecordValues& values);
    qint64 cents() const { return m_cents; }
    QLatin1StringView currency() const { return QLatin1StringView("DM"); }

private:
    qint64 m_cents = 0;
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

Aggregation aggregate(const LogTable& table, const RecordSelection& selection = {},
                      Grouping grouping = Grouping::None);
