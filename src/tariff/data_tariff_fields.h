// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The data price and the pass of a tariff as two groups of fields: "Daten" (block size, price per
// started block, which bytes count) and "Pass" (price, which day, included volume, what follows
// it). The connection tariff dialog edits them; the tariff page shows them read-only.

#include "common/money.h"
#include "tariff/data_tariff.h"
#include "tariff/tariff_store.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;

// Why a field was refused, in the currency prices are entered in.
QString refusalText(DataTariffField field, Currency currency);

class DataTariffFields : public QWidget {
    Q_OBJECT
public:
    enum class Mode { Edit, Show };
    DataTariffFields(Mode mode, QWidget* parent);

    void setTexts(const DataTariffTexts& texts);
    // What the fields hold, as typed.
    DataTariffTexts texts() const;
    void setCurrency(Currency currency);

    // The first and last field, to place the groups in a window's keyboard order.
    QWidget* firstField() const;
    QWidget* lastField() const;

    // Checks the fields before a save: nullopt after saying what is wrong and putting the cursor
    // in the field, else the texts to store.
    std::optional<DataTariffTexts> checked(QWidget* owner, Currency currency);

private:
    QLineEdit* field(DataTariffField which) const;

    Mode m_mode;
    QLineEdit* m_blockKb;
    QLineEdit* m_blockPrice;
    QLineEdit* m_passPrice;
    QLineEdit* m_passVolumeKb;
    // In Edit mode the choices are lists; in Show mode texts that name the choice, on two lines
    // where the page is narrow ("24 Stunden ab der ersten Verbindung").
    QComboBox* m_count = nullptr;
    QComboBox* m_passDay = nullptr;
    QComboBox* m_passBeyond = nullptr;
    QLabel* m_shownCount = nullptr;
    QLabel* m_shownPassDay = nullptr;
    QLabel* m_shownPassBeyond = nullptr;
    QLabel* m_blockCurrency;
    QLabel* m_passCurrency;
};
