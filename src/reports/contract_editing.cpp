// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/contract_editing.h"

#include "common/app_info.h"
#include "common/digits.h"
#include "common/language.h"
#include "common/text_formats.h"
#include "common/volume_text.h"
#include "tariff/tariff_numbers.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>

namespace {

QString text(const char16_t* chars)
{
    return QString::fromUtf16(chars);
}

// Five digits allow 0 to 99999, as the free-minutes message says.
constexpr int kMaxFreeMinutesDigits = 5;

// The keys contract 1 shares with "Abrechnung"; the warnings given are the budget watch's.
struct SharedKey {
    // These are references to the option objects themselves; billingKeyOf and mirrorIntoBilling
    // compare them by address.
    const OptionKey& contract;
    const OptionKey& billing;
};
// Only these keys are mirrored. Name, fees, volumes and provider values stay in the contract's
// section alone.
const SharedKey kSharedKeys[] = {
    {Contracts::Stichtag, Billing::Stichtag},
    {Contracts::Kostenlimit, Billing::Kostenlimit},
    {Contracts::Volumenlimit, Billing::Volumenlimit},
    {Contracts::Warnung, Billing::Warnung},
    {Contracts::Auswahl, Billing::Auswahl},
    {Contracts::Verbindungsliste, Billing::Verbindungsliste},
    {Contracts::KostenlimitTrennen, Billing::KostenlimitTrennen},
    {Contracts::VolumenlimitTrennen, Billing::VolumenlimitTrennen},
};

// This relies on the billing fields coming first in ContractField, up to WarningPercent, with the
// same values as BillingField, since callers cast one to the other.
bool isBillingField(ContractField field)
{
    return int(field) <= int(ContractField::WarningPercent);
}

// A volume in whole megabytes, typed as a number or with a unit ("5 GB"); 0 allowed.
std::optional<QString> megabytesText(const QString& typed)
{
    // A text that readProviderVolume accepts as typed is kept unchanged.
    if (readProviderVolume(typed))
        return typed;
    // A text ending in a digit was not accepted above, so it is refused without parsing. Only a
    // text with a unit after the number, e.g. "5 GB", goes to parseVolume.
    const auto bytes =
        typed.isEmpty() || typed.back().isDigit() ? std::nullopt : parseVolume(typed);
    // A byte count that is not a whole number of megabytes is refused rather than rounded.
    if (!bytes || *bytes % kBytesPerMegabyte != 0)
        return std::nullopt;
    // A text with a unit is stored as the plain megabyte number, and that number must itself pass
    // readProviderVolume.
    const QString megabytes = QString::number(*bytes / kBytesPerMegabyte);
    return readProviderVolume(megabytes) ? std::optional(megabytes) : std::nullopt;
}

// The removals and writes that make "Abrechnung" hold what contract 1 holds after `values`.
void mirrorIntoBilling(const SettingsStore& store, const QString& section,
                       const QList<SettingsValue>& values, QList<SettingsValue>& removed,
                       QList<SettingsValue>& written)
{
    const QString billing = text(Billing::kSection);
    for (const SharedKey& shared : kSharedKeys) {
        const QString key = text(shared.contract.name);
        std::optional<QString> value;
        // The last matching value wins, so a later write of the same key in `values` overrides an
        // earlier one.
        for (const SettingsValue& v : values) {
            if (v.section == section && v.key == key)
                value = v.value;
        }
        // A shared key that is not among the values leaves "Abrechnung" as it is.
        if (!value)
            continue;
        written.append({billing, text(shared.billing.name), *value});
        // An older program reads the older list only where the present one is missing.
        if (&shared.contract == &Contracts::Verbindungsliste)
            removed.append({billing, text(Billing::Verbindungen.name), {}});
    }
}

} // namespace

// The switch covers every field; the return after it only catches values outside the enum.
const OptionKey& contractKey(ContractField field)
{
    switch (field) {
    case ContractField::StartDay:
        return Contracts::Stichtag;
    case ContractField::CostLimit:
        return Contracts::Kostenlimit;
    case ContractField::VolumeLimit:
        return Contracts::Volumenlimit;
    case ContractField::WarningPercent:
        return Contracts::Warnung;
    case ContractField::Name:
        return Contracts::Name;
    case ContractField::BaseFee:
        return Contracts::Grundgebuehr;
    case ContractField::IncludedVolume:
        return Contracts::Inklusivvolumen;
    case ContractField::FreeMinutes:
        return Contracts::Freiminuten;
    case ContractField::ProviderVolume:
        return Contracts::AnbieterVolumen;
    case ContractField::ProviderAmount:
        return Contracts::AnbieterBetrag;
    }
    return Contracts::Name;
}

