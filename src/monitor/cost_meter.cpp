// SPDX-License-Identifier: GPL-3.0-or-later
#include "monitor/cost_meter.h"

#include "common/text_formats.h"
#include "tariff/tariff_numbers.h"

bool RunningCost::addUnits(qint64 units, const QString& unitPriceText, Currency currency)
{
    const std::optional<qint64> price = parseUnitPrice(unitPriceText);
    if (!price)
        return false;
    m_amount += ExactMoney::ofMicros(*price, currency).scaled(units);
    return true;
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
