// SPDX-License-Identifier: GPL-3.0-or-later
#include "tariff/tariff_conversion.h"

#include "common/app_info.h"
#include "common/options.h"
#include "tariff/tariff_numbers.h"
#include "tariff/tariff_store.h"

namespace {

// True only for the 24 hourly unit price keys that unitPriceKey builds for hours 0 to 23.
bool isPriceKey(const QString& key)
{
    for (int hour = 0; hour < 24; ++hour) {
        if (key == unitPriceKey(hour))
            return true;
    }
    return false;
}

} // namespace

QString formatConvertedPrice(qint64 micros)
{
    constexpr qint64 kMicrosPerCent = 10'000;
    QString text = formatMicroUnits(micros);
    const qsizetype comma = text.indexOf(u',');
    if (comma < 0)
        return text + QStringLiteral(",00");
    // formatMicroUnits gives the shortest form; a price shows at least its cents.
    if (micros % kMicrosPerCent != 0)
        return text;
    // Pads to two decimals: 500 000 micros in its shortest form "0,5" becomes "0,50".
    return text.leftJustified(comma + 3, u'0');
}

QList<SettingsValue> convertedTariffValues(const SettingsStore& store, Currency from, Currency to)
{
    QList<SettingsValue> values;
    // With the same currency the list stays empty, and switchCurrency writes only the option.
    if (from == to)
        return values;
    const QString application = applicationTitle();
    const QString baseFeeKey = QString::fromUtf16(Tariffs::kBaseFeeKey);
    const QString dataPriceKey = QString::fromUtf16(Tariffs::kDataPriceKey);
    const QString passPriceKey = QString::fromUtf16(Tariffs::kPassPriceKey);
    const QString workingDay = QString::fromUtf16(Tariffs::kWorkingDay);
    const QString weekend = QString::fromUtf16(Tariffs::kWeekend);
    for (const QString& section : store.sections(application)) {
        // Tariff sections end in the day kind; "Options" and any other section are not tariffs.
        const bool workingDaySection = section.endsWith(workingDay);
        if (!workingDaySection && !section.endsWith(weekend))
            continue;
        for (const QString& key : store.keys(application, section)) {
            // The base fee, the data block price and the pass price are the tariff's, kept beside
            // the working days.
            const bool tariffPrice =
                key == baseFeeKey || key == dataPriceKey || key == passPriceKey;
            // Hourly prices are converted in both kinds of section; base fee, data price and pass
            // price only in the working-day section, so the same keys in a weekend section stay
            // untouched.
            if (!isPriceKey(key) && !(workingDaySection && tariffPrice))
                continue;
            const auto micros = parseUnitPrice(store.value(application, section, key, {}));
            // An unreadable value gets no entry and stays as stored.
            if (!micros)
                continue;
            // Each entry names its section and key, so storing it replaces the old price in place.
            values.append(
                {section, key, formatConvertedPrice(convertPriceMicros(*micros, from, to))});
        }
    }
    return values;
}

bool switchCurrency(const SettingsStore& store, Currency to, bool convertTariffs)
{
    QList<SettingsValue> values;
    if (convertTariffs)
        values = convertedTariffValues(store, chosenCurrency(store), to);
    values.append(optionValue(Options::Waehrung, currencyWord(to)));
    // The prices and the currency option go into a single setValues call, so a failed store writes
    // none of them.
    return store.setValues(applicationTitle(), values);
}
