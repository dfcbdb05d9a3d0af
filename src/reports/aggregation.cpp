// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/aggregation.h"

#include <QHash>

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace {

// Names numbered in the order they first occur. A name is looked up by its bytes in the table and
// decoded only the first time those bytes come: the same name may stand in UTF-8 in one line and
// in Windows-1252 in another, and is one name.
class NameIndex {
public:
    // The number of the name and whether it is new.
    std::pair<size_t, bool> add(QByteArrayView bytes, bool windows1252)
    {
        const Key key{bytes, windows1252};
        const auto known = m_byBytes.find(key);
        if (known != m_byBytes.end())
            return {known->second, false};
        const QString name = LogTable::decode(bytes, windows1252);
        const auto at = m_byName.constFind(name);
        const bool isNew = at == m_byName.cend();
        const size_t index = isNew ? m_names.size() : *at;
        if (isNew) {
            m_byName.insert(name, index);
            m_names.push_back(name);
        }
        m_byBytes.emplace(key, index);
        return {index, isNew};
    }
    const QString& name(size_t index) const { return m_names[index]; }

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
    // Lookups for every record of a long log: a plain FNV-1a over the few bytes of a name,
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
    std::unordered_map<Key, size_t, KeyHash> m_byBytes;
    QHash<QString, size_t> m_byName;
    std::vector<QString> m_names;
};

// How often each name occurs; only a strictly greater count displaces the best so far, so the
// earliest name wins a tie.
class Tally {
public:
    void add(QByteArrayView bytes, bool windows1252)
    {
        const auto [index, isNew] = m_names.add(bytes, windows1252);
        if (isNew)
            m_counts.push_back(0);
        ++m_counts[index];
    }

    QString mostFrequent() const
    {
        std::optional<size_t> best;
        for (size_t i = 0; i < m_counts.size(); ++i) {
            if (!best || m_counts[i] > m_counts[*best])
                best = i;
        }
        return best ? m_names.name(*best) : QString();
    }

private:
    NameIndex m_names;
    std::vector<qint64> m_counts;
};

Totals totalsIn(Currency currency)
{
    Totals totals;
    totals.cost = CostSum(currency);
    return totals;
}

// The groups met so far, found by their value; the last one is kept at hand, as records of one
// day, month or user tend to come in runs.
class Groups {
public:
    Groups(Grouping grouping, Currency currency)
        : m_grouping(grouping)
        , m_currency(currency)
    {
    }

    void add(const LogTable& table, qsizetype row, const RecordValues& values,
             const LogTable::FieldBytes& fields)
    {
        Totals& totals = groupFor(table, row, values, fields).totals;
        totals.add(values);
    }

    std::vector<Group> take()
    {
        if (m_grouping != Grouping::Connection && m_grouping != Grouping::User) {
            // A begin without a time of day goes after the hours.
            const auto order = [](qint64 value) { return value < 0 ? INT64_MAX : value; };
            std::sort(m_groups.begin(), m_groups.end(), [&](const Group& a, const Group& b) {
                return order(a.value) < order(b.value);
            });
        }
        return std::move(m_groups);
    }

private:
    Group& groupFor(const LogTable& table, qsizetype row, const RecordValues& values,
                    const LogTable::FieldBytes& fields)
    {
        const bool windows1252 = table.isWindows1252(row);
        if (m_grouping == Grouping::Connection || m_grouping == Grouping::User) {
            const LogField field =
                m_grouping == Grouping::Connection ? LogField::Connection : LogField::User;
            const auto [index, isNew] = m_names.add(fields[size_t(field)], windows1252);
            if (isNew)
                m_groups.push_back({qint64(index), m_names.name(index), totalsIn(m_currency)});
            return m_groups[index];
        }
        const qint64 value = valueOf(values, fields[size_t(LogField::Begin)], windows1252);
        if (m_last && m_groups[*m_last].value == value)
            return m_groups[*m_last];
        const auto [at, inserted] = m_index.try_emplace(value, m_groups.size());
        if (inserted)
            m_groups.push_back({value, {}, totalsIn(m_currency)});
        m_last = at->second;
        return m_groups[at->second];
    }

    qint64 valueOf(const RecordValues& values, QByteArrayView begin, bool windows1252) const
    {
        int year = 0;
        int month = 0;
        int day = 0;
        switch (m_grouping) {
        case Grouping::Day:
            return values.date.toJulianDay();
        case Grouping::Week: {
            const int week = values.date.weekNumber(&year);
            return qint64(year) * 100 + week;
        }
        case Grouping::Month:
            values.date.getDate(&year, &month, &day);
            return qint64(year) * 100 + month;
        case Grouping::Year:
            return values.date.year();
        case Grouping::Hour: {
            const std::optional<RecordBegin> moment = recordBegin(begin, windows1252);
            return moment ? moment->time.hour() : -1;
        }
        case Grouping::Weekday:
            return values.date.dayOfWeek();
        case Grouping::None:
        case Grouping::Connection:
        case Grouping::User:
            break;
        }
        return 0;
    }

    const Grouping m_grouping;
    const Currency m_currency;
    std::vector<Group> m_groups;
    std::unordered_map<qint64, size_t> m_index;
    std::optional<size_t> m_last;
    NameIndex m_names;
};

} // namespace

Aggregation aggregate(const LogTable& table, const RecordSelection& selection, Grouping grouping,
                      Currency currency)
{
    const Grouping groupings[] = {grouping};
    return std::move(aggregateEach(table, selection, groupings, currency).front());
}

std::vector<Aggregation> aggregateEach(const LogTable& table, const RecordSelection& selection,
                                       std::span<const Grouping> groupings, Currency currency)
{
    Aggregation result;
    result.totals = totalsIn(currency);
    const SelectionMatcher matcher(selection);
    Tally connections;
    Tally users;
    std::vector<Groups> groups;
    for (const Grouping grouping : groupings) {
        if (grouping != Grouping::None)
            groups.emplace_back(grouping, currency);
    }
    LogTable::RowWalk walk(table);
    for (qsizetype row = 0; row < table.size(); ++row) {
        walk.reached(row);
        LogTable::FieldBytes fields;
        const RecordReading reading = table.readRecord(row, &fields);
        if (!reading.counts()) {
            ++result.skippedLines;
            continue;
        }
        const RecordValues& values = reading.values;
        if (!matcher.matches(table, row, values) || !result.totals.add(values))
            continue;
        const bool windows1252 = table.isWindows1252(row);
        connections.add(fields[size_t(LogField::Connection)], windows1252);
        users.add(fields[size_t(LogField::User)], windows1252);
        for (Groups& grouped : groups)
            grouped.add(table, row, values, fields);
    }
    result.mostFrequentConnection = connections.mostFrequent();
    result.mostFrequentUser = users.mostFrequent();
    std::vector<Aggregation> results;
    size_t next = 0;
    for (const Grouping grouping : groupings) {
        Aggregation& one = results.emplace_back(result);
        one.grouping = grouping;
        if (grouping != Grouping::None)
            one.groups = groups[next++].take();
    }
    return results;
}
