// SPDX-License-Identifier: GPL-3.0-or-later
#include "tariff/pass_tariff.h"

#include "common/app_info.h"
#include "common/settings_keys.h"
#include "tariff/tariff_numbers.h"
#include "tariff/tariff_store.h"

namespace {

// Turns a UTF-16 literal from the tariff constants into a QString, so keys and defaults can be
// passed around as plain literals.
QString text(const char16_t* literal)
{
    return QString::fromUtf16(literal);
}

} // namespace

std::optional<PassTariff> readPassTariff(const SettingsStore& store, const QString& entryName)
{
    // An entry with its own tariff reads its own pass, and any other entry reads the standard
    // tariff's; the name kept in the result says whose pass days count.
    const QString tariff =
        HasOwnTariff(store, entryName) ? entryName : text(Tariffs::kStandardTariff);
    const QString section = tariffSection(tariff, text(Tariffs::kWorkingDay));
    const auto value = [&](const char16_t* key, const char16_t* defaultValue) {
        // Values are trimmed, so blanks around a stored word still match the comparisons below.
        return store.value(applicationTitle(), section, text(key), text(defaultValue)).trimmed();
    };
    const QString price = value(Tariffs::kPassPriceKey, Tariffs::kDefaultPassPrice);
    // parseUnitPrice gives an optional: an unreadable price is not equal to 0, so it still makes a
    // pass and keeps its text as stored.
    if (price.isEmpty() || parseUnitPrice(price) == 0)
        return std::nullopt;
    PassTariff pass;
    pass.tariffName = tariff;
    pass.priceText = price;
    // Only the exact 24-hour word selects Hours24; any other text reads as the calendar day.
    pass.day = value(Tariffs::kPassDayKey, Tariffs::kPassDayCalendar) == text(Tariffs::kPassDay24h)
                   ? PassDay::Hours24
                   : PassDay::Calendar;
    pass.includedBytes =
        parseVolumeBytes(value(Tariffs::kPassVolumeKey, Tariffs::kDefaultPassVolume)).value_or(0);
    // Only the exact throttled word selects Throttled; anything else falls back to the data price.
    pass.beyond = value(Tariffs::kPassBeyondKey, Tariffs::kPassBeyondDataPrice) ==
                          text(Tariffs::kPassBeyondThrottled)
                      ? PassBeyond::Throttled
                      : PassBeyond::DataPrice;
    pass.count = readDataCount(value(Tariffs::kDataCountKey, Tariffs::kDataCountSum));
    return pass;
}
