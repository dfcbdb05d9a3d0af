// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The two currencies a log and a tariff may be written in, and sums that hold both. The rate is
// fixed by law: 1 EUR = 1,95583 DM. Amounts are whole cents (Pfennig for DM, Cent for EUR); a
// sum keeps the amounts of each currency apart and exact, and a total in one currency is the
// exact sum of all of them, converted and rounded once to the cent, halves away from zero. No
// binary floating point touches an amount.

#include <QString>
#include <QStringView>

#include <array>
#include <limits>
#include <optional>

enum class Currency : quint8 { DM, EUR };

// "DM" and "EUR", as the program writes them after an amount and stores them as the option.
QString currencyWord(Currency currency);
// "DM", "EUR" or "€"; nullopt for any other word.
std::optional<Currency> currencyOfWord(QStringView word);

// The whole-number arithmetic every sum and average of the program goes through, amounts or not.
// a + b, or nullopt when the sum leaves the 64-bit range.
inline std::optional<qint64> checkedSum(qint64 a, qint64 b)
{
    qint64 sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return std::nullopt;
    return sum;
}
// a + b; a sum beyond the 64-bit range stops at its end instead of wrapping round.
inline qint64 saturatedSum(qint64 a, qint64 b)
{
    qint64 sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b < 0 ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    return sum;
}
// value * factor / divisor (> 0) to the nearest whole number, halves away from zero, worked out
// exactly; a result beyond the 64-bit range stops at its end.
qint64 divideRounded(qint64 value, qint64 divisor);
qint64 scaledRounded(qint64 value, qint64 factor, qint64 divisor);

// An amount in whole cents of another currency, rounded to the cent, halves away from zero.
qint64 convertCents(qint64 cents, Currency from, Currency to);

// A unit price or a base fee in millionths of its currency (tariff_numbers.h reads them so),
// converted and rounded to four decimals, halves away from zero.
qint64 convertPriceMicros(qint64 micros, Currency from, Currency to);

// Cost totals over records written in either currency: the viewer's totals, the statistics and
// the user report all sum through this one type.
class MoneySum {
public:
    // Adds an amount; false, adding nothing, when the sum of its currency would leave 64 bits.
    bool add(qint64 cents, Currency currency)
    {
        // Inline: the sums over a million records call it once a record.
        const auto sum = checkedSum(m_sums[size_t(currency)], cents);
        if (!sum)
            return false;
        m_sums[size_t(currency)] = *sum;
        return true;
    }
    // Adds an amount; a sum that would leave 64 bits stops at the largest value instead.
    void addSaturating(qint64 cents, Currency currency);

    // The exact sum of the amounts written in that currency.
    qint64 written(Currency currency) const { return m_sums[size_t(currency)]; }
    // All amounts in `currency`, divided by `divisor` (> 0; the days of an average), rounded once
    // to the cent, halves away from zero. A total beyond 64 bits stops at the largest value.
    qint64 total(Currency currency, qint64 divisor = 1) const;

    friend bool operator==(const MoneySum&, const MoneySum&) = default;

private:
    std::array<qint64, 2> m_sums{};
};

// An amount held exactly whatever it is made of: cents and millionths (unit prices, base fees, a
// running connection's cost) of either currency, and shares of them. Its unit, a billionth of a
// Pfennig, makes each of those but the shares a whole number; a share is rounded to that unit,
// far below any cent. The bill sums through it and rounds once, where a figure is shown.
class ExactMoney {
public:
    ExactMoney() = default;
    static ExactMoney ofCents(qint64 cents, Currency currency);
    static ExactMoney ofMicros(qint64 micros, Currency currency);

    // Sums and products stop at the ends of the range rather than wrap.
    ExactMoney& operator+=(const ExactMoney& other);
    ExactMoney& operator-=(const ExactMoney& other);
    friend ExactMoney operator+(ExactMoney a, const ExactMoney& b) { return a += b; }
    friend ExactMoney operator-(ExactMoney a, const ExactMoney& b) { return a -= b; }
    // This amount times `factor` / `divisor` (> 0), halves away from zero.
    ExactMoney scaled(qint64 factor, qint64 divisor = 1) const;

    // In cents of `currency`, divided by `divisor` (> 0), rounded once, halves away from zero; a
    // figure beyond 64 bits stops at the largest value.
    qint64 cents(Currency currency, qint64 divisor = 1) const;
    bool isPositive() const { return m_billionths > 0; }

    friend bool operator==(const ExactMoney&, const ExactMoney&) = default;

private:
    __extension__ using Billionths = __int128;
    explicit ExactMoney(Billionths billionths)
        : m_billionths(billionths)
    {
    }
    Billionths m_billionths = 0; // of a Pfennig
};
