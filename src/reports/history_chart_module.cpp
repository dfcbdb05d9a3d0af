// SPDX-License-Identifier: GPL-3.0-or-later
// The chart module: HistoryChart with Qt Charts. Built as a library of its own and loaded by the
// "Verlauf" page when it is first shown. It draws what it is given and computes nothing.

#include "reports/history_chart.h"

#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QCursor>
#include <QGraphicsLayout>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QPointer>
#include <QSvgGenerator>
#include <QToolTip>

#include <cmath>
#include <functional>

namespace {

class QtHistoryChart final : public HistoryChart {
public:
    explicit QtHistoryChart(QWidget* parent)
        : m_chart(new QChart)
        , m_view(new QChartView(m_chart, parent))
    {
        m_view->setObjectName(QStringLiteral("chtVerlauf"));
        m_view->setAccessibleName(QCoreApplication::translate("Tarifwacht", "Diagramm"));
        m_view->setRenderHint(QPainter::Antialiasing);
        m_view->setFrameShape(QFrame::NoFrame);
        m_chart->setBackgroundRoundness(0);
        // Room for the half of the top label that stands above the plot.
        m_chart->setMargins(QMargins(2, 8, 8, 2));
        m_chart->layout()->setContentsMargins(0, 0, 0, 0);
        m_chart->setAnimationOptions(QChart::NoAnimation);
        m_chart->legend()->setAlignment(Qt::AlignBottom);
        m_view->installEventFilter(&m_resizes);
        m_resizes.onResize = [this] { placeLabels(); };
    }

    ~QtHistoryChart() override { delete m_view.data(); }

    QWidget* widget() const override { return m_view; }

    bool writeSvg(QIODevice& out, const QString& title) const override
    {
        if (!m_view)
            return false;
        QSvgGenerator generator;
        generator.setOutputDevice(&out);
        generator.setSize(m_view->size());
        generator.setViewBox(QRect(QPoint(0, 0), m_view->size()));
        generator.setTitle(title);
        QPainter painter(&generator);
        if (!painter.isActive())
            return false;
        m_view->render(&painter);
        return true;
    }

