// SPDX-License-Identifier: GPL-3.0-or-later
#include "monitor/cost_meter.h"

#include "common/text_formats.h"
#include "tariff/tariff_numbers.h"

#include <limits>

namespace {
constexpr qint64 kMicrosPerCent = kMicrosPerUnit / 100;
} // namespace

bool RunningCost::addUnits(qint64 units, const QString& unitPriceText, Currency currency)
{
    const std::optional<qint64> price = parseUnitPrice(unitPriceText);
    if (!price)
        return false;
    // A price is below 10^12 millionths, so the product leaves 64 bits only after 9 million units
    // at the highest price; such a sum stops at the largest value rather than wrapping.
    qint64 amount = 0;
    if (__builtin_mul_overflow(units, *price, &amount))
        amount = std::numeric_limits<qint64>::max();
    m_micros.addSaturating(amount, currency);
    return true;
}

qint64 RunningCost::cents(Currency currency) const
{
    return m_micros.total(currency, kMicrosPerCent);
}

QString RunningCost::text(Currency currency) const
{
    return formatMoney(cents(currency), currency);
}

std::optional<qint64> unitIntervalMs(const QString& unitLengthText)
{
    const auto micros = parseUnitLength(unitLengthText);
    if (!micros || *micros <= 0)
        return std::nullopt;
    return (*micros + 500) / 1000;
}
