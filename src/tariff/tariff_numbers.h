// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reading the stored unit length and unit price as numbers, for the meter. Both are decimal texts
// with a decimal comma ("7,5" seconds, "0,0725" DM) and are read exactly into integer millionths
// (microseconds, micro-DM), never through binary floating point.
//
// Accepted: white space around; one or more ASCII digits, optionally followed by a comma and
// one or more digits; at most 999999 before the comma; decimals beyond the sixth only when they
// are zeros. Everything else gives nullopt: "", "abc", "-1", "+1", "60s", "1e3", "7.5" (a point),
// "1.000,5" (grouping), ",5", "7,", "0,0000001", a seventh digit before the comma.

#include <QString>
#include <QStringView>

#include <optional>

inline constexpr qint64 kMicrosPerUnit = 1'000'000;
inline constexpr qint64 kMaxWholeUnits = 999'999;

// Unit length in microseconds. At least one millisecond: a shorter unit cannot be timed, and "0"
// would charge units without end.
std::optional<qint64> parseUnitLength(QStringView text);
// Unit price in micro-DM. "0" is a usable price (free hours).
std::optional<qint64> parseUnitPrice(QStringView text);

// What the range dialog takes into a tariff. A unit length is a positive number of seconds, with
// a decimal comma allowed (parseUnitLength); a price is a number of DM with at most four digits
// after the comma.
bool isAcceptedUnitLength(QStringView text);
bool isAcceptedUnitPrice(QStringView text);

// Millionths back to the shortest text with a decimal comma: 7500000 -> "7,5", 60000 -> "0,06",
// 60000000 -> "60". Negative values get a leading "-".
QString formatMicroUnits(qint64 micros);
