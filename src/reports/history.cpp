// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/history.h"

#include "common/language.h"
#include "common/money.h"
#include "common/text_formats.h"
#include "common/volume_text.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// The zero totals carry the figures' currency in their cost sum, so an empty bar's amount is shown
// in that currency too.
Totals emptyTotals(const HistoryFigures& figures)
{
    Totals totals;
    totals.cost = CostSum(figures.totals.cost.currency());
    return totals;
}

// The group of `value` among groups sorted by value, or empty totals.
Totals totalsOf(const std::vector<Group>& groups, qint64 value, const HistoryFigures& figures)
{
    // lower_bound needs the groups ascending by value, as days are by Julian day and months by
    // year × 100 + month. An absent value gives zero totals rather than a neighbouring group.
    const auto at = std::lower_bound(groups.begin(), groups.end(), value,
                                     [](const Group& group, qint64 v) { return group.value < v; });
    return at != groups.end() && at->value == value ? at->totals : emptyTotals(figures);
}

// The hours are not sorted by value: a begin without a time of day (-1) comes after them.
Totals totalsOfHour(const std::vector<Group>& hours, int hour, const HistoryFigures& figures)
{
    // A linear search is used because the trailing -1 group breaks the order lower_bound needs.
    const auto at = std::find_if(hours.begin(), hours.end(),
                                 [hour](const Group& group) { return group.value == hour; });
    return at != hours.end() ? at->totals : emptyTotals(figures);
}

QString shortMonthName(int month)
{
    // "Mär" keeps its umlaut; the first three letters name every month apart (QLocale's German
    // short names carry points and have four letters for some).
    return monthName(month).left(3);
}

// "Mo", "Di" in German; "Mon", "Tue" in English, as QLocale writes them short, without a point.
QString shortWeekdayName(int weekday)
{
    // Only a trailing point is dropped; names without one stay as they are.
    QString name = weekdayName(weekday, QLocale::ShortFormat);
    if (name.endsWith(u'.'))
        name.chop(1);
    return name;
}

// The day of the month before its month: "15." in German, "15" in English ("15 Dec").
QString dayOfMonthText(QDate day)
{
    const QString number = QString::number(day.day());
    // Only English leaves out the point; every other language gets it.
    return currentLanguage() == Language::English ? number : number + u'.';
}

QString shareText(qint64 part, qint64 whole)
{
    // A zero or negative whole gives no share, so a view with nothing in it shows no percent
    // instead of dividing by zero.
    if (whole <= 0)
        return {};
    // part × 100 is divided by the whole with divideRounded: 1 of 4 gives "25 %".
    return QStringLiteral("%1 %").arg(divideRounded(part * 100, whole));
}

QString percentText(qint64 part, qint64 whole)
{
    const QString share = shareText(part, whole);
    // An empty share stays empty, so no bare " ()" is appended.
    return share.isEmpty() ? share : QStringLiteral(" (") + share + u')';
}

QString dayText(QDate day)
{
    return shownDate(day);
}

// A day of the period without its year: "18.12." in German, ISO in English, where a day before
// its month would be misread.
QString shortDayText(QDate day)
{
    const QString date = shownDate(day);
    // A format that begins with the day keeps its first six characters, day and month with their
    // separators ("dd.MM."); any other format shows the whole date.
    return shownDateFormat().startsWith(u"dd") ? date.left(6) : date;
}

QString fromToText(const QString& from, const QString& to)
{
    return Tarifwacht::tr("%1 bis %2").arg(from, to);
}

// The first day on which the line through `start` at `startIndex` and `end` at `endIndex` reaches
// `limit`, counted from the line's start; none when it does not within the line.
std::optional<qint64> daysToReach(qint64 start, qint64 end, qint64 span, qint64 limit)
{
    // The result rounds up (limit - start) × span / rise: start 40, end 100, span 10 and limit 70
    // give rise 60, need 300 and (300 + 59) / 60 = 5 days. There is no answer when the line does
    // not rise, has no length, or ends below the limit.
    const qint64 rise = end - start;
    if (span <= 0 || rise <= 0 || end < limit)
        return std::nullopt;
    // The product is taken in 128 bits because a byte count times a span of days need not fit in
    // 64; __extension__ keeps the compiler from warning about the non-standard type.
    __extension__ const __int128 need = __extension__ __int128(limit - start) * span;
    return qint64((need + rise - 1) / rise);
}

