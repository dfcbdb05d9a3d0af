// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/money.h"

#include <limits>

namespace {

// 1 EUR = 1,95583 DM: a DM amount times kEuroScale and an EUR amount times kDmPerEuro are the same
// money in hundred-thousandths of a Pfennig.
constexpr qint64 kEuroScale = 100'000;
constexpr qint64 kDmPerEuro = 195'583;

__extension__ typedef __int128 Wide;

// numerator / denominator (> 0) to the nearest whole number, halves away from zero, for any
// numerator but the smallest Wide.
Wide quotientRounded(Wide numerator, Wide denominator)
{
    const Wide magnitude = numerator < 0 ? -numerator : numerator;
    Wide quotient = magnitude / denominator;
    const Wide remainder = magnitude % denominator;
    if (remainder >= denominator - remainder)
        ++quotient;
    return numerator < 0 ? -quotient : quotient;
}

qint64 clamped(Wide value)
{
    if (value > std::numeric_limits<qint64>::max())
        return std::numeric_limits<qint64>::max();
    if (value < std::numeric_limits<qint64>::min())
        return std::numeric_limits<qint64>::min();
    return qint64(value);
}

// How many hundred-thousandths of a Pfennig one unit of the currency is.
qint64 weight(Currency currency)
{
    return currency == Currency::EUR ? kDmPerEuro : kEuroScale;
}

} // namespace

qint64 divideRounded(qint64 value, qint64 divisor)
{
    return qint64(quotientRounded(value, divisor));
}

qint64 scaledRounded(qint64 value, qint64 factor, qint64 divisor)
{
    // Two 64-bit factors always fit into 127 bits.
    return clamped(quotientRounded(Wide(value) * factor, divisor));
}

QString currencyWord(Currency currency)
{
    return currency == Currency::EUR ? QStringLiteral("EUR") : QStringLiteral("DM");
}

std::optional<Currency> currencyOfWord(QStringView word)
{
    if (word == u"DM")
        return Currency::DM;
    if (word == u"EUR" || word == u"€")
        return Currency::EUR;
    return std::nullopt;
}

qint64 convertCents(qint64 cents, Currency from, Currency to)
{
    if (from == to)
        return cents;
    return clamped(quotientRounded(Wide(cents) * weight(from), weight(to)));
}

qint64 convertPriceMicros(qint64 micros, Currency from, Currency to)
{
    if (from == to)
        return micros;
    // Four decimals are hundreds of millionths.
    constexpr qint64 kMicrosPerStep = 100;
    return clamped(quotientRounded(Wide(micros) * weight(from), Wide(weight(to)) * kMicrosPerStep) *
                   kMicrosPerStep);
}

void MoneySum::addSaturating(qint64 cents, Currency currency)
{
    qint64& sum = m_sums[size_t(currency)];
    sum = saturatedSum(sum, cents);
}

qint64 MoneySum::total(Currency currency, qint64 divisor) const
{
    const qint64 dm = m_sums[size_t(Currency::DM)];
    const qint64 euro = m_sums[size_t(Currency::EUR)];
    const qint64 other = currency == Currency::EUR ? dm : euro;
    if (other == 0 && divisor == 1)
        return written(currency);
    const Wide exact = Wide(dm) * kEuroScale + Wide(euro) * kDmPerEuro;
    return clamped(quotientRounded(exact, Wide(weight(currency)) * divisor));
}

namespace {

// A millionth of a currency in billionths of a Pfennig is weight(), and a cent is ten thousand
// millionths.
constexpr qint64 kMicrosPerCent = 10'000;

// An exact amount stops here, symmetric so that it can always be negated.
constexpr Wide kLargestExact = ~(Wide(1) << 127);

Wide saturatedTo(bool negative)
{
    return negative ? -kLargestExact : kLargestExact;
}

} // namespace

ExactMoney ExactMoney::ofCents(qint64 cents, Currency currency)
{
    return ExactMoney(Wide(cents) * weight(currency) * kMicrosPerCent);
}

ExactMoney ExactMoney::ofMicros(qint64 micros, Currency currency)
{
    return ExactMoney(Wide(micros) * weight(currency));
}

ExactMoney& ExactMoney::operator+=(const ExactMoney& other)
{
    Wide sum = 0;
    if (__builtin_add_overflow(m_billionths, other.m_billionths, &sum) || sum > kLargestExact ||
        sum < -kLargestExact)
        sum = saturatedTo(other.m_billionths < 0);
    m_billionths = sum;
    return *this;
}

ExactMoney& ExactMoney::operator-=(const ExactMoney& other)
{
    return *this += ExactMoney(-other.m_billionths);
}

ExactMoney ExactMoney::scaled(qint64 factor, qint64 divisor) const
{
    Wide product = 0;
    if (__builtin_mul_overflow(m_billionths, Wide(factor), &product) || product > kLargestExact ||
        product < -kLargestExact)
        product = saturatedTo((m_billionths < 0) != (factor < 0));
    return ExactMoney(quotientRounded(product, divisor));
}

qint64 ExactMoney::cents(Currency currency, qint64 divisor) const
{
    return clamped(
        quotientRounded(m_billionths, Wide(weight(currency)) * kMicrosPerCent * divisor));
}
