// SPDX-License-Identifier: GPL-3.0-or-later
#include "tariff/holidays.h"

#include "common/language.h"

#include <QCoreApplication>

#include <algorithm>
#include <climits>

namespace {

// How a rule finds its date in a given year.
enum class DateRule {
    // Computes German public holidays from a table of rules, each giving its date by fixed month
    // and day, by an offset from Easter Sunday, or as the Wednesday before 23 November, with an
    // inclusive range of years and the states that keep it. publicHolidays computes Easter once
    // for the year, keeps the rules whose range holds the year and whose states include the code,
    // drops repeats and sorts by date. isPublicHoliday builds that list and looks for the date.
    // federalStateCode turns typed text into one of the sixteen codes the rules compare against.
    Fixed,      // month and day
    FromEaster, // `day` days after Easter Sunday (negative: before)
    WednesdayBefore23November,
};

// For FromEaster rules month is unused and day is the offset in days; the Wednesday rule uses
// neither.
struct HolidayRule {
    const char* name; // German, translated when listed
    DateRule rule;
    int month;
    int day;
    // firstYear and lastYear are inclusive: a range of 2020 to 2020 holds in 2020 only.
    int firstYear;
    int lastYear;
    const char16_t* states; // codes separated by blanks; nullptr: nationwide
};

// The extremes of int, so a range bounded by them excludes no year.
constexpr int kAlways = INT_MIN;
constexpr int kStill = INT_MAX;

// One-off days are rules of a single year: the nationwide Reformationstag of 2017 (the 500th
// anniversary), which the states that keep it every year list only once, Berlin's Tag der
// Befreiung on its 75th and 80th anniversaries, and the Buß- und Bettag that every state kept
// until 1994 and only Sachsen from 1995 on.
constexpr HolidayRule kRules[] = {
    {QT_TRANSLATE_NOOP("Tarifwacht", "Neujahr"), DateRule::Fixed, 1, 1, kAlways, kStill, nullptr},
    {QT_TRANSLATE_NOOP("Tarifwacht", "Heilige Drei Könige"), DateRule::Fixed, 1, 6, kAlways, kStill,
     u"BW BY ST"},
    {QT_TRANSLATE_NOOP("Tarifwacht", "Internationaler Frauentag"), DateRule::Fixed, 3, 8, 2019,
     kStill, u"BE"},
    {QT_TRANSLATE_NOOP("Tarifwacht", "Internationaler Frauentag"), DateRule::Fixed, 3, 8, 2023,
     kStill, u"MV"},
    {QT_TRANSLATE_NOOP("Tarifwacht", "Karfreitag"), DateRule::FromEaster, 0, -2, kAlways, kStill,
     nullptr},
    {QT_TRANSLATE_NOOP("Tarifwacht", "Ostermontag"), DateRule::FromEaster, 0, 1, kAlways, kStill,
     nullptr},
    {QT_TRANSLATE_NOOP("Tarifwacht", "Tag der Arbeit"), DateRule::Fixed, 5, 1, kAlways, kStill,
     nullptr},
    {QT_TRANSLATE_NOOP("Tarifwacht", "Tag der Befreiung"), DateRule::Fixed, 5, 8, 2020, 2020,
     u"BE"},
    {QT_TRANSLATE_NOOP("Tarifwacht", "Tag der Befreiung"), DateRule::Fixed, 5, 8, 2025, 2025,
     u"BE"},
    {QT_TRANSLATE_NOOP("Tarifwacht", "Christi Himmelfahrt"), DateRule::FromEaster, 0, 39, kAlways,
     kStill, nullptr},
    {QT_TRANSLATE_NOOP("Tarifwacht", "Pfingstmontag"), DateRule::FromEaster, 0, 50, kAlways, kStill,
     nullptr},
    {QT_TRANSLATE_NOOP("Tarifwacht", "Fronleichnam"), DateRule::FromEaster, 0, 60, kAlways, kStill,
     u"BW BY HE NW RP SL"},
    {QT_TRANSLATE_NOOP("Tarifwacht", "Mariä Himmelfahrt"), DateRule::Fixed, 8, 15, kAlways, kStill,
     u"BY SL"},
    {QT_TRANSLATE_NOOP("Tarifwacht", "Weltkindertag"), DateRule::Fixed, 9, 20, 2019, kStill, u"TH"},
    {QT_TRANSLATE_NOOP("Tarifwacht", "Tag der Deutschen Einheit"), DateRule::Fixed, 10, 3, 1990,
     kStill, nullptr},
    {QT_TRANSLATE_NOOP("Tarifwacht", "Reformationstag"), DateRule::Fixed, 10, 31, kAlways, kStill,
     u"BB MV SN ST TH"},
    {QT_TRANSLATE_NOOP("Tarifwacht", "Reformationstag"), DateRule::Fixed, 10, 31, 2018, kStill,
     u"HB HH NI SH"},
    {QT_TRANSLATE_NOOP("Tarifwacht", "Reformationstag"), DateRule::Fixed, 10, 31, 2017, 2017,
     nullptr},
    {QT_TRANSLATE_NOOP("Tarifwacht", "Allerheiligen"), DateRule::Fixed, 11, 1, kAlways, kStill,
     u"BW BY NW RP SL"},
    {QT_TRANSLATE_NOOP("Tarifwacht", "Buß- und Bettag"), DateRule::WednesdayBefore23November, 0, 0,
     kAlways, 1994, nullptr},
    {QT_TRANSLATE_NOOP("Tarifwacht", "Buß- und Bettag"), DateRule::WednesdayBefore23November, 0, 0,
     1995, kStill, u"SN"},
    {QT_TRANSLATE_NOOP("Tarifwacht", "1. Weihnachtstag"), DateRule::Fixed, 12, 25, kAlways, kStill,
     nullptr},
    {QT_TRANSLATE_NOOP("Tarifwacht", "2. Weihnachtstag"), DateRule::Fixed, 12, 26, kAlways, kStill,
     nullptr},
};

bool keptIn(const HolidayRule& rule, QStringView stateCode)
{
    if (!rule.states)
        return true;
    // An empty or malformed code matches no state list, which leaves only the nationwide rules.
    if (stateCode.size() != 2)
        return false;
    const QStringView states(rule.states);
    // Codes sit every three characters, two letters and a blank: in "BY SL", "BY" is at 0 and "SL"
    // at 3, and the bound still reads the last code, which has no blank after it.
    for (qsizetype at = 0; at + 2 <= states.size(); at += 3) {
        if (states.mid(at, 2) == stateCode)
            return true;
    }
    return false;
}

QDate dateIn(const HolidayRule& rule, int year, QDate easter)
{
    switch (rule.rule) {
    case DateRule::Fixed:
        return QDate(year, rule.month, rule.day);
    case DateRule::FromEaster:
        return easter.addDays(rule.day);
    case DateRule::WednesdayBefore23November: {
        const QDate day22(year, 11, 22);
        // Steps back from 22 November to the nearest Wednesday, that day included: in 2024 the
        // 22nd is a Friday, (5 - 3 + 7) % 7 = 2, giving 20 November; the + 7 keeps the remainder
        // from going negative for Monday and Tuesday.
        return day22.addDays(-((day22.dayOfWeek() - Qt::Wednesday + 7) % 7));
    }
    }
    return {};
}

} // namespace