// The steps the value axis may take, in the measure's unit: round amounts, and for durations
// round minutes and hours.
qint64 tickStep(qint64 largest, HistoryMeasure measure)
{
    // For online time, the list begins with round seconds, minutes, hours and days up to 864000,
    // and the 1-2-5 series only continues above that. Other measures use the 1-2-5 series from 1
    // up to 5 × 10^17.
    std::vector<qint64> steps;
    if (measure == HistoryMeasure::OnlineTime) {
        steps = {1,    2,    5,    10,    15,    30,    60,    120,    300,    600,   900,
                 1800, 3600, 7200, 10800, 21600, 43200, 86400, 172800, 432000, 864000};
    }
    for (qint64 power = 1; power <= 1'000'000'000'000'000'000 / 10; power *= 10) {
        for (const qint64 factor : {1, 2, 5}) {
            if (measure != HistoryMeasure::OnlineTime || power * factor > 864000)
                steps.push_back(power * factor);
        }
    }
    for (const qint64 step : steps) {
        // This picks the first step that covers `largest` within five steps: for 730 cents, 5 ×
        // 100 is too small and 5 × 200 = 1000 is enough, so the step is 200.
        if (largest <= 5 * step)
            return step;
    }
    // Values beyond five times the largest step still get that step.
    return steps.back();
}

qint64 emptyAxisTop(HistoryMeasure measure)
{
    // These are the axis tops for a chart whose values are all zero: 100 cents, one hour in
    // seconds, one connection, or 1000000 bytes.
    switch (measure) {
    case HistoryMeasure::Cost:
        return 100;
    case HistoryMeasure::OnlineTime:
        return 3600;
    case HistoryMeasure::Connections:
        return 1;
    case HistoryMeasure::Volume:
        return 1'000'000;
    }
    // Reached only for a value outside the enumeration.
    return 1;
}

bool isDayView(HistoryView view)
{
    return view == HistoryView::LastDays || view == HistoryView::BillingPeriod;
}

bool isNameView(HistoryView view)
{
    return view == HistoryView::Connections || view == HistoryView::Users;
}

} // namespace

QStringList historyViewNames()
{
    return {Tarifwacht::tr("Letzte 31 Tage"),   Tarifwacht::tr("Abrechnungszeitraum"),
            Tarifwacht::tr("Letzte 12 Monate"), Tarifwacht::tr("Letzte 24 Monate"),
            Tarifwacht::tr("Nach Tageszeit"),   Tarifwacht::tr("Nach Wochentag"),
            Tarifwacht::tr("Nach Verbindung"),  Tarifwacht::tr("Nach Benutzer")};
}

QStringList historyRangeNames()
{
    // historyPeriodText picks a name by int(range), so this order must follow HistoryRange.
    return {Tarifwacht::tr("Abrechnungszeitraum"), Tarifwacht::tr("Letzte 31 Tage"),
            Tarifwacht::tr("Letzte 12 Monate"), Tarifwacht::tr("Gesamtes Protokoll")};
}

bool followsRange(HistoryView view)
{
    // These views count the chosen range of records instead of a fixed span of days or months.
    return view == HistoryView::Hours || view == HistoryView::Weekdays || isNameView(view);
}

std::optional<std::pair<QDate, QDate>> historyRangeDays(HistoryRange range, QDate today,
                                                        int startDay)
{
    // Both end days of a range are included; the whole log has no fixed days and gives nullopt.
    switch (range) {
    case HistoryRange::BillingPeriod: {
        const BillingPeriod period = periodContaining(today, startDay);
        return std::pair{period.first, period.last};
    }
    case HistoryRange::LastDays:
        // Thirty-one days, with today as the last.
        return std::pair{today.addDays(-30), today};
    case HistoryRange::Months12:
        // The months the view "Letzte 12 Monate" shows.
        return std::pair{QDate(today.year(), today.month(), 1).addMonths(-11), today};
    case HistoryRange::WholeLog:
        break;
    }
    return std::nullopt;
}

QStringList historyMeasureNames()
{
    // historyChartData picks the series name by int(measure), so this order must follow
    // HistoryMeasure.
    return {Tarifwacht::tr("Kosten"), Tarifwacht::tr("Online-Zeit"), Tarifwacht::tr("Verbindungen"),
            Tarifwacht::tr("Volumen")};
}

