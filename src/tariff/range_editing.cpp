// SPDX-License-Identifier: GPL-3.0-or-later
#include "tariff/range_editing.h"

#include "common/language.h"
#include "common/message_box.h"
#include "tariff/range_dialog.h"
#include "tariff/range_table_pair.h"

#include <QCoreApplication>

namespace RangeEditing {

void addRange(QWidget* owner, RangeTablePair& tables, Currency currency)
{
    // A cancelled dialog returns nullopt, so nothing is appended.
    if (const RangeDialogResult range = frmNewTarif::ask(owner, currency))
        tables.appendToSelectedTable(*range);
}

void deleteMarkedRange(QWidget* owner, RangeTablePair& tables, AskOnEmptyTable ask)
{
    // With No, an empty table returns without a question; with Yes, the question comes even when
    // there is nothing to remove.
    if (ask == AskOnEmptyTable::No && tables.ranges(tables.selectedTable()).isEmpty())
        return;
    if (MessageBox::question(owner, Tarifwacht::tr("Möchten Sie den markierten Tarifbereich "
                                                   "wirklich löschen?")) != QMessageBox::Yes)
        return;
    // The result is not used: without a marked row nothing is removed, and after the "Ja" nothing
    // more is said.
    tables.removeMarkedRow();
}

bool checkAllHours(QWidget* owner, const RangeTablePair& tables)
{
    // Both tables are handed over in the order their rows were added; only a full cover returns
    // true without a message.
    if (coversAllHours(tables.ranges(RangeTablePair::WorkingDays),
                       tables.ranges(RangeTablePair::Weekends)))
        return true;
    MessageBox::error(owner, Tarifwacht::tr("Sie haben nicht alle 24 Stunden korrekt abgedeckt!"));
    return false;
}

bool saveTariff(const SettingsStore& store, const QString& tariffName, const RangeTablePair& tables,
                const TariffExtras& extras, const std::optional<DataTariffTexts>& data)
{
    // Working days come first, then weekends, each table's rows in the order they were added.
    return writeTariff(store, tariffName, tables.ranges(RangeTablePair::WorkingDays),
                       tables.ranges(RangeTablePair::Weekends), extras, data);
}

} // namespace RangeEditing
