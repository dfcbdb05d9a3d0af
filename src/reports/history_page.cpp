// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/history_page.h"

#include "common/message_box.h"
#include "common/options.h"
#include "common/program_module.h"
#include "common/readable_colours.h"
#include "common/widget_factory.h"
#include "reports/history_chart.h"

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
#include <QVBoxLayout>

namespace {

const char* const kModuleName = "tarifwacht-charts.so";

// Bars and lines are shapes, not text: 3:1 against the background is enough to tell them apart.
constexpr double kShapeContrast = 3.0;

QColor blend(const QColor& a, const QColor& b, double share)
{
    return QColor::fromRgbF(float(a.redF() * (1 - share) + b.redF() * share),
                            float(a.greenF() * (1 - share) + b.greenF() * share),
                            float(a.blueF() * (1 - share) + b.blueF() * share));
}

HistoryChartColours coloursOf(const QPalette& palette)
{
    HistoryChartColours colours;
    colours.background = palette.color(QPalette::Window);
    colours.text = palette.color(QPalette::WindowText);
    colours.grid = blend(colours.background, colours.text, 0.25);
    colours.bar =
        readableOn(palette.color(QPalette::Highlight), colours.background, kShapeContrast);
    colours.line = readableOn(QColor(0x2e, 0x7d, 0x32), colours.background, kShapeContrast);
    colours.warning = readableOn(QColor(0xc6, 0x28, 0x28), colours.background, kShapeContrast);
    colours.forecast = readableOn(QColor(0xe6, 0x7e, 0x00), colours.background, kShapeContrast);
    return colours;
}

} // namespace

HistoryPage::HistoryPage(QWidget* parent)
    : QWidget(parent)
    , m_view(makeNamed<QComboBox>(QStringLiteral("cboAnsicht"), this))
    , m_measure(makeNamed<QComboBox>(QStringLiteral("cboWert"), this))
    , m_save(makeNamed<QPushButton>(QStringLiteral("cmdBildSpeichern"),
                                    QCoreApplication::translate("Tarifwacht", "&Bild speichern..."),
                                    this))
    , m_missing(namedLabel(QStringLiteral("lblDiagrammFehlt"), QString(), this))
{
    setObjectName(QStringLiteral("Frame5"));
    m_view->addItems(historyViewNames());
    m_measure->addItems(historyMeasureNames());
    m_view->setAccessibleName(QCoreApplication::translate("Tarifwacht", "Ansicht"));
    m_measure->setAccessibleName(QCoreApplication::translate("Tarifwacht", "Wert"));
    m_save->setEnabled(false);
    m_missing->setWordWrap(true);
    m_missing->hide();

    auto* choices = new QHBoxLayout;
    choices->setContentsMargins(0, 0, 0, 0);
    choices->addWidget(m_view, 1);
    choices->addWidget(m_measure, 1);
    choices->addWidget(m_save);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(choices);
    layout->addWidget(m_missing);
    layout->addStretch(1); // gives way to the chart once it is there

    const auto redraw = [this](int) { showChart(); };
    connect(m_view, &QComboBox::currentIndexChanged, this, redraw);
    connect(m_measure, &QComboBox::currentIndexChanged, this, redraw);
    connect(m_save, &QPushButton::clicked, this, &HistoryPage::askAndSave);
    // The chart's colours come from the palette: a switch between light and dark redraws it.
    followPalette(this, [this](QWidget*) { showChart(); });
}

HistoryPage::~HistoryPage() = default;

QStringList HistoryPage::chartModuleCandidates()
{
    return programModuleCandidates(kModuleName);
}

HistoryChart* HistoryPage::chart()
{
    if (m_chart || m_moduleFailed)
        return m_chart.get();
    const QStringList candidates =
        m_modulePath.isEmpty() ? chartModuleCandidates() : QStringList{m_modulePath};
    const QStringList problems =
        loadProgramModule(candidates, kCreateHistoryChartSymbol, [this](QFunctionPointer function) {
            const auto create = reinterpret_cast<CreateHistoryChartFunction>(function);
            m_chart.reset(create(kHistoryChartInterfaceVersion, this));
            return m_chart != nullptr;
        });
    if (m_chart) {
        auto* layout = static_cast<QVBoxLayout*>(this->layout());
        // In place of the stretch; a removed item belongs to no one.
        delete layout->takeAt(layout->count() - 1);
        layout->addWidget(m_chart->widget(), 1);
        return m_chart.get();
    }
    m_moduleFailed = true;
    m_missing->setText(QCoreApplication::translate(
                           "Tarifwacht", "Das Diagrammmodul %1 fehlt oder ist unbrauchbar (%2).")
                           .arg(QLatin1StringView(kModuleName), problems.join(u"; ")));
    m_missing->show();
    return nullptr;
}

