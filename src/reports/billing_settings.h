// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The section "Abrechnung" of the settings store: the day a billing period starts, the limits of
// money and volume, the percentage at which the first warning comes, which connections count,
// and which warnings of the present period have been given. The options page refuses what does
// not read; a hand-edited value that does not read counts as "none" or as the default.

#include "common/settings_keys.h"
#include "common/settings_store.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

// The keys, and how their stored texts read (parseStartDay, parseCostLimit, parseVolumeLimit,
// parseWarningPercent: nullopt for a text that is refused, which the options page explains with
// billingInputProblem), stand in the settings table (settings_keys.h).

enum class BillingField { StartDay, CostLimit, VolumeLimit, WarningPercent };
// Empty when the typed text may be stored (an empty limit is "none"), else the message.
QString billingInputProblem(BillingField field, const QString& text);
// What a field's typed text is stored as: the cost limit typed in the form amounts are shown in
// ("25.00" in English) in the form above ("25,00"); the volume limit typed as "5 GB", "500 MB"
// or a plain number of megabytes as whole megabytes ("5000"). The other fields and an empty limit
// as typed, without blanks around. Nullopt when it does not read.
std::optional<QString> storedBillingText(BillingField field, const QString& typed);
// A stored limit as its field shows it; empty when it does not read (then it is none).
QString shownBillingText(BillingField field, const QString& stored);

struct BillingSettings {
    int startDay = Billing::Stichtag.defaultValue();
    std::optional<qint64> costLimitCents;
    std::optional<qint64> volumeLimitBytes;
    int warningPercent = Billing::Warnung.defaultValue();
    bool onlyListedEntries = false;
    QStringList entries; // when onlyListedEntries
    // "Verbindung trennen" at the cost limit and at the volume limit.
    bool hangUpAtCostLimit = false;
    bool hangUpAtVolumeLimit = false;

    // `entry` as the dial-up service names it or as the log keeps it ("¦" for "|").
    bool counts(const QString& entry) const;
};

BillingSettings readBillingSettings(const SettingsStore& store);
// The list in the form of "Verbindungsliste", and back; a "\" before any other character, or
// at the end, stands for itself.
QString joinEntries(const QStringList& entries);
QStringList splitEntries(const QString& text);
// Whether only the listed entries count, and which, in one write; the older "Verbindungen" is
// removed once the list is written.
bool writeEntrySelection(const SettingsStore& store, bool onlyListed, const QStringList& entries);
