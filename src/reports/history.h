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

// The stretch of the log the hour, weekday, connection and user views cover, in the order of the
// page's period box.
enum class HistoryRange { BillingPeriod, LastDays, Months12, WholeLog };
inline constexpr int kHistoryRangeCount = 4;
QStringList historyRangeNames();
bool followsRange(HistoryView view); // the hour, weekday, connection and user views
// The first and last day of the range that ends with today's period, day or month; none for the
// whole log.
std::optional<std::pair<QDate, QDate>> historyRangeDays(HistoryRange range, QDate today,
                                                        int startDay);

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
    // The bill at the end of each day from `from` to today, so that the running total is the
    // same figure the forecast starts from and the limit is measured against.
    std::array<std::vector<qint64>, kHistoryMeasureCount> billedByDay;
    std::optional<int> warningPercent; // of a limit, where one is set
};

// The one place the day views take their period from: the last 31 days up to `today`, or the
// billing period that holds `today` (from the "Stichtag" of `billing`; the calendar month by
// default) with its limits of cost and volume, and, given the period's `bill`, the bill so far
// and its forecast for each limit set.
HistoryPeriod historyPeriod(HistoryView view, QDate today, const BillingSettings& billing = {},
                            const Bill* bill = nullptr, const std::vector<Bill>& billsByDay = {});
// The bills of the period that holds `today` as they stood at the end of each of its days up to
// today, from the log's records and the tariffs in the store.
std::vector<Bill> dailyBills(const LogTable& table, const SettingsStore& store,
                             const BillingSettings& billing, QDate today, Currency currency);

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
HistoryFigures historyFigures(const LogTable& table, Currency currency,
                              const RecordSelection& selection = {});

struct HistoryBar {
    QString label;     // under the bar: "13.", "Dez 99", "14", "Mo", a name
    QString hoverName; // in the hover text: "Montag, 13. Dezember 1999", "14 bis 15 Uhr", ...
    Totals totals;
    bool key = false; // always labelled: names month and year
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

// What the bars of `view` cover: "01.12.2026 bis 31.12.2026", "Dez 2025 bis Nov 2026", for the
// views that follow the range also its name ("Abrechnungszeitraum 01.12.2026 bis 31.12.2026"), for
// the whole log the days of its first and last record.
QString historyPeriodText(const HistoryFigures& figures, HistoryView view,
                          const HistoryPeriod& period, QDate today, HistoryRange range,
                          int startDay);

// The chart of the bars: values, hover texts, value axis with ticks in the program's formats,
// and for a day view with a limit the running total, the limit, the warning threshold and the
// forecast as lines, and the day the limit is reached at the present rate.
HistoryChartData historyChartData(const std::vector<HistoryBar>& bars, HistoryView view,
                                  HistoryMeasure measure, Currency currency,
                                  const HistoryPeriod& period, QDate today);
