// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/history_page.h"

#include "common/colours.h"
#include "common/language.h"
#include "common/message_box.h"
#include "common/options.h"
#include "common/program_module.h"
#include "common/readable_colours.h"
#include "common/widget_factory.h"
#include "reports/history_chart.h"
#include "reports/history_window.h"

#include <QBuffer>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

const char* const kModuleName = "tarifwacht-charts.so";

// Bars and lines are shapes, not text: 3:1 against the background is enough to tell them apart.
constexpr double kShapeContrast = 3.0;

// Mixes two colours channel by channel as floats: share 0 gives a, share 1 gives b. Example: a
// white background (1, 1, 1) and black text (0, 0, 0) at share 0.25 give 0.75 on each channel, a
// light grey. Alpha is not mixed, and fromRgbF leaves the result opaque.
QColor blend(const QColor& a, const QColor& b, double share)
{
    return QColor::fromRgbF(float(a.redF() * (1 - share) + b.redF() * share),
                            float(a.greenF() * (1 - share) + b.greenF() * share),
                            float(a.blueF() * (1 - share) + b.blueF() * share));
}

// Derives every chart colour from one palette. Background and text are taken as they are, and the
// grid lies a quarter of the way from background to text. The bar, line, warning and forecast
// colours each go through readableOn against the background with the 3:1 shape contrast.
// showChart, saveChart and the own window all call this with the page's palette, so they draw with
// the same colours.
HistoryChartColours coloursOf(const QPalette& palette)
{
    HistoryChartColours colours;
    colours.background = palette.color(QPalette::Window);
    colours.text = palette.color(QPalette::WindowText);
    colours.grid = blend(colours.background, colours.text, 0.25);
    colours.bar =
        readableOn(palette.color(QPalette::Highlight), colours.background, kShapeContrast);
    colours.line = readableOn(Colours::ChartLine, colours.background, kShapeContrast);
    colours.warning = readableOn(Colours::BudgetOverBar, colours.background, kShapeContrast);
    colours.forecast = readableOn(Colours::BudgetWarning, colours.background, kShapeContrast);
    return colours;
}

} // namespace

