// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/text_formats.h"
#include "test_printing.h"

#include <QTest>

// Registering the optional types lets them serve as column types for QTest::addColumn and QFETCH;
// QCOMPARE then compares them with ==, where an empty optional stands for a refused text.
Q_DECLARE_METATYPE(std::optional<qint64>)
Q_DECLARE_METATYPE(std::optional<QDate>)

class TestTextFormats : public QObject {
    Q_OBJECT
private slots:
    void parseMoney_data();
    void parseMoney();
    void moneyForms_data();
    void moneyForms();
    void formatMoney_data();
    void formatMoney();
    void parseDuration_data();
    void parseDuration();
    void formatDuration_data();
    void formatDuration();
    void roundTrips();
    void logTimestamp_data();
    void logTimestamp();
    void recordDate_data();
    void recordDate();
    void dateLine_data();
    void dateLine();
    void shownName_data();
    void shownName();
};

namespace {
// Empty optionals shared by every row whose input must be refused.
const std::optional<qint64> none;
const std::optional<QDate> noDate;
} // namespace

void TestTextFormats::parseMoney_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<qint64>>("pfennig");
    // parseMoney reads amounts of the log into pfennig: a comma with exactly two decimals, an
    // optional "DM" unit with or without a blank before it, and blanks around the whole text.
    QTest::newRow("as written") << "0,78 DM" << std::optional<qint64>(78);
    QTest::newRow("whole DM") << "12,40 DM" << std::optional<qint64>(1240);
    QTest::newRow("zero") << "0,00 DM" << std::optional<qint64>(0);
    QTest::newRow("without unit") << "1,05" << std::optional<qint64>(105);
    QTest::newRow("unit without blank") << "0,78DM" << std::optional<qint64>(78);
    QTest::newRow("blanks around") << "  3,10 DM " << std::optional<qint64>(310);
    QTest::newRow("negative") << "-1,05 DM" << std::optional<qint64>(-105);
    // At most 15 whole digits are read; with the two decimals this makes 17 digits, about a
    // hundred times below the qint64 limit of some 9.2 × 10^18. A 16th whole digit is refused.
    QTest::newRow("15 DM digits") << "999999999999999,99 DM"
                                  << std::optional<qint64>(99999999999999999);
    QTest::newRow("16 DM digits") << "1000000000000000,00 DM" << none;
    QTest::newRow("empty") << "" << none;
    QTest::newRow("unit only") << " DM" << none;
    QTest::newRow("no comma") << "12 DM" << none;
    // The form is strict: an amount is refused unless the comma is followed by exactly two digits.
    QTest::newRow("one decimal") << "0,5 DM" << none;
    QTest::newRow("three decimals") << "0,055 DM" << none;
    QTest::newRow("no DM digits") << ",50 DM" << none;
    // A decimal point is refused; a point may only group thousands.
    QTest::newRow("decimal point") << "0.78 DM" << none;
    // A hand-edited log may hold amounts as the viewer shows its totals.
    QTest::newRow("grouped") << "1.234,50 DM" << std::optional<qint64>(123450);
    QTest::newRow("grouped millions, negative")
        << "-1.234.567,89 DM" << std::optional<qint64>(-123456789);
    QTest::newRow("grouped, 15 DM digits")
        << "999.999.999.999.999,99 DM" << std::optional<qint64>(99999999999999999);
    QTest::newRow("grouped, 16 DM digits") << "1.000.000.000.000.000,00 DM" << none;
    // Each group after the first must be exactly three digits; the first has one to three digits,
    // must not start with zero, and must exist.
    QTest::newRow("group of two") << "1.23,45 DM" << none;
    QTest::newRow("group of four") << "1.2345,67 DM" << none;
    QTest::newRow("grouped, one decimal") << "1.234,5 DM" << none;
    QTest::newRow("first group of four") << "1234.567,89 DM" << none;
    QTest::newRow("first group with a leading zero") << "0.234,50 DM" << none;
    QTest::newRow("no first group") << ".234,50 DM" << none;
    QTest::newRow("point before the comma") << "1.,50 DM" << none;
    QTest::newRow("two points") << "1..234,50 DM" << none;
    QTest::newRow("letters") << "abc" << none;
    QTest::newRow("garbage after") << "1,20x DM" << none;
    // Only DM is accepted as a unit.
    QTest::newRow("other unit") << "1,20 EUR" << none;
    QTest::newRow("sign in cents") << "0,-5 DM" << none;
    // Only ASCII digits count; other Unicode digits are refused.
    QTest::newRow("non-ASCII digits") << QString::fromUtf8("١,٢٣ DM") << none;
}

