// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Keeps the billing period's bill up to date: the log's records of the period are read when the
// period begins, when the program starts, after a connection was logged and when the options
// change; the running connection is added once a second while online. Says when a limit warning
// is due (BudgetWarnings: once per threshold and period).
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

    const Bill& bill() const { return m_bill; }
    const BudgetState& state() const { return m_state; }
    const BillingSettings& settings() const { return m_settings; }
    // Whether the log's records count in bill(): a limit is set or the bill has been shown.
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
    BillingSettings m_settings;
    Currency m_currency = Currency::DM;
    BillingPeriod m_loadedPeriod;
    std::vector<BilledConnection> m_logged;
    Bill m_bill;
    BudgetState m_state;
    BudgetWarnings m_warnings;
    bool m_billShown = false;
};