// Builds every control but not the chart. The range box and the save and window buttons start
// disabled, and the contract box and the outlook and missing-module labels start hidden. showChart
// switches these on as the figures allow. The chart itself is loaded by chart() on the first
// showChart that has figures.
HistoryPage::HistoryPage(const QString& logPath, const SettingsStore& store, const Clock& clock,
                         QWidget* parent)
    : QWidget(parent)
    , m_logPath(logPath)
    , m_store(store)
    , m_clock(clock)
    , m_view(makeNamed<QComboBox>(QStringLiteral("cboAnsicht"), this))
    , m_range(makeNamed<QComboBox>(QStringLiteral("cboZeitraum"), this))
    , m_measure(makeNamed<QComboBox>(QStringLiteral("cboWert"), this))
    , m_contract(makeNamed<QComboBox>(QStringLiteral("cboVertrag"), this))
    , m_save(makeNamed<QPushButton>(QStringLiteral("cmdBildSpeichern"),
                                    Tarifwacht::tr("&Bild speichern..."), this))
    , m_ownWindow(makeNamed<QPushButton>(QStringLiteral("cmdEigenesFenster"),
                                         Tarifwacht::tr("&Fenster..."), this))
    , m_period(namedLabel(QStringLiteral("lblZeitraum"), QString(), this))
    , m_missing(namedLabel(QStringLiteral("lblDiagrammFehlt"), QString(), this))
    , m_outlook(namedLabel(QStringLiteral("lblLimitPrognose"), QString(), this))
{
    setObjectName(QStringLiteral("Frame5"));
    m_view->addItems(historyViewNames());
    m_range->addItems(historyRangeNames());
    m_measure->addItems(historyMeasureNames());
    m_view->setAccessibleName(Tarifwacht::tr("Ansicht"));
    m_range->setAccessibleName(Tarifwacht::tr("Zeitraum"));
    m_measure->setAccessibleName(Tarifwacht::tr("Wert"));
    m_contract->setAccessibleName(Tarifwacht::tr("Vertrag"));
    // Shown by showChart only once refresh has read more than one contract.
    m_contract->hide();
    m_ownWindow->setToolTip(Tarifwacht::tr("Das Diagramm in einem eigenen, größeren Fenster"));
    // showChart enables it only for views that follow a range.
    m_range->setEnabled(false);
    // Both stay off until showChart has drawn into a loaded chart.
    m_save->setEnabled(false);
    m_ownWindow->setEnabled(false);
    m_missing->setWordWrap(true);
    m_missing->hide();
    m_period->setWordWrap(true);
    m_outlook->setWordWrap(true);
    m_outlook->hide();

    auto* choices = new QHBoxLayout;
    choices->setContentsMargins(0, 0, 0, 0);
    choices->addWidget(m_view, 1);
    choices->addWidget(m_range, 1);
    choices->addWidget(m_measure, 1);
    choices->addWidget(m_contract, 1);
    // The period text takes the spare width, and the two buttons keep their natural size beside
    // it.
    auto* about = new QHBoxLayout;
    about->setContentsMargins(0, 0, 0, 0);
    about->addWidget(m_period, 1);
    about->addWidget(m_save);
    about->addWidget(m_ownWindow);
    // The order matters: chart() removes the last item, the stretch, and inserts the chart just
    // above m_outlook.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(choices);
    layout->addLayout(about);
    layout->addWidget(m_missing);
    layout->addWidget(m_outlook);
    layout->addStretch(1); // gives way to the chart once it is there

    // The index passed in is ignored because showChart reads every box itself.
    const auto redraw = [this](int) { showChart(); };
    connect(m_view, &QComboBox::currentIndexChanged, this, redraw);
    connect(m_range, &QComboBox::currentIndexChanged, this, redraw);
    connect(m_measure, &QComboBox::currentIndexChanged, this, redraw);
    // A new contract brings other billing settings, bills and billing-period figures, so
    // readContract must run before the redraw.
    connect(m_contract, &QComboBox::currentIndexChanged, this, [this](int) {
        readContract();
        showChart();
    });
    connect(m_save, &QPushButton::clicked, this, &HistoryPage::askAndSave);
    // openWindow gives null when no chart can be made, and the click then does nothing. An already
    // open window is only brought to the front.
    connect(m_ownWindow, &QPushButton::clicked, this, [this] {
        if (HistoryWindow* window = openWindow()) {
            window->show();
            window->raise();
            window->activateWindow();
        }
    });
    // The chart's colours come from the palette: a switch between light and dark redraws it.
    followPalette(this, [this](QWidget*) { showChart(); });
}

HistoryPage::~HistoryPage() = default;

QStringList HistoryPage::chartModuleCandidates()
{
    return programModuleCandidates(kModuleName);
}

// Loads the chart module at most once per page. A chart made before, or an earlier failure,
// returns at once, so a missing module is not searched for again on every redraw.
// loadProgramModule hands the lambda the resolved symbol, and the lambda reports whether a chart
// was made.
HistoryChart* HistoryPage::chart()
{
    if (m_chart || m_moduleFailed)
        return m_chart.get();
    const QStringList problems = loadProgramModule(
        chartModuleCandidates(), kCreateHistoryChartSymbol, [this](QFunctionPointer function) {
            const auto create = reinterpret_cast<CreateHistoryChartFunction>(function);
            // The factory gets the interface version and this page as parent. The page owns the
            // result through m_chart.
            m_chart.reset(create(kHistoryChartInterfaceVersion, this));
            // Kept only together with a working chart: openWindow makes the window's own chart
            // with this same factory.
            if (m_chart)
                m_create = create;
            return m_chart != nullptr;
        });
    if (m_chart) {
        // The cast holds because the constructor gives the page a QVBoxLayout.
        auto* layout = static_cast<QVBoxLayout*>(this->layout());
        // In place of the stretch (a removed item belongs to no one), above the outlook.
        delete layout->takeAt(layout->count() - 1);
        // Stretch factor 1 gives the chart all the spare height that the stretch held before.
        layout->insertWidget(layout->indexOf(m_outlook), m_chart->widget(), 1);
        return m_chart.get();
    }
    // From here on chart() returns null without trying again. The label names the module and lists
    // every problem, joined with "; ".
    m_moduleFailed = true;
    m_missing->setText(Tarifwacht::tr("Das Diagrammmodul %1 fehlt oder ist unbrauchbar (%2).")
                           .arg(QLatin1StringView(kModuleName), problems.join(u"; ")));
    m_missing->show();
    return nullptr;
}

