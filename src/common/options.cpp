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