void TestTextFormats::parseMoney()
{
    QFETCH(QString, text);
    QFETCH(std::optional<qint64>, pfennig);
    // The leading :: reaches the free function, which the slot of the same name would otherwise
    // hide inside the class.
    QCOMPARE(::parseMoney(text), pfennig);
}

// The one reader of amounts, in the form of the log ("1.234,56", "-0,78") and in that of a
// typed cost limit (up to seven whole digits, no sign, no grouping, none to two decimals).
void TestTextFormats::moneyForms_data()
{
    QTest::addColumn<bool>("limitForm");
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<qint64>>("cents");
    QTest::newRow("log: grouped, negative")
        << false << "-1.234,56" << std::optional<qint64>(-123456);
    QTest::newRow("log: no comma") << false << "12" << none;
    QTest::newRow("log: one decimal") << false << "12,5" << none;
    QTest::newRow("limit: whole") << true << "12" << std::optional<qint64>(1200);
    // The limit form reads a single decimal as tenths, so "12,5" is 1250 cents, while the log form
    // refuses it.
    QTest::newRow("limit: one decimal is tenths") << true << "12,5" << std::optional<qint64>(1250);
    QTest::newRow("limit: two decimals") << true << "0,05" << std::optional<qint64>(5);
    QTest::newRow("limit: leading zeros") << true << "0012" << std::optional<qint64>(1200);
    // Seven whole digits and two decimals give at most 999,999,999 cents; an eighth whole digit is
    // refused.
    QTest::newRow("limit: seven digits")
        << true << "9999999,99" << std::optional<qint64>(999999999);
    QTest::newRow("limit: eight digits") << true << "10000000" << none;
    // A comma must be followed by at least one decimal, even in the limit form.
    QTest::newRow("limit: comma without decimals") << true << "12," << none;
    QTest::newRow("limit: three decimals") << true << "1,234" << none;
    QTest::newRow("limit: no sign") << true << "-5" << none;
    QTest::newRow("limit: no grouping") << true << "1.000" << none;
    QTest::newRow("limit: empty") << true << "" << none;
}

void TestTextFormats::moneyForms()
{
    QFETCH(bool, limitForm);
    QFETCH(QString, text);
    QFETCH(std::optional<qint64>, cents);
    // The limit form allows no sign and no grouping, up to seven whole digits and no required
    // decimals; MoneyForm{} is the log form, which the log rows show allows sign and grouping and
    // requires two decimals.
    const MoneyForm limit{
        .withSign = false, .grouped = false, .wholeDigits = 7, .leastDecimals = 0};
    QCOMPARE(readMoneyNumber(text, limitForm ? limit : MoneyForm{}), cents);
}

void TestTextFormats::formatMoney_data()
{
    QTest::addColumn<qint64>("pfennig");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("grouped");
    // formatMoney always writes a comma, two decimals and " DM"; formatMoneyGrouped also puts a
    // point before every three whole digits counted from the comma.
    QTest::newRow("zero") << qint64(0) << "0,00 DM"
                          << "0,00 DM";
    QTest::newRow("below one DM") << qint64(48) << "0,48 DM"
                                  << "0,48 DM";
    QTest::newRow("carry") << qint64(102) << "1,02 DM"
                           << "1,02 DM";
    QTest::newRow("three digits") << qint64(99999) << "999,99 DM"
                                  << "999,99 DM";
    QTest::newRow("thousands") << qint64(123450) << "1234,50 DM"
                               << "1.234,50 DM";
    QTest::newRow("millions") << qint64(100000000) << "1000000,00 DM"
                              << "1.000.000,00 DM";
    QTest::newRow("negative") << qint64(-123405) << "-1234,05 DM"
                              << "-1.234,05 DM";
    // The most negative qint64 has no positive counterpart, so this row checks that its text still
    // comes out whole: 92233720368547758 DM and 08 pfennig, with the sign in front.
    QTest::newRow("most negative")
        << std::numeric_limits<qint64>::min() << "-92233720368547758,08 DM"
        << "-92.233.720.368.547.758,08 DM";
}

