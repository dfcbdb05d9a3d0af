// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/record_sum.h"

#include <limits>

bool RecordSum::add(const RecordValues& values)
{
    // Every new sum goes into a local first. If any check fails, nothing has been stored and the
    // sum is left as it was.
    const auto seconds = checkedSum(this->seconds, values.seconds);
    const auto units = checkedSum(this->units, values.units);
    // A record without a received volume leaves that sum as it is.
    const auto received =
        values.receivedBytes ? checkedSum(receivedBytes, *values.receivedBytes) : receivedBytes;
    const auto sent = values.sentBytes ? checkedSum(sentBytes, *values.sentBytes) : sentBytes;
    if (!seconds || !units || !received || !sent)
        return false;
    // The cost last: it is the one sum that cannot be taken back.
    if (!cost.add(values))
        return false;
    this->seconds = *seconds;
    this->units = *units;
    receivedBytes = *received;
    sentBytes = *sent;
    hasReceived = hasReceived || values.receivedBytes;
    hasSent = hasSent || values.sentBytes;
    if (values.receivedBytes && values.sentBytes)
        ++recordsWithVolume;
    // `first` is set only by the first record counted; `last` follows each one.
    if (records++ == 0)
        first = values.date;
    last = values.date;
    return true;
}

namespace {

std::optional<qint64> perDay(const RecordSum& sum, qint64 total)
{
    const qint64 days = sum.dayCount();
    if (days <= 0)
        return std::nullopt;
    // `perDay` serves both the seconds and the record count.
    return divideRounded(total, days);
}

} // namespace

std::optional<qint64> RecordSum::secondsPerDay() const
{
    return perDay(*this, seconds);
}

std::optional<qint64> RecordSum::centsPerDay() const
{
    return costPerDay(cost.currency());
}

std::optional<qint64> RecordSum::costPerDay(Currency currency) const
{
    const qint64 days = dayCount();
    if (days <= 0)
        return std::nullopt;
    // The cost is divided by the day count inside the money sum, so it is rounded only once.
    return cost.sum().total(currency, days);
}

std::optional<qint64> RecordSum::recordsPerDay() const
{
    return perDay(*this, records);
}

std::optional<qint64> RecordSum::volumePerDay() const
{
    const qint64 days = dayCount();
    if (days <= 0 || recordsWithVolume == 0)
        return std::nullopt;
    // (received + sent) / recordsWithVolume x records / days, exact in 128 bits.
    __extension__ typedef __int128 Wide;
    // The sum of two qint64 values times a qint64 count stays below 2^127, so the product cannot
    // overflow.
    const Wide numerator = (Wide(receivedBytes) + sentBytes) * records;
    const Wide denominator = Wide(recordsWithVolume) * days;
    // This rounds half up. For example, a numerator of 7 and a denominator of 2 give (14 + 2) / 4
    // = 4 for 3.5.
    const Wide rounded = (2 * numerator + denominator) / (2 * denominator);
    // A result beyond qint64 is held at the largest value.
    return rounded > std::numeric_limits<qint64>::max() ? std::numeric_limits<qint64>::max()
                                                        : qint64(rounded);
}
