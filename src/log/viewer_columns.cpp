// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/viewer_columns.h"

#include "common/window_tools.h"
#include "log/log_model.h"

#include <QEvent>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>

#include <array>

namespace {

// The column widths in twips while no row is listed.
const std::array<int, kLogColumnCount> kInitialColumnTwips = {1740, 840,  740,  1440,
                                                              1640, 1440, 1000, 1000};

// Measuring a row costs a few microseconds; no viewport shows more rows than this.
constexpr int kMostRowsMeasured = 500;

constexpr int kLastColumn = kLogColumnCount - 1;

} // namespace

ViewerColumns::ViewerColumns(QTableView* list, const LogModel& model, QWidget* window)
    : m_list(list)
    , m_model(model)
    , m_window(window)
{
    // The last column fills the rest of the width, but never gets narrower than its texts in
    // view; the header's own stretching would cut them off.
    m_list->horizontalHeader()->setStretchLastSection(false);
    connect(m_list->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column) {
        if (column != kLastColumn)
            fillLastColumn();
    });
    sizeColumns(true);
    // A new list is measured afresh; scrolling and the viewport taking its size only widen.
    connect(&m_model, &QAbstractItemModel::modelReset, this, [this] { sizeColumns(true); });
    connect(m_list->verticalScrollBar(), &QAbstractSlider::valueChanged, this,
            [this] { sizeColumns(false); });
    m_list->viewport()->installEventFilter(this);
}

// Only the rows in view are measured, so a long log costs no more than a short one. No column
// takes more than two thirds of the list, where a name of a damaged line then ends in "…". While
// the list scrolls, columns only grow, so that they do not jump.
void ViewerColumns::sizeColumns(bool mayShrink)
{
    const QHeaderView* header = m_list->horizontalHeader();
    const int rows = m_model.rowCount();
    if (mayShrink)
        m_lastColumnNeeds = 0;
    if (rows == 0) {
        if (mayShrink) {
            for (int column = 0; column < kLogColumnCount; ++column)
                m_list->setColumnWidth(
                    column, std::max(kInitialColumnTwips[size_t(column)] / kTwipsPerPixel,
                                     header->sectionSizeHint(column)));
        }
        fillLastColumn();
        growWindow();
        return;
    }
    const int first = std::max(0, m_list->rowAt(0));
    int last = m_list->rowAt(m_list->viewport()->height() - 1);
    if (last < 0)
        last = rows - 1;
    last = std::min(last, first + kMostRowsMeasured);
    const QFontMetrics metrics = m_list->fontMetrics();
    // The margins the style gives a cell's text on either side.
    const int margins =
        2 * (m_list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_list) + 1) + 2;
    const int widest = std::max(m_list->viewport()->width() * 2 / 3, 40);
    for (int column = 0; column < kLogColumnCount; ++column) {
        int width = header->sectionSizeHint(column);
        for (int row = first; row <= last; ++row) {
            const QString text = m_model.index(row, column).data().toString();
            width = std::max(width, std::min(metrics.horizontalAdvance(text) + margins, widest));
        }
        if (column == kLastColumn) {
            m_lastColumnNeeds = std::max(m_lastColumnNeeds, width);
            break;
        }
        if (!mayShrink)
            width = std::max(width, m_list->columnWidth(column));
        if (width != m_list->columnWidth(column))
            m_list->setColumnWidth(column, width);
    }
    fillLastColumn();
    growWindow();
}

// An open window whose columns need more than the list shows grows to show them all, as far as
// the screen has room; then the list scrolls.
void ViewerColumns::growWindow()
{
    if (!m_window->isVisible())
        return;
    int columns = m_lastColumnNeeds;
    for (int column = 0; column < kLastColumn; ++column)
        columns += m_list->columnWidth(column);
    const int shortBy = columns - m_list->viewport()->width();
    const QScreen* where = m_window->screen();
    if (shortBy <= 0 || !where)
        return;
    const QRect room = where->availableGeometry();
    const int width = m_window->width();
    const int frame = m_window->frameGeometry().width() - width;
    const int wanted = std::min(width + shortBy, room.width() - frame);
    if (wanted <= width)
        return;
    m_window->setFixedSize(wanted, m_window->height());
    if (m_window->frameGeometry().left() + wanted + frame > room.right() + 1)
        m_window->move(std::max(room.left(), room.right() + 1 - wanted - frame), m_window->y());
}

void ViewerColumns::fillLastColumn()
{
    const QHeaderView* header = m_list->horizontalHeader();
    const int rest = m_list->viewport()->width() - header->sectionPosition(kLastColumn);
    const int width = std::max({m_lastColumnNeeds, rest, header->sectionSizeHint(kLastColumn)});
    if (width != m_list->columnWidth(kLastColumn))
        m_list->setColumnWidth(kLastColumn, width);
}

bool ViewerColumns::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list->viewport() && event->type() == QEvent::Resize)
        sizeColumns(false);
    return QObject::eventFilter(watched, event);
}
