// SPDX-License-Identifier: GPL-3.0-or-later
// Amounts in DM and EUR: conversion at the fixed rate, sums of both rounded once, the texts of an
// amount, and the option that chooses the currency.

#include "common/app_info.h"
#include "common/money.h"
#include "common/options.h"
#include "common/text_formats.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <limits>
#include <utility>

using Amounts = QList<std::pair<qint64, Currency>>;
// Checks the money code: conversion between DM and EUR for prices in millionths and for cents,
// sums that keep each currency apart and round their total only once, exact amounts scaled by a
// factor and divisor, and the reading and writing of amount texts. MoneySum::add refuses an
// overflowing amount, while addSaturating and ExactMoney stop at the ends of their range instead
// of wrapping. Reading the currency option from a hand-edited settings file must leave that file
// byte for byte unchanged. The metatype declarations let Currency and optional amounts serve as
// test data columns.
Q_DECLARE_METATYPE(Currency)
Q_DECLARE_METATYPE(std::optional<Amount>)

namespace QTest {
// Prints a mismatching optional amount in failure messages; QtTest frees the returned string with
// delete[], hence qstrdup.
template <> char* toString(const std::optional<Amount>& amount)
{
    if (!amount)
        return qstrdup("nullopt");
    return qstrdup(qPrintable(
        QStringLiteral("%1 cents %2").arg(amount->cents).arg(currencyWord(amount->currency))));
}
} // namespace QTest

class TestMoney : public QObject {
    Q_OBJECT
private slots:
    void convertsPrices_data();
    void convertsPrices();
    void convertsCents_data();
    void convertsCents();
    void sumsRoundOnce_data();
    void sumsRoundOnce();
    void sumsStopAt64Bits();
    void exactAmountsRoundOnce_data();
    void exactAmountsRoundOnce();
    void exactAmountsStopAtTheirRange();
    void readsAmounts_data();
    void readsAmounts();
    void unknownCurrencyWord_data();
    void unknownCurrencyWord();
    void writesAmounts();
    void chosenCurrencyOption_data();
    void chosenCurrencyOption();
};

void TestMoney::convertsPrices_data()
{
    // Prices in millionths of the currency unit.
    QTest::addColumn<qint64>("micros");
    QTest::addColumn<Currency>("from");
    QTest::addColumn<Currency>("to");
    QTest::addColumn<qint64>("converted");

    // A converted price keeps four decimals: 60 000 / 1,95583 = 30 677,4 micros, rounded to the
    // nearest 100 gives 30 700.
    QTest::newRow("0,06 DM is 0,0307 EUR")
        << qint64(60'000) << Currency::DM << Currency::EUR << qint64(30'700);
    QTest::newRow("1,95583 DM is 1,00 EUR")
        << qint64(1'955'830) << Currency::DM << Currency::EUR << qint64(1'000'000);
    QTest::newRow("8,00 DM is 4,0903 EUR")
        << qint64(8'000'000) << Currency::DM << Currency::EUR << qint64(4'090'300);
    QTest::newRow("0,0307 EUR is 0,0600 DM")
        << qint64(30'700) << Currency::EUR << Currency::DM << qint64(60'000);
    QTest::newRow("1,00 EUR is 1,9558 DM")
        << qint64(1'000'000) << Currency::EUR << Currency::DM << qint64(1'955'800);
    // 5 x 1,95583 = 9,77915: the fifth decimal is exactly a half.
    QTest::newRow("5,00 EUR is 9,7792 DM, the half rounded up")
        << qint64(5'000'000) << Currency::EUR << Currency::DM << qint64(9'779'200);
    QTest::newRow("free hours stay free")
        << qint64(0) << Currency::DM << Currency::EUR << qint64(0);
    // Without a conversion, even digits beyond the fourth decimal stay.
    QTest::newRow("the same currency keeps every digit")
        << qint64(72'512) << Currency::DM << Currency::DM << qint64(72'512);
}

void TestMoney::convertsPrices()
{
    QFETCH(qint64, micros);
    QFETCH(Currency, from);
    QFETCH(Currency, to);
    QTEST(convertPriceMicros(micros, from, to), "converted");
}

