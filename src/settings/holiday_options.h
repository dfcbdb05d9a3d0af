// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The controls of the option that charges public holidays like weekends: the box "Feiertage"
// and the federal state "Bundesland" whose holidays count. Each stores its option the moment the
// user changes it; setting them from the store stores nothing, so a hand-edited state key the
// program does not know stays in the file until the user chooses a state.

#include "common/settings_store.h"

#include <QWidget>

class QCheckBox;
class QComboBox;

class HolidayOptions : public QWidget {
    Q_OBJECT
public:
    explicit HolidayOptions(const SettingsStore& store, QWidget* parent = nullptr);

    // Sets the controls from the stored options as the program reads them.
    void load();

signals:
    // After every store a user's change caused: whether it was stored.
    void written(bool stored);

private:
    const SettingsStore& m_store;
    QCheckBox* m_box;
    QComboBox* m_state;
};
