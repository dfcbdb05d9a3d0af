// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Choosing the currency ("Währung"): the list of the wizard's base-fee page and of the options
// page, and the switch on the options page, which offers to convert the stored tariffs.

#include "common/money.h"
#include "common/settings_store.h"

class QComboBox;
class QWidget;

// "DM" and "EUR" in a drop-down list named "cboWaehrung", showing `currency`.
QComboBox* currencyList(Currency currency, QWidget* parent);
Currency listedCurrency(const QComboBox* list);
void showCurrency(QComboBox* list, Currency currency);

// Stores `to` as the currency. When some tariff holds a price or base fee, asks first whether
// they are converted at the fixed rate ("Ja") or keep their numbers ("Nein"). False when the
// store could not be written; then nothing changed.
bool changeCurrency(QWidget* owner, const SettingsStore& store, Currency to);
