// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The chart of the "Verlauf" page as a plain interface. The chart module (tarifwacht-charts.so)
// draws it with Qt Charts and is loaded when the page is first shown: Qt Charts and what it
// pulls in cost start-up time in every run, also in the many that never look at a chart.

#include "reports/history_chart_data.h"

#include <QColor>
#include <QFontMetrics>
#include <QPainter>
#include <QStringList>

class QIODevice;
class QString;

class QWidget;

struct HistoryChartColours {
    QColor background;
    QColor text;
    QColor grid;
    QColor bar;
    QColor line;
    QColor warning;
    QColor forecast;
};

class HistoryChart {
public:
    virtual ~HistoryChart() = default;
    // The chart's widget, a child of the parent given at creation.
    virtual QWidget* widget() const = 0;
    // Replaces what the chart shows.
    virtual void show(const HistoryChartData& data, const HistoryChartColours& colours) = 0;
    // Writes the chart's widget as an SVG picture with the given title to `out`, the lines of
    // `header` above it; false when nothing could be drawn. Here and not in the page, so that
    // the program itself needs no Qt Svg at start.
    virtual bool writeSvg(QIODevice& out, const QString& title, const QStringList& header,
                          const HistoryChartColours& colours) const = 0;
};

// A saved picture's lines above the chart, the first in bold: the height they take.
inline int pictureHeaderHeight(const QFont& font, const QStringList& header)
{
    return QFontMetrics(font).lineSpacing() * int(header.size()) + (header.isEmpty() ? 0 : 8);
}
inline void paintPictureHeader(QPainter& painter, const QFont& font, const QStringList& header,
                               const QColor& text)
{
    const QFontMetrics metrics(font);
    int y = 4 + metrics.ascent();
    for (qsizetype i = 0; i < header.size(); ++i) {
        QFont lineFont = font;
        lineFont.setBold(i == 0);
        painter.setFont(lineFont);
        painter.setPen(text);
        painter.drawText(6, y, header[i]);
        y += metrics.lineSpacing();
    }
}

// The module's one entry point, named kCreateHistoryChartSymbol: a new chart whose widget is a
// child of `parent`, or null when the module was built for another `interfaceVersion`.
using CreateHistoryChartFunction = HistoryChart* (*)(int interfaceVersion, QWidget* parent);
inline constexpr const char* kCreateHistoryChartSymbol = "tarifwachtCreateHistoryChart";
// Grows whenever HistoryChart, its data or the entry point change.
inline constexpr int kHistoryChartInterfaceVersion = 3;