void TestTextFormats::formatMoney()
{
    QFETCH(qint64, pfennig);
    QFETCH(QString, plain);
    QFETCH(QString, grouped);
    // Called with one argument, formatMoney writes DM.
    QCOMPARE(::formatMoney(pfennig), plain);
    QCOMPARE(::formatMoneyGrouped(pfennig), grouped);
}

void TestTextFormats::parseDuration_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<qint64>>("seconds");
    // A duration is hours, minutes and seconds; 00:12:40 gives 12 × 60 + 40 = 760 seconds, and
    // 27:03:10 gives 27 × 3600 + 190 = 97390.
    QTest::newRow("as written") << "00:12:40" << std::optional<qint64>(760);
    QTest::newRow("last second of a day") << "23:59:59" << std::optional<qint64>(86399);
    QTest::newRow("long form") << "27:03:10" << std::optional<qint64>(97390);
    QTest::newRow("one hour digit") << "1:00:00" << std::optional<qint64>(3600);
    QTest::newRow("three hour digits") << "100:00:00" << std::optional<qint64>(360000);
    // Hours take one to nine digits and are not bound to a day, so the largest duration is
    // 999,999,999 hours and 3599 seconds; a tenth digit is refused.
    QTest::newRow("nine hour digits")
        << "999999999:59:59" << std::optional<qint64>(999999999LL * 3600 + 3599);
    QTest::newRow("ten hour digits") << "1000000000:00:00" << none;
    QTest::newRow("empty") << "" << none;
    // Minutes and seconds take exactly two digits below 60.
    QTest::newRow("minutes 60") << "00:60:00" << none;
    QTest::newRow("seconds 60") << "00:00:60" << none;
    QTest::newRow("no seconds") << "12:40" << none;
    QTest::newRow("one minute digit") << "00:1:00" << none;
    // Unlike amounts, a duration may have no blanks around it and no sign.
    QTest::newRow("blank before") << " 00:00:01" << none;
    QTest::newRow("letters") << "aa:bb:cc" << none;
    QTest::newRow("negative") << "-00:00:01" << none;
    QTest::newRow("time of day with date") << "13.12.1999, 14:05:33" << none;
}

void TestTextFormats::parseDuration()
{
    QFETCH(QString, text);
    QFETCH(std::optional<qint64>, seconds);
    QCOMPARE(::parseDuration(text), seconds);
}

void TestTextFormats::formatDuration_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("text");
    // Hours are padded to two digits and grow beyond them; a negative value gets a minus in front
    // of the padded form.
    QTest::newRow("zero") << qint64(0) << "00:00:00";
    QTest::newRow("seconds") << qint64(59) << "00:00:59";
    QTest::newRow("below a day") << qint64(86399) << "23:59:59";
    QTest::newRow("25 hours") << qint64(90000) << "25:00:00";
    QTest::newRow("total") << qint64(97390) << "27:03:10";
    QTest::newRow("100 hours") << qint64(360000) << "100:00:00";
    QTest::newRow("negative") << qint64(-5) << "-00:00:05";
}

void TestTextFormats::formatDuration()
{
    QFETCH(qint64, seconds);
    QFETCH(QString, text);
    QCOMPARE(::formatDuration(seconds), text);
}

