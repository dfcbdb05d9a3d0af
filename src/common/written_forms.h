// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The fast readers: the exact forms the program writes into the log, read in one go from a
// field's bytes (or its text). Every total reads every line, so these come first; a field in any
// other form goes to the general readers of text_formats.h, which read these forms alike (the
// fuzzer fuzz_written_forms holds the two to that). An outer nullopt means "some other form, ask
// the general reader"; an inner nullopt means "this form, but no date or time that exists".

#include "common/text_formats.h"

#include <QByteArrayView>
#include <QDate>
#include <QStringView>
#include <QTime>

#include <optional>

namespace WrittenForms {

template <typename Char> bool isDigitAt(const Char* text, int at)
{
    return text[at] >= Char('0') && text[at] <= Char('9');
}

template <typename Char> int digitsAt(const Char* text, int at, int count)
{
    int value = 0;
    for (int i = 0; i < count; ++i)
        value = value * 10 + int(text[at + i] - Char('0'));
    return value;
}

template <typename Char> bool allDigits(const Char* text, int at, int count)
{
    for (int i = 0; i < count; ++i) {
        if (!isDigitAt(text, at + i))
            return false;
    }
    return true;
}

// "13.12.1999" at `text`, which holds at least ten characters.
// Inlined, as all the readers here: the log's readers call them for every line.
template <typename Char>
[[gnu::always_inline]] inline std::optional<std::optional<QDate>> dateAt(const Char* text)
{
    if (text[2] != Char('.') || text[5] != Char('.') || !allDigits(text, 0, 2) ||
        !allDigits(text, 3, 2) || !allDigits(text, 6, 4))
        return std::nullopt;
    const QDate date(digitsAt(text, 6, 4), digitsAt(text, 3, 2), digitsAt(text, 0, 2));
    return date.isValid() ? std::optional<QDate>(date) : std::optional<QDate>();
}

template <typename Char> [[gnu::always_inline]] inline std::optional<std::optional<QDate>>
recordDate(const Char* text, qsizetype size)
{
    if (size < 10 || (size > 10 && text[10] != Char(',')))
        return std::nullopt;
    return dateAt(text);
}

} // namespace WrittenForms

// The date of a begin field, "13.12.1999" alone or before a comma (as recordDate reads it).
[[gnu::always_inline]] inline std::optional<std::optional<QDate>>
writtenRecordDate(QByteArrayView field)
{
    return WrittenForms::recordDate(field.data(), field.size());
}
inline std::optional<std::optional<QDate>> writtenRecordDate(QStringView field)
{
    return WrittenForms::recordDate(field.utf16(), field.size());
}

// A whole begin field, "13.12.1999, 14:05:33" (as parseLogTimestamp reads it). Date and time
// apart: a QDateTime in local time would look up the time zone for every line.
struct DateAndTime {
    QDate date;
    QTime time;
};
inline std::optional<std::optional<DateAndTime>> writtenTimestamp(QByteArrayView field)
{
    using namespace WrittenForms;
    const char* t = field.data();
    if (field.size() != 20 || t[10] != ',' || t[11] != ' ' || t[14] != ':' || t[17] != ':' ||
        !allDigits(t, 12, 2) || !allDigits(t, 15, 2) || !allDigits(t, 18, 2))
        return std::nullopt;
    const auto date = dateAt(t);
    if (!date)
        return std::nullopt;
    const QTime time(digitsAt(t, 12, 2), digitsAt(t, 15, 2), digitsAt(t, 18, 2));
    if (!*date || !time.isValid())
        return std::optional<DateAndTime>();
    return std::optional<DateAndTime>(DateAndTime{**date, time});
}

// A duration "hh:mm:ss" with two hour digits (as parseDuration reads it); minutes or seconds
// beyond 59 are for the general reader to refuse.
inline std::optional<qint64> writtenDuration(QByteArrayView field)
{
    using namespace WrittenForms;
    const char* t = field.data();
    if (field.size() != 8 || t[2] != ':' || t[5] != ':' || !allDigits(t, 0, 2) ||
        !allDigits(t, 3, 2) || !allDigits(t, 6, 2))
        return std::nullopt;
    const int minutes = digitsAt(t, 3, 2);
    const int seconds = digitsAt(t, 6, 2);
    if (minutes > 59 || seconds > 59)
        return std::nullopt;
    return qint64(digitsAt(t, 0, 2)) * 3600 + minutes * 60 + seconds;
}

// "0,78 DM", "1234,50 DM", "0,40 EUR": no sign, no grouping, no leading zero (as parseAmount
// reads them).
inline std::optional<Amount> writtenAmount(QByteArrayView field)
{
    using namespace WrittenForms;
    const bool euro = field.endsWith(" EUR");
    if (!euro && !field.endsWith(" DM"))
        return std::nullopt;
    const qsizetype whole = field.size() - (euro ? 7 : 6); // ",78 DM", ",40 EUR"
    const char* t = field.data();
    if (whole < 1 || whole > 15 || t[whole] != ',' || !allDigits(t, 0, int(whole)) ||
        !allDigits(t, int(whole) + 1, 2) || (t[0] == '0' && whole > 1))
        return std::nullopt;
    qint64 value = 0;
    for (qsizetype i = 0; i < whole; ++i)
        value = value * 10 + (t[i] - '0');
    return Amount{value * 100 + digitsAt(t, int(whole) + 1, 2),
                  euro ? Currency::EUR : Currency::DM};
}
