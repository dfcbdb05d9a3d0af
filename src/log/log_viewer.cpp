// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/log_viewer.h"

#include "common/clock.h"
#include "common/file_tools.h"
#include "common/language.h"
#include "common/message_box.h"
#include "log/filter_dialog.h"
#include "log/log_model.h"
#include "log/viewer_columns.h"
#include "log/viewer_deletion.h"
#include "log/viewer_export.h"
#include "log/viewer_menus.h"
#include "log/viewer_totals.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

#include <limits>

namespace {

// 8280 x 6030 twips; larger fonts may make the viewer grow, never shrink.
constexpr QSize kBaseSize(552, 402);

const char* const kUnfiltered = QT_TRANSLATE_NOOP("Tarifwacht", "Alle Verbindungen ungefiltert");

int progressLimit(qsizetype value)
{
    return int(std::min<qsizetype>(value, std::numeric_limits<int>::max()));
}

} // namespace

Form4::Form4(const QString& logPath, const Clock& clock, QStringList entries, QStringList users,
             QWidget* parent, Currency currency)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , m_logPath(logPath)
    , m_clock(clock)
    , m_entries(std::move(entries))
    , m_users(std::move(users))
    , m_currency(currency)
    , m_model(new LogModel(this))
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(Tarifwacht::tr("Protokoll"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_menus = new ViewerMenus(this);
    connect(m_menus, &ViewerMenus::defineFilterChosen, this, &Form4::defineFilter);
    connect(m_menus, &ViewerMenus::removeFilterChosen, this, &Form4::removeFilter);
    connect(m_menus, &ViewerMenus::quickFilterChosen, this, &Form4::quickFilter);
    connect(m_menus, &ViewerMenus::deleteChosen, this, &Form4::deleteRecords);
    connect(m_menus, &ViewerMenus::deleteWholeLogChosen, this, &Form4::deleteWholeLog);
    connect(m_menus, &ViewerMenus::exportChosen, this,
            [this] { exportShownRecords(this, *m_model, m_clock, m_progress); });
    layout->setMenuBar(m_menus);

    m_list = new QTableView(this);
    m_list->setObjectName(QStringLiteral("ListView1"));
    m_list->setAccessibleName(Tarifwacht::tr("Protokoll"));
    m_list->setModel(m_model);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setShowGrid(false);
    m_list->setWordWrap(false);
    m_list->setCornerButtonEnabled(false);
    m_list->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_list->horizontalHeader()->setHighlightSections(false);
    // Rows of one height, never measured: a million rows stay cheap to lay out.
    QHeaderView* rows = m_list->verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(fontMetrics().height() + 4);
    m_columns = std::make_unique<ViewerColumns>(m_list, *m_model, this);
    layout->addWidget(m_list, 1);
    m_totals = new ViewerTotals(m_currency, this);
    layout->addWidget(m_totals);
    m_totalsRowHeight = m_totals->sizeHint().height();
    layout->addWidget(makeViewBand());

    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    fitSize(true);
}

Form4::~Form4() = default;

QWidget* Form4::makeViewBand()
{
    auto* band = new QWidget(this);
    m_viewBand = band;
    auto* row = new QHBoxLayout(band);
    row->setContentsMargins(6, 4, 6, 6);
    auto* caption = new QLabel(Tarifwacht::tr("Ansicht:"), band);
    caption->setObjectName(QStringLiteral("Label1"));
    row->addWidget(caption);
    m_viewText = new QLabel(translated(kUnfiltered), band);
    m_viewText->setObjectName(QStringLiteral("Label2"));
    m_viewText->setMinimumWidth(
        m_viewText->fontMetrics().horizontalAdvance(Tarifwacht::tr("Verbindungen dieses Monats")));
    row->addWidget(m_viewText, 1);
    m_count = new QLabel(QStringLiteral("0"), band);
    m_count->setObjectName(QStringLiteral("Label3"));
    m_count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Room for the count of a long log from the start, so that the count a filter pass shows
    // as it goes does not move the progress bar; a longer count widens the window.
    m_count->setMinimumWidth(m_count->fontMetrics().horizontalAdvance(QStringLiteral("0000000")));
    m_count->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    row->addWidget(m_count);
    m_progress = new QProgressBar(band);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setTextVisible(false);
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    m_progress->setFixedWidth(120);
    row->addWidget(m_progress);
    row->addSpacing(6);
    m_close = new QPushButton(Tarifwacht::tr("&Schließen"), band);
    m_close->setObjectName(QStringLiteral("Command1"));
    m_close->setDefault(true);
    row->addWidget(m_close);
    return band;
}

// The window has a fixed size: what its contents need, never less than the base size. The bands
// are asked directly, as their hints follow their texts at once, while the window's own layout
// learns of a change only when its pending layout request has run. While the window is open it
// only grows, so that a filter does not make it jump. Totals too wide for the screen in one line
// (large figures, a large scale) take two lines, or four.
void Form4::fitSize(bool mayShrink)
{
    const QScreen* where = screen();
    const int frame = isVisible() ? frameGeometry().width() - width() : 16;
    const int room = where ? where->availableGeometry().width() - frame : QWIDGETSIZE_MAX;
    m_totals->fitInto(room);
    QSize needed = sizeHint().expandedTo(kBaseSize);
    needed.setWidth(
        std::max({needed.width(), m_totals->sizeHint().width(), m_viewBand->sizeHint().width()}));
    needed.setHeight(std::max(needed.height(), kBaseSize.height() - m_totalsRowHeight +
                                                   m_totals->sizeHint().height()));
    if (!mayShrink)
        needed = needed.expandedTo(size());
    if (needed != size() || minimumSize() != needed || maximumSize() != needed)
        setFixedSize(needed);
}

// Only now are the fonts and the style final; the dialog centres itself after this.
void Form4::showEvent(QShowEvent* event)
{
    if (!event->spontaneous())
        fitSize(true);
    QDialog::showEvent(event);
    if (!event->spontaneous())
        m_columns->sizeColumns(true);
}

int Form4::exec()
{
    if (!m_loaded && !Load())
        return QDialog::Rejected;
    return QDialog::exec();
}

bool Form4::Load()
{
    if (!FileExists(m_logPath)) {
        MessageBox::information(parentWidget(),
                                Tarifwacht::tr("Es existiert noch kein Protokoll!"));
        return false;
    }
    if (!readLog()) {
        MessageBox::information(parentWidget(),
                                Tarifwacht::tr("Das Protokoll konnte nicht gelesen werden."));
        return false;
    }
    m_loaded = true;
    return true;
}

// The table, the list of all its rows, the count and the totals; the view state stays.
bool Form4::readLog()
{
    std::optional<LogTable> table = LogTable::read(m_logPath);
    if (!table)
        return false;
    m_model->setTable(std::move(*table));
    m_count->setText(QString::number(m_model->table().size()));
    UpdateTotals();
    return true;
}

void Form4::UpdateTotals()
{
    showTotals(m_model->totals());
}

void Form4::showTotals(const LogTotals& totals)
{
    m_totals->showTotals(totals);
    fitSize(!isVisible());
}

// The pass runs to its end without taking input, so nothing can start in between; it only
// repaints the progress now and then.
void Form4::runFilterPass(const std::function<bool(qsizetype row)>& test)
{
    const LogTable& table = m_model->table();
    m_progress->setRange(0, progressLimit(table.size() + 1));
    m_progress->setValue(0);
    m_model->setRows(
        filterRows(table, test, m_clock, [this](qsizetype rowsDone) { showProgress(rowsDone); }));
    m_progress->setValue(0);
    m_count->setText(QString::number(m_model->rowCount()));
}

void Form4::showProgress(qsizetype rowsDone)
{
    m_progress->setValue(progressLimit(rowsDone + 1));
    m_count->setText(QString::number(rowsDone));
    m_progress->repaint();
    m_count->repaint();
}

void Form4::setView(const QString& viewText, bool filtered)
{
    m_viewText->setText(viewText);
    m_menus->setFilterRemovable(filtered);
}

void Form4::FilterByDate(QDate first, QDate last, const QString& viewText)
{
    const LogTable& table = m_model->table();
    const Range<QDate> dates{first, last};
    runFilterPass([&](qsizetype row) { return dateInRange(table, row, dates); });
    setView(viewText, true);
    UpdateTotals();
}

void Form4::quickFilter(QuickFilter filter)
{
    const Range<QDate> dates = quickFilterDates(filter, m_clock.now().date());
    FilterByDate(dates.lower, dates.upper, quickFilterViewText(filter));
}

void Form4::defineFilter()
{
    Form5 dialog(m_entries, m_users, m_clock.now().date(), this, m_currency);
    if (dialog.exec() == QDialog::Accepted) {
        const LogTable& table = m_model->table();
        const LogCriteria& criteria = dialog.criteria();
        runFilterPass([&](qsizetype row) { return criteria.matches(table, row); });
        setView(Tarifwacht::tr("Erweitert gefiltert"), true);
    }
    UpdateTotals();
}

void Form4::removeFilter()
{
    m_menus->setFilterRemovable(false);
    // Every record passes: the list is the table itself, no pass needed.
    m_model->showAll();
    m_count->setText(QString::number(m_model->rowCount()));
    setView(translated(kUnfiltered), false);
    UpdateTotals();
}

void Form4::deleteRecords(bool markedOnly)
{
    if (!deleteRecordsAsked(this, m_logPath, *m_model, m_list->selectionModel()->selection(),
                            markedOnly))
        return;
    // The old table goes before the new one is read, so the log is not held twice.
    m_model->setTable(LogTable());
    if (!readLog()) {
        MessageBox::information(this, Tarifwacht::tr("Das Protokoll konnte nicht gelesen werden."));
        return;
    }
    setView(translated(kUnfiltered), false);
}

void Form4::deleteWholeLog()
{
    if (!deleteWholeLogAsked(this, m_logPath))
        return;
    emit wholeLogDeleted();
    accept();
}
