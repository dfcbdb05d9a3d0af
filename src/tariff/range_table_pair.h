// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// RangeTablePair: the tab strip "Werktags" / "Wochenende" over the two range tables ListView1
// (working days, saved into the section ending "1") and ListView2 (weekends, ending "2"). The
// wizard, the connection tariff dialog and the tariff page each hold one.

#include "tariff/tariff_types.h"

#include <QList>
#include <QWidget>

#include <optional>

class QTabWidget;
class QTreeView;
class RangeTableModel;

// RangeTablePair: the working days' and the weekends' range tables under their tab strip.
class RangeTablePair : public QWidget {
    Q_OBJECT
public:
    enum Table { WorkingDays = 0, Weekends = 1 };

    // tabStripName: "TabStrip1" in the wizard, "TabStrip3" elsewhere.
    explicit RangeTablePair(const QString& tabStripName, QWidget* parent = nullptr);

    QTabWidget* tabStrip() const { return m_tabs; }
    QTreeView* listView(Table table) const { return m_views[table]; }
    RangeTableModel* model(Table table) const { return m_models[table]; }

    // The table of the selected tab: adding and deleting act on it.
    Table selectedTable() const;

    QList<TariffRange> ranges(Table table) const;
    // Replaces the rows; none is marked.
    void setRanges(Table table, QList<TariffRange> ranges);
    // Appends to the table of the selected tab and marks the new row.
    void appendToSelectedTable(const TariffRange& range);

    std::optional<int> markedRow(Table table) const;
    void markRow(Table table, int row);
    // Removes the marked row of the selected tab's table and leaves no row marked; false when no
    // row is marked.
    bool removeMarkedRow();

private:
    QTabWidget* m_tabs;
    RangeTableModel* m_models[2];
    QTreeView* m_views[2];
};
