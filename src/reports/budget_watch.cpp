// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/budget_watch.h"

#include "common/options.h"
#include "common/text_formats.h"

BudgetWatch::BudgetWatch(const SettingsStore& store, QString logPath, const Clock& clock,
                         const ConnectionModel& connection, QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_logPath(std::move(logPath))
    , m_clock(clock)
    , m_connection(connection)
{
    m_timer.setObjectName(QStringLiteral("BudgetTimer"));
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &BudgetWatch::update);
}

void BudgetWatch::setOnline(bool online)
{
    m_online = online;
    if (online) {
        m_timer.start();
        update();
    } else {
        m_timer.stop();
        reload();
    }
}

void BudgetWatch::reload()
{
    m_settings = readBillingSettings(m_store);
    m_currency = chosenCurrency(m_store);
    m_loadedPeriod = periodContaining(m_clock.now().date(), m_settings.startDay);
    m_logged.clear();
    if (!billWanted()) {
        update();
        return;
    }
    if (const std::optional<LogTable> table = LogTable::read(m_logPath))
        m_logged = periodConnections(*table, m_loadedPeriod, m_settings);
    update();
}

bool BudgetWatch::billWanted() const
{
    return m_billShown || m_settings.costLimitCents || m_settings.volumeLimitBytes;
}

void BudgetWatch::setBillShown()
{
    const bool wasWanted = billWanted();
    m_billShown = true;
    if (!wasWanted)
        reload();
}

std::optional<RunningConnection> BudgetWatch::runningConnection() const
{
    if (!m_online || !m_connection.begin().isValid())
        return std::nullopt;
    RunningConnection running;
    running.begin = m_connection.begin().date();
    running.seconds = m_connection.elapsedSeconds();
    running.units = m_connection.units();
    running.cost = m_connection.cost().amount();
    running.entry = m_connection.text(ConnectionModel::Entry);
    running.receivedBytes = m_connection.receivedBytes();
    running.sentBytes = m_connection.sentBytes();
    return running;
}

void BudgetWatch::update()
{
    const QDate today = m_clock.now().date();
    // A new period, or a day past the one the records were read for: read them afresh.
    if (!m_loadedPeriod.first.isValid() ||
        periodContaining(today, m_settings.startDay) != m_loadedPeriod) {
        reload();
        return;
    }
    m_bill = billOf(m_logged, m_store, m_settings, today, m_currency, runningConnection());
    m_state = budgetState(m_bill, m_settings);
    emit changed();
    for (const DueWarning& warning : m_warnings.take(m_store, m_bill, m_state, m_settings))
        emit warningDue(warning.summary, warning.body, warning.level == BudgetLevel::Over);
}
