// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/record_selection.h"

#include "common/text_formats.h"
#include "common/written_forms.h"

#include <QDateTime>

SelectionMatcher::SelectionMatcher(const RecordSelection& selection)
    : m_from(selection.from)
    , m_to(selection.to)
{
    if (selection.connection)
        m_connection.emplace(*selection.connection);
    if (selection.user)
        m_user.emplace(*selection.user);
}

RecordVolume volumeOf(const RecordValues& values)
{
    return {values.receivedBytes, values.sentBytes};
}

QLatin1StringView currencyOf(const RecordValues& values)
{
    return QLatin1StringView(values.currency == Currency::EUR ? "EUR" : "DM");
}

std::optional<RecordBegin> recordBegin(QByteArrayView beginField, bool windows1252)
{
    // Every export reads every line: the form the program writes first.
    if (const auto written = writtenTimestamp(beginField)) {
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
