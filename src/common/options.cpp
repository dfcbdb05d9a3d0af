// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/options.h"

#include "common/app_info.h"

QString readOption(const SettingsStore& store, const OptionKey& key)
{
    return readOption(store, applicationTitle(), key);
}

void writeOption(const SettingsStore& store, const OptionKey& key, const QString& value)
{
    writeOption(store, applicationTitle(), key, value);
}

QString readOption(const SettingsStore& store, const QString& application, const OptionKey& key)
{
    return store.value(application, QString::fromUtf16(Options::kSection),
                       QString::fromUtf16(key.name), QString::fromUtf16(key.defaultValue));
}

void writeOption(const SettingsStore& store, const QString& application, const OptionKey& key,
                 const QString& value)
{
    store.setValue(application, QString::fromUtf16(Options::kSection), QString::fromUtf16(key.name),
                   value);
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
