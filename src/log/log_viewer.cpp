// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/log_viewer.h"

#include "common/accessible_names.h"
#include "common/clock.h"
#include "common/colours.h"
#include "common/file_tools.h"
#include "common/language.h"
#include "common/message_box.h"
#include "common/text_formats.h"
#include "common/volume_text.h"
#include "common/widget_factory.h"
#include "common/window_tools.h"
#include "log/filter_dialog.h"
#include "log/log_file.h"
#include "log/log_model.h"
#include "log/viewer_export.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <limits>

namespace {

// 8280 x 6030 twips; larger fonts may make the viewer grow, never shrink.
constexpr QSize kBaseSize(552, 402);

const char* const kUnfiltered = QT_TRANSLATE_NOOP("Tarifwacht", "Alle Verbindungen ungefiltert");

// The column widths in twips while no row is listed.
const std::array<int, kLogColumnCount> kInitialColumnTwips = {1740, 840,  740,  1440,
                                                              1640, 1440, 1000, 1000};

// Measuring a row costs a few microseconds; no viewport shows more rows than this.
constexpr int kMostRowsMeasured = 500;

template <typename Label = QLabel>
QLabel* bandLabel(const QString& name, const QString& text, const QColor& colour, QWidget* parent)
{
    QLabel* label = makeNamed<Label>(name, text, parent);
    setTextColour(label, colour);
    return label;
}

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
    auto* bar = new QMenuBar(this);
    makeMenus(bar);
    layout->setMenuBar(bar);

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
    // The last column fills the rest of the width, but never gets narrower than its texts in
    // view (sizeColumns); the header's own stretching would cut them off.
    m_list->horizontalHeader()->setStretchLastSection(false);
    connect(m_list->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column) {
        if (column != kLogColumnCount - 1)
            fillLastColumn();
    });
    // Rows of one height, never measured: a million rows stay cheap to lay out.
    QHeaderView* rows = m_list->verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(fontMetrics().height() + 4);
    sizeColumns(true);
    // A new list is measured afresh; scrolling and the viewport taking its size only widen.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { sizeColumns(true); });
    connect(m_list->verticalScrollBar(), &QAbstractSlider::valueChanged, this,
            [this] { sizeColumns(false); });
    m_list->viewport()->installEventFilter(this);
    layout->addWidget(m_list, 1);
    layout->addWidget(makeTotalsBand());
    m_totalsRowHeight = m_totalsBand->sizeHint().height();
    layout->addWidget(makeViewBand());

    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    fitSize(true);
}

Form4::~Form4()
{
    // ~QDialog hides the window, which still resizes the list's header and moves its scroll
    // bar: their handlers must not reach into a viewer already taken apart by then.
    m_list->horizontalHeader()->disconnect(this);
    m_list->verticalScrollBar()->disconnect(this);
}