HistoryPeriod historyPeriod(HistoryView view, QDate today, const BillingSettings& billing,
                            const Bill* bill, const std::vector<Bill>& billsByDay)
{
    HistoryPeriod period;
    // Every view except the billing period covers the last 31 days, with no limits, warning or
    // bills.
    if (view != HistoryView::BillingPeriod) {
        // By calendar days, never by 24-hour steps: a day of a clock change is a day too.
        period.from = today.addDays(-30);
        period.to = today;
        return period;
    }
    const BillingPeriod current = periodContaining(today, billing.startDay);
    period.from = current.first;
    period.to = current.last;
    const auto cost = size_t(HistoryMeasure::Cost);
    const auto volume = size_t(HistoryMeasure::Volume);
    // A limit that is not set stays nullopt, which keeps the chart from drawing the limit, warning
    // and forecast for that measure.
    period.limit[cost] = billing.costLimitCents;
    period.limit[volume] = billing.volumeLimitBytes;
    if (billing.costLimitCents || billing.volumeLimitBytes)
        period.warningPercent = billing.warningPercent;
    // Only bills of the current period are used, and for each measure only when its limit is set.
    // historyChartData takes the i-th bill as the total up to the period's i-th day.
    for (const Bill& dayBill : billsByDay) {
        if (dayBill.period != current)
            continue;
        if (billing.costLimitCents)
            period.billedByDay[cost].push_back(dayBill.totalCents());
        if (billing.volumeLimitBytes)
            period.billedByDay[volume].push_back(dayBill.volumeBytes);
    }
    // The billed total and forecast come from the bill only when it covers the same period;
    // otherwise they stay unset.
    if (bill && bill->period == current) {
        if (billing.costLimitCents) {
            period.billed[cost] = bill->totalCents();
            period.forecast[cost] = bill->forecastCents();
        }
        if (billing.volumeLimitBytes) {
            period.billed[volume] = bill->volumeBytes;
            period.forecast[volume] = bill->forecastVolumeBytes();
        }
    }
    return period;
}

std::vector<Bill> dailyBills(const LogTable& table, const SettingsStore& store,
                             const BillingSettings& billing, QDate today, Currency currency)
{
    // Element i is the bill at the end of the period's i-th day, over the connections dated up to
    // that day, and the list stops at today.
    const BillingPeriod period = periodContaining(today, billing.startDay);
    const std::vector<BilledConnection> all = periodConnections(table, period, billing);
    std::vector<Bill> bills;
    std::vector<BilledConnection> upTo;
    for (QDate day = period.first; day <= today && day <= period.last; day = day.addDays(1)) {
        upTo.clear();
        std::copy_if(
            all.begin(), all.end(), std::back_inserter(upTo),
            [day](const BilledConnection& connection) { return connection.values.date <= day; });
        bills.push_back(billOf(upTo, store, billing, day, currency));
    }
    return bills;
}

HistoryFigures historyFigures(const LogTable& table, Currency currency,
                              const RecordSelection& selection)
{
    // The indexes of `each` follow this array's order; the overall totals are taken from the first
    // aggregation, the one by day.
    const Grouping groupings[] = {Grouping::Day,     Grouping::Month,      Grouping::Hour,
                                  Grouping::Weekday, Grouping::Connection, Grouping::User};
    std::vector<Aggregation> each = aggregateEach(table, selection, groupings, currency);
    HistoryFigures figures;
    figures.totals = each[0].totals;
    figures.days = std::move(each[0].groups);
    figures.months = std::move(each[1].groups);
    figures.hours = std::move(each[2].groups);
    figures.weekdays = std::move(each[3].groups);
    figures.connections = std::move(each[4].groups);
    figures.users = std::move(each[5].groups);
    return figures;
}

