// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary text to the money, duration and date parsers: none may crash, and whatever a
// parser accepts must come back unchanged through the matching formatter.

#include "common/text_formats.h"

#include <cstdint>
#include <cstring>

namespace {

void check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

void checkText(const QString& text)
{
    if (const auto pfennig = parseMoney(text)) {
        check(parseMoney(formatMoney(*pfennig)) == pfennig);
        check(!formatMoneyGrouped(*pfennig).isEmpty());
    }
    if (const auto amount = parseAmount(text)) {
        check(parseAmount(formatMoney(amount->cents, amount->currency)) == amount);
        check(parseAmount(formatMoneyGrouped(amount->cents, amount->currency)) == amount);
        check(!hasUnknownCurrency(text));
    }
    if (const auto seconds = parseDuration(text)) {
        check(*seconds >= 0);
        check(parseDuration(formatDuration(*seconds)) == seconds);
    }
    if (const auto moment = parseLogTimestamp(text)) {
        check(moment->isValid());
        check(parseLogTimestamp(formatLogTimestamp(*moment)) == moment);
    }
    if (const auto date = recordDate(text)) {
        check(date->isValid());
        check(!formatDateLine(*date).isEmpty());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto* bytes = reinterpret_cast<const char*>(data);
    checkText(QString::fromUtf8(bytes, qsizetype(size)));
    checkText(QString::fromLatin1(bytes, qsizetype(size)));

    // The formatters over any number the counters can hold.
    if (size >= sizeof(qint64)) {
        qint64 value;
        std::memcpy(&value, data, sizeof value);
        if (value > -100'000'000'000'000'000 && value < 100'000'000'000'000'000)
            check(parseMoney(formatMoney(value)) == value);
        const qint64 seconds = value & 0x1ff'ffff'ffffLL; // up to 9 digits of hours
        check(parseDuration(formatDuration(seconds)) == seconds);
    }
    return 0;
}