// Matches by address, so `key` must be one of the Contracts option objects itself. A contract-only
// key gives nullptr.
const OptionKey* billingKeyOf(const OptionKey& key)
{
    for (const SharedKey& shared : kSharedKeys) {
        if (&shared.contract == &key)
            return &shared.billing;
    }
    return nullptr;
}

std::optional<QString> storedContractText(ContractField field, const QString& typed)
{
    // Billing fields are handed to the billing rules by casting the number (see isBillingField).
    if (isBillingField(field))
        return storedBillingText(BillingField(int(field)), typed);
    // The text is trimmed before checking, and it is the trimmed text that is stored.
    const QString text = typed.trimmed();
    switch (field) {
    case ContractField::Name:
        return text;
    case ContractField::BaseFee:
    case ContractField::ProviderAmount: {
        // An empty base fee or provider amount is stored empty, as none.
        if (text.isEmpty())
            return text;
        // The typed number is brought into its stored form first, and that form is what must read.
        const QString stored = storedNumberText(text);
        const bool reads = field == ContractField::BaseFee ? isAcceptedUnitPrice(stored)
                                                           : bool(readProviderAmount(stored));
        return reads ? std::optional(stored) : std::nullopt;
    }
    case ContractField::IncludedVolume:
        // The included volume follows the volume limit's rules.
        return storedBillingText(BillingField::VolumeLimit, text);
    case ContractField::FreeMinutes:
        // Empty free minutes are stored as "0".
        if (text.isEmpty())
            return QStringLiteral("0");
        return asciiDigits(text, kMaxFreeMinutesDigits) ? std::optional(text) : std::nullopt;
    case ContractField::ProviderVolume:
        return text.isEmpty() ? std::optional(text) : megabytesText(text);
    // Billing fields have already returned above.
    default:
        break;
    }
    return std::nullopt;
}

QString shownContractText(ContractField field, const QString& stored)
{
    // A stored text that no longer reads is shown empty, so the editor never shows an unreadable
    // value. Name, and any field without a case, shows its trimmed text.
    if (isBillingField(field))
        return shownBillingText(BillingField(int(field)), stored);
    const QString text = stored.trimmed();
    switch (field) {
    case ContractField::BaseFee:
        return isAcceptedUnitPrice(text) ? storedNumberText(text) : QString();
    case ContractField::ProviderAmount:
        return readProviderAmount(text) ? storedNumberText(text) : QString();
    case ContractField::IncludedVolume:
        return shownBillingText(BillingField::VolumeLimit, text);
    case ContractField::FreeMinutes:
        return asciiDigits(text, kMaxFreeMinutesDigits) ? text : QString();
    case ContractField::ProviderVolume:
        return readProviderVolume(text) ? text : QString();
    default:
        break;
    }
    return text;
}

QString contractInputProblem(ContractField field, const QString& typed)
{
    if (isBillingField(field))
        return billingInputProblem(BillingField(int(field)), typed);
    // Only a rejected text gets a message. Name is always accepted, so it needs no case.
    if (storedContractText(field, typed))
        return {};
    switch (field) {
    case ContractField::BaseFee:
        return Tarifwacht::tr("Die Grundgebühr muss ein Betrag mit höchstens vier Nachkommastellen "
                              "sein, z. B. 8,00 (leer: keine).");
    case ContractField::IncludedVolume:
        return Tarifwacht::tr("Das Inklusivvolumen muss eine ganze Zahl von Megabyte über 0 sein, "
                              "z. B. 500, 500 MB oder 5 GB (leer: keins).");
    case ContractField::FreeMinutes:
        return Tarifwacht::tr("Die Freiminuten müssen eine ganze Zahl zwischen 0 und 99999 sein.");
    case ContractField::ProviderVolume:
        return Tarifwacht::tr("Das Volumen beim Anbieter muss eine ganze Zahl von Megabyte sein, "
                              "z. B. 0, 750 oder 2 GB (leer: keins).");
    case ContractField::ProviderAmount:
        return Tarifwacht::tr("Der Betrag beim Anbieter muss ein Betrag ab 0 sein, z. B. 12,34 "
                              "(leer: keiner).");
    default:
        break;
    }
    return {};
}

