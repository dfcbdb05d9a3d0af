// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/billing_settings.h"

#include "common/app_info.h"
#include "common/digits.h"
#include "common/language.h"
#include "common/text_formats.h"
#include "common/volume_text.h"
#include "log/log_record.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// Turns a key's char16_t name into a QString for the settings store.
QString text(const char16_t* chars)
{
    return QString::fromUtf16(chars);
}

} // namespace

std::optional<QString> storedBillingText(BillingField field, const QString& typed)
{
    // Blanks around the typed text are dropped first, so no stored form carries them.
    const QString text = typed.trimmed();
    switch (field) {
    case BillingField::StartDay:
        // The start day and the warning percentage are stored as typed once they parse.
        return parseStartDay(text) ? std::optional(text) : std::nullopt;
    case BillingField::WarningPercent:
        return parseWarningPercent(text) ? std::optional(text) : std::nullopt;
    case BillingField::CostLimit: {
        // The parse check runs on the converted form, not on the typed one; empty passes as "no
        // limit".
        const QString stored = storedNumberText(text);
        return text.isEmpty() || parseCostLimit(stored) ? std::optional(stored) : std::nullopt;
    }
    case BillingField::VolumeLimit: {
        // A plain number that parses as megabytes is kept as typed.
        if (text.isEmpty() || parseVolumeLimit(text))
            return text;
        // With a unit: stored as whole megabytes, so the stored value reads as it always has.
        const auto bytes = text.back().isDigit() ? std::nullopt : parseVolume(text);
        // Only a whole number of megabytes is stored; a unit value that leaves a remainder is
        // refused.
        if (!bytes || *bytes % kBytesPerMegabyte != 0)
            return std::nullopt;
        const QString megabytes = QString::number(*bytes / kBytesPerMegabyte);
        // The converted number is checked again, so a value with a unit meets the same range as a
        // typed one.
        return parseVolumeLimit(megabytes) ? std::optional(megabytes) : std::nullopt;
    }
    }
    return std::nullopt;
}

QString shownBillingText(BillingField field, const QString& stored)
{
    switch (field) {
    case BillingField::CostLimit:
        // An unreadable stored limit shows as an empty field, i.e. no limit.
        return parseCostLimit(stored) ? storedNumberText(stored.trimmed()) : QString();
    case BillingField::VolumeLimit:
        return parseVolumeLimit(stored) ? stored.trimmed() : QString();
    case BillingField::StartDay:
    case BillingField::WarningPercent:
        break;
    }
    // The start day and the warning percentage are shown trimmed, without a parse check.
    return stored.trimmed();
}

QString billingInputProblem(BillingField field, const QString& value)
{
    switch (field) {
    case BillingField::StartDay:
        return parseStartDay(value) ? QString()
                                    : Tarifwacht::tr("Der Stichtag muss ein Tag zwischen 1 und "
                                                     "31 sein.");
    case BillingField::CostLimit:
        // The cost and volume limits are judged by storedBillingText, so empty text and values
        // with a unit pass as they would when stored.
        return storedBillingText(field, value)
                   ? QString()
                   : Tarifwacht::tr("Das Kostenlimit muss ein Betrag über 0 sein, z. B. 25,00 "
                                    "(leer: kein Limit).");
    case BillingField::VolumeLimit:
        return storedBillingText(field, value)
                   ? QString()
                   : Tarifwacht::tr("Das Volumenlimit muss eine ganze Zahl von Megabyte über 0 "
                                    "sein, z. B. 500, 500 MB oder 5 GB (leer: kein Limit).");
    case BillingField::WarningPercent:
        return parseWarningPercent(value) ? QString()
                                          : Tarifwacht::tr("Die Warnung muss ein Prozentsatz "
                                                           "zwischen 1 und 100 sein.");
    }
    return {};
}

QString joinEntries(const QStringList& entries)
{
    QStringList escaped;
    for (QString entry : entries) {
        // Backslashes are escaped before pipes; in the other order, the backslash added for "|"
        // would be doubled. E.g. "a|b\c" becomes "a\|b\\c".
        entry.replace(u'\\', QStringLiteral("\\\\"));
        entry.replace(u'|', QStringLiteral("\\|"));
        escaped << entry;
    }
    return escaped.join(u'|');
}

QStringList splitEntries(const QString& text)
{
    QStringList entries;
    // Empty text gives no entries rather than one empty entry.
    if (text.isEmpty())
        return entries;
    QString entry;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar c = text[at];
        // Only "\\" and "\|" are escapes; any other backslash, or one at the end, is kept as it
        // is.
        if (c == u'\\' && at + 1 < text.size() && (text[at + 1] == u'\\' || text[at + 1] == u'|')) {
            entry += text[++at];
        } else if (c == u'|') {
            entries << entry;
            entry.clear();
        } else {
            entry += c;
        }
    }
    // The last entry is appended after the loop, so a trailing "|" gives a final empty entry.
    entries << entry;
    return entries;
}

bool BillingSettings::counts(const QString& entry) const
{
    // Without the selection, every entry counts.
    if (!onlyListedEntries)
        return true;
    // The log cannot keep every character of a name; both sides are compared as it keeps them.
    const QString logged = loggedName(entry);
    return std::any_of(entries.begin(), entries.end(),
                       [&](const QString& listed) { return loggedName(listed) == logged; });
}

bool writeEntrySelection(const SettingsStore& store, bool onlyListed, const QStringList& entries)
{
    const QString section = text(Billing::kSection);
    // Both values go through a single setValues call.
    const bool written =
        store.setValues(applicationTitle(),
                        {{section, text(Billing::Auswahl.name),
                          onlyListed ? QStringLiteral("1") : QStringLiteral("0")},
                         {section, text(Billing::Verbindungsliste.name), joinEntries(entries)}});
    // The older key would be read again by nothing; the new one is the list from now on.
    return written &&
           store.removeKey(applicationTitle(), section, text(Billing::Verbindungen.name));
}

BillingSettings readBillingSettings(const SettingsStore& store)
{
    BillingSettings settings;
    settings.startDay = readSetting(store, Billing::Stichtag);
    settings.costLimitCents = readSetting(store, Billing::Kostenlimit);
    settings.volumeLimitBytes = readSetting(store, Billing::Volumenlimit);
    settings.warningPercent = readSetting(store, Billing::Warnung);
    settings.onlyListedEntries = readSetting(store, Billing::Auswahl);
    settings.hangUpAtCostLimit = readSetting(store, Billing::KostenlimitTrennen);
    settings.hangUpAtVolumeLimit = readSetting(store, Billing::VolumenlimitTrennen);
    // The new key wins whenever it exists, even when it is empty.
    if (const auto list = store.find(applicationTitle(), text(Billing::kSection),
                                     text(Billing::Verbindungsliste.name))) {
        settings.entries = splitEntries(*list);
    } else {
        // The older key is split on plain "|", with no escapes.
        const QString older = readSetting(store, Billing::Verbindungen);
        if (!older.isEmpty())
            settings.entries = older.split(u'|');
    }
    return settings;
}