std::vector<HistoryBar> historyBars(const HistoryFigures& figures, HistoryView view,
                                    const HistoryPeriod& period, QDate today)
{
    std::vector<HistoryBar> bars;
    switch (view) {
    case HistoryView::LastDays:
    case HistoryView::BillingPeriod:
        // Checking for a valid day means an invalid `from` yields no bars.
        for (QDate day = period.from; day.isValid() && day <= period.to; day = day.addDays(1)) {
            // The first bar and each first of a month name the month, and the year where it is
            // the first bar's or a new one.
            const bool first = day == period.from;
            QString label = dayOfMonthText(day);
            // The first bar gets day, month and year, each first of a month adds the month, and a
            // first of January adds the year too. These bars are flagged as key bars, which
            // historyChartData lists in keyCategories.
            if (first || day.day() == 1)
                label += u' ' + shortMonthName(day.month());
            if (first || (day.day() == 1 && day.month() == 1))
                label += u' ' + QString::number(day.year());
            bars.push_back({label, formatDateLine(day),
                            totalsOf(figures.days, day.toJulianDay(), figures),
                            first || day.day() == 1});
        }
        break;
    case HistoryView::Months12:
    case HistoryView::Months24: {
        const int count = view == HistoryView::Months12 ? 12 : 24;
        const QDate thisMonth(today.year(), today.month(), 1);
        for (int back = count - 1; back >= 0; --back) {
            // Bars run from the oldest month up to this month, and the key looked up is year × 100
            // + month, the order totalsOf searches the month groups in.
            const QDate month = thisMonth.addMonths(-back);
            const QString year = QString::number(month.year());
            bars.push_back(
                {shortMonthName(month.month()) + u' ' + year.right(2),
                 monthName(month.month()) + u' ' + year,
                 totalsOf(figures.months, qint64(month.year()) * 100 + month.month(), figures)});
        }
        break;
    }
    case HistoryView::Hours:
        for (int hour = 0; hour < 24; ++hour) {
            // Hours 0 to 23 always get a bar, with zero totals where nothing was logged.
            bars.push_back({QString::number(hour),
                            Tarifwacht::tr("%1 bis %2 Uhr").arg(hour).arg(hour + 1),
                            totalsOfHour(figures.hours, hour, figures)});
        }
        // Records whose begin has no time of day still count, in a bar of their own.
        if (!figures.hours.empty() && figures.hours.back().value < 0) {
            bars.push_back(
                {QStringLiteral("?"), Tarifwacht::tr("Ohne Uhrzeit"), figures.hours.back().totals});
        }
        break;
    case HistoryView::Weekdays:
        // There are seven bars, for weekday numbers 1 to 7, whatever the figures hold.
        for (int weekday = 1; weekday <= 7; ++weekday) {
            bars.push_back({shortWeekdayName(weekday), weekdayName(weekday),
                            totalsOf(figures.weekdays, weekday, figures)});
        }
        break;
    case HistoryView::Connections:
    case HistoryView::Users:
        // Name bars follow the groups' own order, one bar per group, and an empty name is shown as
        // "(ohne Namen)".
        for (const Group& group :
             view == HistoryView::Connections ? figures.connections : figures.users) {
            const QString name = group.name.isEmpty() ? Tarifwacht::tr("(ohne Namen)") : group.name;
            bars.push_back({name, name, group.totals});
        }
        break;
    }
    return bars;
}

qint64 measureOf(const Totals& totals, HistoryMeasure measure)
{
    switch (measure) {
    case HistoryMeasure::Cost:
        return totals.cost.cents();
    case HistoryMeasure::OnlineTime:
        return totals.seconds;
    case HistoryMeasure::Connections:
        return totals.records;
    case HistoryMeasure::Volume:
        // Volume adds received and sent bytes.
        return totals.receivedBytes + totals.sentBytes;
    }
    return 0;
}

QString measureText(qint64 value, HistoryMeasure measure, Currency currency)
{
    switch (measure) {
    case HistoryMeasure::Cost:
        return shownMoney(value, currency, false);
    case HistoryMeasure::OnlineTime:
        return formatDuration(value);
    case HistoryMeasure::Connections:
        return QString::number(value);
    case HistoryMeasure::Volume:
        break;
    }
    // Volume, and any value outside the enumeration, are shown as a volume.
    return formatVolume(value);
}

