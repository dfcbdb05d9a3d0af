#pragma once

// The list of the log viewer: the rows of the viewer's table that the current view shows, in six
// columns. The model owns the table; a row of the model is an index into it, so a million records
// cost one number each and no copy of their text.

#include "log/log_table.h"

#include <QAbstractTableModel>
#include <QItemSelection>

#include <vector>

class LogModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit LogModel(QObject* parent = nullptr);

    // A new table, every row of it shown.
    void setTable(LogTable table);
    // Shows these rows of the table, in this order.
    void setRows(std::vector<qsizetype> rows);

    const LogTable& table() const { return m_table; }
    const std::vector<qsizetype>& rows() const { return m_rows; }
    // The table rows behind the model rows of a selection, each once, in ascending order.
    std::vector<qsizetype> tableRows(const QItemSelection& selection) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    LogTable m_table;
    std::vector<qsizetype> m_rows;
};
