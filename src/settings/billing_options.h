// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The options tab "Abrechnung": the start day of a billing period, the cost and volume limits,
// the warning percentage and which connections count. A field is stored when it is left or
// Return is pressed; a text that does not read is refused with a message and the field shows the
// stored value again, so nothing half-typed is stored.

#include "common/settings_store.h"
#include "reports/billing_settings.h"

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QRadioButton;

class BillingOptions : public QWidget {
    Q_OBJECT
public:
    explicit BillingOptions(const SettingsStore& store, QWidget* parent = nullptr);

    // Sets the controls from the store: what the program reads (a hand-edited bad value shows as
    // the default or empty).
    void load();
    // The dial-up entries that may be ticked, beside those already ticked.
    void setEntries(const QStringList& entries);

    QLineEdit* field(BillingField which) const { return m_fields[int(which)]; }
    QListWidget* entryList() const { return m_entries; }
    QRadioButton* listedConnections() const { return m_listed; }

signals:
    // After a user's change: whether it was stored.
    void written(bool stored);

private:
    void store(BillingField which);
    void storeSelection();

    const SettingsStore& m_store;
    QLineEdit* m_fields[4] = {};
    QCheckBox* m_hangUp[2] = {}; // "Verbindung trennen" at the cost and at the volume limit
    QRadioButton* m_all;
    QRadioButton* m_listed;
    QListWidget* m_entries;
    bool m_refusing = false; // while the message about a refused text is open
    bool m_loading = false;
};
