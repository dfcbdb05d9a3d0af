// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/options.h"

QString readOption(const SettingsStore& store, const OptionKey& key)
{
    return readSettingText(store, key);
}

bool writeOption(const SettingsStore& store, const OptionKey& key, const QString& value)
{
    return writeSetting(store, key, value);
}

SettingsValue optionValue(const OptionKey& key, const QString& value)
{
    return settingValue(key, value);
}

QString readOption(const SettingsStore& store, const QString& application, const OptionKey& key)
{
    return readSettingText(store, application, key);
}

bool writeOption(const SettingsStore& store, const QString& application, const OptionKey& key,
                 const QString& value)
{
    return writeSetting(store, application, key, value);
}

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
