// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/contracts.h"

#include "common/app_info.h"
#include "common/settings_keys.h"
#include "common/text_formats.h"
#include "log/log_record.h"
#include "tariff/tariff_numbers.h"

#include <algorithm>
#include <iterator>

namespace {

// Turns the char16_t names that sections and keys are declared with into a QString, for the
// store's lookups and writes.
QString text(const char16_t* chars)
{
    return QString::fromUtf16(chars);
}

// Stored names are German like every key of the file, whatever the interface's language.
QString defaultName(int number)
{
    // Number 2 gives "Vertrag 2", with a space, unlike the section name that contractSection
    // builds from the prefix and the bare number.
    return QStringLiteral("Vertrag %1").arg(number);
}

// Every field of contract `number` is read from its own section through readSettingIn, so a
// missing key takes its Option's default; only contract 1's two hang-up switches may come from
// elsewhere.
Contract readContract(const SettingsStore& store, int number)
{
    const QString section = contractSection(number);
    Contract contract;
    contract.number = number;
    contract.name = readSettingIn(store, section, Contracts::Name).trimmed();
    // A blank or whitespace-only name falls back to the default name, so pages and bills always
    // have a name to show.
    if (contract.name.isEmpty())
        contract.name = defaultName(number);
    BillingSettings& billing = contract.billing;
    billing.startDay = readSettingIn(store, section, Contracts::Stichtag);
    billing.costLimitCents = readSettingIn(store, section, Contracts::Kostenlimit);
    billing.volumeLimitBytes = readSettingIn(store, section, Contracts::Volumenlimit);
    billing.warningPercent = readSettingIn(store, section, Contracts::Warnung);
    billing.onlyListedEntries = readSettingIn(store, section, Contracts::Auswahl);
    billing.entries = splitEntries(readSettingIn(store, section, Contracts::Verbindungsliste));
    // For contract 1, when its section lacks the key, the hang-up switch is read from the matching
    // key of "Abrechnung". Any other contract, or contract 1 with the key present, reads its own
    // section.
    const auto hangUp = [&](const Option<bool>& key, const Option<bool>& older) {
        if (store.find(applicationTitle(), section, text(key.name)) || number != 1)
            return readSettingIn(store, section, key);
        return readSetting(store, older);
    };
    billing.hangUpAtCostLimit = hangUp(Contracts::KostenlimitTrennen, Billing::KostenlimitTrennen);
    billing.hangUpAtVolumeLimit =
        hangUp(Contracts::VolumenlimitTrennen, Billing::VolumenlimitTrennen);
    contract.baseFee = readSettingIn(store, section, Contracts::Grundgebuehr);
    contract.includedVolumeBytes = readSettingIn(store, section, Contracts::Inklusivvolumen);
    contract.freeMinutes = readSettingIn(store, section, Contracts::Freiminuten);
    // A moment that does not parse leaves provider.moment invalid, which makes
    // ProviderCount::set() false, so the bills then ignore the provider's volume and amount.
    if (const auto moment =
            parseLogTimestamp(readSettingIn(store, section, Contracts::AnbieterZeitpunkt))) {
        contract.provider.moment = *moment;
    }
    contract.provider.volume = readSettingIn(store, section, Contracts::AnbieterVolumen);
    contract.provider.amountCents = readSettingIn(store, section, Contracts::AnbieterBetrag);
    return contract;
}

} // namespace

QString contractSection(int number)
{
    // The prefix is followed directly by the number, with no separator; numbers start at 1.
    return text(Contracts::kSectionPrefix) + QString::number(number);
}

QString sectionOf(const Contract& contract)
{
    return contract.inOldSection ? text(Billing::kSection) : contractSection(contract.number);
}

std::vector<Contract> readContracts(const SettingsStore& store)
{
    const QStringList sections = store.sections(applicationTitle());
    std::vector<Contract> contracts;
    // Counting starts at 1 and stops at the first missing number: with sections "Vertrag1" and
    // "Vertrag3", only contract 1 is read.
    for (int number = 1; sections.contains(contractSection(number)); ++number)
        contracts.push_back(readContract(store, number));
    // Without "Vertrag1", the single contract keeps number 1 and is marked inOldSection, so
    // sectionOf directs its reads and writes to "Abrechnung".
    if (contracts.empty()) {
        Contract only;
        only.name = defaultName(1);
        only.inOldSection = true;
        only.billing = readBillingSettings(store);
        contracts.push_back(only);
    }
    return contracts;
}

