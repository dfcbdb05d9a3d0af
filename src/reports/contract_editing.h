// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the contracts' editor on the options page writes: a field's typed text checked and put in
// the form the contract's section holds, a contract added, and one deleted with those after it
// moving up. Each change is one write of the settings file. Contract 1 also writes its keys that
// "Abrechnung" has into "Abrechnung", so that a program from before there were several contracts
// still finds the newest period, limits and entries there.

#include "reports/contracts.h"

enum class ContractField {
    // The first four in the order of BillingField, whose checks they take.
    StartDay,
    CostLimit,
    VolumeLimit,
    WarningPercent,
    Name,
    BaseFee,
    IncludedVolume,
    FreeMinutes,
    ProviderVolume,
    ProviderAmount,
};
inline constexpr int kContractFieldCount = int(ContractField::ProviderAmount) + 1;

const OptionKey& contractKey(ContractField field);
// The key of "Abrechnung" that contract 1's `key` is also written to; nullptr for none.
const OptionKey* billingKeyOf(const OptionKey& key);

// Empty when the typed text may be stored, else the message. Names are checked with
// contractNameProblem.
QString contractInputProblem(ContractField field, const QString& typed);
// The stored form of a typed text (amounts typed in the shown form, volumes also as "5 GB");
// nullopt when it does not read. An empty limit, fee or figure of the provider means none.
std::optional<QString> storedContractText(ContractField field, const QString& typed);
// A stored text as its field shows it; empty when it does not read.
QString shownContractText(ContractField field, const QString& stored);
// A contract's name as the page shows it: the names the program gives ("Vertrag 2", stored in
// German like every key of the file) in the interface's language, others as they are.
QString shownContractName(const QString& name);
// Empty when contract `number` may be called `name`: one line, at most the length a name is
// shown with, and no other contract's name.
QString contractNameProblem(const QString& name, const std::vector<Contract>& contracts,
                            int number);
// Empty when contract `number` may count `ticked` (or all the others leave, unless `onlyListed`),
// else the message: an entry counts in one contract only, and one contract takes the rest.
QString entrySelectionProblem(const std::vector<Contract>& contracts, int number, bool onlyListed,
                              const QStringList& ticked);

struct ContractValue {
    const OptionKey* key;
    QString text;
};
// How many "Vertrag" sections the file has, numbered from 1 without a gap.
int storedContractCount(const SettingsStore& store);
// Writes `values` into contract `number` (removing the keys `removed`) in one write; a section
// that is not there yet gets its name with them.
bool writeContractValues(const SettingsStore& store, int number, const QList<ContractValue>& values,
                         const QList<const OptionKey*>& removed = {});
// Appends a contract called `name` that takes no entry until some are ticked; gives its number,
// or 0 when the write did not reach the file.
int addContract(const SettingsStore& store, const QString& name);
// Deletes contract `number`; those after it move up a number. The last contract is not deleted.
bool deleteContract(const SettingsStore& store, int number);
