// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Data priced by volume: a price per started block of bytes, as mobile and prepaid plans bill
// ("0,09 EUR je angefangene 100 kB"). It belongs to the whole tariff, not to an hour, and is kept
// in the tariff's working-day section beside the base fee. A tariff without a block size charges
// no data, so every settings file from before reads as it did.

#include "common/settings_store.h"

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
// "Größeres" is the larger direction; any other text, both together.
DataCount readDataCount(const QString& text);

// The data price of the entry: from its own tariff when it has one, else from the standard
// tariff. Nullopt when that tariff has no block size ("0" or missing); a block size that cannot
// be read charges no data either, and so does a price that cannot be read (the meter says so).
std::optional<DataTariff> readDataTariff(const SettingsStore& store, const QString& entryName);