bool migrateBillingToContracts(const SettingsStore& store)
{
    const QString application = applicationTitle();
    const QStringList sections = store.sections(application);
    const QString old = text(Billing::kSection);
    const QString first = contractSection(1);
    // There is nothing to copy when "Vertrag1" already exists or "Abrechnung" is absent, and both
    // cases count as success.
    if (sections.contains(first) || !sections.contains(old))
        return true;
    // The name goes into the same batch, so the new section has its default name from its first
    // write on.
    QList<SettingsValue> values{{first, text(Contracts::Name.name), defaultName(1)}};
    const QString older = text(Billing::Verbindungen.name);
    // Each key of "Abrechnung" is copied as raw text, except the older list key. Its content goes
    // under the contract's list key instead, in the joined form built below.
    for (const QString& key : store.keys(application, old)) {
        if (key != older)
            values.append({first, key, store.value(application, old, key, QString())});
    }
    // The list in its present form, whichever form the file had.
    const BillingSettings billing = readBillingSettings(store);
    values.append({first, text(Contracts::Verbindungsliste.name), joinEntries(billing.entries)});
    // All values go in a single setValues call, whose result is the function's result.
    return store.setValues(application, values);
}

// Two passes: a contract that lists the entry wins over any earlier contract that takes every
// entry. With contract 0 taking all and contract 1 listing "X", "X" gives 1 and any other entry
// gives 0. When every contract takes only listed entries, an unlisted entry gives nullopt. Both
// sides are compared after loggedName.
std::optional<std::size_t> contractOf(const std::vector<Contract>& contracts, const QString& entry)
{
    const QString logged = loggedName(entry);
    for (std::size_t at = 0; at < contracts.size(); ++at) {
        const BillingSettings& billing = contracts[at].billing;
        if (billing.onlyListedEntries &&
            std::any_of(billing.entries.begin(), billing.entries.end(),
                        [&](const QString& listed) { return loggedName(listed) == logged; })) {
            return at;
        }
    }
    for (std::size_t at = 0; at < contracts.size(); ++at) {
        if (!contracts[at].billing.onlyListedEntries)
            return at;
    }
    return std::nullopt;
}

std::vector<ContractConnection> contractConnections(const LogTable& table,
                                                    const BillingPeriod& period,
                                                    const std::vector<Contract>& contracts,
                                                    std::size_t index)
{
    std::vector<ContractConnection> connections;
    // The optional index is compared with `index`, so entries belonging to no contract never
    // match. The begin is parsed from the record's Begin field and stays nullopt when it does not
    // read.
    forEachPeriodRecord(
        table, period, [&](const QString& entry) { return contractOf(contracts, entry) == index; },
        [&](qsizetype row, const RecordValues& values, QString entry) {
            connections.push_back(
                {{values, std::move(entry)}, parseLogTimestamp(table.field(row, LogField::Begin))});
        });
    return connections;
}

Bill contractBill(const LogTable* table, const SettingsStore& store,
                  const std::vector<Contract>& contracts, std::size_t index, QDate today,
                  Currency currency, const std::optional<RunningConnection>& running)
{
    // The period is the one holding today for the contract's start day. Without a table, the bill
    // is built from no connections, yet it still carries the base fee and a running connection.
    const BillingPeriod period = periodContaining(today, contracts.at(index).billing.startDay);
    return contractBillOf(table ? contractConnections(*table, period, contracts, index)
                                : std::vector<ContractConnection>{},
                          store, contracts, index, today, currency, running);
}