QString federalStateCode(QStringView text)
{
    // Comparing upper-cased gives back the code as listed, which keptIn then matches exactly.
    const QString code = text.trimmed().toString().toUpper();
    for (const FederalState& state : kFederalStates) {
        if (code == QStringView(state.code))
            return code;
    }
    return {};
}

QDate easterSunday(int year)
{
    if (year < 1)
        return {};
    // The anonymous Gregorian algorithm (Meeus/Jones/Butcher).
    const int a = year % 19;
    // For 2024: a = 10, b = 20, c = 24, h = 4, l = 5 and m = 0, so month = 123 / 31 = 3 and day =
    // 123 % 31 + 1 = 31, which is 31 March.
    const int b = year / 100;
    const int c = year % 100;
    const int d = b / 4;
    const int e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4;
    const int k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int month = (h + l - 7 * m + 114) / 31;
    const int day = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(year, month, day);
}

QList<PublicHoliday> publicHolidays(int year, QStringView stateCode)
{
    QList<PublicHoliday> holidays;
    const QDate easter = easterSunday(year);
    // An invalid Easter ends the year before any fixed date is built, so years before 1 have no
    // holidays.
    if (!easter.isValid())
        return holidays;
    for (const HolidayRule& rule : kRules) {
        if (year < rule.firstYear || year > rule.lastYear || !keptIn(rule, stateCode))
            continue;
        const PublicHoliday holiday{dateIn(rule, year, easter), Tarifwacht::tr(rule.name)};
        // A holiday with the same date and name is kept once: in 2017 the nationwide
        // Reformationstag and a state's own one both give 31 October.
        if (!holidays.contains(holiday))
            holidays.append(holiday);
    }
    // Stable, so holidays on the same date keep the table's order.
    std::stable_sort(
        holidays.begin(), holidays.end(),
        [](const PublicHoliday& a, const PublicHoliday& b) { return a.date < b.date; });
    return holidays;
}

bool isPublicHoliday(QDate date, QStringView stateCode)
{
    if (!date.isValid())
        return false;
    const QList<PublicHoliday> holidays = publicHolidays(date.year(), stateCode);
    return std::any_of(holidays.begin(), holidays.end(),
                       [date](const PublicHoliday& holiday) { return holiday.date == date; });
}
