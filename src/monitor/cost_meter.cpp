// SPDX-License-Identifier: GPL-3.0-or-later
#include "monitor/cost_meter.h"

#include "common/text_formats.h"
#include "tariff/tariff_numbers.h"

bool RunningCost::addUnits(qint64 units, const QString& unitPriceText, Currency currency)
{
    // The price is parsed as millionths of the currency, and it is checked before anything is
    // added, so an unreadable price leaves the sum unchanged.
    const std::optional<qint64> price = parseUnitPrice(unitPriceText);
    if (!price)
        return false;
    // No rounding happens here: the exact price times the unit count is added, and only cents() or
    // text() rounds, once, over the whole sum.
    m_amount += ExactMoney::ofMicros(*price, currency).scaled(units);
    return true;
}

bool RunningCost::addDataBlocks(qint64 blocks, const QString& blockPriceText, Currency currency)
{
    const std::optional<qint64> price = parseUnitPrice(blockPriceText);
    if (!price)
        return false;
    const ExactMoney cost = ExactMoney::ofMicros(*price, currency).scaled(blocks);
    m_amount += cost;
    // The block cost goes into both sums, so the whole is still rounded as one amount while the
    // data part can be shown on its own.
    m_dataAmount += cost;
    return true;
}

bool RunningCost::addPasses(qint64 passes, const QString& passPriceText, Currency currency)
{
    // Pass days count toward the whole sum only, not toward the data part.
    return addUnits(passes, passPriceText, currency);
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
    // Microseconds become milliseconds, with halves rounded up: "7,5" is 7500000 µs, which gives
    // 7500 ms; 1499 µs gives 1 ms and 1500 µs gives 2 ms.
    return (*micros + 500) / 1000;
}
