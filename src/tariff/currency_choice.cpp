// SPDX-License-Identifier: GPL-3.0-or-later
#include "tariff/currency_choice.h"

#include "common/language.h"
#include "common/message_box.h"
#include "common/options.h"
#include "tariff/tariff_conversion.h"

#include <QComboBox>
#include <QCoreApplication>

// The list is named cboWaehrung and starts showing `currency`.
QComboBox* currencyList(Currency currency, QWidget* parent)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(QStringLiteral("cboWaehrung"));
    // In the order of Currency, so an index is a currency.
    list->addItems({currencyWord(Currency::DM), currencyWord(Currency::EUR)});
    showCurrency(list, currency);
    return list;
}

// Any index other than the EUR index reads as DM, including -1 when nothing is selected.
Currency listedCurrency(const QComboBox* list)
{
    return list->currentIndex() == int(Currency::EUR) ? Currency::EUR : Currency::DM;
}

void showCurrency(QComboBox* list, Currency currency)
{
    // Works because the list's items are in the order of Currency.
    list->setCurrentIndex(int(currency));
}

// The question is asked only when the currency changes and convertedTariffValues finds stored
// values to convert. Otherwise convert stays false. switchCurrency runs in every case, even when
// `from` equals `to`, and its result is returned.
bool changeCurrency(QWidget* owner, const SettingsStore& store, Currency to)
{
    const Currency from = chosenCurrency(store);
    bool convert = false;
    if (from != to && !convertedTariffValues(store, from, to).isEmpty()) {
        convert = MessageBox::question(
                      owner, Tarifwacht::tr("Sollen die gespeicherten Tarife (Preise und "
                                            "Grundgebühren) zum festen Kurs 1 EUR = 1,95583 DM in "
                                            "%1 umgerechnet werden?\n\nMit „Nein“ bleiben die "
                                            "Zahlen, wie sie sind.")
                                 .arg(currencyWord(to))) == QMessageBox::Yes;
    }
    return switchCurrency(store, to, convert);
}