void Form4::makeMenus(QMenuBar* bar)
{
    const auto add = [this](QMenu* menu, const QString& name, const QString& text,
                            void (Form4::*handler)()) {
        QAction* action = menu->addAction(text, this, handler);
        action->setObjectName(name);
        return action;
    };
    QMenu* filter = bar->addMenu(Tarifwacht::tr("&Filter"));
    filter->setObjectName(QStringLiteral("Filter"));
    add(filter, QStringLiteral("Filterdefinieren"), Tarifwacht::tr("Filter &definieren..."),
        &Form4::defineFilter);
    m_removeFilter = add(filter, QStringLiteral("Filterentfernen"),
                         Tarifwacht::tr("Filter &entfernen"), &Form4::removeFilter);
    m_removeFilter->setEnabled(false);
    filter->addSeparator()->setObjectName(QStringLiteral("TrennDich"));
    const std::array<std::pair<const char16_t*, const char*>, 3> quick = {
        {{u"Allevonheute", QT_TRANSLATE_NOOP("Tarifwacht", "Alle von &heute")},
         {u"AllevondieserWoche", QT_TRANSLATE_NOOP("Tarifwacht", "Alle von dieser &Woche")},
         {u"AllevondiesemMonat", QT_TRANSLATE_NOOP("Tarifwacht", "Alle von diesem &Monat")}}};
    const std::array<QuickFilter, 3> filters = {QuickFilter::Today, QuickFilter::ThisWeek,
                                                QuickFilter::ThisMonth};
    for (size_t i = 0; i < quick.size(); ++i) {
        QAction* action = filter->addAction(translated(quick[i].second), this,
                                            [this, which = filters[i]] { quickFilter(which); });
        action->setObjectName(QString::fromUtf16(quick[i].first));
    }

    QMenu* log = bar->addMenu(Tarifwacht::tr("&Protokoll"));
    log->setObjectName(QStringLiteral("Protokoll"));
    QAction* shown = log->addAction(Tarifwacht::tr("Angezeigtes &löschen"), this,
                                    [this] { deleteRecords(false); });
    shown->setObjectName(QStringLiteral("AngezeigtesLöschen"));
    shown->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Delete));
    QAction* marked = log->addAction(Tarifwacht::tr("Markiertes lö&schen"), this,
                                     [this] { deleteRecords(true); });
    marked->setObjectName(QStringLiteral("MarkiertesLöschen"));
    marked->setShortcut(QKeySequence(Qt::Key_Delete));
    add(log, QStringLiteral("GesamtesProtokollLöschen"),
        Tarifwacht::tr("&Gesamtes Protoll löschen"), &Form4::deleteWholeLogAsked);
    log->addSeparator();
    QAction* exportAction = log->addAction(Tarifwacht::tr("&Exportieren..."), this, [this] {
        exportShownRecords(this, *m_model, m_clock, m_progress);
    });
    exportAction->setObjectName(QStringLiteral("Exportieren"));
}

QWidget* Form4::makeTotalsBand()
{
    auto* band = new QWidget(this);
    m_totalsBand = band;
    band->setObjectName(QStringLiteral("Summenband"));
    setBackground(band, Colours::Band);
    m_totalsGrid = new QGridLayout(band);
    m_totalsGrid->setContentsMargins(6, 3, 6, 3);
    m_totalsGrid->setHorizontalSpacing(6);
    m_totalsGrid->setVerticalSpacing(2);
    auto* sum =
        bandLabel(Tarifwacht::tr("Summe"), Tarifwacht::tr("Summe:"), Colours::BandText, band);
    QFont bold = sum->font();
    bold.setBold(true);
    sum->setFont(bold);
    m_totalsGrid->addWidget(sum, 0, 0);
    // Each figure takes the room its text needs; the window grows to hold them (fitSize). The
    // labels sit in the band's own layout, so that its hint follows their texts at once.
    const auto addPair = [&](size_t index, const QString& caption, const QString& name,
                             const QString& initial) {
        QLabel* captionLabel = bandLabel(QString(), caption, Colours::BandLightText, band);
        captionLabel->setContentsMargins(8, 0, 0, 0);
        QLabel* value = bandLabel<ValueLabel>(name, initial, Colours::BandText, band);
        nameValueLabel(value, caption);
        value->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        m_totalsPairs[index] = {captionLabel, value};
        return value;
    };
    m_connections =
        addPair(0, Tarifwacht::tr("Verbindungen:"), QStringLiteral("Label4"), QStringLiteral("0"));
    m_duration =
        addPair(1, Tarifwacht::tr("Dauer:"), QStringLiteral("Label7"), QStringLiteral("00:00:00"));
    m_units =
        addPair(2, Tarifwacht::tr("Einheiten:"), QStringLiteral("Label9"), QStringLiteral("0"));
    m_cost = addPair(3, Tarifwacht::tr("Kosten:"), QStringLiteral("Label11"),
                     shownMoney(0, m_currency, false));
    // The volume of the records that have one; records without it are left out, not taken as 0.
    m_received =
        addPair(4, Tarifwacht::tr("Empfangen:"), QStringLiteral("Label13"), QStringLiteral("0 B"));
    m_sent =
        addPair(5, Tarifwacht::tr("Gesendet:"), QStringLiteral("Label15"), QStringLiteral("0 B"));
    arrangeTotals(int(m_totalsPairs.size()));
    return band;
}

