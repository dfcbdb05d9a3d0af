// SPDX-License-Identifier: GPL-3.0-or-later
// The log's fast readers against the general ones on the same bytes: a reader that takes a field
// in one go must read it as the general reader does (the same value, the same refusal), and
// where it leaves a field to the general reader, the pair must still read as the general one.

#include "common/text_formats.h"
#include "common/written_forms.h"

#include <cstdint>

namespace {

void check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// The fast reader first, the general one for what it leaves: what the log's readers do.
template <typename Fast, typename General> auto bothWays(const Fast& fast, const General& general)
{
    if (const auto written = fast())
        return decltype(general())(*written);
    return general();
}

// A begin field's date as the header of text_formats.h states it: the text before the first
// comma, or without a comma up to the first blank, read as a German date.
std::optional<QDate> modelRecordDate(QStringView field)
{
    const qsizetype comma = field.indexOf(u',');
    if (comma >= 0)
        return parseGermanDate(field.first(comma));
    const qsizetype blank = field.indexOf(u' ');
    return parseGermanDate(blank >= 0 ? field.first(blank) : field);
}

void checkField(QByteArrayView bytes)
{
    const QString text = QString::fromUtf8(bytes);

    const auto date = writtenRecordDate(bytes);
    check(writtenRecordDate(QStringView(QString::fromLatin1(bytes))) == date);
    if (date)
        check(*date == modelRecordDate(text));
    check(recordDate(text) == modelRecordDate(text));

    const auto begin = writtenTimestamp(bytes);
    if (begin) {
        const auto general = parseLogTimestamp(text);
        check(bool(*begin) == bool(general));
        if (general)
            check((*begin)->date == general->date() && (*begin)->time == general->time());
    }

    const auto duration =
        bothWays([&] { return writtenDuration(bytes); }, [&] { return parseDuration(text); });
    check(duration == parseDuration(text));

    const auto amount =
        bothWays([&] { return writtenAmount(bytes); }, [&] { return parseAmount(text); });
    check(amount == parseAmount(text));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    checkField(bytes);
    // Most of the forms are fixed in length: every shorter start of the input too.
    for (qsizetype length = std::min<qsizetype>(bytes.size(), 24); length > 0; --length)
        checkField(bytes.first(length - 1));
    return 0;
}
