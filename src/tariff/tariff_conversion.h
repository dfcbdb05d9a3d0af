// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Switching the currency: the option "Währung" alone, or together with every stored tariff (the
// unit prices and base fees of the standard tariff and of each connection's own) converted at
// 1 EUR = 1,95583 DM, each to at most four decimals, halves away from zero.

#include "common/money.h"
#include "common/settings_store.h"

#include <QList>
#include <QString>

// A converted price: two to four decimals, as short as the value allows ("0,0307", "0,06",
// "4,0903", "8,00"). `micros` is in millionths, a multiple of 100.
QString formatConvertedPrice(qint64 micros);

// The stored prices and base fees of every tariff, converted from one currency into the other.
// A value that is no number (a hand-edited "8.00" or "frei") is not in the list: it stays as it
// stands, and nothing of it is lost.
QList<SettingsValue> convertedTariffValues(const SettingsStore& store, Currency from, Currency to);

// Stores `to` as the currency; with `convertTariffs` also the converted tariffs, in the same
// rewrite, so a store that fails takes neither. True when stored.
bool switchCurrency(const SettingsStore& store, Currency to, bool convertTariffs);