QString historyPeriodText(const HistoryFigures& figures, HistoryView view,
                          const HistoryPeriod& period, QDate today, HistoryRange range,
                          int startDay)
{
    // Day views show the period's first and last day and month views their first and last month;
    // all other views show the range's name with its days.
    if (isDayView(view))
        return fromToText(dayText(period.from), dayText(period.to));
    if (view == HistoryView::Months12 || view == HistoryView::Months24) {
        const QDate last(today.year(), today.month(), 1);
        const QDate first = last.addMonths(view == HistoryView::Months12 ? -11 : -23);
        const auto monthText = [](QDate month) -> QString {
            return monthName(month.month()) + u' ' + QString::number(month.year());
        };
        return fromToText(monthText(first), monthText(last));
    }
    const QString name = historyRangeNames()[int(range)];
    if (const auto days = historyRangeDays(range, today, startDay))
        return name + QStringLiteral(": ") +
               fromToText(dayText(days->first), dayText(days->second));
    // The whole log takes its days from the first and last day groups, which the day groups'
    // ascending order makes the earliest and latest logged day. With no records, only the name is
    // shown.
    if (figures.days.empty())
        return name;
    return name + QStringLiteral(": ") +
           fromToText(dayText(QDate::fromJulianDay(figures.days.front().value)),
                      dayText(QDate::fromJulianDay(figures.days.back().value)));
}

