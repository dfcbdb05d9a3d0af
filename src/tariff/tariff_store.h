// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where tariffs live in the settings store, and how they are looked up, read back as ranges and
// written from ranges. Nothing is cached: every call reads the store afresh, so a tariff saved in a
// dialog applies from the next unit of a running connection on.
//
// One tariff is two sections, the tariff name followed by the day kind ("<Standardtarif>1",
// "T-Online2"); each holds the hour keys "HH:00D" (unit length in seconds) and "HH:00P" (unit
// price in DM), and the working-day section also "Grundgebühr" and "Freiminuten". Values are
// stored exactly as typed; tariff_numbers.h reads them as numbers.

#include "common/settings_keys.h"
#include "common/settings_store.h"
#include "tariff/tariff_types.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// "07:00D" and "07:00P" for hour 7. Any hour is formatted with at least two digits.
QString unitLengthKey(int hour);
QString unitPriceKey(int hour);
// The tariff name followed by the day kind.
QString tariffSection(const QString& tariffName, const QString& dayKind);

// The unit length and unit price that apply at one moment, as stored.
struct UnitTariff {
    QString unitLength; // seconds, "60"
    QString unitPrice;  // DM, "0,06"
    friend bool operator==(const UnitTariff&, const UnitTariff&) = default;
};

struct TariffExtras {
    QString baseFee;     // "Grundgebühr"
    QString freeMinutes; // "Freiminuten"
    friend bool operator==(const TariffExtras&, const TariffExtras&) = default;
};

// The data price and the pass of a tariff as stored, each key's default where it is missing:
// "0" block size and pass price charge nothing, so a file from before reads as it did.
struct DataTariffTexts {
    QString blockKb = QString::fromUtf16(Tariffs::kDefaultDataBlock);
    QString blockPrice = QString::fromUtf16(Tariffs::kDefaultDataPrice);
    QString count = QString::fromUtf16(Tariffs::kDataCountSum);
    QString passPrice = QString::fromUtf16(Tariffs::kDefaultPassPrice);
    QString passDay = QString::fromUtf16(Tariffs::kPassDayCalendar);
    QString passVolumeKb = QString::fromUtf16(Tariffs::kDefaultPassVolume);
    QString passBeyond = QString::fromUtf16(Tariffs::kPassBeyondDataPrice);
    friend bool operator==(const DataTariffTexts&, const DataTariffTexts&) = default;
};

// The tariff of the entry at the moment: hour and day kind of the moment in local time (a public
// holiday is a weekend day when the option says so, day_kind.h), each value from the entry's own
// section, else from the standard tariff, else "60" / "0,06". At most six store reads: the two
// holiday options and four values.
UnitTariff LookUpTariff(const SettingsStore& store, const QString& entryName,
                        const QDateTime& moment);

// A stored hour value the meter cannot compute with (hand-edited: "abc", "0", "-5", "0,06 DM"):
// the unit then lasts as long as the one before, or costs nothing.
struct UnreadableValue {
    QString dayKind; // "1" or "2"
    int hour = 0;
    bool length = false; // the unit length ("D"), else the price ("P")
    QString value;
    friend bool operator==(const UnreadableValue&, const UnreadableValue&) = default;
};
// The tariff's stored values that cannot be read, working days first, by hour, length before price.
QList<UnreadableValue> unreadableTariffValues(const SettingsStore& store,
                                              const QString& tariffName);

// True when the entry's working-day section holds "00:00D" (whatever its value).
bool HasOwnTariff(const SettingsStore& store, const QString& entryName);

// The 24 hour values of one section (name plus day kind) as ranges of equal values, in hour order.
// A section without hour keys gives an empty list.
QList<TariffRange> ReadTariffRanges(const SettingsStore& store, const QString& section);

// Base fee and free minutes of a tariff name, "0,00" and "0" when missing.
TariffExtras ReadTariffExtras(const SettingsStore& store, const QString& tariffName);

// The data price and the pass of a tariff name, from its working-day section.
DataTariffTexts readDataTariffTexts(const SettingsStore& store, const QString& tariffName);

// Writes every hour each row covers, row by row in list order, so a later row wins where rows
// overlap; hours no row covers keep what the store held. A row whose end lies before its start, or
// whose hours are not "00" to "23", writes nothing. Each write below is one rewrite of the settings
// file and tells whether it was stored; a failed one changes nothing.
bool WriteTariffRanges(const SettingsStore& store, const QString& tariffName,
                       const QList<TariffRange>& workingDays, const QList<TariffRange>& weekends);
// Base fee and free minutes into the working-day section.
bool writeTariffExtras(const SettingsStore& store, const QString& tariffName,
                       const TariffExtras& extras);
// A whole save, ranges and extras together (and the data price and pass where given, all seven
// keys): all of it is stored or none of it.
bool writeTariff(const SettingsStore& store, const QString& tariffName,
                 const QList<TariffRange>& workingDays, const QList<TariffRange>& weekends,
                 const TariffExtras& extras, const std::optional<DataTariffTexts>& data = {});
// The values writeTariff writes, in order, for a caller that stores more in the same rewrite.
QList<SettingsValue> tariffValues(const QString& tariffName, const QList<TariffRange>& workingDays,
                                  const QList<TariffRange>& weekends, const TariffExtras& extras,
                                  const std::optional<DataTariffTexts>& data = {});

// Deletes both sections of the entry in one rewrite; deleting what does not exist is no error.
bool DeleteOwnTariff(const SettingsStore& store, const QString& entryName);

// The hour a "von" or "bis" text stands for: its first two characters as a number 0 to 23;
// nullopt for anything else.
std::optional<int> rangeHour(QStringView text);

// Sum over the rows of (end hour + 1 - start hour): "00:00"-"23:59" counts 24, a row crossing
// midnight ("23:00"-"07:59") counts negative (-15). A row whose hours cannot be read counts 0, as
// it writes nothing either.
int CountCoveredHours(const QList<TariffRange>& ranges);
// The check before a save: both tables count exactly 24 hours.
bool coversAllHours(const QList<TariffRange>& workingDays, const QList<TariffRange>& weekends);
