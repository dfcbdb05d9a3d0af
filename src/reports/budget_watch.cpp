// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/budget_watch.h"

#include "common/options.h"
#include "common/text_formats.h"

#include <algorithm>

// Only references to the store, clock and connection are kept, so these must outlive the watch.
BudgetWatch::BudgetWatch(const SettingsStore& store, QString logPath, const Clock& clock,
                         const ConnectionModel& connection, QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_logPath(std::move(logPath))
    , m_clock(clock)
    , m_connection(connection)
{
    m_timer.setObjectName(QStringLiteral("BudgetTimer"));
    // The timer ticks every second, but it runs only while online (see setOnline).
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &BudgetWatch::update);
}

void BudgetWatch::setOnline(bool online)
{
    m_online = online;
    // Going online computes at once instead of waiting a tick. Going offline stops the ticks and
    // reloads; runningConnection() is nullopt then, so the reloaded bills count only the log.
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
    // The contracts are read first, because every per-contract vector below is sized by their
    // count.
    m_contractList = readContracts(m_store);
    m_currency = chosenCurrency(m_store);
    const QDate today = m_clock.now().date();
    const std::size_t count = m_contractList.size();
    // A contract's warnings given stay with it while the contracts stay the same.
    std::vector<BudgetWarnings> warnings;
    for (std::size_t at = 0; at < count; ++at) {
        const QString section = sectionOf(m_contractList[at]);
        // m_budgets still holds the old list here; it is reassigned only below. A contract keeps
        // its BudgetWarnings only if the old entry at the same index had the same section.
        // Otherwise a fresh one starts with empty memory and relies on the store.
        warnings.push_back(at < m_budgets.size() && sectionOf(m_budgets[at].contract) == section
                               ? m_warnings[at]
                               : BudgetWarnings(section));
    }
    m_warnings = std::move(warnings);
    // Every per-contract vector is reset to count default entries. m_logged stays empty when the
    // bill is not wanted or the log cannot be read.
    m_loadedPeriods.assign(count, {});
    m_logged.assign(count, {});
    m_budgets.assign(count, {});
    for (std::size_t at = 0; at < count; ++at) {
        m_budgets[at].contract = m_contractList[at];
        // Each contract gets the period containing today for its own start day; update() compares
        // against these.
        m_loadedPeriods[at] = periodContaining(today, m_contractList[at].billing.startDay);
    }
    if (billWanted()) {
        // If the log cannot be read, every contract's records stay empty, and the bills are still
        // worked out.
        if (const std::optional<LogTable> table = LogTable::read(m_logPath)) {
            for (std::size_t at = 0; at < count; ++at) {
                m_logged[at] = contractConnections(*table, m_loadedPeriods[at], m_contractList, at);
            }
        }
    }
    // The periods just set match today, so the new-period check in update() passes without another
    // reload.
    update();
}

bool BudgetWatch::billWanted() const
{
    // True once the bill was shown, or while any contract has a nonzero cost or volume limit.
    return m_billShown ||
           std::any_of(m_contractList.begin(), m_contractList.end(), [](const Contract& contract) {
               return contract.billing.costLimitCents || contract.billing.volumeLimitBytes;
           });
}

void BudgetWatch::setBillShown()
{
    const bool wasWanted = billWanted();
    m_billShown = true;
    // Only the change from not wanted to wanted needs the log read; otherwise nothing changes.
    if (!wasWanted)
        reload();
}

std::optional<RunningConnection> BudgetWatch::runningConnection() const
{
    // Offline, or with a model whose begin is invalid, there is no running connection, and bills
    // count only logged records.
    if (!m_online || !m_connection.begin().isValid())
        return std::nullopt;
    RunningConnection running;
    running.begin = m_connection.begin().date();
    running.beginMoment = m_connection.begin();
    running.seconds = m_connection.elapsedSeconds();
    running.units = m_connection.units();
    running.cost = m_connection.cost().amount();
    running.entry = m_connection.text(ConnectionModel::Entry);
    running.receivedBytes = m_connection.receivedBytes();
    running.sentBytes = m_connection.sentBytes();
    return running;
}

