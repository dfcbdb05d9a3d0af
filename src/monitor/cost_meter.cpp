// SPDX-License-Identifier: GPL-3.0-or-later
#include "monitor/cost_meter.h"

#include "common/text_formats.h"
#include "tariff/tariff_numbers.h"

namespace {

// A price in micro-DM as whole Pfennig, halves up (100 x 10,000 micro-DM per Pfennig).
qint64 toPfennig(qint64 microDm)
{
    return (microDm + 5'000) / 10'000;
}

} // namespace

QString firstUnitCost(const QString& unitPriceText, Currency currency)
{
    const auto price = parseUnitPrice(unitPriceText);
    return formatMoney(price ? toPfennig(*price) : 0, currency);
}

QString addUnitCost(const QString& costText, const QString& unitPriceText)
{
    return addUnitsCost(costText, unitPriceText, 1);
}

QString addUnitsCost(const QString& costText, const QString& unitPriceText, qint64 units)
{
    return addUnitsCost(costText, unitPriceText, units, Currency::DM);
}

QString addUnitsCost(const QString& costText, const QString& unitPriceText, qint64 units,
                     Currency currency)
{
    const Amount cost = parseAmount(costText, currency).value_or(Amount{0, currency});
    const auto price = parseUnitPrice(unitPriceText);
    return formatMoney(convertCents(cost.cents, cost.currency, currency) +
                           (price ? units * toPfennig(*price) : 0),
                       currency);
}

std::optional<qint64> unitIntervalMs(const QString& unitLengthText)
{
    const auto micros = parseUnitLength(unitLengthText);
    if (!micros || *micros <= 0)
        return std::nullopt;
    return (*micros + 500) / 1000;
}
