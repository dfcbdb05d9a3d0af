// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Several contracts, each with its own period, entries, limits and fees, and "Stand beim
// Anbieter": the provider's own figures at a moment, which the contract's figures of that period
// start from. An entry belongs to at most one contract; one in none counts nowhere but the log.

#include "reports/billing.h"

#include <QDateTime>

struct ProviderCount {
    QDateTime moment;                  // invalid: no count given
    std::optional<qint64> volume;      // bytes
    std::optional<qint64> amountCents; // in the currency chosen
    bool set() const { return moment.isValid() && (volume || amountCents); }
};

struct Contract {
    int number = 1; // of its section, "Vertrag1"
    // Its keys stand in "Abrechnung" as before there were several: no "Vertrag1" yet.
    bool inOldSection = false;
    QString name;
    BillingSettings billing; // period, limits, warning, entries
    QString baseFee;         // as stored, "8,00"
    std::optional<qint64> includedVolumeBytes;
    QString freeMinutes; // as stored
    ProviderCount provider;
};

QString contractSection(int number);
// The section the contract's keys stand in ("Vertrag2", or "Abrechnung").
QString sectionOf(const Contract& contract);
// The contracts in the store's order. Without a "Vertrag1" section, one contract made of
// "Abrechnung" as the program read it before there were several.
std::vector<Contract> readContracts(const SettingsStore& store);
// Copies "Abrechnung" into "Vertrag1" once, where "Vertrag1" is missing; "Abrechnung" stays as
// it is, so that an older program still reads it. True when nothing needed writing or the write
// reached the file.
bool migrateBillingToContracts(const SettingsStore& store);
// The index of the contract `entry` belongs to: the first that lists it, else the first that
// takes every entry; nullopt for none.
std::optional<std::size_t> contractOf(const std::vector<Contract>& contracts, const QString& entry);

// A connection of the log that counts in a contract's period, with its begin as logged.
struct ContractConnection {
    BilledConnection connection;
    std::optional<QDateTime> begin;
};
// The log's records of `period` whose entry belongs to contract `index`: what a window keeps
// between the ticks of a running connection.
std::vector<ContractConnection> contractConnections(const LogTable& table,
                                                    const BillingPeriod& period,
                                                    const std::vector<Contract>& contracts,
                                                    std::size_t index);
// The bill of contract `index` over those connections and the running one where it belongs to
// the contract, as contractBill() below.
Bill contractBillOf(const std::vector<ContractConnection>& owned, const SettingsStore& store,
                    const std::vector<Contract>& contracts, std::size_t index, QDate today,
                    Currency currency,
                    const std::optional<RunningConnection>& running = std::nullopt);

// The bill of contract `index` for the period holding `today`: the connections that belong to
// it, the tariffs' base fees and free minutes, its own base fee and free minutes (taken from
// what the tariffs' left charged), and the provider's count where its moment lies in that period.
Bill contractBill(const LogTable* table, const SettingsStore& store,
                  const std::vector<Contract>& contracts, std::size_t index, QDate today,
                  Currency currency,
                  const std::optional<RunningConnection>& running = std::nullopt);
// The bills of contract `index` as they stood at the end of each day of the period holding
// `today`, from its first day up to today; the provider's count from the day of its moment on.
std::vector<Bill> contractDailyBills(const LogTable& table, const SettingsStore& store,
                                     const std::vector<Contract>& contracts, std::size_t index,
                                     QDate today, Currency currency);

// A contract with its bill and its limits now, as the tab "Abrechnung" and the budget watch show
// them.
struct ContractBudget {
    Contract contract;
    Bill bill;
    BudgetState state;
};
