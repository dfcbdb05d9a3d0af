// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/settings_store.h"
#include "tariff/tariff_store.h"

#include <QDialog>

class DataTariffFields;
class QLabel;
class QLineEdit;
class RangeTablePair;

// Form3: the connection tariff dialog "Tarif definieren...", which defines or edits the tariff of
// one dial-up entry or the standard tariff. It starts with empty tables, "8,00" and "120".
class Form3 : public QDialog {
    Q_OBJECT
public:
    Form3(const SettingsStore& store, const QString& tariffName, QWidget* owner);

    // The tariff name OK saves under (Label3).
    QString tariffName() const { return m_tariffName; }
    RangeTablePair& tables() const { return *m_tables; }
    void setExtras(const TariffExtras& extras);
    // The data price and the pass; a new tariff starts with none.
    void setDataTexts(const DataTariffTexts& texts);

    // OK: the data fields' check, the 24-hour check, then the save; a failed check or a save that
    // could not be written keeps the dialog open as it is.
    void accept() override;

private:
    const SettingsStore& m_store;
    QString m_tariffName;
    QLabel* m_name;
    RangeTablePair* m_tables;
    QLineEdit* m_baseFee;
    QLineEdit* m_freeMinutes;
    DataTariffFields* m_data;
};
