#include "log/log_model.h"

#include "log/log_filter.h"

#include <algorithm>
#include <array>
#include <limits>

namespace {

const std::array<const char16_t*, kLogFieldCount> kTitles = {u"Beginn", u"Dauer", u"Einh.",
                                                             u"Kosten", u"Tarif", u"Benutzer"};

// A view counts rows in int; a table beyond that shows its first rows only.
int clampedCount(size_t count)
{
    return int(std::min<size_t>(count, size_t(std::numeric_limits<int>::max())));
}

} // namespace

LogModel::LogModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void LogModel::setTable(LogTable table)
{
    beginResetModel();
    m_table = std::move(table);
    m_rows = allRows(m_table);
    endResetModel();
}

void LogModel::setRows(std::vector<qsizetype> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

std::vector<qsizetype> LogModel::tableRows(const QItemSelection& selection) const
{
    std::vector<qsizetype> rows;
    for (const QItemSelectionRange& range : selection) {
        if (!range.isValid() || range.model() != this)
            continue;
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows.push_back(m_rows[size_t(row)]);
    }
    // Ranges of several columns of one row, or overlapping ranges, name a row more than once.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

int LogModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : clampedCount(m_rows.size());
}

int LogModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kLogFieldCount;
}

QVariant LogModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const qsizetype row = m_rows[size_t(index.row())];
    // A damaged line of megabytes would make every repaint crawl; no real field is this long.
    return table().field(row, LogField(index.column())).left(LogTable::kLongLine).toString();
}

QVariant LogModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= kLogFieldCount)
        return {};
    return QString::fromUtf16(kTitles[size_t(section)]);
}