// The totals in lines of `perLine`, aligned in columns after "Summe:".
void Form4::arrangeTotals(int perLine)
{
    if (perLine == m_totalsPerLine)
        return;
    m_totalsPerLine = perLine;
    const int pairs = int(m_totalsPairs.size());
    for (const auto& [caption, value] : m_totalsPairs) {
        m_totalsGrid->removeWidget(caption);
        m_totalsGrid->removeWidget(value);
    }
    for (int column = 1; column <= 2 * pairs + 1; ++column)
        m_totalsGrid->setColumnStretch(column, 0);
    for (int i = 0; i < pairs; ++i) {
        const auto& [caption, value] = m_totalsPairs[size_t(i)];
        m_totalsGrid->addWidget(caption, i / perLine, 1 + 2 * (i % perLine));
        m_totalsGrid->addWidget(value, i / perLine, 2 + 2 * (i % perLine));
    }
    m_totalsGrid->setColumnStretch(1 + 2 * perLine, 1);
}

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

// Each column is as wide as its title and the texts of the rows in view: only those are
// measured, so a long log costs no more than a short one. The last column also fills the rest of
// the width. No column takes more than two thirds of the list, where a name of a damaged line
// then ends in "…". While the list scrolls, columns only grow, so that they do not jump.
void Form4::sizeColumns(bool mayShrink)
{
    constexpr int lastColumn = kLogColumnCount - 1;
    const QHeaderView* header = m_list->horizontalHeader();
    const int rows = m_model->rowCount();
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
        growToColumns();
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
            const QString text = m_model->index(row, column).data().toString();
            width = std::max(width, std::min(metrics.horizontalAdvance(text) + margins, widest));
        }
        if (column == lastColumn) {
            m_lastColumnNeeds = std::max(m_lastColumnNeeds, width);
            break;
        }
        if (!mayShrink)
            width = std::max(width, m_list->columnWidth(column));
        if (width != m_list->columnWidth(column))
            m_list->setColumnWidth(column, width);
    }
    fillLastColumn();
    growToColumns();
}

// An open window whose columns need more than the list shows grows to show them all, as far as
// the screen has room; then the list scrolls.
void Form4::growToColumns()
{
    if (!isVisible())
        return;
    constexpr int lastColumn = kLogColumnCount - 1;
    int columns = m_lastColumnNeeds;
    for (int column = 0; column < lastColumn; ++column)
        columns += m_list->columnWidth(column);
    const int shortBy = columns - m_list->viewport()->width();
    const QScreen* where = screen();
    if (shortBy <= 0 || !where)
        return;
    const QRect room = where->availableGeometry();
    const int frame = frameGeometry().width() - width();
    const int wanted = std::min(width() + shortBy, room.width() - frame);
    if (wanted <= width())
        return;
    setFixedSize(wanted, height());
    if (frameGeometry().left() + wanted + frame > room.right() + 1)
        move(std::max(room.left(), room.right() + 1 - wanted - frame), y());
}

