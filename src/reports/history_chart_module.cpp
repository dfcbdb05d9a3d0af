// SPDX-License-Identifier: GPL-3.0-or-later
// The chart module: HistoryChart with Qt Charts. Built as a library of its own and loaded by the
// "Verlauf" page when it is first shown. It draws what it is given and computes nothing.

#include "reports/history_chart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QGraphicsLayout>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPointer>
#include <QToolTip>

namespace {

class QtHistoryChart final : public HistoryChart {
public:
    explicit QtHistoryChart(QWidget* parent)
        : m_chart(new QChart)
        , m_view(new QChartView(m_chart, parent))
    {
        m_view->setObjectName(QStringLiteral("chtVerlauf"));
        m_view->setAccessibleName(QStringLiteral("Diagramm"));
        m_view->setRenderHint(QPainter::Antialiasing);
        m_view->setFrameShape(QFrame::NoFrame);
        m_chart->setBackgroundRoundness(0);
        m_chart->setMargins(QMargins(2, 2, 2, 2));
        m_chart->layout()->setContentsMargins(0, 0, 0, 0);
        m_chart->setAnimationOptions(QChart::NoAnimation);
        m_chart->legend()->setAlignment(Qt::AlignBottom);
    }

    ~QtHistoryChart() override { delete m_view.data(); }

    QWidget* widget() const override { return m_view; }

    void show(const HistoryChartData& data, const HistoryChartColours& colours) override
    {
        m_chart->removeAllSeries();
        for (QAbstractAxis* axis : m_chart->axes())
            m_chart->removeAxis(axis), delete axis;

        m_chart->setBackgroundBrush(colours.background);
        m_chart->setPlotAreaBackgroundVisible(false);
        m_chart->setTitle(data.note);
        m_chart->setTitleBrush(colours.text);

        auto* categories = new QBarCategoryAxis;
        categories->append(data.categories);
        // Many bars: the labels stand upright so that each keeps its room.
        categories->setLabelsAngle(data.categories.size() > 12 ? -90 : 0);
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
        QObject::connect(set, &QBarSet::hovered, m_view, [hoverTexts](bool entered, int index) {
            if (entered)
                QToolTip::showText(QCursor::pos(), hoverTexts.value(index));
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
        m_chart->legend()->setVisible(!data.lines.isEmpty());
        m_chart->legend()->setLabelColor(colours.text);
        const QList<QLegendMarker*> markers = m_chart->legend()->markers(bars);
        for (QLegendMarker* marker : markers)
            marker->setVisible(false);
    }

private:
    void addLine(const HistoryChartLine& line, const HistoryChartColours& colours,
                 QAbstractAxis* categories, QAbstractAxis* values)
    {
        auto* series = new QLineSeries;
        series->setName(line.name);
        series->append(line.points);
        QPen pen(line.warning ? colours.warning : colours.line);
        pen.setWidthF(2);
        pen.setCosmetic(true);
        if (line.dashed)
            pen.setStyle(Qt::DashLine);
        series->setPen(pen);
        const QList<QPointF> points = line.points;
        const QStringList hoverTexts = line.hoverTexts;
        QObject::connect(series, &QLineSeries::hovered, m_view,
                         [points, hoverTexts](const QPointF& at, bool entered) {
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
                             QToolTip::showText(QCursor::pos(), hoverTexts.value(nearest));
                         });
        m_chart->addSeries(series);
        series->attachAxis(categories);
        series->attachAxis(values);
    }

    QChart* m_chart;
    QPointer<QChartView> m_view;
};

} // namespace

extern "C" Q_DECL_EXPORT HistoryChart* tarifwachtCreateHistoryChart(int interfaceVersion,
                                                                    QWidget* parent)
{
    if (interfaceVersion != kHistoryChartInterfaceVersion)
        return nullptr;
    return new QtHistoryChart(parent);
}
