// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Every key of the settings store in one table: its section, its name, the text a missing key
// reads as, and how a stored text, which may be hand-edited, reads as the value the program uses
// (the typed default is the default text so read). Reads and writes go through the functions at
// the end; a write stores the text as given, so the files stay as they always were.

#include "common/money.h"
#include "common/settings_store.h"

#include <QSize>
#include <QString>

#include <optional>

// A key as the store knows it; an Option<T> also says how its text reads.
struct OptionKey {
    const char16_t* section;
    const char16_t* name;
    const char16_t* defaultText;
};

template <typename T> struct Option : OptionKey {
    T (*read)(const QString& text);

    T defaultValue() const { return read(QString::fromUtf16(defaultText)); }
};

// How stored texts read. A number other than 0 ("1", " 2", "1.5"; not "abc", "0,0"); exactly
// "1"; anything but exactly "0"; the text as it stands.
bool readNonZeroNumber(const QString& text);
bool readExactlyOne(const QString& text);
bool readUnlessZero(const QString& text);
QString readAsStored(const QString& text);
// A whole number as QString::toInt reads it; nullopt for anything else.
std::optional<int> readWholeNumber(const QString& text);
enum class StartMode { Normal, Minimised };
// A whole number 1 is minimised; any other text, a normal window.
StartMode readStartMode(const QString& text);
// "EUR" exactly is the euro; any other text reads as "DM".
Currency readCurrency(const QString& text);
// "900x600", each at least 200 by 150; an invalid size for anything else.
QSize readWindowSize(const QString& text);
// A whole number 1 to 31.
std::optional<int> parseStartDay(QStringView text);
// Whole units with at most seven digits, optionally a comma and one or two decimals; more than
// zero. In cents. "abc", "-5", "1e9", "1.000", "0" are refused.
std::optional<qint64> parseCostLimit(QStringView text);
// Whole megabytes, one to nine digits, more than zero. In bytes.
std::optional<qint64> parseVolumeLimit(QStringView text);
// A whole number 1 to 100.
std::optional<int> parseWarningPercent(QStringView text);
// The stored day and percentage, or the defaults where they do not read.
int readStartDay(const QString& text);
std::optional<qint64> readCostLimit(const QString& text);
std::optional<qint64> readVolumeLimit(const QString& text);
int readWarningPercent(const QString& text);
// A figure the provider shows, which may be zero: an amount as parseCostLimit reads it, in cents;
// whole megabytes, up to nine digits, in bytes. Nullopt for anything else, and for an empty text.
std::optional<qint64> readProviderAmount(const QString& text);
std::optional<qint64> readProviderVolume(const QString& text);

inline constexpr qint64 kBytesPerMegabyte = 1'000'000;

namespace Options {
inline constexpr const char16_t* kSection = u"Options";
// The wizard has been finished.
inline constexpr Option<bool> Start{{kSection, u"Start", u"0"}, readNonZeroNumber};
// The signal at the start of each unit.
inline constexpr Option<bool> Check1{{kSection, u"Check1", u"1"}, readExactlyOne};
// The signal after every fifth unit.
inline constexpr Option<bool> Check2{{kSection, u"Check2", u"0"}, readNonZeroNumber};
// The status window at connect.
inline constexpr Option<bool> Check3{{kSection, u"Check3", u"1"}, readUnlessZero};
// The main window at start: normal or minimised.
inline constexpr Option<StartMode> Startart{{kSection, u"Startart", u"0"}, readStartMode};
// The status window's position, in twips; stored under the program directory as application
// name instead of the application title.
inline constexpr Option<std::optional<int>> Left{{kSection, u"Left", u"0"}, readWholeNumber};
inline constexpr Option<std::optional<int>> Top{{kSection, u"Top", u"0"}, readWholeNumber};
// The status window's third line with the data volume.
inline constexpr Option<bool> StatusVolumen{{kSection, u"StatusVolumen", u"0"}, readExactlyOne};
// Public holidays charged like weekends, and the federal state whose holidays count ("BY";
// empty: the nationwide holidays only). Read through tariff/day_kind.h.
inline constexpr Option<bool> Feiertage{{kSection, u"Feiertage", u"0"}, readNonZeroNumber};
inline constexpr Option<QString> Bundesland{{kSection, u"Bundesland", u""}, readAsStored};
// The currency every amount is shown, written and priced in.
inline constexpr Option<Currency> Waehrung{{kSection, u"Währung", u"DM"}, readCurrency};
// The size of the window "Verlauf" opens its chart in; empty: as first made.
inline constexpr Option<QSize> VerlaufFenster{{kSection, u"VerlaufFenster", u""}, readWindowSize};
} // namespace Options

