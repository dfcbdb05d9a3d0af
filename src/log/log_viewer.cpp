// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/log_viewer.h"

#include "common/clock.h"
#include "common/file_tools.h"
#include "common/message_box.h"
#include "common/text_formats.h"
#include "common/window_tools.h"
#include "log/filter_dialog.h"
#include "log/log_deletion.h"
#include "log/log_file.h"
#include "log/log_model.h"
#include "log/log_view_style.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include <limits>

namespace {

// 8280 x 6030 twips; larger fonts may make the viewer grow, never shrink.
constexpr QSize kBaseSize(552, 402);

const char16_t* const kUnfiltered = u"Alle Verbindungen ungefiltert";

// The initial column widths in twips, and a text each column must show in full.
struct Column {
    int twips;
    const char16_t* widest;
};
const std::array<Column, kLogFieldCount> kColumns = {{{1740, u"00.00.0000, 00:00:00"},
                                                      {840, u"00:00:00"},
                                                      {740, u"0000"},
                                                      {1440, u"000,00 DM"},
                                                      {1640, u""},
                                                      {1440, u""}}};

QLabel* bandLabel(const QString& name, const QString& text, const QColor& colour, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    setTextColour(label, colour);
    return label;
}

int progressLimit(qsizetype value)
{
    return int(std::min<qsizetype>(value, std::numeric_limits<int>::max()));
}

} // namespace

Form4::Form4(const QString& logPath, const Clock& clock, QStringList entries, QStringList users,
             QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , m_logPath(logPath)
    , m_clock(clock)
    , m_entries(std::move(entries))
    , m_users(std::move(users))
    , m_model(new LogModel(this))
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Protokoll"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QMenuBar(this);
    makeMenus(bar);
    layout->setMenuBar(bar);

    m_list = new QTableView(this);
    m_list->setObjectName(QStringLiteral("ListView1"));
    m_list->setModel(m_model);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setShowGrid(false);
    m_list->setWordWrap(false);
    m_list->setCornerButtonEnabled(false);
    m_list->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_list->horizontalHeader()->setHighlightSections(false);
    m_list->horizontalHeader()->setStretchLastSection(true);
    // Rows of one height, never measured: a million rows stay cheap to lay out.
    QHeaderView* rows = m_list->verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(fontMetrics().height() + 4);
    sizeColumns();
    layout->addWidget(m_list, 1);
    layout->addWidget(makeTotalsBand());
    layout->addWidget(makeViewBand());

    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    fitWidth();
}

Form4::~Form4() = default;

void Form4::makeMenus(QMenuBar* bar)
{
    const auto add = [this](QMenu* menu, const QString& name, const QString& text,
                            void (Form4::*handler)()) {
        QAction* action = menu->addAction(text, this, handler);
        action->setObjectName(name);
        return action;
    };
    QMenu* filter = bar->addMenu(QStringLiteral("&Filter"));
    filter->setObjectName(QStringLiteral("Filter"));
    add(filter, QStringLiteral("Filterdefinieren"), QStringLiteral("Filter &definieren..."),
        &Form4::defineFilter);
    m_removeFilter = add(filter, QStringLiteral("Filterentfernen"),
                         QStringLiteral("Filter &entfernen"), &Form4::removeFilter);
    m_removeFilter->setEnabled(false);
    filter->addSeparator()->setObjectName(QStringLiteral("TrennDich"));
    const std::array<std::pair<const char16_t*, const char16_t*>, 3> quick = {
        {{u"Allevonheute", u"Alle von &heute"},
         {u"AllevondieserWoche", u"Alle von dieser &Woche"},
         {u"AllevondiesemMonat", u"Alle von diesem &Monat"}}};
    const std::array<QuickFilter, 3> filters = {QuickFilter::Today, QuickFilter::ThisWeek,
                                                QuickFilter::ThisMonth};
    for (size_t i = 0; i < quick.size(); ++i) {
        QAction* action = filter->addAction(QString::fromUtf16(quick[i].second), this,
                                            [this, which = filters[i]] { quickFilter(which); });
        action->setObjectName(QString::fromUtf16(quick[i].first));
    }

    QMenu* log = bar->addMenu(QStringLiteral("&Protokoll"));
    log->setObjectName(QStringLiteral("Protokoll"));
    QAction* shown = log->addAction(QStringLiteral("Angezeigtes &löschen"), this,
                                    [this] { deleteRecords(false); });
    shown->setObjectName(QStringLiteral("AngezeigtesLöschen"));
    shown->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Delete));
    QAction* marked = log->addAction(QStringLiteral("Markiertes lö&schen"), this,
                                     [this] { deleteRecords(true); });
    marked->setObjectName(QStringLiteral("MarkiertesLöschen"));
    marked->setShortcut(QKeySequence(Qt::Key_Delete));
    add(log, QStringLiteral("GesamtesProtokollLöschen"),
        QStringLiteral("&Gesamtes Protoll löschen"), &Form4::deleteWholeLogAsked);
}