QWidget* HistoryPage::chartWidget() const
{
    return m_chart ? m_chart->widget() : nullptr;
}

QDate HistoryPage::today() const
{
    return m_clock ? m_clock->now().date() : QDate::currentDate();
}

bool HistoryPage::refresh()
{
    m_figures.reset();
    m_bill.reset();
    m_shown = {};
    m_currency = m_store ? chosenCurrency(*m_store) : Currency::DM;
    m_billing = m_store ? readBillingSettings(*m_store) : BillingSettings();
    const std::optional<LogTable> table = LogTable::read(m_logPath);
    if (table) {
        HistoryFigures figures = historyFigures(*table, m_currency);
        if (figures.totals.records > 0)
            m_figures = std::move(figures);
        // The forecast is the bill's: only where a limit gives it a line.
        if (m_figures && m_store && (m_billing.costLimitCents || m_billing.volumeLimitBytes))
            m_bill = computeBill(&*table, *m_store, m_billing, today(), m_currency);
    }
    // The table goes here: the views need only its groups.
    showChart();
    return m_figures.has_value();
}

void HistoryPage::showChart()
{
    m_save->setEnabled(false);
    if (!m_figures)
        return;
    HistoryChart* shown = chart();
    const auto view = HistoryView(std::max(0, m_view->currentIndex()));
    const auto measure = HistoryMeasure(std::max(0, m_measure->currentIndex()));
    const QDate day = today();
    const HistoryPeriod period =
        m_periodSource ? m_periodSource(view, day)
                       : historyPeriod(view, day, m_billing, m_bill ? &*m_bill : nullptr);
    m_shown = historyChartData(historyBars(*m_figures, view, period, day), view, measure,
                               m_currency, period, day);
    if (!shown)
        return;
    shown->show(m_shown, coloursOf(palette()));
    m_save->setEnabled(true);
}

bool HistoryPage::saveChart(const QString& path) const
{
    QWidget* widget = chartWidget();
    if (!widget || !m_figures)
        return false;
    QByteArray bytes;
    if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!m_chart->writeSvg(buffer, QCoreApplication::translate("Tarifwacht",
                                                                   "Tarifwacht 2000 - Verlauf")))
            return false;
    } else {
        // Twice the pixels, so that the picture stays sharp when shown large or printed.
        constexpr int kScale = 2;
        QImage image(widget->size() * kScale, QImage::Format_ARGB32_Premultiplied);
        image.fill(coloursOf(palette()).background);
        {
            // Scaled by the painter, so that text grows with the rest and keeps its place.
            QPainter painter(&image);
            painter.scale(kScale, kScale);
            widget->render(&painter);
        }
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, "PNG"))
            return false;
    }
    // Written whole or not at all: a full disk leaves no half picture behind.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

void HistoryPage::askAndSave()
{
    const QString png = QCoreApplication::translate("Tarifwacht", "PNG-Bild (*.png)");
    const QString svg = QCoreApplication::translate("Tarifwacht", "SVG-Grafik (*.svg)");
    QString filter = png;
    QString path = QFileDialog::getSaveFileName(
        this, QCoreApplication::translate("Tarifwacht", "Bild speichern"),
        QDir::homePath() + QStringLiteral("/Verlauf.png"), png + QStringLiteral(";;") + svg,
        &filter);
    if (path.isEmpty())
        return;
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != u"png" && suffix != u"svg")
        path += filter == svg ? QStringLiteral(".svg") : QStringLiteral(".png");
    if (!saveChart(path))
        MessageBox::error(this, QCoreApplication::translate(
                                    "Tarifwacht", "Das Bild konnte nicht gespeichert werden:\n") +
                                    QDir::toNativeSeparators(path));
}
