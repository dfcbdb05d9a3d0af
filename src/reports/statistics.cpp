// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/statistics.h"

#include "common/text_formats.h"
#include "reports/report_record.h"

#include <QHash>
#include <QString>

#include <cstring>
#include <unordered_map>
#include <vector>

namespace {

// Names with their counts in the order they first occur. A name is counted by its bytes in the
// table, and only decoded at the end: the same name may stand in UTF-8 in one line and in
// Windows-1252 in another, and counts as one.
class Tally {
public:
    void add(QByteArrayView name, bool windows1252)
    {
        const Key key{name, windows1252};
        const auto [at, inserted] = m_index.try_emplace(key, m_entries.size());
        if (inserted)
            m_entries.push_back({key, 0});
        ++m_entries[at->second].count;
    }

    // Only a strictly greater count displaces the best so far, so the earliest name wins a tie.
    QString mostFrequent() const
    {
        std::vector<std::pair<QString, qint64>> names; // in the order they first occur
        QHash<QString, size_t> index;
        for (const Entry& entry : m_entries) {
            const QString name = LogTable::decode(entry.key.bytes, entry.key.windows1252);
            const auto at = index.constFind(name);
            if (at == index.cend()) {
                index.insert(name, names.size());
                names.emplace_back(name, entry.count);
            } else {
                names[*at].second += entry.count;
            }
        }
        const std::pair<QString, qint64>* best = nullptr;
        for (const auto& name : names) {
            if (!best || name.second > best->second)
                best = &name;
        }
        return best ? best->first : QString();
    }

private:
    struct Key {
        QByteArrayView bytes; // in the table
        bool windows1252 = false;
        friend bool operator==(const Key& a, const Key& b)
        {
            return a.windows1252 == b.windows1252 && a.bytes.size() == b.bytes.size() &&
                   std::memcmp(a.bytes.data(), b.bytes.data(), size_t(a.bytes.size())) == 0;
        }
    };
    // Two lookups for every record of a long log: a plain FNV-1a over the few bytes of a name,
    // compared in place, costs a fraction of QHash's string hashing.
    struct KeyHash {
        size_t operator()(const Key& key) const
        {
            size_t hash = key.windows1252 ? 1469598103934665603ull : 14695981039346656037ull;
            for (const char c : key.bytes)
                hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
            return hash;
        }
    };
    struct Entry {
        Key key;
        qint64 count = 0;
    };
    std::unordered_map<Key, size_t, KeyHash> m_index;
    std::vector<Entry> m_entries;
};

std::optional<qint64> perDay(const LogStatistics& statistics, qint64 total)
{
    const qint64 days = statistics.dayCount();
    if (days <= 0)
        return std::nullopt;
    return divideRounded(total, days);
}

} // namespace

std::optional<qint64> LogStatistics::secondsPerDay() const
{
    return perDay(*this, totalSeconds);
}

std::optional<qint64> LogStatistics::pfennigPerDay() const
{
    return costPerDay(Currency::DM);
}

std::optional<qint64> LogStatistics::costPerDay(Currency currency) const
{
    const qint64 days = dayCount();
    if (days <= 0)
        return std::nullopt;
    return cost.total(currency, days);
}

std::optional<qint64> LogStatistics::connectionsPerDay() const
{
    return perDay(*this, records);
}

std::optional<LogStatistics> computeStatistics(const LogTable& table)
{
    LogStatistics statistics;
    Tally connections;
    Tally users;
    for (qsizetype row = 0; row < table.size(); ++row) {
        LogTable::FieldBytes fields;
        const RecordReading reading = table.readRecord(row, &fields);
        if (!reading.counts())
            continue;
        const RecordValues* record = &reading.values;
        const auto seconds = checkedSum(statistics.totalSeconds, record->seconds);
        if (!seconds || !statistics.cost.add(record->pfennig, record->currency))
            continue;
        statistics.totalSeconds = *seconds;
        if (statistics.records++ == 0)
            statistics.firstDate = record->date;
        statistics.lastDate = record->date;
        const bool windows1252 = table.isWindows1252(row);
        connections.add(fields[size_t(LogField::Connection)], windows1252);
        users.add(fields[size_t(LogField::User)], windows1252);
    }
    if (statistics.records == 0)
        return std::nullopt;
    statistics.totalPfennig = statistics.cost.total(Currency::DM);
    statistics.mostFrequentConnection = connections.mostFrequent();
    statistics.mostFrequentUser = users.mostFrequent();
    return statistics;
}

std::optional<LogStatistics> computeStatistics(const QString& logPath)
{
    const std::optional<LogTable> table = LogTable::read(logPath);
    if (!table)
        return std::nullopt;
    return computeStatistics(*table);
}

StatisticsTexts statisticsTexts(const LogStatistics& statistics, Currency currency)
{
    StatisticsTexts texts;
    texts[0] = statistics.mostFrequentConnection;
    if (const auto seconds = statistics.secondsPerDay())
        texts[1] = formatDuration(*seconds);
    if (const auto cost = statistics.costPerDay(currency))
        texts[2] = formatMoney(*cost, currency);
    if (const auto connections = statistics.connectionsPerDay())
        texts[3] = QString::number(*connections);
    texts[4] = statistics.mostFrequentUser;
    return texts;
}