QWidget* Form4::makeTotalsBand()
{
    auto* band = new QWidget(this);
    band->setObjectName(QStringLiteral("Summenband"));
    setBackground(band, kBandColour);
    auto* row = new QHBoxLayout(band);
    row->setContentsMargins(6, 3, 6, 3);
    auto* sum = bandLabel(QStringLiteral("Summe"), QStringLiteral("Summe:"), kBandText, band);
    QFont bold = sum->font();
    bold.setBold(true);
    sum->setFont(bold);
    row->addWidget(sum);
    // The values reserve room for large totals; still larger ones widen the window (fitWidth).
    const auto addPair = [&](const QString& caption, const QString& name, const QString& initial,
                             const QString& widest) {
        row->addSpacing(8);
        row->addWidget(bandLabel(QString(), caption, kBandLightText, band));
        QLabel* value = bandLabel(name, initial, kBandText, band);
        value->setMinimumWidth(value->fontMetrics().horizontalAdvance(widest));
        row->addWidget(value);
        return value;
    };
    m_connections = addPair(QStringLiteral("Verbindungen:"), QStringLiteral("Label4"),
                            QStringLiteral("0"), QStringLiteral("000000"));
    m_duration = addPair(QStringLiteral("Dauer:"), QStringLiteral("Label7"),
                         QStringLiteral("00:00:00"), QStringLiteral("0000:00:00"));
    m_units = addPair(QStringLiteral("Einheiten:"), QStringLiteral("Label9"), QStringLiteral("0"),
                      QStringLiteral("0000000"));
    m_cost = addPair(QStringLiteral("Kosten:"), QStringLiteral("Label11"),
                     QStringLiteral("0,00 DM"), QStringLiteral("00.000,00 DM"));
    row->addStretch(1);
    return band;
}

QWidget* Form4::makeViewBand()
{
    auto* band = new QWidget(this);
    auto* row = new QHBoxLayout(band);
    row->setContentsMargins(6, 4, 6, 6);
    auto* caption = new QLabel(QStringLiteral("Ansicht:"), band);
    caption->setObjectName(QStringLiteral("Label1"));
    row->addWidget(caption);
    m_viewText = new QLabel(QString::fromUtf16(kUnfiltered), band);
    m_viewText->setObjectName(QStringLiteral("Label2"));
    m_viewText->setMinimumWidth(
        m_viewText->fontMetrics().horizontalAdvance(QStringLiteral("Verbindungen dieses Monats")));
    row->addWidget(m_viewText, 1);
    m_count = new QLabel(QStringLiteral("0"), band);
    m_count->setObjectName(QStringLiteral("Label3"));
    m_count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_count->setMinimumWidth(m_count->fontMetrics().horizontalAdvance(QStringLiteral("0000000")));
    row->addWidget(m_count);
    m_progress = new QProgressBar(band);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setTextVisible(false);
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    m_progress->setFixedWidth(120);
    row->addWidget(m_progress);
    row->addSpacing(6);
    m_close = new QPushButton(QStringLiteral("&Schließen"), band);
    m_close->setObjectName(QStringLiteral("Command1"));
    m_close->setDefault(true);
    row->addWidget(m_close);
    return band;
}