// What the program writes it must read back, over the whole range the counters can reach.
void TestTextFormats::roundTrips()
{
    // The values cover zero, the 99/100 step into whole DM, grouping, the largest amount
    // parseMoney reads, and negatives; the most negative qint64 is left out, as its 17 whole
    // digits exceed the 15 parseMoney reads.
    for (qint64 v : {qint64(0), qint64(1), qint64(99), qint64(100), qint64(123456789),
                     qint64(99999999999999999), qint64(-1), qint64(-100)}) {
        QCOMPARE(::parseMoney(::formatMoney(v)), v);
        QCOMPARE(::parseMoney(::formatMoneyGrouped(v)), v);
    }
    // 35,999,999 seconds are 9999 hours, 59 minutes and 59 seconds, a four-digit hour field that
    // must read back.
    for (qint64 s : {qint64(0), qint64(59), qint64(3599), qint64(86400), qint64(35999999)})
        QCOMPARE(::parseDuration(::formatDuration(s)), s);
}

void TestTextFormats::logTimestamp_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("moment"); // invalid: not a begin field
    const QDateTime example(QDate(1999, 12, 13), QTime(14, 5, 33));
    QTest::newRow("as written") << "13.12.1999, 14:05:33" << example;
    // Day, month and hour may have one digit.
    QTest::newRow("one-digit day, month, hour")
        << "1.5.2000, 9:03:07" << QDateTime(QDate(2000, 5, 1), QTime(9, 3, 7));
    // Two-digit years turn over between 29 and 30: 00 to 29 fall in the 2000s and 30 to 99 in the
    // 1900s.
    QTest::newRow("two-digit year 99") << "13.12.99, 14:05:33" << example;
    QTest::newRow("two-digit year 29")
        << "01.01.29, 00:00:00" << QDateTime(QDate(2029, 1, 1), QTime(0, 0));
    QTest::newRow("two-digit year 30")
        << "01.01.30, 00:00:00" << QDateTime(QDate(1930, 1, 1), QTime(0, 0));
    // Fields must form a real date and time, and the comma and single blank between date and time
    // are required.
    QTest::newRow("no such day") << "31.02.2000, 10:00:00" << QDateTime();
    QTest::newRow("no comma") << "13.12.1999 14:05:33" << QDateTime();
    QTest::newRow("no blank") << "13.12.1999,14:05:33" << QDateTime();
    QTest::newRow("hour 24") << "13.12.1999, 24:00:00" << QDateTime();
    QTest::newRow("three-digit year") << "13.12.999, 14:05:33" << QDateTime();
    QTest::newRow("date only") << "13.12.1999" << QDateTime();
    QTest::newRow("empty") << "" << QDateTime();
    QTest::newRow("ISO") << "1999-12-13, 14:05:33" << QDateTime();
}

void TestTextFormats::logTimestamp()
{
    QFETCH(QString, text);
    QFETCH(QDateTime, moment);
    const auto parsed = ::parseLogTimestamp(text);
    // A text parses exactly when the row expects a valid moment, so a refused row fails if
    // anything is returned.
    QCOMPARE(parsed.has_value(), moment.isValid());
    if (parsed) {
        QCOMPARE(*parsed, moment);
        // Twenty characters is the full "DD.MM.YYYY, HH:MM:SS" form; shorter accepted texts
        // (one-digit fields, two-digit years) are written back padded, so they are not compared.
        if (text.size() == 20) // the written form comes back unchanged
            QCOMPARE(::formatLogTimestamp(*parsed), text);
    }
}