// The section "Abrechnung": the day a billing period starts, the limits of money (in the chosen
// currency, "25,00") and volume (whole MB of 10^6 bytes), the percentage of a limit at which the
// first warning comes, which connections count, which warnings have been given.
namespace Billing {
inline constexpr const char16_t* kSection = u"Abrechnung";
inline constexpr Option<int> Stichtag{{kSection, u"Stichtag", u"1"}, readStartDay};
inline constexpr Option<std::optional<qint64>> Kostenlimit{{kSection, u"Kostenlimit", u""},
                                                           readCostLimit};
inline constexpr Option<std::optional<qint64>> Volumenlimit{{kSection, u"Volumenlimit", u""},
                                                            readVolumeLimit};
inline constexpr Option<int> Warnung{{kSection, u"Warnung", u"80"}, readWarningPercent};
// Only the entries listed in "Verbindungsliste" count; else all connections.
inline constexpr Option<bool> Auswahl{{kSection, u"Auswahl", u"0"}, readExactlyOne};
// The entries' names joined by "|", each "|" and "\" in a name escaped by a "\" before it. Files
// written before names could hold "|" have only "Verbindungen", the names joined by "|" as they
// are; it is read while "Verbindungsliste" is missing.
inline constexpr Option<QString> Verbindungsliste{{kSection, u"Verbindungsliste", u""},
                                                  readAsStored};
inline constexpr Option<QString> Verbindungen{{kSection, u"Verbindungen", u""}, readAsStored};
// The warnings given: the first day of the period they were given in, ";", and "1" (the warning
// percentage) or "2" (the limit itself). Another period's day means none given yet.
inline constexpr Option<QString> GewarntKosten{{kSection, u"GewarntKosten", u""}, readAsStored};
inline constexpr Option<QString> GewarntVolumen{{kSection, u"GewarntVolumen", u""}, readAsStored};
// "Verbindung trennen" per limit: at 100 % the connection is ended after a countdown. A limit's
// own pair of keys, so that each limit (and later each contract's) carries its own choice.
inline constexpr Option<bool> KostenlimitTrennen{{kSection, u"KostenlimitTrennen", u"0"},
                                                 readExactlyOne};
inline constexpr Option<bool> VolumenlimitTrennen{{kSection, u"VolumenlimitTrennen", u"0"},
                                                  readExactlyOne};
// The day ("2000-05-01") "Weiter surfen" was chosen: no hang-up for the rest of that day.
inline constexpr Option<QString> WeiterSurfen{{kSection, u"WeiterSurfen", u""}, readAsStored};
} // namespace Billing

// The contracts, one section each: "Vertrag1", "Vertrag2", ... without gaps; `section` below is
// the prefix the number follows. The keys "Stichtag" to "VolumenlimitTrennen" read as in
// "Abrechnung", which is the first contract's until the first start that copies it to "Vertrag1".
namespace Contracts {
inline constexpr const char16_t* kSectionPrefix = u"Vertrag";
inline constexpr Option<QString> Name{{kSectionPrefix, u"Name", u""}, readAsStored};
inline constexpr Option<int> Stichtag{{kSectionPrefix, u"Stichtag", u"1"}, readStartDay};
inline constexpr Option<std::optional<qint64>> Kostenlimit{{kSectionPrefix, u"Kostenlimit", u""},
                                                           readCostLimit};
inline constexpr Option<std::optional<qint64>> Volumenlimit{{kSectionPrefix, u"Volumenlimit", u""},
                                                            readVolumeLimit};
inline constexpr Option<int> Warnung{{kSectionPrefix, u"Warnung", u"80"}, readWarningPercent};
inline constexpr Option<bool> Auswahl{{kSectionPrefix, u"Auswahl", u"0"}, readExactlyOne};
inline constexpr Option<QString> Verbindungsliste{{kSectionPrefix, u"Verbindungsliste", u""},
                                                  readAsStored};
inline constexpr Option<QString> GewarntKosten{{kSectionPrefix, u"GewarntKosten", u""},
                                               readAsStored};
inline constexpr Option<QString> GewarntVolumen{{kSectionPrefix, u"GewarntVolumen", u""},
                                                readAsStored};
// "Verbindung trennen" at each limit of the contract. Missing in "Vertrag1": as in "Abrechnung",
// where the first contract kept them before there were several.
inline constexpr Option<bool> KostenlimitTrennen{{kSectionPrefix, u"KostenlimitTrennen", u"0"},
                                                 readExactlyOne};
inline constexpr Option<bool> VolumenlimitTrennen{{kSectionPrefix, u"VolumenlimitTrennen", u"0"},
                                                  readExactlyOne};
// The contract's own monthly fee, on top of the tariffs' ("8,00"; read like a tariff's base fee),
// the volume included per period in whole MB, and free minutes per period.
inline constexpr Option<QString> Grundgebuehr{{kSectionPrefix, u"Grundgebühr", u"0,00"},
                                              readAsStored};
inline constexpr Option<std::optional<qint64>> Inklusivvolumen{
    {kSectionPrefix, u"Inklusivvolumen", u""}, readVolumeLimit};
inline constexpr Option<QString> Freiminuten{{kSectionPrefix, u"Freiminuten", u"0"}, readAsStored};
// "Stand beim Anbieter": the moment the user read the provider's figures (the log's timestamp
// form, "15.12.2026, 14:05:33"), the volume in whole MB and the amount in the chosen currency.
inline constexpr Option<QString> AnbieterZeitpunkt{{kSectionPrefix, u"AnbieterZeitpunkt", u""},
                                                   readAsStored};
inline constexpr Option<std::optional<qint64>> AnbieterVolumen{
    {kSectionPrefix, u"AnbieterVolumen", u""}, readProviderVolume};
inline constexpr Option<std::optional<qint64>> AnbieterBetrag{
    {kSectionPrefix, u"AnbieterBetrag", u""}, readProviderAmount};
} // namespace Contracts

