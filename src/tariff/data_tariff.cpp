// SPDX-License-Identifier: GPL-3.0-or-later
#include "tariff/data_tariff.h"

#include "common/app_info.h"
#include "common/settings_keys.h"
#include "tariff/tariff_numbers.h"
#include "tariff/tariff_store.h"

#include <algorithm>

namespace {

// Turns the texts of a tariff's data price and pass into bytes and checks them before a save.
// Block sizes go through the price parser and must come to whole bytes; pass volumes are split at
// the decimal comma by hand. readDataTariff reads size, price and count from the working-day
// section of the entry's own tariff or of the standard tariff, and gives nothing unless the size
// parses. For a save, storedDataTexts normalizes the typed texts, refusedDataField names the first
// one that cannot be used, and dataTextsToStore decides whether they are written at all.
constexpr qint64 kMicrosPerByte = kMicrosPerUnit / 1000; // of a kilobyte

QString text(const char16_t* literal)
{
    return QString::fromUtf16(literal);
}

} // namespace

std::optional<qint64> parseBlockBytes(QStringView text)
{
    const std::optional<qint64> micros = parseUnitPrice(text); // millionths of a kilobyte
    // Zero and negative sizes are refused, and so is any remainder, which would be a fraction of a
    // byte, as with "0,0005" kB.
    if (!micros || *micros <= 0 || *micros % kMicrosPerByte != 0)
        return std::nullopt;
    return *micros / kMicrosPerByte;
}

std::optional<qint64> parseVolumeBytes(QStringView text)
{
    constexpr qsizetype kMaxWholeDigits = 15; // 10^18 bytes stay within 64 bits
    constexpr int kBytesPerKb = 1000;
    text = text.trimmed();
    const qsizetype comma = text.indexOf(u',');
    const QStringView whole = comma < 0 ? text : text.left(comma);
    const QStringView fraction = comma < 0 ? QStringView() : text.mid(comma + 1);
    const auto digitsOnly = [](QStringView digits) {
        return std::all_of(digits.begin(), digits.end(),
                           [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    // "1,5" splits into whole "1" and fraction "5"; "1," and ",5" leave one side empty and are
    // refused, and a sign, blank or dot fails the digit test.
    if (whole.isEmpty() || whole.size() > kMaxWholeDigits || !digitsOnly(whole) ||
        (comma >= 0 && (fraction.isEmpty() || !digitsOnly(fraction))))
        return std::nullopt;
    // A byte is the third decimal of a kilobyte; any further one must be a zero.
    const QStringView beyondBytes = fraction.size() > 3 ? fraction.mid(3) : QStringView();
    if (std::any_of(beyondBytes.begin(), beyondBytes.end(), [](QChar c) { return c != u'0'; }))
        return std::nullopt;
    // Pads the fraction to three places so that it counts bytes: "1,5" gives "500" and 1 * 1000 +
    // 500 = 1500, and "1,2500" passes the zero test above and gives 1250.
    const QString bytesOfKb = fraction.left(3).toString().leftJustified(3, u'0');
    return whole.toLongLong() * kBytesPerKb + bytesOfKb.toLongLong();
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
    // Only the size decides whether there is a data price; the price is passed on as text,
    // unparsed.
    if (!blockBytes)
        return std::nullopt;
    return DataTariff{*blockBytes, value(Tariffs::kDataPriceKey, Tariffs::kDefaultDataPrice),
                      readDataCount(value(Tariffs::kDataCountKey, Tariffs::kDataCountSum))};
}

DataTariffTexts storedDataTexts(DataTariffTexts texts)
{
    for (QString* field :
         {&texts.blockKb, &texts.blockPrice, &texts.passPrice, &texts.passVolumeKb}) {
        *field = field->trimmed();
        // Only the four number fields are trimmed and filled in; the three choices pass through as
        // they are.
        if (field->isEmpty())
            *field = QStringLiteral("0");
    }
    return texts;
}

std::optional<DataTariffField> refusedDataField(const DataTariffTexts& stored)
{
    // Zero is "none" for a size; anything else must come to whole bytes.
    const auto acceptedSize = [](const QString& kb) {
        // parseUnitPrice returns an optional, so the comparison holds only for a text that parsed
        // to exactly zero; an unreadable text falls to parseBlockBytes, which refuses it.
        return parseUnitPrice(kb) == 0 || parseBlockBytes(kb).has_value();
    };
    if (!acceptedSize(stored.blockKb))
        return DataTariffField::BlockKb;
    if (!isAcceptedUnitPrice(stored.blockPrice))
        return DataTariffField::BlockPrice;
    if (!isAcceptedUnitPrice(stored.passPrice))
        return DataTariffField::PassPrice;
    if (!parseVolumeBytes(stored.passVolumeKb))
        return DataTariffField::PassVolumeKb;
    return std::nullopt;
}

std::optional<DataTariffTexts> dataTextsToStore(const SettingsStore& store,
                                                const QString& tariffName,
                                                const DataTariffTexts& stored)
{
    // Any texts other than the defaults are written; defaults are written only when the section
    // already holds one of the seven keys, so that they overwrite it.
    if (stored != DataTariffTexts())
        return stored;
    const QString section = tariffSection(tariffName, text(Tariffs::kWorkingDay));
    for (const char16_t* key :
         {Tariffs::kDataBlockKey, Tariffs::kDataPriceKey, Tariffs::kDataCountKey,
          Tariffs::kPassPriceKey, Tariffs::kPassDayKey, Tariffs::kPassVolumeKey,
          Tariffs::kPassBeyondKey}) {
        if (store.find(applicationTitle(), section, text(key)))
            return stored;
    }
    return std::nullopt;
}
