// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/log_filter.h"

#include "common/clock.h"
#include "common/language.h"
#include "common/text_formats.h"
#include "common/volume_text.h"
#include "log/record_sum.h"

#include <QCoreApplication>

#include <algorithm>
#include <numeric>

namespace {

// Reading the clock costs more than testing a record, so it is read once per so many rows.
constexpr qsizetype kRowsBetweenClockReads = 4096;
// Progress is reported at most once per this many milliseconds. Since the clock is read only every
// 4096 rows, a report comes at the first such row boundary that is at least 100 ms after the
// previous report.
constexpr qint64 kProgressIntervalMs = 100;
// The cap is applied at every digit. A value of at most 999,999,999 times 10 plus 9 stays far
// inside qint64, so the next step cannot overflow either.
constexpr qint64 kMaxUnits = 999'999'999;

// A cost text's amount in `currency`, rounded to the cent.
std::optional<qint64> amountIn(Currency currency, QStringView text)
{
    const auto amount = parseAmount(text, currency);
    if (!amount)
        return std::nullopt;
    return convertCents(amount->cents, amount->currency, currency);
}

} // namespace

// Reading stops at the first character that is not an ASCII digit. "13 Einh." gives 13, "x5" gives
// 0, and "12345678901" reaches 999,999,999, after which each further step (9,999,999,990 and so
// on) is cut back to that cap.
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
    // The currency is left out because it only qualifies the cost bounds and is set on every
    // successful reading.
    return !date && !duration && !units && !cost && !connection && !user && !volume;
}

bool LogCriteria::matches(const LogTable& table, qsizetype row) const
{
    if (date && !dateInRange(table, row, *date))
        return false;
    // The record is read once, and only when one of the four numeric criteria is set; date,
    // connection and user are tested on the fields directly.
    if (duration || units || cost || volume) {
        // The numbers as every total reads them: a line that is no record has none to compare.
        const RecordReading reading = table.readRecord(row);
        if (!reading.counts())
            return false;
        const RecordValues& values = reading.values;
        if (duration && !duration->contains(values.seconds))
            return false;
        if (units && !units->contains(values.units))
            return false;
        // The record's cost is converted into the criteria's currency, so bounds in EUR also test
        // records written in DM.
        if (cost && !cost->contains(convertCents(values.cents, values.currency, currency)))
            return false;
        // Received and sent together; each has at most 18 digits, so the sum fits.
        if (volume && !(values.receivedBytes && values.sentBytes &&
                        volume->contains(*values.receivedBytes + *values.sentBytes)))
            return false;
    }
    if (connection && table.field(row, LogField::Connection) != *connection)
        return false;
    if (user && table.field(row, LogField::User) != *user)
        return false;
    return true;
}

// NothingMarked is decided before any bound is parsed, so unmarked criteria never report a bad
// field. In readRange, criterion k reads lower field 2k + 1 before upper field 2k: cost (k = 3)
// reads field 7, then 6, and the volume (k = 6) reads 13, then 12.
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
    // This parser always yields a value, so the units criterion can never end in InvalidBound.
    const auto units = [](QStringView text) { return std::optional<qint64>(unitsOf(text)); };
    const auto amount = [&form](QStringView text) {
        return amountIn(form.currency, storedNumberText(text));
    };
    // The && chain stops at the first criterion that fails, so invalidField names the earliest bad
    // bound and later criteria stay unread. The volume is tested only after these four, so a bad
    // cost field is named ahead of a bad volume field.
    const bool valid = (!form.marked[0] || readRange(0, parseShownDate, criteria.date)) &&
                       (!form.marked[1] || readRange(1, parseDuration, criteria.duration)) &&
                       (!form.marked[2] || readRange(2, units, criteria.units)) &&
                       (!form.marked[3] || readRange(3, amount, criteria.cost));
    if (!valid) {
        reading.outcome = CriteriaReading::InvalidBound;
        // The criteria are cleared so that the ranges read before the failure are not handed on.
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
    // The currency is copied even when no cost range is marked.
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
    // Today falls out of the switch and gives a range of the single day.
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
    // The clock is read only when a progress callback is given.
    qint64 lastReportMs = progress ? clock.monotonicMs() : 0;
    LogTable::RowWalk walk(table);
    for (qsizetype row = 0; row < table.size(); ++row) {
        walk.reached(row);
        if (test(row))
            rows.push_back(row);
        // With 10,000 rows the clock is checked after rows 4096 and 8192, and any report carries
        // that count. No report is made for the rows after the last multiple of 4096.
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
    // Holds 0 to size() - 1; an empty table gives an empty vector.
    std::vector<qsizetype> rows(size_t(table.size()));
    std::iota(rows.begin(), rows.end(), qsizetype(0));
    return rows;
}

namespace {

LogTotals totalsFrom(const RecordSum& sum)
{
    LogTotals totals;
    totals.count = sum.records;
    totals.seconds = sum.seconds;
    totals.units = sum.units;
    totals.cost = sum.cost.sum();
    // The DM figure is derived from the combined cost sum, not summed separately.
    totals.pfennig = totals.cost.total(Currency::DM);
    totals.withVolume = sum.recordsWithVolume;
    totals.receivedBytes = sum.receivedBytes;
    totals.sentBytes = sum.sentBytes;
    return totals;
}

void addRow(RecordSum& sum, const LogTable& table, qsizetype row)
{
    const RecordReading reading = table.readRecord(row);
    // A row that does not count as a record is skipped entirely, so it raises neither the count
    // nor any sum.
    if (reading.counts())
        sum.add(reading.values);
}

} // namespace

// Rows are summed in the order given; an index that appears twice is added twice.
LogTotals totalsOf(const LogTable& table, std::span<const qsizetype> rows)
{
    RecordSum sum;
    LogTable::RowWalk walk(table);
    for (const qsizetype row : rows) {
        walk.reached(row);
        addRow(sum, table, row);
    }
    return totalsFrom(sum);
}

// Gives the same result as totalsOf(table, allRows(table)) without building the index vector.
LogTotals totalsOf(const LogTable& table)
{
    RecordSum sum;
    LogTable::RowWalk walk(table);
    for (qsizetype row = 0; row < table.size(); ++row) {
        walk.reached(row);
        addRow(sum, table, row);
    }
    return totalsFrom(sum);
}
