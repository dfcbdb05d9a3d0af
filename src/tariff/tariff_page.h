// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/settings_store.h"
#include "tariff/tariff_store.h"

#include <QStringList>
#include <QWidget>

class DataTariffFields;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class RangeTablePair;

// frmEinst(0): the tariff page of the "Einstellungen" section. It shows the tariff chosen in the
// selector read-only (Frame5), or for an entry without one a note that the standard tariff
// applies; its commands open the connection tariff dialog (Form3) or remove an own tariff.
// Everything shown is read from the store at each display.
class TariffPage : public QWidget {
    Q_OBJECT
public:
    explicit TariffPage(const SettingsStore& store, QWidget* parent = nullptr);

    // "<Standardtarif>" first, then the dial-up entries; selects the standard tariff.
    void fillTariffSelector(const QStringList& entries);
    // Shows the selected tariff as the store holds it now.
    void display();

    QString selectedTariff() const;

private:
    QWidget* makeDetails();
    QWidget* makeNote();
    void setDetailsShown(bool shown);
    void defineTariff();
    void editTariff();
    void useStandardTariff();
    void showUnreadable(const QList<UnreadableValue>& values);

    const SettingsStore& m_store;
    QComboBox* m_selector;
    QPushButton* m_edit;
    QPushButton* m_useStandard;
    QStackedWidget* m_detailsOrNote;
    QWidget* m_details = nullptr;
    QWidget* m_note = nullptr;
    RangeTablePair* m_tables = nullptr;
    QLineEdit* m_baseFee = nullptr;
    QLineEdit* m_freeMinutes = nullptr;
    DataTariffFields* m_data = nullptr;
    QLabel* m_currencyCaption = nullptr; // the base fee's currency, before "Freiminuten:"
    QLabel* m_unreadable = nullptr;      // stored values the meter cannot read, hidden without
};