QString shownContractName(const QString& name)
{
    // Only "Vertrag " followed by one to six digits without a leading zero is translated. "Vertrag
    // 2" shows as the translated "Vertrag %1" with 2, while "Vertrag 02" goes to shownName.
    static const QRegularExpression given(QStringLiteral("^Vertrag ([1-9][0-9]{0,5})$"));
    const QRegularExpressionMatch match = given.match(name);
    return match.hasMatch() ? Tarifwacht::tr("Vertrag %1").arg(match.captured(1)) : shownName(name);
}

QString contractNameProblem(const QString& name, const std::vector<Contract>& contracts, int number)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return Tarifwacht::tr("Ein Vertrag braucht einen Namen.");
    // Control characters and the Unicode line and paragraph separators would break the name over
    // lines.
    const bool oneLine = std::none_of(trimmed.begin(), trimmed.end(), [](QChar c) {
        return c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
               c == QChar::ParagraphSeparator;
    });
    // The length is counted in UTF-16 units of the trimmed name.
    if (!oneLine || trimmed.size() > kShownNameLength) {
        return Tarifwacht::tr("Der Name eines Vertrags ist eine Zeile mit höchstens %1 Zeichen.")
            .arg(kShownNameLength);
    }
    // Contracts are told apart by number. A clash with another contract's stored name or its shown
    // name counts as a duplicate.
    for (const Contract& other : contracts) {
        if (other.number != number &&
            (other.name == trimmed || shownContractName(other.name) == trimmed))
            return Tarifwacht::tr("Einen Vertrag „%1“ gibt es schon.").arg(trimmed);
    }
    return {};
}

QString entrySelectionProblem(const std::vector<Contract>& contracts, int number, bool onlyListed,
                              const QStringList& ticked)
{
    for (const Contract& other : contracts) {
        if (other.number == number)
            continue;
        // Only one contract may count all remaining entries; if neither this one nor the other
        // lists its entries, the choice is refused.
        if (!onlyListed && !other.billing.onlyListedEntries) {
            return Tarifwacht::tr("Alle übrigen Verbindungen zählen schon im Vertrag „%1“. Ein "
                                  "Eintrag zählt nur in einem Vertrag: Haken Sie hier die Einträge "
                                  "dieses Vertrags an.")
                .arg(shownContractName(other.name));
        }
        // The first contract that lists an entry has it, so a later one may keep a stale tick.
        const auto taken = std::find_if(ticked.begin(), ticked.end(), [&](const QString& name) {
            // number is 1-based and contractOf gives a 0-based index. A tick clashes only where
            // the other contract lists the entry and contractOf places it outside this contract.
            return other.billing.onlyListedEntries && other.billing.counts(name) &&
                   contractOf(contracts, name) != std::size_t(number - 1);
        });
        if (taken != ticked.end()) {
            return Tarifwacht::tr("„%1“ zählt schon im Vertrag „%2“. Ein Eintrag zählt nur in "
                                  "einem Vertrag: Nehmen Sie ihn dort zuerst heraus.")
                .arg(shownName(*taken), shownContractName(other.name));
        }
    }
    return {};
}

int storedContractCount(const SettingsStore& store)
{
    const QStringList sections = store.sections(applicationTitle());
    int count = 0;
    // Counts sections from 1 upward; a gap stops the count, so sections after it are not counted.
    while (sections.contains(contractSection(count + 1)))
        ++count;
    return count;
}

