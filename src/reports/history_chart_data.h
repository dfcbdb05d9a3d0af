// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the chart of the "Verlauf" page draws, as plain values and finished texts: the page works
// it out (reports logic), the chart module only draws it. A handful of bars, never a point per
// record.

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

struct HistoryChartLine {
    QString name;           // in the legend: "Summe", "Limit", "Prognose"
    QList<QPointF> points;  // x: the bar's index, y: in the measure's own unit
    bool dashed = false;    // a forecast: dashed, in the forecast colour
    bool warning = false;   // drawn in the warning colour (the limit)
    QStringList hoverTexts; // one per point
};

struct HistoryChartData {
    QStringList categories; // the bars' labels under the axis
    QList<double> values;   // one per category, in the measure's own unit (cents, seconds, ...)
    QStringList hoverTexts; // one per bar: "Montag, 13. Dezember 1999: 12,34 DM"
    QString seriesName;     // "Kosten", "Online-Zeit", ...
    // The value axis: from 0 to axisMax, labelled at the ticks in the program's formats.
    double axisMax = 1;
    QList<double> ticks;
    QStringList tickLabels;
    QList<HistoryChartLine> lines;
    QString note; // shown above the bars when they say less than they seem to (no volume known)
};
