// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/options.h"

#include "common/app_info.h"

QString readOption(const SettingsStore& store, const OptionKey& key)
{
    return readOption(store, applicationTitle(), key);
}

bool writeOption(const SettingsStore& store, const OptionKey& key, const QString& value)
{
    return writeOption(store, applicationTitle(), key, value);
}

SettingsValue optionValue(const OptionKey& key, const QString& value)
{
    return {QString::fromUtf16(Options::kSection), QString::fromUtf16(key.name), value};
}

QString readOption(const SettingsStore& store, const QString& application, const OptionKey& key)
{
    return store.value(application, QString::fromUtf16(Options::kSection),
                       QString::fromUtf16(key.name), QString::fromUtf16(key.defaultValue));
}

bool writeOption(const SettingsStore& store, const QString& application, const OptionKey& key,
                 const QString& value)
{
    const SettingsValue option = optionValue(key, value);
    return store.setValue(application, option.section, option.key, option.value);
}

bool isNonZeroNumber(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && value != 0;
}

bool configurationFinished(const SettingsStore& store)
{
    return isNonZeroNumber(readOption(store, Options::Start));
}

bool unitSignalOn(const SettingsStore& store)
{
    return readOption(store, Options::Check1) == u"1";
}

bool fiveUnitSignalOn(const SettingsStore& store)
{
    return isNonZeroNumber(readOption(store, Options::Check2));
}

bool statusWindowOn(const SettingsStore& store)
{
    return readOption(store, Options::Check3) != u"0";
}

bool statusVolumeLineOn(const SettingsStore& store)
{
    return readOption(store, Options::StatusVolumen) == u"1";
}

Currency chosenCurrency(const SettingsStore& store)
{
    return readOption(store, Options::Waehrung) == currencyWord(Currency::EUR) ? Currency::EUR
                                                                               : Currency::DM;
}
