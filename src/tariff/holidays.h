// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The German public holidays of any year: the nationwide ones and those of each federal state,
// each from the year it was introduced where that falls in the time since German unity. Pure
// calendar arithmetic, no settings.
//
// Holidays kept only in some communities of a state count for the whole state when most of its
// communities keep them, otherwise not at all: Mariä Himmelfahrt is a holiday in all of Bayern,
// Fronleichnam is none in Sachsen and Thüringen, the Augsburger Friedensfest none anywhere.
// Holidays that always fall on a Sunday (Ostersonntag, Pfingstsonntag) are left out: a Sunday is
// a weekend day anyway.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringView>

struct FederalState {
    const char16_t* code; // "BY"
    const char16_t* name; // "Bayern"
};

// The sixteen states, in the alphabetical order of their names.
inline constexpr FederalState kFederalStates[] = {
    {u"BW", u"Baden-Württemberg"},
    {u"BY", u"Bayern"},
    {u"BE", u"Berlin"},
    {u"BB", u"Brandenburg"},
    {u"HB", u"Bremen"},
    {u"HH", u"Hamburg"},
    {u"HE", u"Hessen"},
    {u"MV", u"Mecklenburg-Vorpommern"},
    {u"NI", u"Niedersachsen"},
    {u"NW", u"Nordrhein-Westfalen"},
    {u"RP", u"Rheinland-Pfalz"},
    {u"SL", u"Saarland"},
    {u"SN", u"Sachsen"},
    {u"ST", u"Sachsen-Anhalt"},
    {u"SH", u"Schleswig-Holstein"},
    {u"TH", u"Thüringen"},
};

// The state's code as listed above when the text names one (blanks around it and letter case do
// not matter: " by" is "BY"); empty for anything else, which means no state.
QString federalStateCode(QStringView text);

// Easter Sunday by the Gregorian computus (on the proleptic Gregorian calendar, as QDate counts);
// an invalid date for years before 1.
QDate easterSunday(int year);

struct PublicHoliday {
    QDate date;
    QString name; // "Pfingstmontag"
    friend bool operator==(const PublicHoliday&, const PublicHoliday&) = default;
};

// The year's public holidays in the state, by date: the nationwide ones and the state's own. A
// state code that is not one of the sixteen (empty among them) gives the nationwide ones only.
QList<PublicHoliday> publicHolidays(int year, QStringView stateCode);

// Whether the date is a public holiday in the state (same rule for the code); false for an
// invalid date.
bool isPublicHoliday(QDate date, QStringView stateCode);
