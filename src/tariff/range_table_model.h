// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The rows of one range table ("von", "bis", "Dauer", "Preis") in the order they were added.
// Counting and saving go through them in that order, so the model never sorts.

#include "tariff/tariff_types.h"

#include <QAbstractTableModel>
#include <QList>

class RangeTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Von, Bis, Dauer, Preis, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override;

    const QList<TariffRange>& ranges() const { return m_ranges; }
    void setRanges(QList<TariffRange> ranges);
    void appendRange(const TariffRange& range);

private:
    QList<TariffRange> m_ranges;
};
