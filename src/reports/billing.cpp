// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/billing.h"

#include "common/language.h"
#include "log/record_selection.h"
#include "log/record_sum.h"
#include "tariff/tariff_numbers.h"
#include "tariff/tariff_store.h"

#include <QCoreApplication>

#include <algorithm>
#include <map>

// Clamps `startDay` to the month's length: with a start day of 31, February 2023 gives 28 February
// and April gives 30 April.
QDate periodStart(int year, int month, int startDay)
{
    // Built only to learn the month's day count, since a QDate with a day past the month's end
    // would be invalid.
    const QDate firstOfMonth(year, month, 1);
    return QDate(year, month, std::min(startDay, firstOfMonth.daysInMonth()));
}

// If `day` comes before this month's start, its period began in the previous month. Example, start
// day 15: 10 March gives 15 February to 14 March.
BillingPeriod periodContaining(QDate day, int startDay)
{
    QDate start = periodStart(day.year(), day.month(), startDay);
    if (day < start) {
        const QDate previous = day.addMonths(-1);
        start = periodStart(previous.year(), previous.month(), startDay);
    }
    const QDate next = start.addMonths(1);
    // The end is the day before the next month's start, found through periodStart again so the
    // start day is clamped anew. With start day 31, a period starting 28 February ends 30 March,
    // not 27 March as `next.addDays(-1)` would give.
    return {start, periodStart(next.year(), next.month(), startDay).addDays(-1)};
}

namespace {

// Wide enough for a product of two amounts; GCC and Clang have it.
__extension__ using Wide = __int128;

// A base fee as stored ("8,00", "4,0903"), in the currency chosen; one that does not read is none.
ExactMoney baseFeeOf(const QString& text, Currency currency)
{
    const std::optional<qint64> micros = parseUnitPrice(text);
    return micros ? ExactMoney::ofMicros(*micros, currency) : ExactMoney();
}

} // namespace

// The text is trimmed before reading. A count that is not positive or is over a million minutes
// reads as 0, which also keeps `minutes * 60` far inside 64 bits. "30" gives 1800.
qint64 freeMinutesSeconds(const QString& text)
{
    bool ok = false;
    const qint64 minutes = text.trimmed().toLongLong(&ok);
    return ok && minutes > 0 && minutes <= 1'000'000 ? minutes * 60 : 0;
}

std::vector<BilledConnection> periodConnections(const LogTable& table, const BillingPeriod& period,
                                                const BillingSettings& settings)
{
    std::vector<BilledConnection> connections;
    // The row is not needed: only the values and the entry name are kept, for entries that
    // `settings.counts` accepts.
    forEachPeriodRecord(
        table, period, [&](const QString& entry) { return settings.counts(entry); },
        [&](qsizetype, const RecordValues& values, QString entry) {
            connections.push_back({values, std::move(entry)});
        });
    return connections;
}

// Without a table, only the running connection can count.
Bill computeBill(const LogTable* table, const SettingsStore& store, const BillingSettings& settings,
                 QDate today, Currency currency, const std::optional<RunningConnection>& running)
{
    const BillingPeriod period = periodContaining(today, settings.startDay);
    return billOf(table ? periodConnections(*table, period, settings)
                        : std::vector<BilledConnection>{},
                  store, settings, today, currency, running);
}

