// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The billing period and its bill. A period starts on the "Stichtag" of a month (on the month's
// last day where the month is shorter) and ends the day before the next month's start. A
// connection counts in the period in which it began, also when it ran on past the period's end.
//
// The bill is what the connections cost, plus the base fee ("Grundgebühr") of the standard tariff
// and of each entry's own tariff that a counted connection used, less the free minutes
// ("Freiminuten"): each tariff's first N minutes of online time in the period are not charged,
// and the credit is, for each connection in log order, its own cost per second times the free
// seconds it used up. The costs of single connections, the log and every other total stay as
// they are; base fees and free minutes enter the bill only. Every amount is summed exactly, in
// whichever currency it was written, and each figure is rounded once from its exact sum.

#include "common/money.h"
#include "common/settings_store.h"
#include "log/log_table.h"
#include "reports/billing_settings.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

struct BillingPeriod {
    QDate first;
    QDate last; // included
    qint64 days() const { return first.daysTo(last) + 1; }
    bool contains(QDate day) const { return day >= first && day <= last; }
    friend bool operator==(const BillingPeriod&, const BillingPeriod&) = default;
};

// The first day of the period that starts in that month: `startDay`, or the month's last day.
QDate periodStart(int year, int month, int startDay);
// The period that holds `day`.
BillingPeriod periodContaining(QDate day, int startDay);

// The running connection as the connection page shows it; it counts in the bill like a record.
struct RunningConnection {
    QDate begin;
    qint64 seconds = 0;
    qint64 units = 0;
    ExactMoney cost; // its cost so far, exact
    QString entry;
    std::optional<qint64> receivedBytes;
    std::optional<qint64> sentBytes;
    QDateTime beginMoment; // invalid when not known; a contract's provider's count reads it
};

struct BaseFee {
    QString tariff;    // "<Standardtarif>" or the entry's name
    ExactMoney amount; // as stored, in the currency chosen
};

struct Bill {
    BillingPeriod period;
    QDate today;
    qint64 connections = 0;
    qint64 seconds = 0;
    qint64 units = 0;
    ExactMoney connectionCost; // what the connections cost, each as logged
    std::vector<BaseFee> baseFees;
    qint64 freeSeconds = 0; // all free minutes that counted connections could use
    qint64 freeSecondsUsed = 0;
    ExactMoney freeCredit; // taken off for the free minutes used
    // Of those, the contract's own free minutes: they take what the tariffs' left charged.
    qint64 contractFreeSeconds = 0;
    qint64 contractFreeSecondsUsed = 0;
    ExactMoney contractFreeCredit;
    qint64 volumeBytes = 0; // received and sent
    bool hasVolume = false; // some counted connection knows its volume
    Currency currency = Currency::DM;

    // Each figure in cents of `currency`, rounded once from its exact sum: the total may differ
    // by a cent from the sum of the rounded parts.
    qint64 connectionCents() const { return connectionCost.cents(currency); }
    qint64 baseFeeCents() const { return baseFeeTotal().cents(currency); }
    qint64 freeCreditCents() const { return freeCredit.cents(currency); }
    qint64 totalCents() const { return total().cents(currency); }
    // Days of the period from today on, today included.
    qint64 daysLeft() const { return today.daysTo(period.last) + 1; }
    qint64 daysElapsed() const { return period.first.daysTo(today) + 1; }
    // The bill at the period's end if the rest of it goes on at today's daily rate of the charged
    // connection costs; the volume likewise.
    qint64 forecastCents() const;
    qint64 forecastVolumeBytes() const;

    ExactMoney baseFeeTotal() const;
    ExactMoney total() const { return connectionCost + baseFeeTotal() - freeCredit; }
};

// The log's readable records of `period` whose entry `belongs` says yes to, with the row each
// stands in: the one walk under a period's bill.
template <typename Belongs, typename Take> void
forEachPeriodRecord(const LogTable& table, const BillingPeriod& period, Belongs belongs, Take take)
{
    LogTable::RowWalk walk(table);
    for (qsizetype row = 0; row < table.size(); ++row) {
        walk.reached(row);
        const RecordReading reading = table.readRecord(row);
        if (!reading.counts() || !period.contains(reading.values.date))
            continue;
        QString entry = table.field(row, LogField::Connection);
        if (belongs(entry))
            take(row, reading.values, std::move(entry));
    }
}

// A counted connection of the period: its record as the log holds it.
struct BilledConnection {
    RecordValues values;
    QString entry;
};
// The log's records that count in the period, in log order: what a window keeps between the
// ticks of a running connection, so that a tick does not read the whole log.
std::vector<BilledConnection> periodConnections(const LogTable& table, const BillingPeriod& period,
                                                const BillingSettings& settings);
// The bill of those connections and the running one, with the tariffs in the store. They are
// counted as every total over records is (RecordSum): one that would carry a sum beyond 64 bits is
// left out of the bill as a whole. `contractFreeSeconds`: a contract's own free minutes.
Bill billOf(const std::vector<BilledConnection>& logged, const SettingsStore& store,
            const BillingSettings& settings, QDate today, Currency currency,
            const std::optional<RunningConnection>& running = std::nullopt,
            qint64 contractFreeSeconds = 0);
// Free minutes as stored ("30"), in seconds; 0 for a text that does not read.
qint64 freeMinutesSeconds(const QString& text);

// The bill of the period that holds `today`, from the log's records, the running connection and
// the tariffs in the store; amounts in `currency`.
Bill computeBill(const LogTable* table, const SettingsStore& store, const BillingSettings& settings,
                 QDate today, Currency currency,
                 const std::optional<RunningConnection>& running = std::nullopt);

enum class BudgetLevel { Below, Warning, Over };

struct LimitState {
    bool set = false;
    qint64 used = 0; // cents or bytes
    qint64 limit = 0;
    BudgetLevel level = BudgetLevel::Below;
    int percent() const; // of the limit used, rounded down; more than 100 past it
    // What may be used per remaining day (today included) to stay within the limit; 0 past it.
    qint64 perDayLeft(qint64 daysLeft) const;
};

struct BudgetState {
    LimitState cost;
    LimitState volume;
    BudgetLevel level() const; // the higher of the two
};

BudgetState budgetState(const Bill& bill, const BillingSettings& settings);
// A limit whose "Verbindung trennen" is chosen has been reached (100 % or more).
bool hangUpLimitReached(const BudgetState& state, const BillingSettings& settings);
LimitState limitState(qint64 used, std::optional<qint64> limit, int warningPercent);

// " (noch 3 Tage)", " (noch 1 Tag)": the days left of a period as a line's tail.
QString daysLeftText(qint64 days);
