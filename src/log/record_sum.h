// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The one sum over log records: the viewer's totals, "Statistik", "Benutzerprotokoll", the report,
// the charts and the bill all count through it, so that the same records give the same figures
// everywhere.
//
// The sums are exact integers: seconds, units and bytes as read, costs in whole cents of the
// currency each was written in (MoneySum), converted and rounded once where a figure is shown.
// One overflow rule: a record is counted whole or not at all. One that would carry any of its sums
// beyond the 64-bit range is left out as a whole (add() is false), and the records after it still
// count; no real log comes near that, but a damaged one may. A figure worked out from the sums (a
// total in the other currency, an average) stops at the largest value instead.

#include "common/money.h"
#include "log/log_table.h"

#include <QDate>

#include <optional>

// The costs of the records, shown in one currency: records written in DM and in EUR are summed
// apart and converted once.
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

struct RecordSum {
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
    QDate first; // of the first record counted, in the order added
    QDate last;  // of the last one

    // Counts the record, or leaves it out as a whole (false) where a sum would leave 64 bits.
    bool add(const RecordValues& values);

    // Bytes received and sent together; the largest value where they go beyond it.
    qint64 volumeBytes() const { return saturatedSum(receivedBytes, sentBytes); }

    // Calendar days from the first record's date to the last one's, both included; zero or less
    // when the last is dated before the first (the clock was put back), 0 without records.
    qint64 dayCount() const { return records == 0 ? 0 : first.daysTo(last) + 1; }
    // Rounded halves away from zero; nullopt when the day count is not positive.
    std::optional<qint64> secondsPerDay() const;
    std::optional<qint64> centsPerDay() const; // in cents of cost.currency()
    std::optional<qint64> costPerDay(Currency currency) const;
    std::optional<qint64> recordsPerDay() const;
    // Bytes received and sent together per day: the volume of an average record with a volume
    // times the records per day, so that records without a volume count as average ones, not as
    // 0. Rounded half up, and the largest 64-bit value where it would go beyond; nullopt when the
    // day count is not positive or no record has a volume.
    std::optional<qint64> volumePerDay() const;
};