Bill billOf(const std::vector<BilledConnection>& logged, const SettingsStore& store,
            const BillingSettings& settings, QDate today, Currency currency,
            const std::optional<RunningConnection>& running, qint64 contractFreeSeconds)
{
    Bill bill;
    bill.today = today;
    bill.period = periodContaining(today, settings.startDay);
    bill.currency = currency;

    // What the free minutes are taken from: each connection counted, with its exact cost.
    struct Charge {
        qint64 seconds = 0;
        ExactMoney cost;
        const QString* entry = nullptr;
    };
    std::vector<Charge> charges;
    // A record that RecordSum refuses because a sum would leave 64 bits gets no Charge either, so
    // it draws no free minutes.
    RecordSum counted;
    for (const BilledConnection& connection : logged) {
        const RecordValues& values = connection.values;
        if (counted.add(values))
            charges.push_back({values.seconds, ExactMoney::ofCents(values.cents, values.currency),
                               &connection.entry});
    }
    ExactMoney runningCost;
    // The running connection counts only if it began in this period and its entry counts. Its
    // cents are 0 in `values` because its exact cost is added once, through `runningCost`.
    if (running && bill.period.contains(running->begin) && settings.counts(running->entry)) {
        // Its cost is exact to the millionth, beyond whole cents: it is added on its own.
        const RecordValues values{running->begin, running->seconds,       running->units,    0,
                                  currency,       running->receivedBytes, running->sentBytes};
        if (counted.add(values)) {
            runningCost = running->cost;
            charges.push_back({running->seconds, running->cost, &running->entry});
        }
    }
    const MoneySum& loggedCost = counted.cost.sum();
    bill.connections = counted.records;
    bill.seconds = counted.seconds;
    bill.units = counted.units;
    // DM and EUR are summed apart, then joined exactly with the running cost; rounding to cents
    // happens only when a figure is asked for.
    bill.connectionCost = ExactMoney::ofCents(loggedCost.written(Currency::DM), Currency::DM) +
                          ExactMoney::ofCents(loggedCost.written(Currency::EUR), Currency::EUR) +
                          runningCost;
    bill.hasVolume = counted.hasReceived || counted.hasSent;
    bill.volumeBytes = counted.volumeBytes();

    // Which tariff charged each connection: its entry's own, else the standard tariff. Tariffs
    // are read as they stand now; the log does not say which tariff a connection had.
    const QString standard = QString::fromUtf16(Tariffs::kStandardTariff);
    // Caches HasOwnTariff per entry, because the lambda is called once for each listed entry and
    // twice for each charge.
    std::map<QString, bool> ownTariff;
    auto tariffOf = [&](const QString& entry) {
        auto known = ownTariff.find(entry);
        if (known == ownTariff.end())
            known = ownTariff.emplace(entry, HasOwnTariff(store, entry)).first;
        return known->second ? entry : standard;
    };

    // The standard tariff's base fee is due every period, unless only entries with tariffs of
    // their own count; an own tariff's is due when one of its connections counted.
    QStringList tariffs;
    // With only listed entries counting, the standard fee is due only if some listed entry has no
    // tariff of its own.
    bool standardDue = !settings.onlyListedEntries;
    for (const QString& entry : settings.entries) {
        if (settings.onlyListedEntries && tariffOf(entry) == standard)
            standardDue = true;
    }
    if (standardDue)
        tariffs << standard;
    // The standard tariff comes first if due, then each own tariff in the order its first charge
    // occurs; each tariff appears once.
    for (const Charge& charge : charges) {
        const QString tariff = tariffOf(*charge.entry);
        if (!tariffs.contains(tariff))
            tariffs << tariff;
    }
    std::map<QString, qint64> freeLeft;
    for (const QString& tariff : tariffs) {
        const TariffExtras extras = ReadTariffExtras(store, tariff);
        bill.baseFees.push_back({tariff, baseFeeOf(extras.baseFee, currency)});
        freeLeft[tariff] = freeMinutesSeconds(extras.freeMinutes);
        bill.freeSeconds += freeLeft[tariff];
    }
    // A negative contract allowance counts as none.
    qint64 contractLeft = std::max<qint64>(contractFreeSeconds, 0);
    bill.contractFreeSeconds = contractLeft;
    bill.freeSeconds += contractLeft;
    // In log order, each charge first uses its own tariff's free seconds and then the contract's.
    // Example: 1800 s left on the tariff and a 2400 s charge costing 4.00 use 1800 s, crediting
    // 3.00, and then up to 600 contract seconds.
    for (const Charge& charge : charges) {
        // The key always exists, because every charge's tariff was added to `tariffs` above.
        qint64& left = freeLeft[tariffOf(*charge.entry)];
        const qint64 seconds = std::max<qint64>(charge.seconds, 0);
        const qint64 used = std::min(left, seconds);
        const qint64 contractUsed = std::min(contractLeft, seconds - used);
        left -= used;
        contractLeft -= contractUsed;
        bill.freeSecondsUsed += used + contractUsed;
        bill.contractFreeSecondsUsed += contractUsed;
        // A charge that costs nothing still uses up free seconds, but it earns no credit.
        if (!charge.cost.isPositive())
            continue;
        if (used > 0)
            bill.freeCredit += charge.cost.scaled(used, charge.seconds);
        if (contractUsed > 0) {
            const ExactMoney credit = charge.cost.scaled(contractUsed, charge.seconds);
            bill.contractFreeCredit += credit;
            bill.freeCredit += credit;
        }
    }
    return bill;
}

