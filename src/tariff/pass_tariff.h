// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A pass: a price charged once per pass day on which the tariff is used ("Tagespass 1,99 EUR"),
// a pass day being the calendar day or 24 hours from the first connection of the pass, perhaps
// with volume included per pass day; beyond that the data price applies or the line is throttled.
// It belongs to the whole tariff and sits in its working-day section beside the data price; a
// tariff without a pass price is no pass, so every settings file from before reads as it did.

#include "common/settings_store.h"
#include "tariff/data_tariff.h"

#include <QString>
#include <QStringView>

#include <optional>

enum class PassDay { Calendar, Hours24 };
enum class PassBeyond { DataPrice, Throttled };

struct PassTariff {
    // The tariff it belongs to ("<Standardtarif>" or the entry's own): each has its own pass days.
    QString tariffName;
    QString priceText; // as stored, in the tariff's currency
    PassDay day = PassDay::Calendar;
    qint64 includedBytes = 0; // per pass day; 0: none included
    PassBeyond beyond = PassBeyond::DataPrice;
    DataCount count = DataCount::Sum; // the data tariff's, also for the included volume
    friend bool operator==(const PassTariff&, const PassTariff&) = default;
};

// The pass of the entry: from its own tariff when it has one, else from the standard tariff.
// Nullopt when that tariff's pass price is missing or zero. A price that cannot be read is
// returned as stored (the meter charges nothing for it and says so); an included volume that
// cannot be read includes none.
std::optional<PassTariff> readPassTariff(const SettingsStore& store, const QString& entryName);
