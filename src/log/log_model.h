// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The list of the log viewer: the rows of the viewer's table that the current view shows, in six
// columns. The model owns the table. A filtered view is a row index into it, one number per row
// shown and no copy of any text; the unfiltered view needs no index at all.

#include "log/log_filter.h"
#include "log/log_table.h"

#include <QAbstractTableModel>
#include <QItemSelection>

#include <optional>
#include <vector>

class LogModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit LogModel(QObject* parent = nullptr);

    // A new table, every row of it shown.
    void setTable(LogTable table);
    // Every row of the table, in file order.
    void showAll();
    // Shows these rows of the table, in this order.
    void setRows(std::vector<qsizetype> rows);

    const LogTable& table() const { return m_table; }
    bool showsAll() const { return m_all; }
    // The table row shown in `row`.
    qsizetype tableRow(int row) const { return m_all ? row : m_rows[size_t(row)]; }
    // The table rows shown, top to bottom.
    std::vector<qsizetype> shownRows() const;
    // The totals of the rows shown.
    LogTotals totals() const;
    // The table rows behind the model rows of a selection, each once, in ascending order.
    std::vector<qsizetype> tableRows(const QItemSelection& selection) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    LogTable m_table;
    bool m_all = true;
    std::vector<qsizetype> m_rows;                // when not m_all
    mutable std::optional<LogTotals> m_allTotals; // of the whole table, once worked out
};
