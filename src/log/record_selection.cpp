// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/record_selection.h"

#include "common/text_formats.h"

#include <QDateTime>

#include <initializer_list>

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
    // The form the program writes, read straight from the bytes: every export reads every line.
    const char* t = beginField.data();
    const auto digits = [t](int at) { return (t[at] - '0') * 10 + (t[at + 1] - '0'); };
    const auto isDigits = [t](std::initializer_list<int> ats) {
        for (const int at : ats) {
            if (t[at] < '0' || t[at] > '9')
                return false;
        }
        return true;
    };
    if (beginField.size() == 20 && t[2] == '.' && t[5] == '.' && t[10] == ',' && t[11] == ' ' &&
        t[14] == ':' && t[17] == ':' &&
        isDigits({0, 1, 3, 4, 6, 7, 8, 9, 12, 13, 15, 16, 18, 19})) {
        const QDate date(digits(6) * 100 + digits(8), digits(3), digits(0));
        const QTime time(digits(12), digits(15), digits(18));
        if (date.isValid() && time.isValid())
            return RecordBegin{date, time};
        return std::nullopt;
    }
    const std::optional<QDateTime> moment =
        parseLogTimestamp(LogTable::decode(beginField, windows1252));
    if (!moment)
        return std::nullopt;
    return RecordBegin{moment->date(), moment->time()};
}
