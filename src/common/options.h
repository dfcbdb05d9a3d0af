// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The keys of the section "Options" and their defaults, in one place.

#include "common/money.h"
#include "common/settings_store.h"

struct OptionKey {
    const char16_t* name;
    const char16_t* defaultValue;
};

namespace Options {
inline constexpr const char16_t* kSection = u"Options";
inline constexpr OptionKey Start{u"Start", u"0"};       // "1" once the wizard has been finished
inline constexpr OptionKey Check1{u"Check1", u"1"};     // signal at the start of each unit
inline constexpr OptionKey Check2{u"Check2", u"0"};     // signal after every fifth unit
inline constexpr OptionKey Check3{u"Check3", u"1"};     // status window at connect
inline constexpr OptionKey Startart{u"Startart", u"0"}; // 0 normal window, 1 minimised
// The status window's position, in twips; stored under the program directory as application
// name instead of the application title.
inline constexpr OptionKey Left{u"Left", u"0"};
inline constexpr OptionKey Top{u"Top", u"0"};
// The status window's third line with the data volume: "1" on, anything else off.
inline constexpr OptionKey StatusVolumen{u"StatusVolumen", u"0"};
// Public holidays charged like weekends ("1"), and the federal state whose holidays count ("BY";
// empty: the nationwide holidays only). Read through tariff/day_kind.h.
inline constexpr OptionKey Feiertage{u"Feiertage", u"0"};
inline constexpr OptionKey Bundesland{u"Bundesland", u""};
// The currency every amount is shown, written and priced in: "DM" or "EUR".
inline constexpr OptionKey Waehrung{u"Währung", u"DM"};
// The size of the window "Verlauf" opens its chart in, "900x600" in pixels; empty: as first made.
inline constexpr OptionKey VerlaufFenster{u"VerlaufFenster", u""};
} // namespace Options

// Read and write an option under the application title; a write tells whether it was stored.
QString readOption(const SettingsStore& store, const OptionKey& key);
bool writeOption(const SettingsStore& store, const OptionKey& key, const QString& value);
// The option as one value of a larger write (SettingsStore::setValues).
SettingsValue optionValue(const OptionKey& key, const QString& value);
// The same under another application name (the status window's position).
QString readOption(const SettingsStore& store, const QString& application, const OptionKey& key);
bool writeOption(const SettingsStore& store, const QString& application, const OptionKey& key,
                 const QString& value);

// What the program does with the stored texts, which may be hand-edited: the wizard counts as
// finished and the five-unit signal is on for any number but 0, the unit signal only for exactly
// "1", the status window unless "0".
bool isNonZeroNumber(const QString& text);
bool configurationFinished(const SettingsStore& store);
bool unitSignalOn(const SettingsStore& store);
bool fiveUnitSignalOn(const SettingsStore& store);
bool statusWindowOn(const SettingsStore& store);
bool statusVolumeLineOn(const SettingsStore& store);
// "EUR" exactly is the euro; any other text, hand-edited or missing, reads as "DM".
Currency chosenCurrency(const SettingsStore& store);
