// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The section "Options": its keys stand in the settings table (settings_keys.h); these read and
// write them under the application title, or under another application name (the status
// window's position).

#include "common/money.h"
#include "common/settings_keys.h"
#include "common/settings_store.h"

using OptionKey = SettingKeyName;

QString readOption(const SettingsStore& store, const OptionKey& key);
bool writeOption(const SettingsStore& store, const OptionKey& key, const QString& value);
// The option as one value of a larger write (SettingsStore::setValues).
SettingsValue optionValue(const OptionKey& key, const QString& value);
QString readOption(const SettingsStore& store, const QString& application, const OptionKey& key);
bool writeOption(const SettingsStore& store, const QString& application, const OptionKey& key,
                 const QString& value);

// What the program does with the stored texts, which may be hand-edited: the wizard counts as
// finished and the five-unit signal is on for any number but 0, the unit signal only for exactly
// "1", the status window unless "0".
bool configurationFinished(const SettingsStore& store);
bool unitSignalOn(const SettingsStore& store);
bool fiveUnitSignalOn(const SettingsStore& store);
bool statusWindowOn(const SettingsStore& store);
bool statusVolumeLineOn(const SettingsStore& store);
// "EUR" exactly is the euro; any other text, hand-edited or missing, reads as "DM".
Currency chosenCurrency(const SettingsStore& store);
