// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Keeps each contract's bill up to date: the log's records of its period are read when the
// period begins, when the program starts, after a connection was logged and when the options
// change; the running connection is added once a second while online, to its entry's contract
// only. Says when a limit warning of a contract is due (BudgetWarnings: once per threshold and
// period, kept in the contract's section).
//
// The log is read only while the bill is wanted: a cost or volume limit is set, or the tab
// "Abrechnung" has been shown (setBillShown). Without either nothing
// could warn and nobody looks, and a long log would cost time and memory at every start and after
// every connection.

#include "common/clock.h"
#include "common/settings_store.h"
#include "monitor/connection_model.h"
#include "reports/billing.h"
#include "reports/budget_warnings.h"
#include "reports/contracts.h"

#include <QObject>
#include <QTimer>

class BudgetWatch : public QObject {
    Q_OBJECT
public:
    BudgetWatch(const SettingsStore& store, QString logPath, const Clock& clock,
                const ConnectionModel& connection, QObject* parent = nullptr);

    // While online the running connection counts and the bill is worked out once a second.
    void setOnline(bool online);
    // Reads the log and the settings afresh, then update().
    void reload();
    // The bill now, with the running connection; may give warnings.
    void update();

    // Every contract with its bill and limits, in the store's order; at least one after reload().
    const std::vector<ContractBudget>& contracts() const { return m_budgets; }
    // The contract the running connection counts in; nullopt offline or where it counts in none.
    std::optional<std::size_t> runningContract() const;
    // The running connection's contract, else the first: the one bill a single line shows.
    const Bill& bill() const;
    const BudgetState& state() const;
    const BillingSettings& settings() const;
    // The highest level of any contract's limits.
    BudgetLevel level() const;
    // A limit with "Verbindung trennen" of the running connection's own contract is reached:
    // another contract's limit never ends it.
    bool hangUpDue() const;
    // Whether the log's records count in the bills: a limit is set or the bill has been shown.
    bool billWanted() const;
    // The bill is on screen (and stays wanted from now on): reads the log if it was not read.
    void setBillShown();
    // The running connection as the model shows it; nullopt offline.
    std::optional<RunningConnection> runningConnection() const;

signals:
    void changed();
    // `limitReached`: a limit, not only the warning threshold.
    void warningDue(const QString& summary, const QString& body, bool limitReached);

private:
    const SettingsStore& m_store;
    QString m_logPath;
    const Clock& m_clock;
    const ConnectionModel& m_connection;
    QTimer m_timer;
    bool m_online = false;
    Currency m_currency = Currency::DM;
    std::vector<Contract> m_contractList;
    // Per contract, in the order of m_contractList: its period's records as read, and the
    // warnings given.
    std::vector<BillingPeriod> m_loadedPeriods;
    std::vector<std::vector<ContractConnection>> m_logged;
    std::vector<BudgetWarnings> m_warnings;
    std::vector<ContractBudget> m_budgets;
    bool m_billShown = false;
};