bool writeContractValues(const SettingsStore& store, int number, const QList<ContractValue>& values,
                         const QList<const OptionKey*>& removed)
{
    const QString application = applicationTitle();
    const QString section = contractSection(number);
    QList<SettingsValue> writes;
    QList<SettingsValue> removals;
    if (!store.sections(application).contains(section)) {
        // Only the first contract can be without its section, read from "Abrechnung" (where the
        // copy at opening could not be made): it is copied in the same write, so nothing is lost.
        writes.append({section, text(Contracts::Name.name), readContracts(store).front().name});
        const QString billing = text(Billing::kSection);
        const QString older = text(Billing::Verbindungen.name);
        // Every key of "Abrechnung" is copied except the older entry list.
        const QStringList keys = store.keys(application, billing);
        for (const QString& key : keys) {
            if (key != older)
                writes.append({section, key, store.value(application, billing, key, {})});
        }
        // The present list is written only if "Abrechnung" had any keys, joined from the entries
        // as parsed.
        if (!keys.isEmpty()) {
            writes.append({section, text(Contracts::Verbindungsliste.name),
                           joinEntries(readBillingSettings(store).entries)});
        }
    }
    // The new values come after the copy in `writes`, so mirrorIntoBilling, which takes the last
    // match, sees them.
    for (const ContractValue& value : values)
        writes.append({section, text(value.key->name), value.text});
    for (const OptionKey* key : removed)
        removals.append({section, text(key->name), {}});
    // Only contract 1 is mirrored into "Abrechnung".
    if (number == 1) {
        QList<SettingsValue> mirrored;
        mirrorIntoBilling(store, section, writes, removals, mirrored);
        // A key removed from contract 1 reads as its default there, and so in "Abrechnung".
        for (const OptionKey* key : removed) {
            if (const OptionKey* billing = billingKeyOf(*key))
                removals.append({text(Billing::kSection), text(billing->name), {}});
        }
        writes.append(mirrored);
    }
    // All removals and writes go to the store in one call.
    return store.replaceValues(application, removals, writes);
}

int addContract(const SettingsStore& store, const QString& name)
{
    const QString application = applicationTitle();
    const int count = storedContractCount(store);
    QList<SettingsValue> writes;
    if (count == 0) {
        // The first contract, read from "Abrechnung" until now, gets its section, else the new
        // one would lie beyond a gap and not be read.
        writes.append(
            {contractSection(1), text(Contracts::Name.name), readContracts(store)[0].name});
    }
    // With no sections stored, the first contract counts as 1 and the new one gets 2; with n
    // sections it gets n + 1, e.g. 3 gives 4.
    const int number = std::max(count, 1) + 1;
    const QString section = contractSection(number);
    writes.append({section, text(Contracts::Name.name), name.trimmed()});
    // The new contract is written with Auswahl "1" and an empty entry list.
    writes.append({section, text(Contracts::Auswahl.name), QStringLiteral("1")});
    writes.append({section, text(Contracts::Verbindungsliste.name), QString()});
    // 0 stands for a failed write, since contract numbers start at 1.
    return store.setValues(application, writes) ? number : 0;
}

bool deleteContract(const SettingsStore& store, int number)
{
    const QString application = applicationTitle();
    const int count = storedContractCount(store);
    // The last remaining contract cannot be deleted, and numbers outside 1 to count are refused.
    if (count <= 1 || number < 1 || number > count)
        return false;
    QList<SettingsValue> removals;
    QList<SettingsValue> writes;
    // Every section from `number` on is removed, and each later one is written one place lower.
    // Deleting 2 of 4 removes 2, 3 and 4, then writes 3 as 2 and 4 as 3.
    for (int at = number; at <= count; ++at)
        removals.append({contractSection(at), {}, {}});
    for (int at = number + 1; at <= count; ++at) {
        const QString from = contractSection(at);
        for (const QString& key : store.keys(application, from))
            writes.append({contractSection(at - 1), key, store.value(application, from, key, {})});
    }
    if (number == 1) {
        // The next contract becomes the first: "Abrechnung" takes what it holds, and what it
        // lacks goes there as well, so that both read the same.
        const QString section = contractSection(1);
        QList<SettingsValue> mirrored;
        mirrorIntoBilling(store, section, writes, removals, mirrored);
        // Each shared key the new first contract lacks is removed from "Abrechnung", so both read
        // the default.
        for (const SharedKey& shared : kSharedKeys) {
            const QString key = text(shared.billing.name);
            if (std::none_of(mirrored.begin(), mirrored.end(),
                             [&](const SettingsValue& v) { return v.key == key; })) {
                removals.append({text(Billing::kSection), key, {}});
            }
        }
        writes.append(mirrored);
    }
    // The shift and the mirror go to the store in one call.
    return store.replaceValues(application, removals, writes);
}
