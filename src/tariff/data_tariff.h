// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Data priced by volume: a price per started block of bytes, as mobile and prepaid plans bill
// ("0,09 EUR je angefangene 100 kB"). It belongs to the whole tariff, not to an hour, and is kept
// in the tariff's working-day section beside the base fee. A tariff without a block size charges
// no data, so every settings file from before reads as it did.

#include "common/settings_store.h"
#include "tariff/tariff_store.h"

#include <QString>
#include <QStringView>

#include <optional>

// Which bytes a provider bills: both directions together, or only the larger of the two.
enum class DataCount { Sum, Larger };

struct DataTariff {
    qint64 blockBytes = 0;
    QString blockPriceText; // as stored, in the tariff's currency
    DataCount count = DataCount::Sum;
    friend bool operator==(const DataTariff&, const DataTariff&) = default;
};

// A block size in kilobytes (1 kB = 1000 bytes, as providers count) with a decimal comma, in
// bytes: "100" -> 100000, "1,5" -> 1500. Nullopt for anything that is not a whole positive number
// of bytes ("0", "0,0005", "abc", "-1").
std::optional<qint64> parseBlockBytes(QStringView text);
// A volume in kilobytes as a pass includes it ("1000000" is a gigabyte), in bytes; zero is a
// volume too. Up to fifteen digits before the comma; nullopt for anything that is not a whole
// number of bytes ("0,0005", "1 GB", "1.000").
std::optional<qint64> parseVolumeBytes(QStringView text);
// "Größeres" is the larger direction; any other text, both together.
DataCount readDataCount(const QString& text);

// The data price of the entry: from its own tariff when it has one, else from the standard
// tariff. Nullopt when that tariff has no block size ("0" or missing); a block size that cannot
// be read charges no data either, and so does a price that cannot be read (the meter says so).
std::optional<DataTariff> readDataTariff(const SettingsStore& store, const QString& entryName);

// The fields of a data price and a pass that the tariff windows check before a save.
enum class DataTariffField { BlockKb, BlockPrice, PassPrice, PassVolumeKb };
// The texts as they are stored: without blanks around, an empty field as "0".
DataTariffTexts storedDataTexts(DataTariffTexts texts);
// The first field of stored texts the meter could not compute with, in the windows' order:
// a size in kB must be whole bytes or zero ("1,5" is 1500 bytes), a price a number with at most
// four decimals. Nullopt when all can be taken.
std::optional<DataTariffField> refusedDataField(const DataTariffTexts& stored);
// What a save of the tariff writes of them: nothing while they are the defaults and the tariff
// holds none of the keys, so a file from before keeps its keys as they were; else all seven.
std::optional<DataTariffTexts> dataTextsToStore(const SettingsStore& store,
                                                const QString& tariffName,
                                                const DataTariffTexts& stored);