ExactMoney Bill::baseFeeTotal() const
{
    ExactMoney sum;
    for (const BaseFee& fee : baseFees)
        sum += fee.amount;
    return sum;
}

qint64 Bill::forecastCents() const
{
    // When nothing is charged beyond the free credit, the forecast is today's total.
    const ExactMoney charged = connectionCost - freeCredit;
    if (!charged.isPositive())
        return totalCents();
    // total + charged x later / elapsed, with the one division inside the rounding.
    const qint64 elapsed = daysElapsed();
    const qint64 later = daysLeft() - 1; // the days after today
    // Example: 10 days elapsed, 20 later, a total of 12.00 and 10.00 charged give (120 + 200) / 10
    // = 32.00. On the period's last day, `later` is 0.
    return (total().scaled(elapsed) + charged.scaled(later)).cents(currency, elapsed);
}

qint64 Bill::forecastVolumeBytes() const
{
    // The volume is extrapolated the same way: bytes so far plus the same daily rate for the days
    // after today.
    return volumeBytes + scaledRounded(volumeBytes, daysLeft() - 1, daysElapsed());
}

int LimitState::percent() const
{
    if (!set || limit <= 0)
        return 0;
    // Uses a 128-bit product so `used * 100` cannot overflow, and caps the result so it fits an
    // int. Negative use counts as 0. Example: 150 used of 100 gives 150.
    return int(std::min<Wide>(Wide(std::max<qint64>(used, 0)) * 100 / limit, 1'000'000));
}

qint64 LimitState::perDayLeft(qint64 daysLeft) const
{
    // Rounds down: 400 used of 1000 with 7 days left gives 85 per day.
    if (!set || used >= limit || daysLeft <= 0)
        return 0;
    return (limit - used) / daysLeft;
}

LimitState limitState(qint64 used, std::optional<qint64> limit, int warningPercent)
{
    LimitState state;
    state.used = used;
    if (!limit)
        return state;
    state.set = true;
    state.limit = *limit;
    // Over is reached at the limit itself. Warning uses 128-bit products, so with a limit of 5000
    // and 80 %, 4000 is already a warning.
    if (used >= *limit)
        state.level = BudgetLevel::Over;
    else if (Wide(used) * 100 >= Wide(*limit) * warningPercent)
        state.level = BudgetLevel::Warning;
    return state;
}

bool hangUpLimitReached(const BudgetState& state, const BillingSettings& settings)
{
    return (settings.hangUpAtCostLimit && state.cost.set &&
            state.cost.level == BudgetLevel::Over) ||
           (settings.hangUpAtVolumeLimit && state.volume.set &&
            state.volume.level == BudgetLevel::Over);
}

BudgetLevel BudgetState::level() const
{
    // Relies on the enumerators being declared in rising order: Below, Warning, Over.
    return std::max(cost.level, volume.level);
}

BudgetState budgetState(const Bill& bill, const BillingSettings& settings)
{
    // The cost limit is checked against the whole bill, which includes base fees and subtracts
    // free credit. The volume limit uses the bytes received and sent.
    return {limitState(bill.totalCents(), settings.costLimitCents, settings.warningPercent),
            limitState(bill.volumeBytes, settings.volumeLimitBytes, settings.warningPercent)};
}

QString daysLeftText(qint64 days)
{
    // `%n` picks the translation's singular or plural form. The day count is cast to int for it.
    return Tarifwacht::tr(" (noch %n Tage)", nullptr, int(days));
}
