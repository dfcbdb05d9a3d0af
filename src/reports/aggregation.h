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
#include "log/record_sum.h"

#include <QDate>
#include <QString>

#include <optional>
#include <span>
#include <vector>

// The totals of a selection or a group: the one sum over records.
using Totals = RecordSum;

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
