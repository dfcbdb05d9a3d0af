// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The options tab "Abrechnung", the editor of the contracts: which contract is shown, and its
// name, period, limits, warning percentage, fees, the provider's own count and which connections
// count. A field is stored when it is left or Return is pressed, in one write; a text that does
// not read is refused with a message and the field shows the stored value again, so nothing
// half-typed is stored.

#include "common/settings_store.h"
#include "reports/billing_settings.h"
#include "reports/contract_editing.h"

#include <QWidget>

#include <memory>

class Clock;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class BillingOptions : public QWidget {
    Q_OBJECT
public:
    // `clock` gives the moment the provider's count defaults to; nullptr: the system's.
    explicit BillingOptions(const SettingsStore& store, QWidget* parent = nullptr,
                            const Clock* clock = nullptr);
    ~BillingOptions() override;

    // Sets the controls from the store: what the program reads (a hand-edited bad value shows as
    // the default or empty). A file from before there were several contracts is copied into the
    // first contract first.
    void load();
    // The dial-up entries that may be ticked, beside those already ticked.
    void setEntries(const QStringList& entries);

    QLineEdit* field(BillingField which) const { return m_fields[int(which)]; }
    QLineEdit* field(ContractField which) const { return m_fields[int(which)]; }
    QListWidget* entryList() const { return m_entries; }
    QRadioButton* listedConnections() const { return m_listed; }
    QRadioButton* allConnections() const { return m_all; }
    QComboBox* contractList() const { return m_contracts; }
    QCheckBox* hangUpBox(BillingField limit) const;
    QDateTimeEdit* providerMoment() const { return m_moment; }

signals:
    // After a user's change: whether it was stored.
    void written(bool stored);

private:
    QWidget* makeContractRow();
    void showContract();
    QString storedText(const OptionKey& key) const;
    void store(ContractField which);
    void storeHangUp(int limit, bool checked);
    void storeMoment();
    void resetProvider();
    void storeSelection();
    void addNewContract();
    void deleteShownContract();
    bool write(const QList<ContractValue>& values, const QList<const OptionKey*>& removed = {});
    void refuse(const QString& problem);

    const SettingsStore& m_store;
    const Clock* m_clock;
    std::unique_ptr<Clock> m_ownClock;
    std::vector<Contract> m_read; // as last read; m_number is one of them
    int m_number = 1;
    QStringList m_knownEntries;
    QComboBox* m_contracts = nullptr;
    QPushButton* m_new = nullptr;
    QPushButton* m_rename = nullptr;
    QPushButton* m_delete = nullptr;
    QLineEdit* m_fields[kContractFieldCount] = {};
    QCheckBox* m_hangUp[2] = {}; // "Verbindung trennen" at the cost and at the volume limit
    QDateTimeEdit* m_moment = nullptr;
    QRadioButton* m_all = nullptr;
    QRadioButton* m_listed = nullptr;
    QListWidget* m_entries = nullptr;
    bool m_refusing = false; // while the message about a refused text is open
    bool m_loading = false;
};
