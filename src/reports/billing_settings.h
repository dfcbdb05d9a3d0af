// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The section "Abrechnung" of the settings store: the day a billing period starts, the limits of
// money and volume, the percentage at which the first warning comes, which connections count,
// and which warnings of the present period have been given. The options page refuses what does
// not read; a hand-edited value that does not read counts as "none" or as the default.

#include "common/settings_store.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

struct BillingKey {
    const char16_t* name;
    const char16_t* defaultValue;
};

namespace Billing {
inline constexpr const char16_t* kSection = u"Abrechnung";
inline constexpr BillingKey Stichtag{u"Stichtag", u"1"};        // 1 to 31
inline constexpr BillingKey Kostenlimit{u"Kostenlimit", u""};   // "25,00", chosen currency
inline constexpr BillingKey Volumenlimit{u"Volumenlimit", u""}; // whole MB (10^6 bytes)
inline constexpr BillingKey Warnung{u"Warnung", u"80"};         // percent of a limit, 1 to 100
// "1": only the entries listed in "Verbindungsliste" count; anything else: all connections.
inline constexpr BillingKey Auswahl{u"Auswahl", u"0"};
// The entries' names joined by "|", each "|" and "\" in a name escaped by a "\" before it. Files
// written before names could hold "|" have only "Verbindungen", the names joined by "|" as they
// are; it is read while "Verbindungsliste" is missing.
inline constexpr BillingKey Verbindungsliste{u"Verbindungsliste", u""};
inline constexpr BillingKey Verbindungen{u"Verbindungen", u""};
// The warnings given: the first day of the period they were given in, ";", and "1" (the warning
// percentage) or "2" (the limit itself). Another period's day means none given yet.
inline constexpr BillingKey GewarntKosten{u"GewarntKosten", u""};
inline constexpr BillingKey GewarntVolumen{u"GewarntVolumen", u""};
} // namespace Billing

inline constexpr int kDefaultStartDay = 1;
inline constexpr int kDefaultWarningPercent = 80;
inline constexpr qint64 kBytesPerMegabyte = 1'000'000;

// What the texts read as; nullopt for a text that is refused (the options page says why with
// billingInputProblem). Blanks around are allowed.
// A whole number 1 to 31.
std::optional<int> parseStartDay(QStringView text);
// Whole units with at most seven digits, optionally a comma and one or two decimals; more than
// zero. In cents. "abc", "-5", "1e9", "1.000", "0" are refused.
std::optional<qint64> parseCostLimit(QStringView text);
// Whole megabytes, one to nine digits, more than zero. In bytes.
std::optional<qint64> parseVolumeLimit(QStringView text);
// A whole number 1 to 100.
std::optional<int> parseWarningPercent(QStringView text);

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
    int startDay = kDefaultStartDay;
    std::optional<qint64> costLimitCents;
    std::optional<qint64> volumeLimitBytes;
    int warningPercent = kDefaultWarningPercent;
    bool onlyListedEntries = false;
    QStringList entries; // when onlyListedEntries

    // `entry` as the dial-up service names it or as the log keeps it ("¦" for "|").
    bool counts(const QString& entry) const;
};

BillingSettings readBillingSettings(const SettingsStore& store);
QString readBillingValue(const SettingsStore& store, const BillingKey& key);
bool writeBillingValue(const SettingsStore& store, const BillingKey& key, const QString& value);
// The list in the form of "Verbindungsliste", and back; a "\" before any other character, or
// at the end, stands for itself.
QString joinEntries(const QStringList& entries);
QStringList splitEntries(const QString& text);
// Whether only the listed entries count, and which, in one write; the older "Verbindungen" is
// removed once the list is written.
bool writeEntrySelection(const SettingsStore& store, bool onlyListed, const QStringList& entries);
