// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The group "Stand beim Anbieter" of the contracts' editor: the moment, the volume and the amount
// the provider showed then, and "Zurücksetzen". It only shows and reports; the editor checks and
// stores.

#include "reports/contract_editing.h"

#include <QGroupBox>

class QDateTimeEdit;
class QLineEdit;
class QPushButton;

class ProviderCountBox : public QGroupBox {
    Q_OBJECT
public:
    explicit ProviderCountBox(QWidget* parent);

    QDateTimeEdit* moment() const { return m_moment; }
    QLineEdit* volume() const { return m_volume; }
    QLineEdit* amount() const { return m_amount; }

signals:
    // ContractField::ProviderVolume or ProviderAmount, when the field is left or Return pressed.
    void figureEdited(ContractField field);
    void momentEdited();
    void resetClicked();

private:
    QDateTimeEdit* m_moment;
    QLineEdit* m_volume;
    QLineEdit* m_amount;
    QPushButton* m_reset;
};
