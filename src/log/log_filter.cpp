// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/log_filter.h"

#include "common/clock.h"
#include "common/language.h"
#include "common/text_formats.h"
#include "common/volume_text.h"

#include <QCoreApplication>

#include <algorithm>
#include <limits>
#include <numeric>

namespace {

// Reading the clock costs more than testing a record, so it is read once per so many rows.
constexpr qsizetype kRowsBetweenClockReads = 4096;
constexpr qint64 kProgressIntervalMs = 100;
constexpr qint64 kMaxUnits = 999'999'999;

qint64 saturatingAdd(qint64 sum, qint64 value)
{
    qint64 result = 0;
    if (__builtin_add_overflow(sum, value, &result))
        return value < 0 ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    return result;
}

// Received and sent together, when the line has a volume.
std::optional<qint64> volumeOf(const LogTable& table, qsizetype row)
{
    const auto received = readVolumeText(table.fieldBytes(row, LogField::Received));
    const auto sent = readVolumeText(table.fieldBytes(row, LogField::Sent));
    if (!received || !sent)
        return std::nullopt;
    return saturatingAdd(*received, *sent);
}

template <typename T>
bool inRange(const std::optional<Range<T>>& range, const std::optional<T>& value)
{
    return value && range->contains(*value);
}

// A cost text's amount in `currency`, rounded to the cent.
std::optional<qint64> amountIn(Currency currency, QStringView text)
{
    const auto amount = parseAmount(text, currency);
    if (!amount)
        return std::nullopt;
    return convertCents(amount->cents, amount->currency, currency);
}

} // namespace

qint64 unitsOf(QStringView text)
{
    qint64 value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            break;
        value = std::min(kMaxUnits, value * 10 + (c.unicode() - u'0'));
    }
    return value;
}

bool LogCriteria::isEmpty() const
{
    return !date && !duration && !units && !cost && !connection && !user && !volume;
}

bool LogCriteria::matches(const LogTable& table, qsizetype row) const
{
    if (date && !dateInRange(table, row, *date))
        return false;
    if (duration && !inRange(duration, parseDuration(table.field(row, LogField::Duration))))
        return false;
    if (units && !units->contains(unitsOf(table.field(row, LogField::Units))))
        return false;
    if (cost && !inRange(cost, amountIn(currency, table.field(row, LogField::Cost))))
        return false;
    if (connection && table.field(row, LogField::Connection) != *connection)
        return false;
    if (user && table.field(row, LogField::User) != *user)
        return false;
    if (volume && !inRange(volume, volumeOf(table, row)))
        return false;
    return true;
}

CriteriaReading readCriteria(const CriteriaForm& form)
{
    CriteriaReading reading;
    if (std::none_of(form.marked.begin(), form.marked.end(), [](bool marked) { return marked; })) {
        reading.outcome = CriteriaReading::NothingMarked;
        return reading;
    }
    // Lower bound before upper bound, criterion by criterion: the first bad field is named.
    const auto readRange = [&](int criterion, auto parse, auto& target) {
        const int lowerField = 2 * criterion + 1;
        const int upperField = 2 * criterion;
        const auto lower = parse(form.bounds[size_t(lowerField)]);
        if (!lower) {
            reading.invalidField = lowerField;
            return false;
        }
        const auto upper = parse(form.bounds[size_t(upperField)]);
        if (!upper) {
            reading.invalidField = upperField;
            return false;
        }
        target.emplace(Range{*lower, *upper});
        return true;
    };
    LogCriteria& criteria = reading.criteria;
    const auto units = [](QStringView text) { return std::optional<qint64>(unitsOf(text)); };
    const auto amount = [&form](QStringView text) {
        return amountIn(form.currency, storedNumberText(text));
    };
    const bool valid = (!form.marked[0] || readRange(0, parseShownDate, criteria.date)) &&
                       (!form.marked[1] || readRange(1, parseDuration, criteria.duration)) &&
                       (!form.marked[2] || readRange(2, units, criteria.units)) &&
                       (!form.marked[3] || readRange(3, amount, criteria.cost));
    if (!valid) {
        reading.outcome = CriteriaReading::InvalidBound;
        reading.criteria = {};
        return reading;
    }
    if (form.marked[6] && !readRange(6, parseVolume, criteria.volume)) {
        reading.outcome = CriteriaReading::InvalidBound;
        reading.criteria = {};
        return reading;
    }
    if (form.marked[4])
        criteria.connection = form.connection;
    if (form.marked[5])
        criteria.user = form.user;
    criteria.currency = form.currency;
    return reading;
}

