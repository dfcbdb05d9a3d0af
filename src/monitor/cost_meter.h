// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The running cost of a connection, exact: every unit adds its price as stored (read in millionths
// of the currency the tariff is kept in), and the sum is rounded once, to the cent with halves away
// from zero, where it is shown or written. Rounding at every unit instead loses up to a third of
// the cost with prices of four decimals (0,0049 DM would cost nothing).

#include "common/money.h"

#include <QString>

#include <optional>

class RunningCost {
public:
    // Adds `units` units at the stored price; false, adding nothing, when the price is not a
    // number.
    bool addUnits(qint64 units, const QString& unitPriceText, Currency currency);
    // Adds `blocks` data blocks at the stored block price, to the whole sum and to the data part;
    // false, adding nothing, when the price is not a number.
    bool addDataBlocks(qint64 blocks, const QString& blockPriceText, Currency currency);

    // Adds the price of `passes` pass days as stored, to the whole sum; false, adding nothing,
    // when the price is not a number.
    bool addPasses(qint64 passes, const QString& passPriceText, Currency currency);

    // The exact sum, units charged in either currency.
    const ExactMoney& amount() const { return m_amount; }
    // The sum in `currency` (units charged in the other one converted exactly), rounded once.
    qint64 cents(Currency currency) const { return m_amount.cents(currency); }
    QString text(Currency currency) const; // "0,78 DM"
    // The part of the sum that data blocks make, for display; rounded once on its own.
    const ExactMoney& dataAmount() const { return m_dataAmount; }

private:
    ExactMoney m_amount; // time units and data blocks together, rounded once as one sum
    ExactMoney m_dataAmount;
};

// The length of a unit in milliseconds ("90" -> 90000, "7,5" -> 7500); nullopt for a unit length
// that is not a positive number.
std::optional<qint64> unitIntervalMs(const QString& unitLengthText);