void TestMoney::convertsCents_data()
{
    QTest::addColumn<qint64>("cents");
    QTest::addColumn<Currency>("from");
    QTest::addColumn<Currency>("to");
    QTest::addColumn<qint64>("converted");

    // 100 x 1,95583 = 195,583 cents, rounded to 196.
    QTest::newRow("1,00 EUR is 1,96 DM")
        << qint64(100) << Currency::EUR << Currency::DM << qint64(196);
    // 100 / 1,95583 = 51,13 cents, rounded to 51.
    QTest::newRow("1,00 DM is 0,51 EUR")
        << qint64(100) << Currency::DM << Currency::EUR << qint64(51);
    // 1 / 1,95583 = 0,51 cent still rounds up to one cent.
    QTest::newRow("0,01 DM is 0,01 EUR") << qint64(1) << Currency::DM << Currency::EUR << qint64(1);
    // 500 x 1,95583 = 977,915 DM: exactly half a Pfennig.
    QTest::newRow("500,00 EUR is 977,92 DM, the half rounded up")
        << qint64(50'000) << Currency::EUR << Currency::DM << qint64(97'792);
    QTest::newRow("-500,00 EUR is -977,92 DM, the half rounded away from zero")
        << qint64(-50'000) << Currency::EUR << Currency::DM << qint64(-97'792);
}

void TestMoney::convertsCents()
{
    QFETCH(qint64, cents);
    QFETCH(Currency, from);
    QFETCH(Currency, to);
    QTEST(convertCents(cents, from, to), "converted");
}

