// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The figures of the "Verlauf" page: the log read once and grouped by day, hour, connection and
// user (the aggregation the command-line report uses), and from those groups the bars of each
// view, with days, months, hours and weekdays that have no record as bars of zero.

#include "reports/aggregation.h"
#include "reports/billing.h"
#include "reports/history_chart_data.h"

#include <QDate>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

// In the order of the page's view box.
enum class HistoryView {
    LastDays,      // "Letzte 31 Tage"
    BillingPeriod, // "Abrechnungszeitraum"
    Months12,      // "Letzte 12 Monate"
    Months24,      // "Letzte 24 Monate"
    Hours,         // "Nach Tageszeit"
    Weekdays,      // "Nach Wochentag"
    Connections,   // "Nach Verbindung"
    Users,         // "Nach Benutzer"
};
inline constexpr int kHistoryViewCount = 8;
QStringList historyViewNames();

// In the order of the page's measure box.
enum class HistoryMeasure { Cost, OnlineTime, Connections, Volume };
inline constexpr int kHistoryMeasureCount = 4;
QStringList historyMeasureNames(); // "Kosten", "Online-Zeit", "Verbindungen", "Volumen"

// The days a day view shows, and the limits and forecasts of that period per measure (in the
// measure's unit: cents, seconds, connections, bytes), where there are any.
struct HistoryPeriod {
    QDate from;
    QDate to;
    std::array<std::optional<qint64>, kHistoryMeasureCount> limit;
    // The total expected at the period's end.
    std::array<std::optional<qint64>, kHistoryMeasureCount> forecast;
    // What the bill holds up to today, where the forecast starts from: with base fees and free
    // minutes, and perhaps only some entries counted, it may differ from the bars' sum.
    std::array<std::optional<qint64>, kHistoryMeasureCount> billed;
};

// The one place the day views take their period from: the last 31 days up to `today`, or the
// billing period that holds `today` (from the "Stichtag" of `billing`; the calendar month by
// default) with its limits of cost and volume, and, given the period's `bill`, the bill so far
// and its forecast for each limit set.
HistoryPeriod historyPeriod(HistoryView view, QDate today, const BillingSettings& billing = {},
                            const Bill* bill = nullptr);

// The log grouped the ways the views need, in one reading.
struct HistoryFigures {
    Totals totals;
    std::vector<Group> days;
    std::vector<Group> months;
    std::vector<Group> hours;
    std::vector<Group> weekdays;
    std::vector<Group> connections;
    std::vector<Group> users;
};
HistoryFigures historyFigures(const LogTable& table, Currency currency);

struct HistoryBar {
    QString label;     // under the bar: "13.", "Dez 99", "14", "Mo", a name
    QString hoverName; // in the hover text: "Montag, 13. Dezember 1999", "14 bis 15 Uhr", ...
    Totals totals;
};

// The bars of a view, gaps filled with empty bars: every day of the period, every month of the
// last 12 or 24 up to today's, every hour 0 to 23 (and one for records without a time of day, if
// any), every weekday, and the connections and users in the order they first occur.
std::vector<HistoryBar> historyBars(const HistoryFigures& figures, HistoryView view,
                                    const HistoryPeriod& period, QDate today);

// The value of a bar in the measure's unit: cents, seconds, connections, bytes received and sent.
qint64 measureOf(const Totals& totals, HistoryMeasure measure);
// The value as the program writes it: "12,34 DM", "01:02:03", "3", "1,50 MB".
QString measureText(qint64 value, HistoryMeasure measure, Currency currency);

// The chart of the bars: values, hover texts, value axis with ticks in the program's formats,
// and for a day view with a limit the running total, the limit and the forecast as lines.
HistoryChartData historyChartData(const std::vector<HistoryBar>& bars, HistoryView view,
                                  HistoryMeasure measure, Currency currency,
                                  const HistoryPeriod& period, QDate today);
