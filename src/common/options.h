// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the program does with the options, which may be hand-edited; the keys and how their texts
// read stand in the settings table (settings_keys.h).

#include "common/money.h"
#include "common/settings_keys.h"
#include "common/settings_store.h"

bool configurationFinished(const SettingsStore& store);
bool unitSignalOn(const SettingsStore& store);
bool fiveUnitSignalOn(const SettingsStore& store);
bool statusWindowOn(const SettingsStore& store);
bool statusVolumeLineOn(const SettingsStore& store);
Currency chosenCurrency(const SettingsStore& store);