void TestTextFormats::recordDate_data()
{
    QTest::addColumn<QString>("begin");
    QTest::addColumn<std::optional<QDate>>("date");
    // recordDate takes the date from the start of a begin field: up to the comma when there is
    // one, otherwise up to the first blank.
    QTest::newRow("as written") << "13.12.1999, 14:05:33" << std::optional(QDate(1999, 12, 13));
    QTest::newRow("no comma: up to the blank")
        << "13.12.1999 14:05:33" << std::optional(QDate(1999, 12, 13));
    QTest::newRow("date only") << "13.12.1999" << std::optional(QDate(1999, 12, 13));
    QTest::newRow("comma without time") << "01.05.2000," << std::optional(QDate(2000, 5, 1));
    // An end marker or an empty field gives no date.
    QTest::newRow("end marker") << "xxx" << noDate;
    QTest::newRow("empty") << "" << noDate;
    QTest::newRow("no such day") << "32.12.1999, 14:05:33" << noDate;
    // When a comma is present, the date must end right at it; a blank before the comma, or a comma
    // further on after a blank, leaves text that is not a date.
    QTest::newRow("blank before the comma") << "13.12.1999 , 14:05:33" << noDate;
    QTest::newRow("one-digit day") << "1.12.1999, 14:05:33" << std::optional(QDate(1999, 12, 1));
    QTest::newRow("29 February of a leap year")
        << "29.02.2000, 14:05:33" << std::optional(QDate(2000, 2, 29));
    // 29 February is accepted only in a leap year.
    QTest::newRow("29 February of another year") << "29.02.1999, 14:05:33" << noDate;
    QTest::newRow("letter after the year") << "13.12.1999x, 14:05:33" << noDate;
    QTest::newRow("comma after the blank") << "13.12.1999 14:05, 33" << noDate;
}

void TestTextFormats::recordDate()
{
    QFETCH(QString, begin);
    QFETCH(std::optional<QDate>, date);
    QCOMPARE(::recordDate(begin), date);
}

void TestTextFormats::dateLine_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("line");
    // The line uses German weekday and month names, with the day neither padded nor zero-led and
    // followed by a point; an invalid date gives an empty line.
    QTest::newRow("1 May 2000") << QDate(2000, 5, 1) << "Montag, 1. Mai 2000";
    QTest::newRow("umlaut month") << QDate(2026, 3, 1)
                                  << QString::fromUtf8("Sonntag, 1. März 2026");
    QTest::newRow("Saturday") << QDate(1999, 12, 18) << "Samstag, 18. Dezember 1999";
    QTest::newRow("Wednesday") << QDate(2026, 12, 16) << "Mittwoch, 16. Dezember 2026";
    QTest::newRow("invalid") << QDate() << "";
}

void TestTextFormats::dateLine()
{
    QFETCH(QDate, date);
    QFETCH(QString, line);
    QCOMPARE(::formatDateLine(date), line);
}

// Names are shown with at most 256 characters, as the README says.
void TestTextFormats::shownName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    // 256 characters, the longest name shown in full.
    const QString a256(256, u'a');
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("short") << "T-Online"
                           << "T-Online";
    QTest::newRow("256 characters, whole") << a256 << a256;
    // A longer name is cut to 256 characters and an ellipsis is added, so the shown text has 257.
    QTest::newRow("257 characters, cut") << a256 + u'b' << a256 + u'…';
    QTest::newRow("1 MiB") << QString(1 << 20, u'x') << QString(256, u'x') + u'…';
    // U+1F600 takes two UTF-16 units, the 256th and 257th.
    QTest::newRow("a surrogate pair at the cut")
        << QString(255, u'a') + QString::fromUtf8("\xF0\x9F\x98\x80") + u'b'
        << QString(255, u'a') + u'…';
    // A pair that ends at the 256th unit fits whole and is kept before the ellipsis; in the row
    // above it would be split, so the cut falls before it at 255.
    QTest::newRow("a surrogate pair just before the cut")
        << QString(254, u'a') + QString::fromUtf8("\xF0\x9F\x98\x80") + u'b'
        << QString(254, u'a') + QString::fromUtf8("\xF0\x9F\x98\x80") + u'…';
    // Each line break, tab or line separator becomes one blank, so "\r\n\t" gives three blanks and
    // the name stays on one line.
    QTest::newRow("line breaks and tabs on one line")
        << QString::fromUtf8("Büro\nISDN\r\n\t2\u2028x") << QString::fromUtf8("Büro ISDN   2 x");
}

void TestTextFormats::shownName()
{
    QFETCH(QString, name);
    QFETCH(QString, shown);
    QCOMPARE(::shownName(name), shown);
}

// QTEST_APPLESS_MAIN creates no application object; these functions work on strings and dates and
// need no event loop.
QTEST_APPLESS_MAIN(TestTextFormats)
#include "test_text_formats.moc"
