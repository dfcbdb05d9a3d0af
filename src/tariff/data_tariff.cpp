// SPDX-License-Identifier: GPL-3.0-or-later
#include "tariff/data_tariff.h"

#include "common/app_info.h"
#include "common/settings_keys.h"
#include "tariff/tariff_numbers.h"
#include "tariff/tariff_store.h"

namespace {

constexpr qint64 kMicrosPerByte = kMicrosPerUnit / 1000; // of a kilobyte

QString text(const char16_t* literal)
{
    return QString::fromUtf16(literal);
}

} // namespace

std::optional<qint64> parseBlockBytes(QStringView text)
{
    const std::optional<qint64> micros = parseUnitPrice(text); // millionths of a kilobyte
    if (!micros || *micros <= 0 || *micros % kMicrosPerByte != 0)
        return std::nullopt;
    return *micros / kMicrosPerByte;
}

DataCount readDataCount(const QString& text)
{
    return text.trimmed() == QString::fromUtf16(Tariffs::kDataCountLarger) ? DataCount::Larger
                                                                           : DataCount::Sum;
}

std::optional<DataTariff> readDataTariff(const SettingsStore& store, const QString& entryName)
{
    const QString tariff =
        HasOwnTariff(store, entryName) ? entryName : text(Tariffs::kStandardTariff);
    const QString section = tariffSection(tariff, text(Tariffs::kWorkingDay));
    const auto value = [&](const char16_t* key, const char16_t* defaultValue) {
        return store.value(applicationTitle(), section, text(key), text(defaultValue));
    };
    const std::optional<qint64> blockBytes =
        parseBlockBytes(value(Tariffs::kDataBlockKey, Tariffs::kDefaultDataBlock));
    if (!blockBytes)
        return std::nullopt;
    return DataTariff{*blockBytes, value(Tariffs::kDataPriceKey, Tariffs::kDefaultDataPrice),
                      readDataCount(value(Tariffs::kDataCountKey, Tariffs::kDataCountSum))};
}
