// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The arithmetic of the cost text: the running cost is a money text ("12,40 DM") that every unit
// reads, adds the unit's price to and writes back. Exact integer arithmetic throughout: the
// stored price is read in micro-DM, each unit is rounded to whole Pfennig (halves up).

#include "common/money.h"

#include <QString>

#include <optional>

// The first unit's cost text: the price with two decimals ("0,0725" -> "0,07 DM"). A price that
// is not a number costs nothing: "0,00 DM".
// The price is in `currency`, and so is the text ("0,07 EUR").
QString firstUnitCost(const QString& unitPriceText, Currency currency = Currency::DM);

// The cost text after one more unit at this price. An empty or unreadable cost text counts as
// "0,00 DM"; a price that is not a number adds nothing.
QString addUnitCost(const QString& costText, const QString& unitPriceText);
// The same for `units` more units at this price, each rounded to whole Pfennig on its own.
QString addUnitsCost(const QString& costText, const QString& unitPriceText, qint64 units);
// The same with the price in `currency`, giving a text in it: a cost text in the other currency
// (the currency was switched during the connection) is converted first, rounded to the cent.
QString addUnitsCost(const QString& costText, const QString& unitPriceText, qint64 units,
                     Currency currency);

// The unit timer's interval in milliseconds ("90" -> 90000, "7,5" -> 7500); nullopt for a unit
// length that is not a positive number: then no further unit is charged.
std::optional<qint64> unitIntervalMs(const QString& unitLengthText);
