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
#include <QGraphicsSimpleTextItem>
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
        QObject::connect(m_chart, &QChart::plotAreaChanged, m_view, [this] { placeTexts(); });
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
        clearTexts();
        m_chart->removeAllSeries();
        for (QAbstractAxis* axis : m_chart->axes())
            m_chart->removeAxis(axis), delete axis;

        m_chart->setBackgroundBrush(colours.background);
        m_chart->setPlotAreaBackgroundVisible(false);
        m_chart->setTitle(data.note);
        m_chart->setTitleBrush(colours.text);

        // The bars stand at 0, 1, 2, ...; names lie across, the first on top. The axes draw the
        // grid only: Qt Charts cuts each label to the axis' width divided by the number of ticks
        // ("0,00 E..."), so the labels are text items of our own, placed by placeTexts().
        m_names = data.names;
        auto* categories = new QCategoryAxis;
        categories->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        categories->setStartValue(-1);
        categories->setRange(-0.5, double(data.categories.size()) - 0.5);
        categories->setReverse(m_names);
        auto* values = new QCategoryAxis;
        values->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        // Below zero by a hair, so that a grid line can stand at zero.
        values->setStartValue(-data.axisMax / 1000);
        values->setRange(0, data.axisMax);
        QString blank;
        for (const double tick : data.ticks) {
            // Each grid line needs a name of its own; the names are not shown.
            blank += QChar(0x200B);
            values->append(blank, tick);
        }
        for (QAbstractAxis* axis :
             {static_cast<QAbstractAxis*>(categories), static_cast<QAbstractAxis*>(values)}) {
            axis->setLabelsVisible(false);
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
        m_bars = bars;

        for (const HistoryChartLine& line : data.lines)
            addLine(line, colours, categories, values);
        // The legend names the lines; the bars alone need none. It stands under the labels of
        // our own, placed with them: laid out by the chart, it would lie on them.
        m_chart->legend()->detachFromChart();
        m_chart->legend()->setVisible(!data.lines.isEmpty());
        m_chart->legend()->setLabelColor(colours.text);
        const QList<QLegendMarker*> markers = m_chart->legend()->markers(bars);
        for (QLegendMarker* marker : markers)
            marker->setVisible(false);

        m_legendNames.clear();
        for (const HistoryChartLine& line : data.lines)
            m_legendNames.append(line.name);
        makeTexts(data, colours.text);
        placeTexts();
    }

