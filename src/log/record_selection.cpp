// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/record_selection.h"

#include "common/text_formats.h"
#include "common/written_forms.h"

#include <QDateTime>

// Each name is converted to the table's field form once, so `matches` compares without rebuilding
// it for every row.
SelectionMatcher::SelectionMatcher(const RecordSelection& selection)
    : m_from(selection.from)
    , m_to(selection.to)
    , m_connectionTaken(selection.connectionTaken)
{
    if (selection.connection)
        m_connection.emplace(*selection.connection);
    if (selection.user)
        m_user.emplace(*selection.user);
}

bool SelectionMatcher::connectionTaken(const LogTable& table, qsizetype row) const
{
    const bool windows1252 = table.isWindows1252(row);
    QByteArray key = table.fieldBytes(row, LogField::Connection).toByteArray();
    // One extra byte marks the encoding, so the same bytes read as Windows-1252 and as UTF-8 are
    // decided separately.
    key.append(windows1252 ? '\1' : '\0');
    const auto known = m_taken.constFind(key);
    if (known != m_taken.constEnd())
        return *known;
    // The predicate gets the decoded name and runs once for each distinct key; later rows take the
    // cached answer.
    const bool taken = m_connectionTaken(table.field(row, LogField::Connection));
    m_taken.insert(key, taken);
    return taken;
}

RecordVolume volumeOf(const RecordValues& values)
{
    return {values.receivedBytes, values.sentBytes};
}

QLatin1StringView currencyOf(const RecordValues& values)
{
    // Every currency other than EUR is shown as "DM".
    return QLatin1StringView(values.currency == Currency::EUR ? "EUR" : "DM");
}

std::optional<RecordBegin> recordBegin(QByteArrayView beginField, bool windows1252)
{
    // Every export reads every line: the form the program writes first.
    if (const auto written = writtenTimestamp(beginField)) {
        // A recognized written form without a time of day gives nullopt at once, without the
        // slower parse below.
        if (!*written)
            return std::nullopt;
        return RecordBegin{(*written)->date, (*written)->time};
    }
    const std::optional<QDateTime> moment =
        parseLogTimestamp(LogTable::decode(beginField, windows1252));
    if (!moment)
        return std::nullopt;
    return RecordBegin{moment->date(), moment->time()};
}
