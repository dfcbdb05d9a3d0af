// SPDX-License-Identifier: GPL-3.0-or-later
#include "tariff/pass_tariff.h"

#include "common/app_info.h"
#include "common/settings_keys.h"
#include "tariff/tariff_numbers.h"
#include "tariff/tariff_store.h"

#include <algorithm>

namespace {

QString text(const char16_t* literal)
{
    return QString::fromUtf16(literal);
}

constexpr qsizetype kMaxWholeDigits = 15; // kB: 10^18 bytes stay within 64 bits

bool asciiDigits(QStringView text)
{
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

std::optional<qint64> parsePassVolume(QStringView text)
{
    text = text.trimmed();
    const qsizetype comma = text.indexOf(u',');
    const QStringView whole = comma < 0 ? text : text.left(comma);
    QStringView fraction = comma < 0 ? QStringView() : text.mid(comma + 1);
    if (!asciiDigits(whole) || whole.size() > kMaxWholeDigits ||
        (comma >= 0 && !asciiDigits(fraction)))
        return std::nullopt;
    // Decimals beyond the third (a byte) only as zeros.
    while (fraction.size() > 3 && fraction.endsWith(u'0'))
        fraction.chop(1);
    if (fraction.size() > 3)
        return std::nullopt;
    const qint64 bytes =
        whole.toLongLong() * 1000 + (fraction.isEmpty()
                                         ? 0
                                         : fraction.toLongLong() * (fraction.size() == 1   ? 100
                                                                    : fraction.size() == 2 ? 10
                                                                                           : 1));
    if (bytes <= 0)
        return std::nullopt;
    return bytes;
}

std::optional<PassTariff> readPassTariff(const SettingsStore& store, const QString& entryName)
{
    const QString tariff =
        HasOwnTariff(store, entryName) ? entryName : text(Tariffs::kStandardTariff);
    const QString section = tariffSection(tariff, text(Tariffs::kWorkingDay));
    const auto value = [&](const char16_t* key, const char16_t* defaultValue) {
        return store.value(applicationTitle(), section, text(key), text(defaultValue)).trimmed();
    };
    const QString price = value(Tariffs::kPassPriceKey, Tariffs::kDefaultPassPrice);
    if (price.isEmpty() || parseUnitPrice(price) == 0)
        return std::nullopt;
    PassTariff pass;
    pass.tariffName = tariff;
    pass.priceText = price;
    pass.day = value(Tariffs::kPassDayKey, Tariffs::kPassDayCalendar) == text(Tariffs::kPassDay24h)
                   ? PassDay::Hours24
                   : PassDay::Calendar;
    pass.includedBytes =
        parsePassVolume(value(Tariffs::kPassVolumeKey, Tariffs::kDefaultPassVolume)).value_or(0);
    pass.beyond = value(Tariffs::kPassBeyondKey, Tariffs::kPassBeyondDataPrice) ==
                          text(Tariffs::kPassBeyondThrottled)
                      ? PassBeyond::Throttled
                      : PassBeyond::DataPrice;
    pass.count = readDataCount(value(Tariffs::kDataCountKey, Tariffs::kDataCountSum));
    return pass;
}