// Does not load the module; it stays null until chart() has succeeded.
QWidget* HistoryPage::chartWidget() const
{
    return m_chart ? m_chart->widget() : nullptr;
}

// Every period and range on the page is counted from this day, taken from the clock passed to the
// constructor.
QDate HistoryPage::today() const
{
    return m_clock.now().date();
}

HistoryWindow* HistoryPage::ownWindow() const
{
    return m_window;
}

// Returns the living window if there is one. m_window is a QPointer, so it turns null once the
// window, deleted on close, is gone, and the next call makes a new one. It needs a loaded chart
// and its factory and returns null without them. The showChart call fills the new window with the
// current data before the caller shows it.
HistoryWindow* HistoryPage::openWindow()
{
    if (m_window)
        return m_window;
    if (!chart() || !m_create)
        return nullptr;
    m_window = new HistoryWindow(m_create, m_store, this);
    m_window->setAttribute(Qt::WA_DeleteOnClose);
    showChart();
    return m_window;
}

// Drops every cached figure, bill and the shown data before reading, so a failed read leaves
// nothing of the log read before. The currency is read anew from the store each time. The table is
// kept only when its figures hold at least one record. figuresFor relies on this: without a table
// it falls back on the whole-log figures.
bool HistoryPage::refresh()
{
    m_figures.reset();
    for (std::optional<HistoryFigures>& figures : m_rangeFigures)
        figures.reset();
    m_dailyBills.clear();
    m_bill.reset();
    m_shown = {};
    m_currency = chosenCurrency(m_store);
    m_table.reset();
    std::optional<LogTable> table = LogTable::read(m_logPath);
    if (table) {
        HistoryFigures figures = historyFigures(*table, m_currency);
        if (figures.totals.records > 0)
            m_figures = std::move(figures);
        // Kept for the views that follow a shorter period: grouped when one is first chosen,
        // so that choosing the tab reads and groups the log once.
        if (m_figures)
            m_table = std::move(table);
    }
    m_contracts = readContracts(m_store);
    QStringList names;
    for (const Contract& contract : m_contracts)
        names << contract.name;
    // Keeps the contract chosen across reloads. An index past the new list, or -1 from an empty
    // box, falls back to the first contract.
    const int chosen = std::max(0, m_contract->currentIndex());
    {
        // Clearing and refilling would otherwise fire the contract handler for each change.
        // readContract and showChart run once, explicitly, below.
        const QSignalBlocker quiet(m_contract);
        m_contract->clear();
        addNames(m_contract, names);
        m_contract->setCurrentIndex(chosen < names.size() ? chosen : 0);
    }
    readContract();
    showChart();
    return m_figures.has_value();
}

// The index is clamped at 0, and with no contracts the default BillingSettings apply. Everything
// that depends on the contract is reset first: bill, daily bills, the contract's figures and the
// billing-period range, whose days follow the start day. Bills are read only when there is a table
// and the index names a contract.
void HistoryPage::readContract()
{
    const auto index = size_t(std::max(0, m_contract->currentIndex()));
    m_billing = index < m_contracts.size() ? m_contracts[index].billing : BillingSettings();
    m_bill.reset();
    m_dailyBills.clear();
    m_contractFigures.reset();
    m_rangeFigures[size_t(HistoryRange::BillingPeriod)].reset();
    if (!m_table || index >= m_contracts.size())
        return;
    // The forecast is the bill's: only where a limit gives it a line.
    if (m_billing.costLimitCents || m_billing.volumeLimitBytes) {
        // The daily bills, together with m_bill, feed historyPeriod in showChart.
        m_bill = contractBill(&*m_table, m_store, m_contracts, index, today(), m_currency);
        m_dailyBills =
            contractDailyBills(*m_table, m_store, m_contracts, index, today(), m_currency);
    }
}