// A tariff is two sections, the tariff name followed by the day kind ("<Standardtarif>1",
// "T-Online2"); each holds the hour keys "HH:00D" (unit length in seconds) and "HH:00P" (unit
// price), made by tariff/tariff_store.h, and the working-day section also the base fee and the free
// minutes. Values are stored as typed; tariff/tariff_numbers.h reads them as numbers.
namespace Tariffs {
inline constexpr const char16_t* kStandardTariff = u"<Standardtarif>";
inline constexpr const char16_t* kWorkingDay = u"1";
inline constexpr const char16_t* kWeekend = u"2";
inline constexpr const char16_t* kBaseFeeKey = u"Grundgebühr";
inline constexpr const char16_t* kFreeMinutesKey = u"Freiminuten";
// Read as the default of an entry's own value: "not there, ask the standard tariff".
inline constexpr const char16_t* kMissing = u"xxx";
inline constexpr const char16_t* kDefaultUnitLength = u"60";
inline constexpr const char16_t* kDefaultUnitPrice = u"0,06";
inline constexpr const char16_t* kDefaultBaseFee = u"0,00";
inline constexpr const char16_t* kDefaultFreeMinutes = u"0";
// Data priced by volume, beside the base fee: a missing block size charges no data at all.
inline constexpr const char16_t* kDataBlockKey = u"DatenBlock";
inline constexpr const char16_t* kDataPriceKey = u"DatenPreis";
inline constexpr const char16_t* kDataCountKey = u"DatenZählung";
inline constexpr const char16_t* kDataCountSum = u"Summe";
inline constexpr const char16_t* kDataCountLarger = u"Größeres";
inline constexpr const char16_t* kDefaultDataBlock = u"0";
inline constexpr const char16_t* kDefaultDataPrice = u"0";
// A pass: its price is charged once per pass day on which the tariff is used; a missing or zero
// price is no pass. Included volume in kB per pass day; beyond it the data price or throttling.
inline constexpr const char16_t* kPassPriceKey = u"Pass";
inline constexpr const char16_t* kPassDayKey = u"PassTag";
inline constexpr const char16_t* kPassDayCalendar = u"Kalendertag";
inline constexpr const char16_t* kPassDay24h = u"24h";
inline constexpr const char16_t* kPassVolumeKey = u"PassVolumen";
inline constexpr const char16_t* kPassBeyondKey = u"PassDanach";
inline constexpr const char16_t* kPassBeyondDataPrice = u"Datenpreis";
inline constexpr const char16_t* kPassBeyondThrottled = u"gedrosselt";
inline constexpr const char16_t* kDefaultPassPrice = u"0";
inline constexpr const char16_t* kDefaultPassVolume = u"0";
} // namespace Tariffs

// The stored text, the key's default text where it is missing; under the application title, or
// under `application` (the status window's position).
QString readOption(const SettingsStore& store, const OptionKey& key);
QString readOption(const SettingsStore& store, const QString& application, const OptionKey& key);

template <typename T> T readSetting(const SettingsStore& store, const Option<T>& key)
{
    return key.read(readOption(store, key));
}
template <typename T>
T readSetting(const SettingsStore& store, const QString& application, const Option<T>& key)
{
    return key.read(readOption(store, application, key));
}

// Stores the text as given; tells whether it reached the file.
bool writeOption(const SettingsStore& store, const OptionKey& key, const QString& text);
bool writeOption(const SettingsStore& store, const QString& application, const OptionKey& key,
                 const QString& text);
// A key of a section whose name is made while the program runs ("Vertrag2").
QString readOptionIn(const SettingsStore& store, const QString& section, const OptionKey& key);
template <typename T>
T readSettingIn(const SettingsStore& store, const QString& section, const Option<T>& key)
{
    return key.read(readOptionIn(store, section, key));
}
// The key as one value of a larger write (SettingsStore::setValues).
SettingsValue optionValue(const OptionKey& key, const QString& text);