void TestMoney::sumsRoundOnce_data()
{
    QTest::addColumn<Amounts>("amounts");
    QTest::addColumn<qint64>("divisor");
    QTest::addColumn<qint64>("dm");
    QTest::addColumn<qint64>("euro");

    // An empty sum totals zero in both currencies.
    QTest::newRow("nothing") << Amounts{} << qint64(1) << qint64(0) << qint64(0);
    // 222 / 1,95583 = 113,5 cents, rounded to 114.
    QTest::newRow("DM only: exact in DM") << Amounts{{78, Currency::DM}, {144, Currency::DM}}
                                          << qint64(1) << qint64(222) << qint64(114);
    // 0,0051 EUR each: rounded one by one they would make 0,03 EUR.
    QTest::newRow("three times 0,01 DM in EUR: the total is rounded, not each record")
        << Amounts{{1, Currency::DM}, {1, Currency::DM}, {1, Currency::DM}} << qint64(1)
        << qint64(3) << qint64(2);
    // DM: 6 + 3 x 1,95583 = 11,87, rounded to 12; EUR: 6 / 1,95583 + 3 = 6,07, rounded to 6.
    QTest::newRow("0,06 DM and 0,03 EUR")
        << Amounts{{6, Currency::DM}, {3, Currency::EUR}} << qint64(1) << qint64(12) << qint64(6);
    // DM 100 + 195,58 = 295,58, rounded to 296; EUR 100 + 51,13 = 151,13, rounded to 151.
    QTest::newRow("1,00 EUR and 1,00 DM") << Amounts{{100, Currency::EUR}, {100, Currency::DM}}
                                          << qint64(1) << qint64(296) << qint64(151);
    QTest::newRow("500,00 EUR in DM: the half rounded up")
        << Amounts{{50'000, Currency::EUR}} << qint64(1) << qint64(97'792) << qint64(50'000);
    // The divisor applies before rounding: 450 / 1,95583 / 3 = 76,7 cents, rounded to 77.
    QTest::newRow("4,50 DM over 3 days")
        << Amounts{{450, Currency::DM}} << qint64(3) << qint64(150) << qint64(77);
    // 0,01 DM and 0,01 EUR over 2 days: (1 + 1,95583) / 2 = 1,477915 Pfennig a day.
    QTest::newRow("a mixed average over 2 days")
        << Amounts{{1, Currency::DM}, {1, Currency::EUR}} << qint64(2) << qint64(1) << qint64(1);
    // DM: -195,58 + 100 = -95,58, rounded to -96; EUR: -100 + 51,13 = -48,87, rounded to -49.
    QTest::newRow("a credit and a charge") << Amounts{{-100, Currency::EUR}, {100, Currency::DM}}
                                           << qint64(1) << qint64(-96) << qint64(-49);
}

void TestMoney::sumsRoundOnce()
{
    QFETCH(Amounts, amounts);
    QFETCH(qint64, divisor);
    MoneySum sum;
    for (const auto& [cents, currency] : amounts)
        QVERIFY(sum.add(cents, currency));
    QTEST(sum.total(Currency::DM, divisor), "dm");
    QTEST(sum.total(Currency::EUR, divisor), "euro");
}

void TestMoney::sumsStopAt64Bits()
{
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    MoneySum checked;
    QVERIFY(checked.add(kMax, Currency::DM));
    // A refused add leaves the sum unchanged, so written() still shows kMax.
    QVERIFY(!checked.add(1, Currency::DM)); // nothing added
    QCOMPARE(checked.written(Currency::DM), kMax);
    QVERIFY(checked.add(1, Currency::EUR)); // the other currency has its own sum
    // Beyond 64 bits in DM, the total stops at the largest value instead of wrapping round.
    QCOMPARE(checked.total(Currency::DM), kMax);
    // Far below 64 bits in EUR: the sum of DM converted, one cent added exactly.
    QCOMPARE(checked.total(Currency::EUR), convertCents(kMax, Currency::DM, Currency::EUR) + 1);

    // addSaturating does not refuse; it clamps the sum at the largest value.
    MoneySum saturating;
    saturating.addSaturating(kMax, Currency::EUR);
    saturating.addSaturating(kMax, Currency::EUR);
    QCOMPARE(saturating.written(Currency::EUR), kMax);
    QCOMPARE(saturating.total(Currency::DM), kMax);
}

// Millionths of either currency and shares of them, summed exactly and rounded once.
void TestMoney::exactAmountsRoundOnce_data()
{
    // Here the amounts are millionths, not cents.
    QTest::addColumn<Amounts>("micros");
    QTest::addColumn<qint64>("factor"); // the sum times factor / divisor
    QTest::addColumn<qint64>("divisor");
    QTest::addColumn<qint64>("dm");
    QTest::addColumn<qint64>("euro");
    // 0,2175 DM; / 1,95583 = 0,1112060 EUR.
    QTest::newRow("0,0725 DM three times")
        << Amounts{{72'500, Currency::DM}, {72'500, Currency::DM}, {72'500, Currency::DM}}
        << qint64(1) << qint64(1) << qint64(22) << qint64(11);
    // 41 x 0,062 = 2,542 EUR; x 1,95583 = 4,9717199 DM.
    QTest::newRow("41 x 0,062 EUR") << Amounts{{2'542'000, Currency::EUR}} << qint64(1) << qint64(1)
                                    << qint64(497) << qint64(254);
    // 0,005 DM = 0,0025565 EUR.
    QTest::newRow("half a Pfennig")
        << Amounts{{5'000, Currency::DM}} << qint64(1) << qint64(1) << qint64(1) << qint64(0);
    // Rounded away from zero: -0,5 Pfennig becomes -1, while -0,26 euro cent becomes 0.
    QTest::newRow("half a Pfennig taken off")
        << Amounts{{-5'000, Currency::DM}} << qint64(1) << qint64(1) << qint64(-1) << qint64(0);
    // 0,11 EUR x 6 / 9 = 0,0733333 EUR = 0,1434275 DM.
    QTest::newRow("6 of 9 minutes of 0,11 EUR")
        << Amounts{{110'000, Currency::EUR}} << qint64(6) << qint64(9) << qint64(14) << qint64(7);
    // (0,01 DM + 0,01 EUR) / 2 = 0,01477915 DM = 0,00755646 EUR.
    QTest::newRow("a mixed average over 2 days")
        << Amounts{{10'000, Currency::DM}, {10'000, Currency::EUR}} << qint64(1) << qint64(2)
        << qint64(1) << qint64(1);
}

void TestMoney::exactAmountsRoundOnce()
{
    QFETCH(Amounts, micros);
    QFETCH(qint64, factor);
    QFETCH(qint64, divisor);
    ExactMoney sum;
    for (const auto& [amount, currency] : micros)
        sum += ExactMoney::ofMicros(amount, currency);
    // First scaled by factor / divisor, then rounded to whole cents of the currency asked for.
    QTEST(sum.scaled(factor, divisor).cents(Currency::DM), "dm");
    QTEST(sum.scaled(factor, divisor).cents(Currency::EUR), "euro");
    // A divisor of the figure rounds the same way as a share of the amount.
    if (factor == 1)
        QTEST(sum.cents(Currency::DM, divisor), "dm");
}

void TestMoney::exactAmountsStopAtTheirRange()
{
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    // The largest cent count fits exactly in EUR but exceeds 64 bits once converted to DM.
    const ExactMoney most = ExactMoney::ofCents(kMax, Currency::EUR);
    QCOMPARE(most.cents(Currency::EUR), kMax);
    QCOMPARE(most.cents(Currency::DM), kMax); // beyond 64 bits in DM
    // Products and sums beyond the exact range stop at its ends, with their sign, never wrapping.
    const ExactMoney huge = most.scaled(kMax);
    QCOMPARE(huge + most, huge);
    QCOMPARE(huge.cents(Currency::DM), kMax);
    // Subtracting from zero reaches the lower end, the same value as scaling by -kMax.
    const ExactMoney hugeDebt = ExactMoney() - huge - most;
    QCOMPARE(hugeDebt, most.scaled(-kMax));
    // In cents, the lower end clamps to the smallest 64-bit value.
    QCOMPARE(hugeDebt.cents(Currency::EUR), std::numeric_limits<qint64>::min());
    QCOMPARE(hugeDebt - huge, hugeDebt);
}

void TestMoney::readsAmounts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Currency>("bare");
    QTest::addColumn<std::optional<Amount>>("amount");
    // Shorthands for expected results in each currency.
    const auto dm = [](qint64 cents) { return std::optional(Amount{cents, Currency::DM}); };
    const auto euro = [](qint64 cents) { return std::optional(Amount{cents, Currency::EUR}); };

    QTest::newRow("DM") << "0,78 DM" << Currency::DM << dm(78);
    // A currency word in the text overrides the bare currency.
    QTest::newRow("EUR") << "0,40 EUR" << Currency::DM << euro(40);
    QTest::newRow("the euro sign") << "0,40 €" << Currency::DM << euro(40);
    QTest::newRow("the euro sign without a blank") << "0,40€" << Currency::DM << euro(40);
    // A dot groups thousands.
    QTest::newRow("grouped EUR") << "1.234,56 EUR" << Currency::DM << euro(123'456);
    QTest::newRow("no word, DM chosen") << "3,60" << Currency::DM << dm(360);
    QTest::newRow("no word, EUR chosen") << "3,60" << Currency::EUR << euro(360);
    QTest::newRow("DM named while EUR is chosen") << "3,60 DM" << Currency::EUR << dm(360);
    // Any text beyond a single known word, or a word that differs in case, gives no amount.
    QTest::newRow("an unknown word") << "0,78 USD" << Currency::DM << std::optional<Amount>();
    QTest::newRow("two words") << "0,78 EUR DM" << Currency::DM << std::optional<Amount>();
    QTest::newRow("a word alone") << "EUR" << Currency::DM << std::optional<Amount>();
    QTest::newRow("lower case") << "0,78 eur" << Currency::DM << std::optional<Amount>();
    // The amount needs exactly two decimals.
    QTest::newRow("one decimal") << "0,7 EUR" << Currency::DM << std::optional<Amount>();
}

void TestMoney::readsAmounts()
{
    QFETCH(QString, text);
    QFETCH(Currency, bare);
    QTEST(parseAmount(text, bare), "amount");
}

void TestMoney::unknownCurrencyWord_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("unknown");
    // True only when a well-formed amount is followed by a word other than DM or EUR.
    QTest::newRow("USD") << "0,78 USD" << true;
    QTest::newRow("Mark") << "1.234,56 Mark" << true;
    QTest::newRow("without a blank") << "0,78USD" << true;
    QTest::newRow("lower case eur") << "0,78 eur" << true;
    QTest::newRow("DM is known") << "0,78 DM" << false;
    QTest::newRow("EUR is known") << "0,78 EUR" << false;
    QTest::newRow("no word") << "0,78" << false;
    // One decimal is no amount, so the word after it does not count.
    QTest::newRow("no amount before the word") << "0,7 USD" << false;
    QTest::newRow("a number is no word") << "0,78 12" << false;
    QTest::newRow("nothing at all") << "" << false;
}

void TestMoney::unknownCurrencyWord()
{
    QFETCH(QString, text);
    QTEST(hasUnknownCurrency(text), "unknown");
}

void TestMoney::writesAmounts()
{
    QCOMPARE(formatMoney(78, Currency::DM), QString("0,78 DM"));
    QCOMPARE(formatMoney(78, Currency::EUR), QString("0,78 EUR"));
    QCOMPARE(formatMoney(-105, Currency::EUR), QString("-1,05 EUR"));
    QCOMPARE(formatMoneyGrouped(123'450, Currency::EUR), QString("1.234,50 EUR"));
    // Without a currency argument, the grouped text is the DM one.
    QCOMPARE(formatMoneyGrouped(123'450, Currency::DM), formatMoneyGrouped(123'450));
}

void TestMoney::chosenCurrencyOption_data()
{
    QTest::addColumn<QByteArray>("file"); // the settings file as a user may have edited it
    QTest::addColumn<Currency>("currency");
    QTest::newRow("no settings file") << QByteArray() << Currency::DM;
    QTest::newRow("no key") << QByteArray("[Options]\nStart=1\n") << Currency::DM;
    // The percent-encoded key and the plainly spelled key below are both read as the currency
    // option.
    QTest::newRow("DM") << QByteArray("[Options]\nW%E4hrung=DM\n") << Currency::DM;
    QTest::newRow("EUR") << QByteArray("[Options]\nW%E4hrung=EUR\n") << Currency::EUR;
    QTest::newRow("EUR with the key written plainly")
        << QByteArray("[Options]\nW\xC3\xA4hrung=EUR\n") << Currency::EUR;
    // Enclosing quotes around the value are stripped.
    QTest::newRow("EUR quoted") << QByteArray("[Options]\nW%E4hrung=\"EUR\"\n") << Currency::EUR;
    // Only the exact value EUR, quoted or not, chooses EUR; every other value falls back to DM.
    QTest::newRow("eur in lower case") << QByteArray("[Options]\nW%E4hrung=eur\n") << Currency::DM;
    QTest::newRow("Euro") << QByteArray("[Options]\nW%E4hrung=Euro\n") << Currency::DM;
    QTest::newRow("the euro sign")
        << QByteArray("[Options]\nW%E4hrung=\xE2\x82\xAC\n") << Currency::DM;
    QTest::newRow("USD") << QByteArray("[Options]\nW%E4hrung=USD\n") << Currency::DM;
    QTest::newRow("empty") << QByteArray("[Options]\nW%E4hrung=\n") << Currency::DM;
}

void TestMoney::chosenCurrencyOption()
{
    QFETCH(QByteArray, file);
    QTemporaryDir dir;
    const SettingsStore store(dir.path());
    if (!file.isEmpty()) {
        // The settings file for the application title inside the temporary directory.
        QFile ini(store.filePath(applicationTitle()));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(file);
    }
    QTEST(chosenCurrency(store), "currency");
    // Reading writes nothing: the hand-edited text stays as it was.
    if (!file.isEmpty()) {
        QFile ini(store.filePath(applicationTitle()));
        QVERIFY(ini.open(QIODevice::ReadOnly));
        // The file must still hold exactly the bytes written above.
        QCOMPARE(ini.readAll(), file);
    }
}

// No application object is needed for these checks.
QTEST_APPLESS_MAIN(TestMoney)
#include "test_money.moc"
