// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The statistics of the "Statistik" page, worked out from the whole log each time: averages per
// calendar day from the first to the last record, and the connection and the user that occur in
// the most records. Lines that are no usable record (report_record.h) are skipped; the first and
// the last record are the first and the last usable ones. The figures are those of the one sum
// over records (RecordSum), as the report and the charts give them.

#include "log/log_table.h"
#include "log/record_sum.h"

#include <QDate>
#include <QString>

#include <array>
#include <optional>

struct LogStatistics {
    qint64 records = 0;
    qint64 totalSeconds = 0;
    qint64 totalPfennig = 0; // the cost total in DM: cost.total(Currency::DM)
    QDate firstDate;
    QDate lastDate;
    // On a tie the name that occurs first in the log.
    QString mostFrequentConnection;
    QString mostFrequentUser;
    MoneySum cost = {}; // the costs as written, DM and EUR apart
    // The records that have a volume, and the average volume per day (RecordSum::volumePerDay).
    qint64 recordsWithVolume = 0;
    std::optional<qint64> volumeBytesPerDay;
    RecordSum totals; // what the figures above are taken from

    // Calendar days from the first record's date to the last one's, both included. Zero or less
    // when the last record is dated before the first (the clock was put back).
    qint64 dayCount() const { return totals.dayCount(); }

    // Rounded halves away from zero (a half Pfennig or a half second is rounded up). nullopt when
    // the day count is not positive: no average over it means anything.
    std::optional<qint64> secondsPerDay() const { return totals.secondsPerDay(); }
    // The same in either currency: the costs converted exactly, the average rounded once.
    std::optional<qint64> costPerDay(Currency currency) const
    {
        return totals.costPerDay(currency);
    }
    std::optional<qint64> connectionsPerDay() const { return totals.recordsPerDay(); }
};

// nullopt when the table holds no usable record. A record whose duration, cost or volume would
// carry a total beyond 64 bits is skipped as a whole.
std::optional<LogStatistics> computeStatistics(const LogTable& table);
// The same for the log at `path`; nullopt also when it cannot be read.
std::optional<LogStatistics> computeStatistics(const QString& logPath);

// The texts of the page's value labels lblMonatr(0) to lblMonatr(4): most frequent connection,
// duration, cost and connections per day, most frequent user. An average that has no value
// (see above) has no text: its label keeps what it shows.
using StatisticsTexts = std::array<std::optional<QString>, 5>;
StatisticsTexts statisticsTexts(const LogStatistics& statistics, Currency currency = Currency::DM);
// The text of lblMonatr(5), the volume per day: "12,4 MB", or "unbekannt" when no record has a
// volume; no text, as above, when the day count is not positive.
std::optional<QString> volumePerDayText(const LogStatistics& statistics);
