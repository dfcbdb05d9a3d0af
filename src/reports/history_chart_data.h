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
    bool dotted = false;    // the warning threshold: dotted, in the warning colour
};

struct HistoryChartData {
    QStringList categories; // the bars' labels under the axis
    // Bars whose label is always shown (a day view's first day and each first of a month, which
    // name month and year); the others are thinned where they do not fit.
    QList<int> keyCategories;
    // Names rather than days: bars lying across, each labelled with its name, cut in the middle
    // where too long, and its share ("25 %") from here.
    bool names = false;
    QStringList shares;
    QList<double> values;   // one per category, in the measure's own unit (cents, seconds, ...)
    QStringList hoverTexts; // one per bar: "Montag, 13. Dezember 1999: 12,34 DM"
    QString seriesName;     // "Kosten", "Online-Zeit", ...
    // The value axis: from 0 to axisMax, labelled at the ticks in the program's formats.
    double axisMax = 1;
    QList<double> ticks;
    QStringList tickLabels;
    QList<HistoryChartLine> lines;
    QString note; // shown above the bars when they say less than they seem to (no volume known)
    // Under the chart, where there is a limit: "Limit voraussichtlich erreicht am 23.12.2026."
    QString outlook;
};
