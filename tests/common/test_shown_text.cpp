// SPDX-License-Identifier: GPL-3.0-or-later
// Amounts, volumes, dates and the standard tariff's name as the screen shows them: German as
// the program always wrote them, English with a decimal point and ISO dates. The expected texts
// are written out by hand.
#include "common/language.h"
#include "common/text_formats.h"
#include "common/volume_text.h"

#include <QTest>

// Each test slot reads its rows from the slot of the same name with the suffix _data, and Qt Test
// runs it once per row; the bool column "english" picks the language through useLanguage before
// anything is formatted or parsed, so each row states the expected text for one language.
class TestShownText : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void money_data();
    void money();
    void dates_data();
    void dates();
    void volumes_data();
    void volumes();
    void typedVolumes_data();
    void typedVolumes();
    void typedDates_data();
    void typedDates();
    void typedNumbers_data();
    void typedNumbers();
    void entryNames_data();
    void entryNames();
};

// Qt Test calls this after each test run, so a row that switched to English cannot leave the next
// row or the next test in English; German is the state every row starts from.
void TestShownText::cleanup()
{
    useLanguage(Language::German);
}

void TestShownText::money_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<qint64>("cents");
    QTest::addColumn<Currency>("currency");
    QTest::addColumn<bool>("grouped");
    QTest::addColumn<QString>("text");
    // 123450 cents are 1234 whole units and 50 cents; with grouping the German form puts a point
    // after the thousands and a comma before the cents, and the English form swaps the two signs.
    QTest::newRow("German, grouped")
        << false << qint64(123450) << Currency::EUR << true << "1.234,50 EUR";
    QTest::newRow("English, grouped")
        << true << qint64(123450) << Currency::EUR << true << "1,234.50 EUR";
    // Six cents have no whole unit, so a zero stands before the separator and the cents are padded
    // to two digits: "0,06".
    QTest::newRow("German, six Pfennig")
        << false << qint64(6) << Currency::DM << false << "0,06 DM";
    QTest::newRow("English, six Pfennig")
        << true << qint64(6) << Currency::DM << false << "0.06 DM";
    // -105 cents show as the sign, one whole unit and 05 cents, so the sign comes before the whole
    // part and the cents stay two digits.
    QTest::newRow("English, negative")
        << true << qint64(-105) << Currency::DM << false << "-1.05 DM";
    QTest::newRow("English, millions")
        << true << qint64(123456789) << Currency::EUR << true << "1,234,567.89 EUR";
    // With grouped false no thousands separator is written, not even the English comma: "1234.50".
    QTest::newRow("English, ungrouped thousands")
        << true << qint64(123450) << Currency::DM << false << "1234.50 DM";
}

void TestShownText::money()
{
    QFETCH(bool, english);
    QFETCH(qint64, cents);
    QFETCH(Currency, currency);
    QFETCH(bool, grouped);
    QFETCH(QString, text);
    // useLanguage returns something testable as true when the switch worked; QVERIFY stops the row
    // if it did not, so the comparison below never runs in the wrong language.
    QVERIFY(useLanguage(english ? Language::English : Language::German));
    QCOMPARE(shownMoney(cents, currency, grouped), text);
    // What the log holds stays German in every language.
    QCOMPARE(formatMoney(6, Currency::DM), QStringLiteral("0,06 DM"));
}

void TestShownText::dates_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("dateTime");
    QTest::addColumn<QString>("line");
    // The first two rows share one instant, so the German and English columns describe the same
    // moment and differ only in form.
    const QDateTime moment(QDate(2026, 12, 15), QTime(14, 5, 33));
    QTest::newRow("German") << false << moment << "15.12.2026"
                            << "15.12.2026, 14:05:33"
                            << "Dienstag, 15. Dezember 2026";
    QTest::newRow("English") << true << moment << "2026-12-15"
                             << "2026-12-15 14:05:33"
                             << "Tuesday, 15 December 2026";
    // Day and month below ten are zero-padded in the short forms ("2000-01-02") but not in the
    // long line ("2 January").
    QTest::newRow("English, early in the year")
        << true << QDateTime(QDate(2000, 1, 2), QTime(0, 0)) << "2000-01-02"
        << "2000-01-02 00:00:00"
        << "Sunday, 2 January 2000";
}

void TestShownText::dates()
{
    QFETCH(bool, english);
    QFETCH(QDateTime, moment);
    QFETCH(QString, date);
    QFETCH(QString, dateTime);
    QFETCH(QString, line);
    QVERIFY(useLanguage(english ? Language::English : Language::German));
    QCOMPARE(shownDate(moment.date()), date);
    // shownDateFormat gives a QDate format string that must produce the same text as shownDate, so
    // code that formats through QDate::toString stays in line with the shown form.
    QCOMPARE(moment.date().toString(shownDateFormat()), date);
    QCOMPARE(shownDateTime(moment), dateTime);
    QCOMPARE(formatDateLine(moment.date()), line);
    // The log's form stays German in every language.
    QCOMPARE(formatLogTimestamp(moment), QStringLiteral("%1.%2.%3, %4:%5:%6")
                                             .arg(moment.date().day(), 2, 10, QChar(u'0'))
                                             .arg(moment.date().month(), 2, 10, QChar(u'0'))
                                             .arg(moment.date().year())
                                             .arg(moment.time().hour(), 2, 10, QChar(u'0'))
                                             .arg(moment.time().minute(), 2, 10, QChar(u'0'))
                                             .arg(moment.time().second(), 2, 10, QChar(u'0')));
}