// Example: with two contracts, the hour view over the last 31 days gives false, and the same view
// over the billing period gives true. With one contract the result is always false.
bool HistoryPage::contractShown(HistoryView view, HistoryRange range) const
{
    return m_contracts.size() > 1 && (view == HistoryView::BillingPeriod ||
                                      (followsRange(view) && range == HistoryRange::BillingPeriod));
}

// The caller must hold whole-log figures, because both fallbacks dereference m_figures. Each
// result is computed from the table once and cached until refresh or readContract resets it.
const HistoryFigures& HistoryPage::figuresFor(HistoryView view, HistoryRange range)
{
    if (!m_table)
        return *m_figures;
    // Of several contracts, a billing period holds only the chosen one's entries.
    if (contractShown(view, range)) {
        // One cache serves both the billing view and the billing-period range, since both select
        // the same period of the same contract.
        if (!m_contractFigures) {
            const BillingPeriod period = periodContaining(today(), m_billing.startDay);
            RecordSelection selection;
            selection.from = period.first;
            selection.to = period.last;
            // contractShown needs more than one contract, so the box holds entries and has a
            // current index.
            const auto index = size_t(m_contract->currentIndex());
            // Takes a record only when its connection belongs to the chosen contract.
            selection.connectionTaken = [this, index](const QString& name) {
                return contractOf(m_contracts, name) == index;
            };
            m_contractFigures = historyFigures(*m_table, m_currency, selection);
        }
        return *m_contractFigures;
    }
    // Views that do not follow a range, and the whole-log range, share the figures of the whole
    // log.
    if (!followsRange(view) || range == HistoryRange::WholeLog)
        return *m_figures;
    // The array has one slot fewer than there are ranges, so this indexing holds only while
    // WholeLog is the last range.
    std::optional<HistoryFigures>& figures = m_rangeFigures[size_t(range)];
    if (!figures) {
        // days is used without a check, so historyRangeDays must give days for every range that
        // reaches this line.
        const auto days = historyRangeDays(range, today(), m_billing.startDay);
        RecordSelection selection;
        selection.from = days->first;
        selection.to = days->second;
        figures = historyFigures(*m_table, m_currency, selection);
    }
    return *figures;
}

// Both buttons are disabled first and enabled only at the very end, so every early return leaves
// them off. Negative indices from empty boxes count as 0. The boxes' states are updated even when
// there are no figures. Without a chart module the period and outlook texts are still set, but
// nothing is drawn and the buttons stay off.
void HistoryPage::showChart()
{
    m_save->setEnabled(false);
    m_ownWindow->setEnabled(false);
    const auto view = HistoryView(std::max(0, m_view->currentIndex()));
    const auto range = HistoryRange(std::max(0, m_range->currentIndex()));
    m_range->setEnabled(followsRange(view));
    m_contract->setVisible(m_contracts.size() > 1);
    m_contract->setEnabled(contractShown(view, range));
    if (!m_figures)
        return;
    // May load the module, and on its first success places the chart in the layout.
    HistoryChart* shown = chart();
    const auto measure = HistoryMeasure(std::max(0, m_measure->currentIndex()));
    const QDate day = today();
    const HistoryPeriod period =
        m_periodSource
            ? m_periodSource(view, day)
            : historyPeriod(view, day, m_billing, m_bill ? &*m_bill : nullptr, m_dailyBills);
    const HistoryFigures& figures = figuresFor(view, range);
    m_shown = historyChartData(historyBars(figures, view, period, day), view, measure, m_currency,
                               period, day);
    // The period text is always built from the whole-log figures, whichever range is shown.
    m_periodText = historyPeriodText(*m_figures, view, period, day, range, m_billing.startDay);
    m_period->setText(m_periodText);
    m_outlook->setText(m_shown.outlook);
    m_outlook->setVisible(!m_shown.outlook.isEmpty());
    if (!shown)
        return;
    const HistoryChartColours colours = coloursOf(palette());
    shown->show(m_shown, colours);
    // The own window gets the same data, colours and text, so it follows every choice made on the
    // page.
    if (m_window)
        m_window->showData(m_shown, colours, m_periodText);
    m_save->setEnabled(true);
    m_ownWindow->setEnabled(true);
}

