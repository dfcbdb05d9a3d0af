// SPDX-License-Identifier: GPL-3.0-or-later
// The chart module: HistoryChart with Qt Charts. Built as a library of its own and loaded by the
// "Verlauf" page when it is first shown. It draws what it is given and computes nothing.

#include "common/language.h"
#include "reports/history_chart.h"

#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QCursor>
#include <QGraphicsLayout>
#include <QHorizontalBarSeries>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QPointer>
#include <QSvgGenerator>
#include <QToolTip>

#include <algorithm>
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
        m_view->setAccessibleName(Tarifwacht::tr("Diagramm"));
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

    bool writeSvg(QIODevice& out, const QString& title, const QStringList& header,
                  const HistoryChartColours& colours) const override
    {
        if (!m_view)
            return false;
        const int top = pictureHeaderHeight(m_view->font(), header);
        const QSize size(m_view->width(), m_view->height() + top);
        QSvgGenerator generator;
        generator.setOutputDevice(&out);
        generator.setSize(size);
        generator.setViewBox(QRect(QPoint(0, 0), size));
        generator.setTitle(title);
        QPainter painter(&generator);
        if (!painter.isActive())
            return false;
        painter.fillRect(QRect(QPoint(0, 0), size), colours.background);
        paintPictureHeader(painter, m_view->font(), header, colours.text);
        painter.translate(0, top);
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
        // Names lie across, the first on top, so that each has the room of a line.
        m_names = data.names;
        auto* categories = new QCategoryAxis;
        categories->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        categories->setStartValue(-1);
        categories->setRange(-0.5, double(data.categories.size()) - 0.5);
        categories->setReverse(m_names);
        m_categories = categories;
        m_labels = data.categories;
        m_shares = data.shares;
        m_keys = data.keyCategories;
        m_tickLabels = data.tickLabels;
        m_ticks = data.ticks;
        auto* values = new QCategoryAxis;
        values->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        // Below zero by a hair, so that the first label can stand at zero.
        values->setStartValue(-data.axisMax / 1000);
        values->setRange(0, data.axisMax);
        m_values = values;
        for (QAbstractAxis* axis :
             {static_cast<QAbstractAxis*>(categories), static_cast<QAbstractAxis*>(values)}) {
            axis->setLabelsBrush(colours.text);
            axis->setLinePenColor(colours.grid);
            axis->setGridLineColor(colours.grid);
        }
        categories->setGridLineVisible(false);
        m_chart->addAxis(categories, m_names ? Qt::AlignLeft : Qt::AlignBottom);
        m_chart->addAxis(values, m_names ? Qt::AlignBottom : Qt::AlignLeft);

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
        QAbstractBarSeries* bars = m_names
                                       ? static_cast<QAbstractBarSeries*>(new QHorizontalBarSeries)
                                       : static_cast<QAbstractBarSeries*>(new QBarSeries);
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
    // The view's width, or before it is first laid out a width it will at least have.
    int laidOutWidth() const { return std::max(m_view->width(), 300); }

    // Names: each on its line, cut in the middle to at most 30 % of the width (beyond, Qt Charts
    // cuts them again at the end), the share kept.
    void placeNameLabels()
    {
        const QFontMetrics metrics(m_categories->labelsFont());
        // The value axis' last label stands centred on the plot's right edge: room for its half.
        const int lastTick = metrics.horizontalAdvance(m_tickLabels.value(m_tickLabels.size() - 1));
        m_chart->setMargins(QMargins(2, 8, std::max(8, lastTick / 2 + 2), 2));
        const int room = laidOutWidth() * 30 / 100;
        QStringList placed;
        for (qsizetype i = 0; i < m_labels.size(); ++i) {
            const QString share = m_shares.value(i);
            const QString tail = share.isEmpty() ? QString() : QStringLiteral(" (") + share + u')';
            QString label = metrics.elidedText(m_labels[i], Qt::ElideMiddle,
                                               room - metrics.horizontalAdvance(tail)) +
                            tail;
            while (placed.contains(label))
                label += QChar(0x200B);
            placed.append(label);
            m_categories->append(label, double(i));
        }
    }

    // The value axis' labels, every one or every second, ... where they do not fit side by side
    // under names lying across.
    void placeValueLabels()
    {
        if (!m_values)
            return;
        for (const QString& label : m_values->categoriesLabels())
            m_values->remove(label);
        qsizetype step = 1;
        if (!m_names && m_ticks.size() > 1) {
            // Standing on top of each other: a line of text each, where the plot is low (at
            // scale 2, or with a large font).
            const QFontMetrics metrics(m_values->labelsFont());
            const qreal perTick =
                qreal(std::max(m_view->height(), 200) * 55 / 100) / qreal(m_ticks.size() - 1);
            step =
                std::max<qsizetype>(1, qsizetype(std::ceil(metrics.lineSpacing() * 1.2 / perTick)));
        }
        if (m_names && !m_ticks.isEmpty()) {
            const QFontMetrics metrics(m_values->labelsFont());
            int widest = 0;
            for (const QString& label : m_tickLabels)
                widest = std::max(widest, metrics.horizontalAdvance(label));
            // The plot is laid out later than this runs: the room beside the names it will have.
            const qreal perTick = qreal(laidOutWidth() * 40 / 100) /
                                  qreal(std::max<qsizetype>(1, m_ticks.size() - 1));
            step = std::max<qsizetype>(
                1, qsizetype(std::ceil((widest + metrics.averageCharWidth() * 2) / perTick)));
        }
        QString blank;
        for (qsizetype i = 0; i < m_ticks.size(); ++i) {
            if (i % step == 0) {
                m_values->append(m_tickLabels.value(i), m_ticks[i]);
            } else {
                // A tick without a label still needs a name of its own.
                blank += QChar(0x200B);
                m_values->append(blank, m_ticks[i]);
            }
        }
    }

    // As many labels under the bars as fit side by side: every one, every second, ... counted from
    // the last bar (today, this month), and always those that name month and year. The rest are
    // named in the hover texts.
    void placeLabels()
    {
        if (!m_categories)
            return;
        placeValueLabels();
        for (const QString& label : m_categories->categoriesLabels())
            m_categories->remove(label);
        const qsizetype count = m_labels.size();
        if (count == 0)
            return;
        if (m_names) {
            placeNameLabels();
            return;
        }
        const QFontMetrics metrics(m_categories->labelsFont());
        constexpr int kMostWidth = 110;
        int widest = 0;
        QStringList shown;
        for (qsizetype i = 0; i < m_labels.size(); ++i) {
            shown.append(metrics.elidedText(m_labels[i], Qt::ElideRight, kMostWidth));
            if (!m_keys.contains(int(i)))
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
        const qreal gap = metrics.averageCharWidth() * 2;
        const auto width = [&](qsizetype i) { return qreal(metrics.horizontalAdvance(shown[i])); };
        const auto clashesWithKey = [&](qsizetype i) {
            for (const int key : m_keys) {
                if (key != i &&
                    std::abs(qreal(key - i)) * perBar < std::max(width(i), width(key)) + gap)
                    return true;
            }
            return false;
        };
        std::vector<qsizetype> indices(m_keys.begin(), m_keys.end());
        for (qsizetype i = (count - 1) % step; i < count; i += step) {
            if (!m_keys.contains(int(i)) && !clashesWithKey(i))
                indices.push_back(i);
        }
        // The axis wants its labels in order.
        std::sort(indices.begin(), indices.end());
        QStringList placed;
        for (const qsizetype i : indices) {
            if (i < 0 || i >= count)
                continue;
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
        QPen pen(line.warning || line.dotted ? colours.warning
                 : line.dashed               ? colours.forecast
                                             : colours.line);
        pen.setWidthF(2);
        if (line.dashed)
            pen.setStyle(Qt::DashLine);
        if (line.dotted)
            pen.setStyle(Qt::DotLine);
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
    QPointer<QCategoryAxis> m_values;
    QStringList m_labels;
    QStringList m_shares;
    QList<int> m_keys;
    QStringList m_tickLabels;
    QList<double> m_ticks;
    bool m_names = false;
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