namespace {

// The provider's count counts from its moment on; `fromTheMomentOnly` leaves it out of a day's
// bill before the day of that moment.
Bill billOfOwned(const std::vector<ContractConnection>& owned, const SettingsStore& store,
                 const std::vector<Contract>& contracts, std::size_t index, QDate today,
                 Currency currency, const std::optional<RunningConnection>& running,
                 bool fromTheMomentOnly)
{
    const Contract& contract = contracts.at(index);
    const BillingPeriod period = periodContaining(today, contract.billing.startDay);
    const qint64 freeSeconds = freeMinutesSeconds(contract.freeMinutes);
    // The running connection is billed here only when its entry belongs to this contract.
    const std::optional<RunningConnection> ownRunning =
        running && contractOf(contracts, running->entry) == index
            ? running
            : std::optional<RunningConnection>();

    std::vector<BilledConnection> all;
    for (const ContractConnection& timed : owned) {
        // Only connections dated inside the period are kept, since the caller's list may hold
        // others.
        if (period.contains(timed.connection.values.date))
            all.push_back(timed.connection);
    }
    // The full bill of the period comes first; the provider's count below may replace its cost and
    // volume.
    Bill bill = billOf(all, store, contract.billing, today, currency, ownRunning, freeSeconds);

    const ProviderCount& provider = contract.provider;
    // Only the daily bills set fromTheMomentOnly: a day before the moment's day keeps the bill of
    // the logged connections alone.
    if (provider.set() && period.contains(provider.moment.date()) &&
        (!fromTheMomentOnly || provider.moment.date() <= today)) {
        // What began before the moment is in the provider's figure; a begin that does not read
        // is taken as before it, so that nothing is counted twice.
        std::vector<BilledConnection> after;
        for (const ContractConnection& timed : owned) {
            if (timed.begin && *timed.begin >= provider.moment &&
                period.contains(timed.connection.values.date)) {
                after.push_back(timed.connection);
            }
        }
        std::optional<RunningConnection> runningAfter = ownRunning;
        // A running connection that began before the moment is dropped like the logged ones; one
        // whose begin is invalid is kept.
        if (runningAfter && runningAfter->beginMoment.isValid() &&
            runningAfter->beginMoment < provider.moment) {
            runningAfter.reset();
        }
        const Bill later =
            billOf(after, store, contract.billing, today, currency, runningAfter, freeSeconds);
        // Connection cost becomes the provider's amount plus what began from the moment on: 1200
        // cents given and 150 cents logged afterwards make 1350 cents. The free credits and free
        // seconds used are then those of the later part alone.
        if (provider.amountCents) {
            bill.connectionCost =
                ExactMoney::ofCents(*provider.amountCents, currency) + later.connectionCost;
            bill.freeCredit = later.freeCredit;
            bill.freeSecondsUsed = later.freeSecondsUsed;
            bill.contractFreeCredit = later.contractFreeCredit;
            bill.contractFreeSecondsUsed = later.contractFreeSecondsUsed;
        }
        // Volume is likewise the provider's bytes plus those logged from the moment on, and the
        // bill then shows a volume even when the log holds none.
        if (provider.volume) {
            bill.volumeBytes = *provider.volume + later.volumeBytes;
            bill.hasVolume = true;
        }
    }

    // The stored fee is parsed as a unit price in micro-units; an unreadable, zero or negative fee
    // adds no base-fee line.
    if (const auto fee = parseUnitPrice(contract.baseFee); fee && *fee > 0)
        bill.baseFees.push_back({contract.name, ExactMoney::ofMicros(*fee, currency)});
    return bill;
}

} // namespace

Bill contractBillOf(const std::vector<ContractConnection>& owned, const SettingsStore& store,
                    const std::vector<Contract>& contracts, std::size_t index, QDate today,
                    Currency currency, const std::optional<RunningConnection>& running)
{
    return billOfOwned(owned, store, contracts, index, today, currency, running, false);
}

std::vector<Bill> contractDailyBills(const LogTable& table, const SettingsStore& store,
                                     const std::vector<Contract>& contracts, std::size_t index,
                                     QDate today, Currency currency)
{
    // One bill per day, from the period's first day up to today or the period's last day,
    // whichever comes first; each counts only connections dated on or before that day. With a
    // period beginning on the 1st and today the 3rd, there are three bills. The running connection
    // is left out, and the provider's count only enters from the day of its moment.
    const BillingPeriod period = periodContaining(today, contracts.at(index).billing.startDay);
    const std::vector<ContractConnection> owned =
        contractConnections(table, period, contracts, index);
    std::vector<Bill> bills;
    std::vector<ContractConnection> upTo;
    for (QDate day = period.first; day <= today && day <= period.last; day = day.addDays(1)) {
        upTo.clear();
        std::copy_if(
            owned.begin(), owned.end(), std::back_inserter(upTo),
            [day](const ContractConnection& timed) { return timed.connection.values.date <= day; });
        bills.push_back(
            billOfOwned(upTo, store, contracts, index, day, currency, std::nullopt, true));
    }
    return bills;
}
