// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the wizard and the connection tariff dialog do with their range tables: add a range
// through the range dialog, delete the marked one, check that both tables count 24 hours, save.

#include "common/money.h"
#include "common/settings_store.h"
#include "tariff/tariff_store.h"

class QWidget;
class RangeTablePair;

namespace RangeEditing {

// Opens the range dialog over the owner; a range it returns goes to the end of the selected
// tab's table. No check: overlaps and ranges crossing midnight are found by the 24-hour check.
void addRange(QWidget* owner, RangeTablePair& tables, Currency currency = Currency::DM);

enum class AskOnEmptyTable { No, Yes };
// Asks, then removes the marked row of the selected tab's table. The wizard asks nothing while
// the table is empty; the connection tariff dialog asks anyway. Without a marked row nothing is
// removed and nothing said.
void deleteMarkedRange(QWidget* owner, RangeTablePair& tables, AskOnEmptyTable ask);

// Both tables must count exactly 24 hours; otherwise the message, and false.
bool checkAllHours(QWidget* owner, const RangeTablePair& tables);

// The ranges into the tariff's two sections, then base fee and free minutes (and the data price
// and pass where given), in one rewrite; true when stored.
bool saveTariff(const SettingsStore& store, const QString& tariffName, const RangeTablePair& tables,
                const TariffExtras& extras, const std::optional<DataTariffTexts>& data = {});

} // namespace RangeEditing