std::optional<std::size_t> BudgetWatch::runningContract() const
{
    const std::optional<RunningConnection> running = runningConnection();
    // The contract is found by the connection's entry text; an entry that no contract counts
    // yields nullopt.
    return running ? contractOf(m_contractList, running->entry) : std::nullopt;
}

namespace {
const ContractBudget& noContract()
{
    // A function-local static default lets the accessors return a reference even with no contracts
    // loaded.
    static const ContractBudget none;
    return none;
}
} // namespace

const Bill& BudgetWatch::bill() const
{
    if (m_budgets.empty())
        return noContract().bill;
    // With no running connection, or one that counts in no contract, the first contract is used.
    return m_budgets[runningContract().value_or(0)].bill;
}

const BudgetState& BudgetWatch::state() const
{
    if (m_budgets.empty())
        return noContract().state;
    return m_budgets[runningContract().value_or(0)].state;
}

const BillingSettings& BudgetWatch::settings() const
{
    if (m_budgets.empty())
        return noContract().contract.billing;
    return m_budgets[runningContract().value_or(0)].contract.billing;
}

BudgetLevel BudgetWatch::level() const
{
    BudgetLevel level = BudgetLevel::Below;
    for (const ContractBudget& budget : m_budgets)
        level = std::max(level, budget.state.level());
    return level;
}

bool BudgetWatch::hangUpDue() const
{
    const std::optional<std::size_t> running = runningContract();
    // The index from contractOf is checked against m_budgets before it is used.
    return running && *running < m_budgets.size() &&
           hangUpLimitReached(m_budgets[*running].state, m_budgets[*running].contract.billing);
}

void BudgetWatch::update()
{
    const QDate today = m_clock.now().date();
    // A new period of any contract, or a day past the one the records were read for: read them
    // afresh.
    for (std::size_t at = 0; at < m_contractList.size(); ++at) {
        // An invalid first day marks a contract never loaded. reload() ends by calling update()
        // itself, hence the return.
        if (!m_loadedPeriods[at].first.isValid() ||
            periodContaining(today, m_contractList[at].billing.startDay) != m_loadedPeriods[at]) {
            reload();
            return;
        }
    }
    if (m_contractList.empty()) {
        reload();
        return;
    }
    // Read once, so every contract sees the same running connection within a tick.
    const std::optional<RunningConnection> running = runningConnection();
    std::vector<DueWarning> due;
    std::vector<std::size_t> dueOf;
    for (std::size_t at = 0; at < m_contractList.size(); ++at) {
        ContractBudget& budget = m_budgets[at];
        // Each tick rebuilds the bill from the records read at reload and the running connection
        // passed in.
        budget.bill =
            contractBillOf(m_logged[at], m_store, m_contractList, at, today, m_currency, running);
        budget.state = budgetState(budget.bill, budget.contract.billing);
        // take() records each warning before returning it, so those collected here are already
        // marked as given.
        for (DueWarning& warning :
             m_warnings[at].take(m_store, budget.bill, budget.state, budget.contract.billing)) {
            due.push_back(std::move(warning));
            dueOf.push_back(at);
        }
    }
    // changed() comes before any warningDue, so listeners see the new bills before the warnings
    // about them.
    emit changed();
    const bool several = m_contractList.size() > 1;
    for (std::size_t i = 0; i < due.size(); ++i) {
        // With several contracts the warning says whose limit it is.
        const QString summary =
            several ? m_contractList[dueOf[i]].name + QStringLiteral(": ") + due[i].summary
                    : due[i].summary;
        // The flag is true only for Over, not for the warning threshold.
        emit warningDue(summary, due[i].body, due[i].level == BudgetLevel::Over);
    }
}