Range<QDate> quickFilterDates(QuickFilter filter, QDate today)
{
    switch (filter) {
    case QuickFilter::Today:
        break;
    case QuickFilter::ThisWeek:
        // Qt counts Monday as 1 and Sunday as 7: the week runs from Monday to Sunday.
        return {today.addDays(1 - today.dayOfWeek()), today};
    case QuickFilter::ThisMonth:
        return {QDate(today.year(), today.month(), 1), today};
    }
    return {today, today};
}

QString quickFilterViewText(QuickFilter filter)
{
    switch (filter) {
    case QuickFilter::Today:
        break;
    case QuickFilter::ThisWeek:
        return Tarifwacht::tr("Verbindungen dieser Woche");
    case QuickFilter::ThisMonth:
        return Tarifwacht::tr("Verbindungen dieses Monats");
    }
    return Tarifwacht::tr("Heutige Verbindungen");
}

bool dateInRange(const LogTable& table, qsizetype row, const Range<QDate>& dates)
{
    const std::optional<QDate> date = table.beginDate(row);
    return date && dates.contains(*date);
}

std::vector<qsizetype> filterRows(const LogTable& table,
                                  const std::function<bool(qsizetype row)>& test,
                                  const Clock& clock, const FilterProgress& progress)
{
    std::vector<qsizetype> rows;
    qint64 lastReportMs = progress ? clock.monotonicMs() : 0;
    LogTable::RowWalk walk(table);
    for (qsizetype row = 0; row < table.size(); ++row) {
        walk.reached(row);
        if (test(row))
            rows.push_back(row);
        if (progress && (row + 1) % kRowsBetweenClockReads == 0) {
            const qint64 nowMs = clock.monotonicMs();
            if (nowMs - lastReportMs >= kProgressIntervalMs) {
                lastReportMs = nowMs;
                progress(row + 1);
            }
        }
    }
    return rows;
}

std::vector<qsizetype> allRows(const LogTable& table)
{
    std::vector<qsizetype> rows(size_t(table.size()));
    std::iota(rows.begin(), rows.end(), qsizetype(0));
    return rows;
}

namespace {

void addRow(LogTotals& totals, const LogTable& table, qsizetype row)
{
    const RecordReading reading = table.readRecord(row);
    if (!reading.counts())
        return;
    ++totals.count;
    totals.seconds = saturatingAdd(totals.seconds, reading.values.seconds);
    totals.units = saturatingAdd(totals.units, reading.values.units);
    totals.cost.addSaturating(reading.values.cents, reading.values.currency);
    if (reading.values.receivedBytes && reading.values.sentBytes) {
        ++totals.withVolume;
        totals.receivedBytes = saturatingAdd(totals.receivedBytes, *reading.values.receivedBytes);
        totals.sentBytes = saturatingAdd(totals.sentBytes, *reading.values.sentBytes);
    }
}

LogTotals finished(LogTotals totals)
{
    totals.pfennig = totals.cost.total(Currency::DM);
    return totals;
}

} // namespace

LogTotals totalsOf(const LogTable& table, std::span<const qsizetype> rows)
{
    LogTotals totals;
    LogTable::RowWalk walk(table);
    for (const qsizetype row : rows) {
        walk.reached(row);
        addRow(totals, table, row);
    }
    return finished(totals);
}

LogTotals totalsOf(const LogTable& table)
{
    LogTotals totals;
    LogTable::RowWalk walk(table);
    for (qsizetype row = 0; row < table.size(); ++row) {
        walk.reached(row);
        addRow(totals, table, row);
    }
    return finished(totals);
}
