// SPDX-License-Identifier: GPL-3.0-or-later
#include "tariff/tariff_numbers.h"

namespace {

// Only the ten ASCII digits count, so each digit's value is its code minus u'0'.
bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// A non-negative decimal-comma number in millionths, within kMaxWholeUnits.
std::optional<qint64> parseMicroUnits(QStringView text)
{
    // White space around the number is dropped; white space inside it still fails the end check
    // below.
    text = text.trimmed();
    qsizetype pos = 0;
    qint64 whole = 0;
    const qsizetype wholeStart = pos;
    for (; pos < text.size() && isAsciiDigit(text[pos]); ++pos) {
        whole = whole * 10 + (text[pos].unicode() - u'0');
        // Checked after every digit, so any value above 999999 is refused as soon as it is
        // reached. This keeps whole * kMicrosPerUnit below 10^12, far inside qint64.
        if (whole > kMaxWholeUnits)
            return std::nullopt;
    }
    // No digit before the comma (",5", "", "-1") is refused.
    if (pos == wholeStart)
        return std::nullopt;
    qint64 fraction = 0;
    if (pos < text.size() && text[pos] == u',') {
        ++pos;
        const qsizetype fractionStart = pos;
        qint64 scale = kMicrosPerUnit;
        for (; pos < text.size() && isAsciiDigit(text[pos]); ++pos) {
            const int digit = text[pos].unicode() - u'0';
            if (scale > 1) {
                scale /= 10;
                fraction += digit * scale;
            } else if (digit != 0) {
                return std::nullopt; // finer than a millionth: not exact any more
            }
        }
        if (pos == fractionStart)
            return std::nullopt;
    }
    // Any character left over ("60s", "7.5", "1e3") is refused.
    if (pos != text.size())
        return std::nullopt;
    return whole * kMicrosPerUnit + fraction;
}

} // namespace

std::optional<qint64> parseUnitLength(QStringView text)
{
    const auto micros = parseMicroUnits(text);
    // Below 1000 millionths is shorter than a millisecond; "0" also ends up here.
    if (!micros || *micros < 1000)
        return std::nullopt;
    return micros;
}

std::optional<qint64> parseUnitPrice(QStringView text)
{
    return parseMicroUnits(text);
}

bool isAcceptedUnitLength(QStringView text)
{
    return parseUnitLength(text).has_value();
}

bool isAcceptedUnitPrice(QStringView text)
{
    constexpr qsizetype kMaxPriceDecimals = 4;
    if (!parseUnitPrice(text))
        return false;
    text = text.trimmed();
    const qsizetype comma = text.indexOf(u',');
    // Decimals are counted on the trimmed text, zeros included. "0,0725" passes, but "0,07250" has
    // five decimals and is refused, although parseUnitPrice reads it.
    return comma < 0 || text.size() - comma - 1 <= kMaxPriceDecimals;
}

QString formatMicroUnits(qint64 micros)
{
    const bool negative = micros < 0;
    // Negating in unsigned arithmetic gives the smallest qint64 a magnitude as well.
    const quint64 magnitude = negative ? 0 - quint64(micros) : quint64(micros);
    QString result =
        (negative ? QStringLiteral("-") : QString()) + QString::number(magnitude / kMicrosPerUnit);
    quint64 fraction = magnitude % kMicrosPerUnit;
    if (fraction != 0) {
        // Pads the fraction to six digits before trailing zeros are cut. For 60000 this gives
        // "060000", then "06", then "0,06".
        QString digits = QString::number(fraction).rightJustified(6, u'0');
        while (digits.endsWith(u'0'))
            digits.chop(1);
        result += u',' + digits;
    }
    return result;
}