    void show(const HistoryChartData& data, const HistoryChartColours& colours) override
    {
        m_chart->removeAllSeries();
        for (QAbstractAxis* axis : m_chart->axes())
            m_chart->removeAxis(axis), delete axis;

        m_chart->setBackgroundBrush(colours.background);
        m_chart->setPlotAreaBackgroundVisible(false);
        m_chart->setTitle(data.note);
        m_chart->setTitleBrush(colours.text);

        // The bars stand at 0, 1, 2, ...; the labels under them are placed by placeLabels().
        auto* categories = new QCategoryAxis;
        categories->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        categories->setStartValue(-1);
        categories->setRange(-0.5, double(data.categories.size()) - 0.5);
        m_categories = categories;
        m_labels = data.categories;
        auto* values = new QCategoryAxis;
        values->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        // Below zero by a hair, so that the first label can stand at zero.
        values->setStartValue(-data.axisMax / 1000);
        for (qsizetype i = 0; i < data.ticks.size(); ++i)
            values->append(data.tickLabels.value(i), data.ticks[i]);
        values->setRange(0, data.axisMax);
        for (QAbstractAxis* axis :
             {static_cast<QAbstractAxis*>(categories), static_cast<QAbstractAxis*>(values)}) {
            axis->setLabelsBrush(colours.text);
            axis->setLinePenColor(colours.grid);
            axis->setGridLineColor(colours.grid);
        }
        categories->setGridLineVisible(false);
        m_chart->addAxis(categories, Qt::AlignBottom);
        m_chart->addAxis(values, Qt::AlignLeft);

        auto* set = new QBarSet(data.seriesName);
        set->append(data.values);
        set->setColor(colours.bar);
        set->setBorderColor(colours.bar);
        const QStringList hoverTexts = data.hoverTexts;
        // Given the view, the tip stays while the pointer is over it.
        QWidget* view = m_view;
        QObject::connect(set, &QBarSet::hovered, m_view,
                         [hoverTexts, view](bool entered, int index) {
                             if (entered)
                                 QToolTip::showText(QCursor::pos(), hoverTexts.value(index), view);
                             else
                                 QToolTip::hideText();
                         });
        auto* bars = new QBarSeries;
        bars->setBarWidth(0.8);
        bars->append(set);
        m_chart->addSeries(bars);
        bars->attachAxis(categories);
        bars->attachAxis(values);

        for (const HistoryChartLine& line : data.lines)
            addLine(line, colours, categories, values);
        // The legend names the lines; the bars alone need none.
        placeLabels();
        m_chart->legend()->setVisible(!data.lines.isEmpty());
        m_chart->legend()->setLabelColor(colours.text);
        const QList<QLegendMarker*> markers = m_chart->legend()->markers(bars);
        for (QLegendMarker* marker : markers)
            marker->setVisible(false);
    }

private:
    // As many labels under the bars as fit side by side: every one, every second, ... counted from
    // the last bar (today, this month). The rest are named in the hover texts.
    void placeLabels()
    {
        if (!m_categories)
            return;
        for (const QString& label : m_categories->categoriesLabels())
            m_categories->remove(label);
        const qsizetype count = m_labels.size();
        if (count == 0)
            return;
        const QFontMetrics metrics(m_categories->labelsFont());
        constexpr int kMostWidth = 110;
        int widest = 0;
        QStringList shown;
        for (const QString& label : m_labels) {
            shown.append(metrics.elidedText(label, Qt::ElideRight, kMostWidth));
            widest = std::max(widest, metrics.horizontalAdvance(shown.back()));
        }
        // The last label stands centred under the last bar and may reach beyond the plot: the
        // right margin makes room for its half.
        const int oldRight = m_chart->margins().right();
        const int right = std::max(8, metrics.horizontalAdvance(shown.last()) / 2 + 2);
        m_chart->setMargins(QMargins(2, 8, right, 2));
        const qreal room = std::max<qreal>(1, m_chart->plotArea().width() + oldRight - right);
        const qreal perBar = room / qreal(count);
        // With some space between them: the axis cuts a label short that nearly touches the next.
        const qsizetype step = std::max<qsizetype>(
            1, qsizetype(std::ceil((widest + metrics.averageCharWidth() * 4) / perBar)));
        // The axis takes each label once: a day of the month recurs after a month, a long name
        // cut short may equal another; an invisible mark sets them apart.
        QStringList placed;
        for (qsizetype i = (count - 1) % step; i < count; i += step) {
            QString label = shown[i];
            while (placed.contains(label))
                label += QChar(0x200B);
            placed.append(label);
            m_categories->append(label, double(i));
        }
    }

    void addLine(const HistoryChartLine& line, const HistoryChartColours& colours,
                 QAbstractAxis* categories, QAbstractAxis* values)
    {
        auto* series = new QLineSeries;
        series->setName(line.name);
        series->append(line.points);
        QPen pen(line.warning ? colours.warning : line.dashed ? colours.forecast : colours.line);
        pen.setWidthF(2);
        if (line.dashed)
            pen.setStyle(Qt::DashLine);
        series->setPen(pen);
        const QList<QPointF> points = line.points;
        const QStringList hoverTexts = line.hoverTexts;
        QWidget* view = m_view;
        QObject::connect(series, &QLineSeries::hovered, m_view,
                         [points, hoverTexts, view](const QPointF& at, bool entered) {
                             if (!entered || points.isEmpty()) {
                                 QToolTip::hideText();
                                 return;
                             }
                             qsizetype nearest = 0;
                             for (qsizetype i = 1; i < points.size(); ++i) {
                                 if (std::abs(points[i].x() - at.x()) <
                                     std::abs(points[nearest].x() - at.x()))
                                     nearest = i;
                             }
                             QToolTip::showText(QCursor::pos(), hoverTexts.value(nearest), view);
                         });
        m_chart->addSeries(series);
        series->attachAxis(categories);
        series->attachAxis(values);
    }

    struct ResizeFilter : QObject {
        std::function<void()> onResize;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Resize && onResize)
                QMetaObject::invokeMethod(this, onResize, Qt::QueuedConnection);
            return false;
        }
    };

    QChart* m_chart;
    QPointer<QChartView> m_view;
    QPointer<QCategoryAxis> m_categories;
    QStringList m_labels;
    ResizeFilter m_resizes;
};

} // namespace

extern "C" Q_DECL_EXPORT HistoryChart* tarifwachtCreateHistoryChart(int interfaceVersion,
                                                                    QWidget* parent)
{
    if (interfaceVersion != kHistoryChartInterfaceVersion)
        return nullptr;
    return new QtHistoryChart(parent);
}