private:
    // A label of our own: a bar's (its index) or a tick's (its value).
    struct Text {
        QGraphicsSimpleTextItem* item;
        QString full;
        double at;
        bool key = false; // always shown: names month and year
    };

    // The legend's height at the view's width: a row of names, or more where they do not fit
    // side by side (a narrow view, a large font, English names).
    int legendHeight() const
    {
        const QFontMetrics metrics(m_view->font());
        const int room = std::max(100, m_view->width() - 16);
        int rows = 1;
        int used = 0;
        for (const QString& name : m_legendNames) {
            const int width =
                metrics.horizontalAdvance(name) + metrics.height() + metrics.averageCharWidth() * 4;
            if (used > 0 && used + width > room)
                ++rows, used = 0;
            used += width;
        }
        return rows * (metrics.lineSpacing() + 6) + 8;
    }

    void clearTexts()
    {
        for (const Text& text : std::as_const(m_barTexts))
            delete text.item;
        for (const Text& text : std::as_const(m_tickTexts))
            delete text.item;
        m_barTexts.clear();
        m_shareTails.clear();
        m_tickTexts.clear();
    }

    Text newText(const QString& full, double at, const QColor& colour, const char* kind)
    {
        auto* item = new QGraphicsSimpleTextItem(full, m_chart);
        item->setFont(m_view->font());
        item->setBrush(colour);
        item->setData(0, QString::fromLatin1(kind));
        item->setZValue(10);
        // Shown once placed, when the plot is laid out.
        item->setVisible(false);
        return {item, full, at};
    }

    // The labels, and the margins around the plot that make room for them.
    void makeTexts(const HistoryChartData& data, const QColor& colour)
    {
        for (qsizetype i = 0; i < data.categories.size(); ++i) {
            const QString share = data.shares.value(i);
            Text text = newText(data.categories[i], double(i), colour, "bar");
            text.key = data.keyCategories.contains(int(i));
            m_barTexts.append(text);
            m_shareTails.append(share.isEmpty() ? QString() : QStringLiteral(" (") + share + u')');
        }
        for (qsizetype i = 0; i < data.ticks.size(); ++i)
            m_tickTexts.append(newText(data.tickLabels.value(i), data.ticks[i], colour, "value"));

        const QFontMetrics metrics(m_view->font());
        const auto widthOf = [&](const QList<Text>& texts, qsizetype i) {
            return i >= 0 && i < texts.size() ? metrics.horizontalAdvance(texts[i].full) : 0;
        };
        int widestTick = 0;
        for (const Text& text : std::as_const(m_tickTexts))
            widestTick = std::max(widestTick, metrics.horizontalAdvance(text.full));
        const int line = metrics.lineSpacing();
        const int legend = m_chart->legend()->isVisible() ? legendHeight() + 4 : 0;
        if (m_names) {
            // Names above their bars, ticks under the plot: the last tick centred on its edge.
            const int right = std::max(8, widthOf(m_tickTexts, m_tickTexts.size() - 1) / 2 + 2);
            m_chart->setMargins(QMargins(std::max(4, widthOf(m_tickTexts, 0) / 2 + 2), 8, right,
                                         line + 6 + legend));
        } else {
            // Ticks left of the plot, days under it: the last one centred under its bar.
            const int right = std::max(8, widthOf(m_barTexts, m_barTexts.size() - 1) / 2 + 2);
            m_chart->setMargins(QMargins(widestTick + 10, line / 2 + 4, right, line + 6 + legend));
        }
    }

    // Every label at its place once the plot is laid out, thinned where they would touch: the
    // ticks every one, every second, ...; the days counted from the last (today, this month),
    // always those that name month and year. Names stand above their bars, cut in the middle
    // only where the plot is narrower than the name.
    void placeTexts()
    {
        if (!m_bars || m_barTexts.isEmpty())
            return;
        const QRectF plot = m_chart->plotArea();
        if (plot.width() < 1 || plot.height() < 1)
            return;
        const QFontMetrics metrics(m_view->font());
        const qreal line = metrics.lineSpacing();
        const qreal gap = metrics.averageCharWidth() * 2;
        const auto position = [&](double value, double category) {
            return m_names ? m_chart->mapToPosition(QPointF(value, category), m_bars)
                           : m_chart->mapToPosition(QPointF(category, value), m_bars);
        };

        // The ticks.
        int widestTick = 0;
        for (const Text& text : std::as_const(m_tickTexts))
            widestTick = std::max(widestTick, metrics.horizontalAdvance(text.full));
        qsizetype tickStep = 1;
        if (m_tickTexts.size() > 1) {
            const qreal apart = m_names ? plot.width() / qreal(m_tickTexts.size() - 1)
                                        : plot.height() / qreal(m_tickTexts.size() - 1);
            const qreal needed = m_names ? widestTick + gap : line * 1.2;
            tickStep = std::max<qsizetype>(1, qsizetype(std::ceil(needed / std::max(apart, 1.0))));
        }
        for (qsizetype i = 0; i < m_tickTexts.size(); ++i) {
            QGraphicsSimpleTextItem* item = m_tickTexts[i].item;
            item->setVisible(i % tickStep == 0);
            const QPointF at = position(m_tickTexts[i].at, 0);
            const QRectF box = item->boundingRect();
            if (m_names)
                item->setPos(at.x() - box.width() / 2, plot.bottom() + 4);
            else
                item->setPos(plot.left() - 6 - box.width(), at.y() - box.height() / 2);
        }

        if (m_chart->legend()->isVisible()) {
            // The legend takes more rows in a narrower view: room under the plot for them.
            QMargins margins = m_chart->margins();
            const int bottom = int(line) + 6 + legendHeight() + 4;
            if (margins.bottom() != bottom) {
                margins.setBottom(bottom);
                m_chart->setMargins(margins); // lays out again, and comes back here
                return;
            }
            m_chart->legend()->setGeometry(
                QRectF(8, plot.bottom() + line + 6, m_view->width() - 16, legendHeight()));
            m_chart->legend()->update();
        }

        const qsizetype count = m_barTexts.size();
        if (m_names) {
            // A line for the name above each bar; the bar takes what is left of its row.
            const qreal row = plot.height() / qreal(count);
            const qsizetype step =
                std::max<qsizetype>(1, qsizetype(std::ceil((line + 2) / std::max(row, 1.0))));
            const qreal barShare = std::clamp((row - line - 6) / row, 0.25, 0.8);
            m_bars->setBarWidth(barShare);
            for (qsizetype i = 0; i < count; ++i) {
                Text& text = m_barTexts[i];
                const QString tail = m_shareTails.value(i);
                text.item->setText(
                    metrics.elidedText(text.full, Qt::ElideMiddle,
                                       int(plot.width()) - 4 - metrics.horizontalAdvance(tail)) +
                    tail);
                text.item->setVisible(i % step == 0);
                const qreal top =
                    std::min(position(0, text.at - 0.5).y(), position(0, text.at + 0.5).y());
                // Above the bar, which stands in the middle of the lower part of its row.
                const qreal barTop = position(0, text.at).y() - row * barShare / 2;
                text.item->setPos(plot.left() + 2, std::max(top, barTop - line - 1));
            }
            return;
        }

        // Long labels (a month's name with its year at a large font) are cut at 16 characters.
        const int mostWidth = metrics.averageCharWidth() * 16;
        int widest = 0;
        for (Text& text : m_barTexts) {
            text.item->setText(metrics.elidedText(text.full, Qt::ElideRight, mostWidth));
            if (!text.key)
                widest = std::max(widest, int(text.item->boundingRect().width()));
        }
        const qreal perBar = plot.width() / qreal(count);
        // With some space between them, so that neighbours do not read as one.
        const qsizetype step = std::max<qsizetype>(
            1, qsizetype(std::ceil((widest + metrics.averageCharWidth() * 4) / perBar)));
        // Centred under its bar, but not left of the plot (where the values stand) nor beyond
        // the view's right edge.
        const qreal rightEdge = m_view->width() - 2;
        std::vector<std::pair<qreal, qreal>> taken;
        const auto span = [&](qsizetype i) {
            const qreal width = m_barTexts[i].item->boundingRect().width();
            const qreal left = std::clamp(position(0, m_barTexts[i].at).x() - width / 2,
                                          plot.left(), std::max(plot.left(), rightEdge - width));
            return std::pair<qreal, qreal>(left, left + width);
        };
        const auto isFree = [&](std::pair<qreal, qreal> wanted) {
            for (const auto& [left, right] : taken) {
                if (wanted.first < right + gap && left < wanted.second + gap)
                    return false;
            }
            return true;
        };
        for (qsizetype i = 0; i < count; ++i) {
            m_barTexts[i].item->setVisible(m_barTexts[i].key);
            if (m_barTexts[i].key)
                taken.push_back(span(i));
        }
        for (qsizetype i = count - 1; i >= 0; i -= step) {
            if (!m_barTexts[i].key && isFree(span(i))) {
                m_barTexts[i].item->setVisible(true);
                taken.push_back(span(i));
            }
        }
        for (qsizetype i = 0; i < count; ++i)
            m_barTexts[i].item->setPos(span(i).first, plot.bottom() + 4);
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

    QChart* m_chart;
    QPointer<QChartView> m_view;
    QPointer<QAbstractBarSeries> m_bars;
    QList<Text> m_barTexts;
    QStringList m_shareTails;
    QStringList m_legendNames;
    QList<Text> m_tickTexts;
    bool m_names = false;
};

} // namespace

extern "C" Q_DECL_EXPORT HistoryChart* tarifwachtCreateHistoryChart(int interfaceVersion,
                                                                    QWidget* parent)
{
    if (interfaceVersion != kHistoryChartInterfaceVersion)
        return nullptr;
    return new QtHistoryChart(parent);
}
