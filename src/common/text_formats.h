// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The texts that several parts of the program write and read: money, durations, the begin field
// of a log record and the date line of the status bar. Money is held as whole Pfennig and
// durations as whole seconds, so no binary floating point ever touches an amount.

#include "common/money.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringView>

#include <optional>

// How an amount may be written: what the readers below differ in.
struct MoneyForm {
    bool withSign = true; // a leading "-"
    bool grouped = true;  // the whole part may be grouped by points in threes
    int wholeDigits = 15; // at most, in all
    // Digits after the comma, at most two; 0: the comma may be left out with them ("12").
    int leastDecimals = 2;
};
// The number of an amount, without any word after it ("-1.234,56"), in whole cents.
std::optional<qint64> readMoneyNumber(QStringView text, const MoneyForm& form = {});

// "12,40 DM" <-> 1240. The parser accepts what the program writes, with or without " DM":
// optional blanks around it, an optional "-", 1 to 15 DM digits, a comma and exactly two digits of
// Pfennig. The DM digits may be grouped by points as formatMoneyGrouped writes them ("1.234,56"),
// strictly in threes. Anything else (no comma, one or three decimals, letters, groups of other
// sizes, empty) gives nullopt. Every reader of an amount uses this one.
std::optional<qint64> parseMoney(QStringView text);
QString formatMoney(qint64 pfennig);        // "0,78 DM", "-1,05 DM"
QString formatMoneyGrouped(qint64 pfennig); // "#,##0.00" with "." grouping: "1.234,50 DM"

// An amount in either currency: whole cents and the currency they are in.
struct Amount {
    qint64 cents = 0;
    Currency currency = Currency::DM;
    friend bool operator==(const Amount&, const Amount&) = default;
};
// An amount as parseMoney reads it, followed by "DM", "EUR" or "€" (blanks before the word as
// parseMoney allows them before "DM"), or by no word at all: then it is in `bare`. Any other word
// after it, or no amount, gives nullopt.
std::optional<Amount> parseAmount(QStringView text, Currency bare = Currency::DM);
// An amount followed by a word that names no currency ("0,78 USD", "0,78 Mark"): such a cost is
// not counted, and the viewer says why.
bool hasUnknownCurrency(QStringView text);
// As formatMoney and formatMoneyGrouped, with the currency's word: "0,78 EUR", "1.234,50 EUR".
QString formatMoney(qint64 cents, Currency currency);
QString formatMoneyGrouped(qint64 cents, Currency currency);

// Amounts, dates and times as the screen shows them, in the language of the interface: German
// as formatMoney/formatMoneyGrouped and "15.12.2026"; English with a decimal point and comma
// grouping ("1,234.50 EUR") and ISO dates ("2026-12-15"), which read the same to every English
// reader. The log, the settings and the command line's CSV and JSON keep the German forms above.
QString shownMoney(qint64 cents, Currency currency, bool grouped = true);
QString shownDate(QDate date);
QString shownDateFormat(); // the same as a QDateEdit's display format: "dd.MM.yyyy", "yyyy-MM-dd"
QString shownDateTime(const QDateTime& moment); // "15.12.2026, 14:05:33", "2026-12-15 14:05:33"
// A number typed in the shown form as the German form the readers above take: in English "."
// and "," change places ("1,234.50" -> "1.234,50"); in German it stays as typed.
QString storedNumberText(QStringView shown);

// "hh:mm:ss" <-> seconds. Hours have at least two digits and are counted in full, so 25 hours
// read "25:00:00". The parser takes one or more hour digits (at most 9), then exactly two digits
// each of minutes and seconds below 60; anything else gives nullopt.
std::optional<qint64> parseDuration(QStringView text);
QString formatDuration(qint64 seconds);

// The begin field of a log record: "13.12.1999, 14:05:33", always this form whatever the locale.
QString formatLogTimestamp(const QDateTime& moment);
// Its date, "13.12.1999": the form of every date the log, the settings and the command line's
// files hold. The screen takes shownDate().
QString formatLogDate(QDate date);
// Reads the form above; day, month and hour may have one digit, and a two-digit year (as older
// Windows systems wrote it) means 1930 to 2029. Any other text, or a date that does not exist,
// gives nullopt.
std::optional<QDateTime> parseLogTimestamp(QStringView text);
// The date of a begin field: its text before the first "," (or, without a comma, up to the first
// blank), read as a German date "dd.MM.yyyy".
std::optional<QDate> recordDate(QStringView beginField);
std::optional<QDate> parseGermanDate(QStringView text);
// A date typed into a field: the German form, and in English also the shown ISO form "2026-12-15".
std::optional<QDate> parseShownDate(QStringView text);

// A tariff's or log entry's name as shown: the standard tariff, stored as "<Standardtarif>" in
// the settings and the log, in the interface's language ("<Standard tariff>"); others as they are.
QString shownEntryName(const QString& name);

// A connection or user name as the windows show it: whole up to kShownNameLength characters, a
// longer one cut there and ended by "…", and on one line (line breaks and other control
// characters as blanks). Names come from outside and may be megabytes long; this keeps laying
// them out and painting them short. The log and the settings keep the whole name.
inline constexpr qsizetype kShownNameLength = 256;
QString shownName(const QString& name);

// Names in the interface's language, as QLocale has them; the weekday uses Qt's numbering
// (Monday = 1 .. Sunday = 7). Empty for a number out of range.
QString weekdayName(int dayOfWeek, QLocale::FormatType format = QLocale::LongFormat);
QString monthName(int month, QLocale::FormatType format = QLocale::LongFormat);
// "Montag, 13. Dezember 1999"; in English "Monday, 13 December 1999".
QString formatDateLine(QDate date);