void Form4::fillLastColumn()
{
    constexpr int lastColumn = kLogColumnCount - 1;
    const QHeaderView* header = m_list->horizontalHeader();
    const int rest = m_list->viewport()->width() - header->sectionPosition(lastColumn);
    const int width = std::max({m_lastColumnNeeds, rest, header->sectionSizeHint(lastColumn)});
    if (width != m_list->columnWidth(lastColumn))
        m_list->setColumnWidth(lastColumn, width);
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
    for (const int perLine : {6, 3, 2, 1}) {
        arrangeTotals(perLine);
        if (m_totalsBand->sizeHint().width() <= room)
            break;
    }
    QSize needed = sizeHint().expandedTo(kBaseSize);
    needed.setWidth(std::max(
        {needed.width(), m_totalsBand->sizeHint().width(), m_viewBand->sizeHint().width()}));
    needed.setHeight(std::max(needed.height(), kBaseSize.height() - m_totalsRowHeight +
                                                   m_totalsBand->sizeHint().height()));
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
        sizeColumns(true);
}

bool Form4::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list->viewport() && event->type() == QEvent::Resize)
        sizeColumns(false);
    return QDialog::eventFilter(watched, event);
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
    m_connections->setText(QString::number(totals.count));
    m_duration->setText(formatDuration(totals.seconds));
    m_units->setText(QString::number(totals.units));
    const qint64 cost = m_currency == Currency::DM ? totals.pfennig : totals.cost.total(m_currency);
    m_cost->setText(shownMoney(cost, m_currency));
    // Rows listed, none with a volume: the sum is unknown rather than 0 B.
    const bool unknown = totals.count > 0 && totals.withVolume == 0;
    m_received->setText(unknown ? Tarifwacht::tr("unbekannt") : formatVolume(totals.receivedBytes));
    m_sent->setText(unknown ? Tarifwacht::tr("unbekannt") : formatVolume(totals.sentBytes));
    const QString covered =
        totals.withVolume < totals.count
            ? Tarifwacht::tr("Summe der %1 von %2 Verbindungen mit bekanntem Datenvolumen")
                  .arg(totals.withVolume)
                  .arg(totals.count)
            : QString();
    m_received->setToolTip(covered);
    m_sent->setToolTip(covered);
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
    m_removeFilter->setEnabled(false);
    // Every record passes: the list is the table itself, no pass needed.
    m_model->showAll();
    m_count->setText(QString::number(m_model->rowCount()));
    setView(translated(kUnfiltered), false);
    UpdateTotals();
}

void Form4::deleteRecords(bool markedOnly)
{
    const QString question =
        markedOnly ? Tarifwacht::tr("Möchen sie wirklich alle markierten Verbindungen löschen?")
                   : Tarifwacht::tr("Möchen sie wirklich alle angezeigten Verbindungen löschen?");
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
                                Tarifwacht::tr("Das Protokoll konnte nicht geändert werden."));
        return;
    case RewriteResult::LogChanged:
        // Something other than the program's own appends changed the log: rather delete
        // nothing than guess which lines were meant.
        MessageBox::information(this, Tarifwacht::tr("Das Protokoll wurde inzwischen außerhalb "
                                                     "des Programms geändert. Es wurde nichts "
                                                     "gelöscht; die Liste zeigt nun das "
                                                     "Protokoll, wie es jetzt ist."));
        break;
    }
    // The old table goes before the new one is read, so the log is not held twice.
    m_model->setTable(LogTable());
    if (!readLog()) {
        MessageBox::information(this, Tarifwacht::tr("Das Protokoll konnte nicht gelesen werden."));
        return;
    }
    setView(translated(kUnfiltered), false);
}

void Form4::deleteWholeLogAsked()
{
    if (MessageBox::question(
            this,
            Tarifwacht::tr("Möchen sie wirklich das gesamte Verbindungsprotokoll löschen?")) !=
        QMessageBox::Yes)
        return;
    if (!deleteWholeLog(m_logPath)) {
        MessageBox::information(this,
                                Tarifwacht::tr("Das Protokoll konnte nicht gelöscht werden."));
        return;
    }
    MessageBox::information(this, Tarifwacht::tr("Das Protokoll wurde erfolgreich gelöscht."));
    emit wholeLogDeleted();
    accept();
}
