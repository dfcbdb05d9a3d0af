// SPDX-License-Identifier: GPL-3.0-or-later
#include "tariff/range_table_model.h"

#include "common/language.h"

#include <QCoreApplication>

int RangeTableModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: only the invisible root has rows, and any valid parent has none.
    return parent.isValid() ? 0 : int(m_ranges.size());
}

int RangeTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant RangeTableModel::data(const QModelIndex& index, int role) const
{
    // checkIndex turns away indexes of other models, rows out of range and child indexes; only the
    // display role gets an answer.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) ||
        role != Qt::DisplayRole)
        return {};
    const TariffRange& range = m_ranges[index.row()];
    // ColumnCount is listed so the switch names every enumerator; it and any other value give an
    // empty QVariant.
    switch (Column(index.column())) {
    case Von:
        return range.von;
    case Bis:
        return range.bis;
    case Dauer:
        return range.Dauer;
    case Preis:
        return range.Preis;
    case ColumnCount:
        break;
    }
    return {};
}

QVariant RangeTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only the horizontal header has texts; vertical sections stay empty.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (Column(section)) {
    case Von:
        return Tarifwacht::tr("von");
    case Bis:
        return Tarifwacht::tr("bis");
    case Dauer:
        return Tarifwacht::tr("Dauer");
    case Preis:
        return Tarifwacht::tr("Preis");
    case ColumnCount:
        break;
    }
    return {};
}

Qt::ItemFlags RangeTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // No ItemIsEditable flag, so a row is changed only by deleting it and adding it again.
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}

bool RangeTableModel::removeRows(int row, int count, const QModelIndex& parent)
{
    // A negative row, a zero count or a span past the end removes nothing; with 3 rows,
    // removeRows(2, 2) fails because 4 > 3.
    if (parent.isValid() || row < 0 || count <= 0 || row + count > m_ranges.size())
        return false;
    // The last row removed is row + count - 1, so row 1 with count 2 removes rows 1 and 2.
    beginRemoveRows({}, row, row + count - 1);
    m_ranges.remove(row, count);
    endRemoveRows();
    return true;
}

void RangeTableModel::setRanges(QList<TariffRange> ranges)
{
    // A reset instead of row inserts, since every row is replaced; attached views lose their
    // selection.
    beginResetModel();
    m_ranges = std::move(ranges);
    endResetModel();
}

void RangeTableModel::appendRange(const TariffRange& range)
{
    // The new row always goes at the end, since the model keeps the order rows were added in.
    const int row = int(m_ranges.size());
    beginInsertRows({}, row, row);
    m_ranges.append(range);
    endInsertRows();
}
