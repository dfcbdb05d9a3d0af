// SPDX-License-Identifier: GPL-3.0-or-later
#include "tariff/tariff_numbers.h"
#include "test_printing.h"

#include <QTest>

// Registers std::optional<qint64> as a metatype, so QTest columns and QFETCH can carry "no value"
// as an expected result.
Q_DECLARE_METATYPE(std::optional<qint64>)

class TestTariffNumbers : public QObject {
    Q_OBJECT
private slots:
    void parseUnitLength_data();
    void parseUnitLength();
    void parseUnitPrice_data();
    void parseUnitPrice();
    void formatMicroUnits_data();
    void formatMicroUnits();
};

namespace {

// The empty optional is the expected result for any text a parser must reject.
const std::optional<qint64> none;

// Wraps the value in the column's exact type, because QTest checks each streamed row value against
// its column type and a bare qint64 would not match.
std::optional<qint64> micros(qint64 value)
{
    return value;
}

// What both parsers refuse alike.
void addUnusableTexts()
{
    QTest::newRow("empty") << "" << none;
    QTest::newRow("blanks only") << "   " << none;
    QTest::newRow("letters") << "abc" << none;
    QTest::newRow("negative") << "-1" << none;
    QTest::newRow("plus sign") << "+1" << none;
    QTest::newRow("unit after number") << "60s" << none;
    QTest::newRow("exponent") << "1e3" << none;
    QTest::newRow("decimal point") << "7.5" << none;
    QTest::newRow("grouping point") << "1.000,5" << none;
    QTest::newRow("no digit before comma") << ",5" << none;
    QTest::newRow("no digit after comma") << "7," << none;
    QTest::newRow("two commas") << "1,2,3" << none;
    QTest::newRow("blank inside") << "6 0" << none;
    // A seventh decimal is refused only when it is nonzero; the "trailing zeros beyond six" row
    // shows that extra zeros are accepted.
    QTest::newRow("finer than a millionth") << "0,0000001" << none;
    // At most six whole digits are allowed, so 999999,999999 is the largest accepted text.
    QTest::newRow("seven whole digits") << "1000000" << none;
    // A 5000-digit number must be refused without overflowing, while 5000 leading zeros before 150
    // are still accepted.
    QTest::newRow("very long digit string") << QString(5000, u'9') << none;
    QTest::newRow("non-ASCII digits") << QString::fromUtf8("٦٠") << none;
    QTest::newRow("full-width digits") << QString::fromUtf8("６０") << none;
    QTest::newRow("DM after price") << "0,06 DM" << none;
}

} // namespace

void TestTariffNumbers::parseUnitLength_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<qint64>>("microseconds");
    // Seconds are scaled to microseconds: "7,5" becomes 7.5 × 1'000'000 = 7'500'000.
    QTest::newRow("whole seconds") << "60" << micros(60'000'000);
    QTest::newRow("decimal comma") << "7,5" << micros(7'500'000);
    QTest::newRow("blanks around") << " 60 " << micros(60'000'000);
    QTest::newRow("tab around") << "\t90\t" << micros(90'000'000);
    QTest::newRow("leading zeros") << "0060" << micros(60'000'000);
    QTest::newRow("many leading zeros") << QString(5000, u'0') + "150" << micros(150'000'000);
    QTest::newRow("six decimals") << "1,000001" << micros(1'000'001);
    QTest::newRow("trailing zeros beyond six") << "7,50000000000" << micros(7'500'000);
    QTest::newRow("largest") << "999999,999999" << micros(999'999'999'999);
    QTest::newRow("one millisecond") << "0,001" << micros(1000);
    // Unlike a price, a length must be at least one millisecond (1000 µs), so zero and 0,000999
    // are refused.
    QTest::newRow("zero") << "0" << none;
    QTest::newRow("zero with decimals") << "0,000" << none;
    QTest::newRow("below a millisecond") << "0,000999" << none;
    addUnusableTexts();
}

void TestTariffNumbers::parseUnitLength()
{
    QFETCH(QString, text);
    QFETCH(std::optional<qint64>, microseconds);
    QCOMPARE(::parseUnitLength(text), microseconds);
}

void TestTariffNumbers::parseUnitPrice_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<qint64>>("microDm");
    // Prices are in millionths of a DM: 0,06 × 1'000'000 = 60'000.
    QTest::newRow("as the dialog offers") << "0,06" << micros(60'000);
    QTest::newRow("four decimals") << "0,0725" << micros(72'500);
    QTest::newRow("whole DM") << "1" << micros(1'000'000);
    // A zero price is accepted, while a zero length is refused.
    QTest::newRow("free hour") << "0" << micros(0);
    QTest::newRow("zero with decimals") << "0,00" << micros(0);
    QTest::newRow("blanks around") << " 0,12 " << micros(120'000);
    QTest::newRow("smallest step") << "0,000001" << micros(1);
    QTest::newRow("largest") << "999999,999999" << micros(999'999'999'999);
    addUnusableTexts();
}

void TestTariffNumbers::parseUnitPrice()
{
    QFETCH(QString, text);
    QFETCH(std::optional<qint64>, microDm);
    QCOMPARE(::parseUnitPrice(text), microDm);
}

void TestTariffNumbers::formatMicroUnits_data()
{
    QTest::addColumn<qint64>("micros");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << qint64(60'000'000) << "60";
    QTest::newRow("half") << qint64(7'500'000) << "7,5";
    QTest::newRow("price") << qint64(72'500) << "0,0725";
    QTest::newRow("zero") << qint64(0) << "0";
    QTest::newRow("one millionth") << qint64(1) << "0,000001";
    QTest::newRow("negative") << qint64(-60'000) << "-0,06";
    // The most negative value is written in full, so formatting must not overflow when it drops
    // the sign.
    QTest::newRow("most negative") << std::numeric_limits<qint64>::min() << "-9223372036854,775808";
}

void TestTariffNumbers::formatMicroUnits()
{
    QFETCH(qint64, micros);
    QFETCH(QString, text);
    QCOMPARE(::formatMicroUnits(micros), text);
    // The round trip through parseUnitPrice runs only for values it can accept: non-negative and
    // at most kMaxWholeUnits whole units plus 999'999 micros. The negative rows skip it.
    if (micros >= 0 && micros <= kMaxWholeUnits * kMicrosPerUnit + 999'999)
        QCOMPARE(::parseUnitPrice(text), std::optional<qint64>(micros));
}

// No QApplication is created, since these tests need neither an event loop nor widgets.
QTEST_APPLESS_MAIN(TestTariffNumbers)
#include "test_tariff_numbers.moc"
