// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/options.h"

// Each function here reads one key of the settings table through readSetting; how that key's text
// is parsed and what type it yields is set with the key, not here.
bool configurationFinished(const SettingsStore& store)
{
    return readSetting(store, Options::Start);
}

bool unitSignalOn(const SettingsStore& store)
{
    return readSetting(store, Options::Check1);
}

bool fiveUnitSignalOn(const SettingsStore& store)
{
    return readSetting(store, Options::Check2);
}

bool statusWindowOn(const SettingsStore& store)
{
    return readSetting(store, Options::Check3);
}

bool statusVolumeLineOn(const SettingsStore& store)
{
    return readSetting(store, Options::StatusVolumen);
}

Currency chosenCurrency(const SettingsStore& store)
{
    return readSetting(store, Options::Waehrung);
}
