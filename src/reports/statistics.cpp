// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/statistics.h"

#include "common/text_formats.h"
#include "reports/report_record.h"

#include <QStringView>

#include <cstring>
#include <unordered_map>
#include <vector>

namespace {

// Names with their counts in the order they first occur; the names are views into the table.
class Tally {
public:
    void add(QStringView name)
    {
        const auto [at, inserted] = m_index.try_emplace(name, m_entries.size());
        if (inserted)
            m_entries.push_back({name, 0});
        ++m_entries[at->second].count;
    }

    // Only a strictly greater count displaces the best so far, so the earliest name wins a tie.
    QString mostFrequent() const
    {
        const Entry* best = nullptr;
        for (const Entry& entry : m_entries) {
            if (!best || entry.count > best->count)
                best = &entry;
        }
        return best ? best->name.toString() : QString();
    }

private:
    // Two lookups for every record of a long log: a plain FNV-1a over the few characters of a
    // name, compared in place, costs a fraction of QHash's string hashing.
    struct NameHash {
        size_t operator()(QStringView name) const
        {
            size_t hash = 14695981039346656037ull;
            for (const QChar c : name)
                hash = (hash ^ c.unicode()) * 1099511628211ull;
            return hash;
        }
    };
    struct SameName {
        bool operator()(QStringView a, QStringView b) const
        {
            return a.size() == b.size() &&
                   std::memcmp(a.data(), b.data(), size_t(a.size()) * sizeof(QChar)) == 0;
        }
    };
    struct Entry {
        QStringView name;
        qint64 count = 0;
    };
    std::unordered_map<QStringView, size_t, NameHash, SameName> m_index;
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
    return perDay(*this, totalPfennig);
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
        const std::optional<ReportRecord> record = reportRecord(table, row);
        if (!record)
            continue;
        const auto seconds = checkedSum(statistics.totalSeconds, record->seconds);
        const auto pfennig = checkedSum(statistics.totalPfennig, record->pfennig);
        if (!seconds || !pfennig)
            continue;
        statistics.totalSeconds = *seconds;
        statistics.totalPfennig = *pfennig;
        if (statistics.records++ == 0)
            statistics.firstDate = record->date;
        statistics.lastDate = record->date;
        connections.add(table.field(row, LogField::Connection));
        users.add(table.field(row, LogField::User));
    }
    if (statistics.records == 0)
        return std::nullopt;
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

StatisticsTexts statisticsTexts(const LogStatistics& statistics)
{
    StatisticsTexts texts;
    texts[0] = statistics.mostFrequentConnection;
    if (const auto seconds = statistics.secondsPerDay())
        texts[1] = formatDuration(*seconds);
    if (const auto pfennig = statistics.pfennigPerDay())
        texts[2] = formatMoney(*pfennig);
    if (const auto connections = statistics.connectionsPerDay())
        texts[3] = QString::number(*connections);
    texts[4] = statistics.mostFrequentUser;
    return texts;
}