void TestShownText::volumes_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("text");
    // 3,419,400,000 bytes are 3.4194 GB in units of 1000, shown as 3,42 GB; every row keeps three
    // significant digits, so the decimals shrink as the whole part grows (12.4 MB, 812 kB).
    QTest::newRow("German, a bill's 3419,4 MB") << false << qint64(3'419'400'000) << "3,42 GB";
    QTest::newRow("English, a bill's 3419,4 MB") << true << qint64(3'419'400'000) << "3.42 GB";
    QTest::newRow("English, MB") << true << qint64(12'400'000) << "12.4 MB";
    QTest::newRow("English, kB, no decimals") << true << qint64(812'345) << "812 kB";
    // 999,500 bytes would round to 1000 kB, so the text moves up to the next unit and shows 1.00
    // MB instead.
    QTest::newRow("English, rounding into MB") << true << qint64(999'500) << "1.00 MB";
}

void TestShownText::volumes()
{
    QFETCH(bool, english);
    QFETCH(qint64, bytes);
    QFETCH(QString, text);
    QVERIFY(useLanguage(english ? Language::English : Language::German));
    QCOMPARE(formatVolume(bytes), text);
    // Only that the text parses is checked, not that it gives back the bytes: rounding loses them,
    // since "3.42 GB" reads as 3,420,000,000 and not 3,419,400,000.
    QVERIFY(parseVolume(text)); // what is shown can be typed
}

void TestShownText::typedVolumes_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<qint64>("bytes"); // -1: refused
    // German takes only the comma as decimal separator and English only the point; a separator of
    // the other language is refused, not read as grouping.
    QTest::newRow("German, comma") << false << "12,4 MB" << qint64(12'400'000);
    QTest::newRow("German, point refused") << false << "12.4 MB" << qint64(-1);
    QTest::newRow("English, point") << true << "12.4 MB" << qint64(12'400'000);
    QTest::newRow("English, comma refused") << true << "12,4 MB" << qint64(-1);
    // A whole number without decimals is accepted too.
    QTest::newRow("English, whole") << true << "5 GB" << qint64(5'000'000'000);
}

void TestShownText::typedVolumes()
{
    QFETCH(bool, english);
    QFETCH(QString, typed);
    QFETCH(qint64, bytes);
    QVERIFY(useLanguage(english ? Language::English : Language::German));
    // value_or(-1) turns a refused text into -1, so one column covers both the accepted and the
    // refused rows.
    QCOMPARE(parseVolume(typed).value_or(-1), bytes);
}

void TestShownText::typedDates_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("date"); // invalid: refused
    // German reads only its dotted form, while English reads ISO and also the German form.
    QTest::newRow("German") << false << "15.12.2026" << QDate(2026, 12, 15);
    QTest::newRow("German, ISO refused") << false << "2026-12-15" << QDate();
    QTest::newRow("English, ISO") << true << "2026-12-15" << QDate(2026, 12, 15);
    QTest::newRow("English, German form too") << true << "15.12.2026" << QDate(2026, 12, 15);
    // A day that does not exist is refused, not carried over into March.
    QTest::newRow("English, no such day") << true << "2026-02-30" << QDate();
    // ISO input must be exact: a one-digit month or a three-digit day is refused even though the
    // numbers alone would name a valid date.
    QTest::newRow("English, one-digit month") << true << "2026-1-015" << QDate();
}

void TestShownText::typedDates()
{
    QFETCH(bool, english);
    QFETCH(QString, typed);
    QFETCH(QDate, date);
    QVERIFY(useLanguage(english ? Language::English : Language::German));
    // A refused text becomes an invalid QDate, which compares equal to the invalid QDate in the
    // column.
    QCOMPARE(parseShownDate(typed).value_or(QDate()), date);
}

void TestShownText::typedNumbers_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    // storedNumberText turns typed text into the German form, whatever the language; text already
    // in that form passes unchanged.
    QTest::newRow("German stays") << false << "1.234,50"
                                  << "1.234,50";
    QTest::newRow("English") << true << "1,234.50"
                             << "1.234,50";
    // Without grouping only the decimal point is swapped for a comma.
    QTest::newRow("English, no grouping") << true << "25.00"
                                          << "25,00";
}

void TestShownText::typedNumbers()
{
    QFETCH(bool, english);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QVERIFY(useLanguage(english ? Language::English : Language::German));
    QCOMPARE(storedNumberText(typed), stored);
    // The stored form must read as the same amount as the expected German text, so that
    // parseMoney, which reads only the German form, accepts what English input is stored as.
    QCOMPARE(parseMoney(storedNumberText(typed)), parseMoney(stored));
}

void TestShownText::entryNames_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    // Only the stored German name of the standard tariff is translated for display; any other name
    // passes through unchanged.
    QTest::newRow("German, standard tariff") << false << "<Standardtarif>"
                                             << "<Standardtarif>";
    QTest::newRow("English, standard tariff") << true << "<Standardtarif>"
                                              << "<Standard tariff>";
    QTest::newRow("English, an entry") << true << "T-Online"
                                       << "T-Online";
    // A user's entry that happens to be named like the translation is shown as it is stored and is
    // not translated again.
    QTest::newRow("English, an entry named like the translation") << true << "<Standard tariff>"
                                                                  << "<Standard tariff>";
}

void TestShownText::entryNames()
{
    QFETCH(bool, english);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QVERIFY(useLanguage(english ? Language::English : Language::German));
    QCOMPARE(shownEntryName(stored), shown);
}

// QTEST_GUILESS_MAIN creates a QCoreApplication without a GUI and runs every private slot in turn.
QTEST_GUILESS_MAIN(TestShownText)
#include "test_shown_text.moc"