HistoryChartData historyChartData(const std::vector<HistoryBar>& bars, HistoryView view,
                                  HistoryMeasure measure, Currency currency,
                                  const HistoryPeriod& period, QDate today)
{
    // A first pass over the bars finds the largest value and the sum that shares are taken of; the
    // second pass fills the categories, values and hover texts.
    HistoryChartData data;
    data.seriesName = historyMeasureNames()[int(measure)];
    qint64 largest = 0;
    qint64 whole = 0;
    bool knowsVolume = false;
    for (const HistoryBar& bar : bars) {
        const qint64 value = measureOf(bar.totals, measure);
        largest = std::max(largest, value);
        whole += value;
        // This records whether any record carries a volume, so a volume chart of zeros can say
        // that the entries hold none.
        knowsVolume = knowsVolume || bar.totals.hasReceived || bar.totals.hasSent;
    }
    data.names = isNameView(view);
    for (const HistoryBar& bar : bars) {
        const qint64 value = measureOf(bar.totals, measure);
        // The index is taken before the label is appended, so it is the key bar's own category
        // position.
        if (bar.key)
            data.keyCategories.append(int(data.categories.size()));
        if (data.names)
            data.shares.append(shareText(value, whole));
        data.categories.append(bar.label);
        data.values.append(double(value));
        QString text = bar.hoverName + QStringLiteral(": ") + measureText(value, measure, currency);
        if (isNameView(view))
            text += percentText(value, whole);
        data.hoverTexts.append(text);
    }
    if (measure == HistoryMeasure::Volume && !knowsVolume)
        data.note = Tarifwacht::tr("Die Einträge enthalten kein Volumen.");

    const std::optional<qint64> limit = period.limit[size_t(measure)];
    // Lines are drawn only for the two day views and only for a measure with a limit, which
    // historyPeriod sets for cost and volume in the billing period alone.
    if (isDayView(view) && limit && !bars.empty()) {
        // The running total up to today, the limit across the period, the forecast from today's
        // total to the period's end: all the bill's where it is known, base fees and free minutes
        // included, so that they meet where they should.
        const std::vector<qint64>& billedDays = period.billedByDay[size_t(measure)];
        HistoryChartLine sum{Tarifwacht::tr("Summe"), {}, false, false, {}};
        qint64 running = 0;
        qsizetype todayIndex = -1;
        // Bar i is day from + i, and days after today end the sum line.
        for (qsizetype i = 0; i < qsizetype(bars.size()); ++i) {
            const QDate day = period.from.addDays(i);
            if (day > today)
                break;
            running += measureOf(bars[size_t(i)].totals, measure);
            // Where daily bills exist, the running total is replaced by the i-th day's bill,
            // clamped to the last bill, so the line includes base fees and free minutes as the
            // bill counts them.
            if (!billedDays.empty())
                running =
                    billedDays[size_t(std::min<qsizetype>(i, qsizetype(billedDays.size()) - 1))];
            sum.points.append(QPointF(double(i), double(running)));
            sum.hoverTexts.append(Tarifwacht::tr("Summe bis %1: %2")
                                      .arg(dayText(day), measureText(running, measure, currency)));
            todayIndex = i;
        }
        // The axis must reach the limit and the sum's last point even when no bar is that tall.
        largest = std::max({largest, running, *limit});
        const double last = double(bars.size() - 1);
        const QString limitText =
            Tarifwacht::tr("Limit: ") + measureText(*limit, measure, currency);
        data.lines.append({Tarifwacht::tr("Limit"),
                           {QPointF(0, double(*limit)), QPointF(last, double(*limit))},
                           false,
                           true,
                           {limitText, limitText}});
        // A warning at 100 % or more would lie on or above the limit line, so it is left out.
        if (period.warningPercent && *period.warningPercent < 100) {
            // A limit of 5000 cents at 80 % gives 4000; the hover text rounds the threshold up.
            const double threshold = double(*limit) * *period.warningPercent / 100;
            const QString text =
                Tarifwacht::tr("Warnung ab %1 % des Limits: %2")
                    .arg(*period.warningPercent)
                    .arg(measureText(qint64(std::ceil(threshold)), measure, currency));
            HistoryChartLine warning{Tarifwacht::tr("Warnschwelle"),
                                     {QPointF(0, threshold), QPointF(last, threshold)},
                                     false,
                                     false,
                                     {text, text}};
            warning.dotted = true;
            data.lines.append(warning);
        }
        // The sum goes in front of the other lines, and only when at least one day up to today was
        // drawn.
        if (todayIndex >= 0)
            data.lines.prepend(sum);
        qsizetype reachedIndex = -1;
        // This finds the first day whose running total meets the limit.
        for (qsizetype i = 0; i < sum.points.size() && reachedIndex < 0; ++i) {
            if (sum.points[i].y() >= double(*limit))
                reachedIndex = i;
        }
        const std::optional<qint64> forecast = period.forecast[size_t(measure)];
        const auto dayOf = [&](qsizetype index) {
            return shortDayText(period.from.addDays(index));
        };
        // A limit already reached names that day. Otherwise, the forecast is extended from today's
        // billed total, or the running sum, over the remaining days: with 31 bars and today at
        // index 10 the span is 20, and the named day is index 10 plus daysToReach's result.
        if (reachedIndex >= 0) {
            data.outlook = Tarifwacht::tr("Limit erreicht am %1").arg(dayOf(reachedIndex));
        } else if (forecast && todayIndex >= 0) {
            const qint64 start = period.billed[size_t(measure)].value_or(running);
            const qsizetype span = qsizetype(bars.size()) - 1 - todayIndex;
            const std::optional<qint64> days = daysToReach(start, *forecast, span, *limit);
            data.outlook =
                days
                    ? Tarifwacht::tr("Limit voraussichtlich erreicht am %1")
                          .arg(dayOf(todayIndex + *days))
                    : Tarifwacht::tr("Limit wird beim jetzigen Verbrauch bis zum %1 nicht erreicht")
                          .arg(dayText(period.to));
        }
        // The forecast line runs from today's index to the last bar; its starting hover text shows
        // the billed total or, without one, the sum's last hover text.
        if (forecast && todayIndex >= 0) {
            const std::optional<qint64> billed = period.billed[size_t(measure)];
            const qint64 start = billed.value_or(running);
            largest = std::max({largest, *forecast, start});
            const QString startText = billed ? Tarifwacht::tr("Abrechnung bis heute: ") +
                                                   measureText(*billed, measure, currency)
                                             : sum.hoverTexts.back();
            const QString endText =
                Tarifwacht::tr("Prognose zum %1: %2")
                    .arg(dayText(period.to), measureText(*forecast, measure, currency));
            data.lines.append(
                {Tarifwacht::tr("Prognose"),
                 {QPointF(double(todayIndex), double(start)), QPointF(last, double(*forecast))},
                 true,
                 false,
                 {startText, endText}});
        }
    }

    // A line would run along the plot's upper edge at the axis' top: some room above it.
    if (!data.lines.isEmpty())
        largest += largest / 20;
    // A chart of zeros takes the measure's fixed top. The tick count rounds up, so axisMax is a
    // whole number of steps: 730 with no lines gives step 200, 4 ticks and an axis of 800,
    // labelled 0 to 800.
    const qint64 top = largest > 0 ? largest : emptyAxisTop(measure);
    const qint64 step = tickStep(top, measure);
    const qint64 ticks = (top + step - 1) / step;
    data.axisMax = double(ticks * step);
    for (qint64 i = 0; i <= ticks; ++i) {
        data.ticks.append(double(i * step));
        data.tickLabels.append(measureText(i * step, measure, currency));
    }
    return data;
}
