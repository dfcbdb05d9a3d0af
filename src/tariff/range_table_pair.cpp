// SPDX-License-Identifier: GPL-3.0-or-later
#include "tariff/range_table_pair.h"

#include "common/language.h"
#include "tariff/range_table_model.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// The windows give the tables the room they have; a table asks for no more than four rows, so it
// never makes the main window grow for it.
class RangeTableView final : public QTreeView {
public:
    using QTreeView::QTreeView;
    QSize sizeHint() const override
    {
        constexpr int kRows = 4;
        constexpr int kWidth = 240;
        return {kWidth, header()->sizeHint().height() + kRows * (fontMetrics().height() + 4) +
                            2 * frameWidth()};
    }
};

} // namespace

RangeTablePair::RangeTablePair(const QString& tabStripName, QWidget* parent)
    : QWidget(parent)
    , m_tabs(new QTabWidget(this))
{
    setObjectName(QStringLiteral("RangeTablePair"));
    m_tabs->setObjectName(tabStripName);
    m_tabs->setAccessibleName(Tarifwacht::tr("Tarif"));
    const QString tabTexts[] = {Tarifwacht::tr("Werktags"), Tarifwacht::tr("Wochenende")};
    for (int table = 0; table < 2; ++table) {
        m_models[table] = new RangeTableModel(this);
        auto* view = new RangeTableView(m_tabs);
        view->setObjectName(QStringLiteral("ListView%1").arg(table + 1));
        view->setAccessibleName(tabTexts[table]);
        view->setModel(m_models[table]);
        view->setRootIsDecorated(false);
        view->setItemsExpandable(false);
        view->setUniformRowHeights(true);
        view->setAllColumnsShowFocus(true);
        view->setSortingEnabled(false);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->header()->setSectionsMovable(false);
        // The four columns share the width; there is nothing to scroll to the side.
        view->header()->setSectionResizeMode(QHeaderView::Stretch);
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_views[table] = view;
        // The tab widget shows the selected tab's table and hides the other one.
        m_tabs->addTab(view, tabTexts[table]);
    }
    m_tabs->setCurrentIndex(WorkingDays);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabs);
}

RangeTablePair::Table RangeTablePair::selectedTable() const
{
    return m_tabs->currentIndex() == Weekends ? Weekends : WorkingDays;
}

QList<TariffRange> RangeTablePair::ranges(Table table) const
{
    return m_models[table]->ranges();
}

void RangeTablePair::setRanges(Table table, QList<TariffRange> ranges)
{
    m_models[table]->setRanges(std::move(ranges));
}

void RangeTablePair::appendToSelectedTable(const TariffRange& range)
{
    const Table table = selectedTable();
    m_models[table]->appendRange(range);
    markRow(table, m_models[table]->rowCount() - 1);
}

std::optional<int> RangeTablePair::markedRow(Table table) const
{
    const QModelIndexList rows = m_views[table]->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first().row();
}

void RangeTablePair::markRow(Table table, int row)
{
    const QModelIndex index = m_models[table]->index(row, 0);
    if (!index.isValid())
        return;
    m_views[table]->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                                 QItemSelectionModel::Rows);
}

bool RangeTablePair::removeMarkedRow()
{
    const Table table = selectedTable();
    const std::optional<int> row = markedRow(table);
    if (!row || !m_models[table]->removeRow(*row))
        return false;
    // A single-selection view makes the neighbour of a removed row current and marked; a second
    // "Ja" would then delete a row the user never chose. No row is marked until the user marks one.
    m_views[table]->selectionModel()->clear();
    return true;
}