// Measure and view are looked up by the boxes' current indices, with -1 clamped to 0. The result
// has two lines, plus the contract's name when the chooser applies and the outlook when there is
// one.
QStringList HistoryPage::pictureHeader() const
{
    const auto view = HistoryView(std::max(0, m_view->currentIndex()));
    const auto measure = HistoryMeasure(std::max(0, m_measure->currentIndex()));
    QStringList header{Tarifwacht::tr("Tarifwacht 2000 - Verlauf: %1, %2")
                           .arg(historyMeasureNames()[int(measure)], historyViewNames()[int(view)]),
                       m_periodText};
    const auto range = HistoryRange(std::max(0, m_range->currentIndex()));
    if (contractShown(view, range))
        header << Tarifwacht::tr("Vertrag: %1").arg(currentName(m_contract));
    if (!m_shown.outlook.isEmpty())
        header << m_shown.outlook;
    return header;
}

// Fails when no chart widget is shown or there are no figures. The whole picture is built in
// memory first and written only afterwards.
bool HistoryPage::saveChart(const QString& path) const
{
    QWidget* widget = chartWidget();
    if (!widget || !m_figures)
        return false;
    QByteArray bytes;
    if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!m_chart->writeSvg(buffer, Tarifwacht::tr("Tarifwacht 2000 - Verlauf"), pictureHeader(),
                               coloursOf(palette())))
            return false;
    } else {
        // Twice the pixels, so that the picture stays sharp when shown large or printed.
        constexpr int kScale = 2;
        const QStringList header = pictureHeader();
        // The header height is measured in widget pixels, before scaling.
        const int top = pictureHeaderHeight(widget->font(), header);
        const HistoryChartColours colours = coloursOf(palette());
        // Example: a 600×400 widget with a 40-pixel header gives a 1200×880 image.
        QImage image(QSize(widget->width(), widget->height() + top) * kScale,
                     QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds uninitialised data. The fill gives the header and the chart a solid
        // background.
        image.fill(colours.background);
        {
            // Scaled by the painter, so that text grows with the rest and keeps its place.
            QPainter painter(&image);
            painter.scale(kScale, kScale);
            paintPictureHeader(painter, widget->font(), header, colours.text);
            // Moves the origin below the header, so the widget renders under it.
            painter.translate(0, top);
            widget->render(&painter);
        }
        // The painter's scope has closed by now, so the image is no longer being painted while it
        // is saved.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, "PNG"))
            return false;
    }
    // Written whole or not at all: a full disk leaves no half picture behind.
    QSaveFile file(path);
    // commit runs only after a full write. Otherwise QSaveFile discards its temporary file and
    // leaves the target as it was.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// An empty path means the dialog was cancelled. A name with neither suffix gets the one of the
// chosen filter. Example: "plan" with the SVG filter becomes "plan.svg", and "plan.txt" with the
// PNG filter becomes "plan.txt.png". The saved format then follows the suffix, as saveChart
// decides.
void HistoryPage::askAndSave()
{
    const QString png = Tarifwacht::tr("PNG-Bild (*.png)");
    const QString svg = Tarifwacht::tr("SVG-Grafik (*.svg)");
    QString filter = png;
    QString path = QFileDialog::getSaveFileName(
        this, Tarifwacht::tr("Bild speichern"),
        QDir(QDir::homePath()).filePath(Tarifwacht::tr("Verlauf") + QStringLiteral(".png")),
        png + QStringLiteral(";;") + svg, &filter);
    if (path.isEmpty())
        return;
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != u"png" && suffix != u"svg")
        path += filter == svg ? QStringLiteral(".svg") : QStringLiteral(".png");
    if (!saveChart(path))
        MessageBox::error(this, Tarifwacht::tr("Das Bild konnte nicht gespeichert werden:\n") +
                                    QDir::toNativeSeparators(path));
}
