// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/statistics.h"

#include "common/language.h"
#include "common/text_formats.h"
#include "common/volume_text.h"
#include "reports/aggregation.h"
#include "reports/report_record.h"

#include <QCoreApplication>
#include <QString>

namespace {

// Shared by the count averages: the total divided by the day count through divideRounded, or
// nullopt when the day count is zero or negative, as when the last record is dated before the
// first.
std::optional<qint64> perDay(const LogStatistics& statistics, qint64 total)
{
    const qint64 days = statistics.dayCount();
    if (days <= 0)
        return std::nullopt;
    return divideRounded(total, days);
}

} // namespace

std::optional<qint64> LogStatistics::secondsPerDay() const
{
    return perDay(*this, totalSeconds);
}

// The day count goes into cost.total rather than perDay, so the DM and EUR parts are combined and
// divided in that one call.
std::optional<qint64> LogStatistics::costPerDay(Currency currency) const
{
    const qint64 days = dayCount();
    if (days <= 0)
        return std::nullopt;
    return cost.total(currency, days);
}

std::optional<qint64> LogStatistics::connectionsPerDay() const
{
    return perDay(*this, records);
}

// One aggregate pass over the table feeds every figure; a table with no usable record gives
// nullopt, so no average is ever taken over nothing.
std::optional<LogStatistics> computeStatistics(const LogTable& table)
{
    const Aggregation aggregation = aggregate(table);
    const Totals& totals = aggregation.totals;
    if (totals.records == 0)
        return std::nullopt;
    LogStatistics statistics;
    statistics.records = totals.records;
    statistics.totalSeconds = totals.seconds;
    // The aggregate's cost is collapsed into one MoneySum, and totalPfennig is then read from it
    // in DM.
    statistics.cost = totals.cost.sum();
    statistics.totalPfennig = statistics.cost.total(Currency::DM);
    statistics.firstDate = totals.first;
    statistics.lastDate = totals.last;
    statistics.mostFrequentConnection = aggregation.mostFrequentConnection;
    statistics.mostFrequentUser = aggregation.mostFrequentUser;
    statistics.recordsWithVolume = totals.recordsWithVolume;
    statistics.volumeBytesPerDay = totals.volumePerDay();
    return statistics;
}

// A log that LogTable::read cannot read gives nullopt, just as one without a usable record does.
std::optional<LogStatistics> computeStatistics(const QString& logPath)
{
    const std::optional<LogTable> table = LogTable::read(logPath);
    if (!table)
        return std::nullopt;
    return computeStatistics(*table);
}

// The two names are always set, even when empty; each average slot stays nullopt when it has no
// value, so its label keeps its text.
StatisticsTexts statisticsTexts(const LogStatistics& statistics, Currency currency)
{
    StatisticsTexts texts;
    texts[0] = statistics.mostFrequentConnection;
    if (const auto seconds = statistics.secondsPerDay())
        texts[1] = formatDuration(*seconds);
    if (const auto cost = statistics.costPerDay(currency))
        texts[2] = shownMoney(*cost, currency, false);
    if (const auto connections = statistics.connectionsPerDay())
        texts[3] = QString::number(*connections);
    texts[4] = statistics.mostFrequentUser;
    return texts;
}

std::optional<QString> volumePerDayText(const LogStatistics& statistics)
{
    // Tested before the average, so "unbekannt" shows even when the day count is not positive.
    if (statistics.recordsWithVolume == 0)
        return Tarifwacht::tr("unbekannt");
    if (const auto bytes = statistics.volumeBytesPerDay)
        return formatVolume(*bytes);
    // Records with a volume but no positive day count: no text.
    return std::nullopt;
}