void Form4::sizeColumns()
{
    const QFontMetrics cells = m_list->fontMetrics();
    const QFontMetrics titles = m_list->horizontalHeader()->fontMetrics();
    int total = 0;
    for (int column = 0; column < kLogFieldCount; ++column) {
        const Column& c = kColumns[size_t(column)];
        const QString title = m_model->headerData(column, Qt::Horizontal).toString();
        const int width = std::max({c.twips / kTwipsPerPixel,
                                    cells.horizontalAdvance(QString::fromUtf16(c.widest)) + 12,
                                    titles.horizontalAdvance(title) + 20});
        m_list->setColumnWidth(column, width);
        total += width;
    }
    m_list->setMinimumWidth(total + m_list->verticalScrollBar()->sizeHint().width() +
                            2 * m_list->frameWidth());
}

// The window has a fixed size; what its contents need decides it, never less than the base size.
void Form4::fitWidth()
{
    setFixedSize(sizeHint().expandedTo(kBaseSize).expandedTo(minimumSize()));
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
                                QStringLiteral("Es existiert noch kein Protokoll!"));
        return false;
    }
    if (!readLog()) {
        MessageBox::information(parentWidget(),
                                QStringLiteral("Das Protokoll konnte nicht gelesen werden."));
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
    const LogTotals totals = m_model->totals();
    m_connections->setText(QString::number(totals.count));
    m_duration->setText(formatDuration(totals.seconds));
    m_units->setText(QString::number(totals.units));
    m_cost->setText(formatMoneyGrouped(totals.pfennig));
    fitWidth();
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
    m_removeFilter->setEnabled(filtered);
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
    Form5 dialog(m_entries, m_users, m_clock.now().date(), this);
    if (dialog.exec() == QDialog::Accepted) {
        const LogTable& table = m_model->table();
        const LogCriteria& criteria = dialog.criteria();
        runFilterPass([&](qsizetype row) { return criteria.matches(table, row); });
        setView(QStringLiteral("Erweitert gefiltert"), true);
    }
    UpdateTotals();
}

void Form4::removeFilter()
{
    m_removeFilter->setEnabled(false);
    // Every record passes: the list is the table itself, no pass needed.
    m_model->showAll();
    m_count->setText(QString::number(m_model->rowCount()));
    setView(QString::fromUtf16(kUnfiltered), false);
    UpdateTotals();
}

void Form4::deleteRecords(bool markedOnly)
{
    const QString question =
        markedOnly ? QStringLiteral("Möchen sie wirklich alle markierten Verbindungen löschen?")
                   : QStringLiteral("Möchen sie wirklich alle angezeigten Verbindungen löschen?");
    if (MessageBox::question(this, question) != QMessageBox::Yes)
        return;
    const std::vector<qsizetype> rows =
        markedOnly ? m_model->tableRows(m_list->selectionModel()->selection())
                   : m_model->shownRows();
    switch (rewriteLog(m_logPath, m_model->table(), rows)) {
    case RewriteResult::Rewritten:
        break;
    case RewriteResult::Failed:
        MessageBox::information(this,
                                QStringLiteral("Das Protokoll konnte nicht geändert werden."));
        return;
    case RewriteResult::LogChanged:
        // Something other than the program's own appends changed the log: rather delete
        // nothing than guess which lines were meant.
        MessageBox::information(this, QStringLiteral("Das Protokoll wurde inzwischen außerhalb "
                                                     "des Programms geändert. Es wurde nichts "
                                                     "gelöscht; die Liste zeigt nun das "
                                                     "Protokoll, wie es jetzt ist."));
        break;
    }
    if (!readLog()) {
        MessageBox::information(this, QStringLiteral("Das Protokoll konnte nicht gelesen werden."));
        return;
    }
    setView(QString::fromUtf16(kUnfiltered), false);
}

void Form4::deleteWholeLogAsked()
{
    if (MessageBox::question(
            this,
            QStringLiteral("Möchen sie wirklich das gesamte Verbindungsprotokoll löschen?")) !=
        QMessageBox::Yes)
        return;
    if (!deleteWholeLog(m_logPath)) {
        MessageBox::information(this,
                                QStringLiteral("Das Protokoll konnte nicht gelöscht werden."));
        return;
    }
    MessageBox::information(this, QStringLiteral("Das Protokoll wurde erfolgreich gelöscht."));
    emit wholeLogDeleted();
    accept();
}
