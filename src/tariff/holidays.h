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
    const char* name;     // "Bayern", to be shown through the translation
};

// The sixteen states, in the alphabetical order of their names.
inline constexpr FederalState kFederalStates[] = {
    {u"BW", QT_TRANSLATE_NOOP("Tarifwacht", "Baden-Württemberg")},
    {u"BY", QT_TRANSLATE_NOOP("Tarifwacht", "Bayern")},
    {u"BE", QT_TRANSLATE_NOOP("Tarifwacht", "Berlin")},
    {u"BB", QT_TRANSLATE_NOOP("Tarifwacht", "Brandenburg")},
    {u"HB", QT_TRANSLATE_NOOP("Tarifwacht", "Bremen")},
    {u"HH", QT_TRANSLATE_NOOP("Tarifwacht", "Hamburg")},
    {u"HE", QT_TRANSLATE_NOOP("Tarifwacht", "Hessen")},
    {u"MV", QT_TRANSLATE_NOOP("Tarifwacht", "Mecklenburg-Vorpommern")},
    {u"NI", QT_TRANSLATE_NOOP("Tarifwacht", "Niedersachsen")},
    {u"NW", QT_TRANSLATE_NOOP("Tarifwacht", "Nordrhein-Westfalen")},
    {u"RP", QT_TRANSLATE_NOOP("Tarifwacht", "Rheinland-Pfalz")},
    {u"SL", QT_TRANSLATE_NOOP("Tarifwacht", "Saarland")},
    {u"SN", QT_TRANSLATE_NOOP("Tarifwacht", "Sachsen")},
    {u"ST", QT_TRANSLATE_NOOP("Tarifwacht", "Sachsen-Anhalt")},
    {u"SH", QT_TRANSLATE_NOOP("Tarifwacht", "Schleswig-Holstein")},
    {u"TH", QT_TRANSLATE_NOOP("Tarifwacht", "Thüringen")},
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
