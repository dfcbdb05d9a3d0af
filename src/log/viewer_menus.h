// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "log/log_filter.h"

#include <QMenuBar>

class QAction;

// The log viewer's menu bar, "&Filter" and "&Protokoll": it only says what was chosen.
class ViewerMenus : public QMenuBar {
    Q_OBJECT
public:
    explicit ViewerMenus(QWidget* parent);

    // "Filter &entfernen" can be chosen only while a filter applies.
    void setFilterRemovable(bool removable);

signals:
    void defineFilterChosen();
    void removeFilterChosen();
    void quickFilterChosen(QuickFilter filter);
    // "Markiertes löschen" (`markedOnly`) or "Angezeigtes löschen".
    void deleteChosen(bool markedOnly);
    void deleteWholeLogChosen();
    void exportChosen();

private:
    QAction* m_removeFilter = nullptr;
};
