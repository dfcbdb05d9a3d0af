// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The tariff range dialog "Tarif hinzufügen...": one hour range with its unit length and price.

#include "common/money.h"
#include "tariff/tariff_types.h"

#include <QDialog>

#include <optional>

class QComboBox;
class QLineEdit;

// What the range dialog hands back: nullopt when cancelled, else the four values shown at OK.
using RangeDialogResult = std::optional<TariffRange>;

// frmNewTarif: the tariff range dialog.
class frmNewTarif : public QDialog {
    Q_OBJECT
public:
    // `currency`: the one the price is in, named after its field.
    explicit frmNewTarif(QWidget* owner, Currency currency = Currency::DM);

    // Opens a fresh dialog modally over the owner and returns what it gave.
    static RangeDialogResult ask(QWidget* owner, Currency currency = Currency::DM);

    RangeDialogResult range() const { return m_range; }

    // OK: takes the values unless the unit length or the price cannot be computed with; then it
    // says so and the dialog stays open on the field to correct.
    void accept() override;
    // "&Abbrechen", the close box, the system menu: cancelled.
    void reject() override;

protected:
    // Escape is bound to nothing here: a range being entered is not thrown away by a key hit by
    // mistake; "&Abbrechen" and the close box cancel.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refuse(QLineEdit* field, const QString& message);

    QComboBox* m_from;
    QComboBox* m_to;
    QLineEdit* m_unitLength;
    QLineEdit* m_unitPrice;
    RangeDialogResult m_range;
    Currency m_currency;
};
