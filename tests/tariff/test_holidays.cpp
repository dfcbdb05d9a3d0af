// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/app_info.h"
#include "common/options.h"
#include "tariff/day_kind.h"
#include "tariff/holidays.h"
#include "tariff/tariff_store.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace QTest {
// Prints a HolidaySetting in QCOMPARE failure messages as {on, "BY"} or {off, ""}. QTest releases
// the returned string with delete[], which is why it is copied with qstrdup.
template <> char* toString(const HolidaySetting& setting)
{
    return qstrdup(
        QString(u"{" + QString(setting.on ? "on" : "off") + u", \"" + setting.state + u"\"}")
            .toUtf8()
            .constData());
}
// Lets failing DayType comparisons print the enum through dayTypeText instead of a bare number.
template <> char* toString(const DayType& type)
{
    return qstrdup(dayTypeText(type).toUtf8().constData());
}
} // namespace QTest

// Each slot with a _data twin runs once per row that the twin adds, and the row's name appears in
// any failure message.
class TestHolidays : public QObject {
    Q_OBJECT
private slots:
    void easter_data();
    void easter();
    void holidays2026_data();
    void holidays2026();
    void introductionYears_data();
    void introductionYears();
    void bussUndBettag_data();
    void bussUndBettag();
    void stateCode_data();
    void stateCode();
    void dayKind_data();
    void dayKind();
    void handEditedSetting_data();
    void handEditedSetting();
};

// The rows cover ordinary years, the two outer ends of the range (22 March and 25 April) and the
// first Gregorian year. Year 0 and a negative year expect an invalid QDate(), so easterSunday must
// report "no date" rather than compute one.
void TestHolidays::easter_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<QDate>("sunday");
    QTest::newRow("1999") << 1999 << QDate(1999, 4, 4);
    QTest::newRow("2000") << 2000 << QDate(2000, 4, 23);
    QTest::newRow("2024") << 2024 << QDate(2024, 3, 31);
    QTest::newRow("2025") << 2025 << QDate(2025, 4, 20);
    QTest::newRow("2038") << 2038 << QDate(2038, 4, 25);
    QTest::newRow("earliest possible, 1818") << 1818 << QDate(1818, 3, 22);
    QTest::newRow("earliest possible, 2285") << 2285 << QDate(2285, 3, 22);
    QTest::newRow("latest possible, 1943") << 1943 << QDate(1943, 4, 25);
    QTest::newRow("first Gregorian year 1583") << 1583 << QDate(1583, 4, 10);
    QTest::newRow("9999") << 9999 << QDate(9999, 3, 28);
    QTest::newRow("year 0 has no date") << 0 << QDate();
    QTest::newRow("negative year has no date") << -44 << QDate();
}

// QDate compares invalid dates as equal, so the two "no date" rows pass only if easterSunday
// returns an invalid date too.
void TestHolidays::easter()
{
    QFETCH(int, year);
    QFETCH(QDate, sunday);
    QCOMPARE(easterSunday(year), sunday);
}

// Each list is in calendar order in the form "dd.MM. Name", so a row fails on a wrong date, a
// wrong name or a wrong order. The movable feasts follow from Easter on 5 April: Karfreitag -2,
// Ostermontag +1, Christi Himmelfahrt +39 (14 May), Pfingstmontag +50 (25 May).
void TestHolidays::holidays2026_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QStringList>("holidays");
    // Easter Sunday 2026 is 5 April.
    const QStringList nationwide = {"01.01. Neujahr",
                                    "03.04. Karfreitag",
                                    "06.04. Ostermontag",
                                    "01.05. Tag der Arbeit",
                                    "14.05. Christi Himmelfahrt",
                                    "25.05. Pfingstmontag",
                                    "03.10. Tag der Deutschen Einheit",
                                    "25.12. 1. Weihnachtstag",
                                    "26.12. 2. Weihnachtstag"};
    // Bayern adds four fixed or Easter-based days to the nationwide nine. Fronleichnam is Easter
    // +60: 5 April + 25 days is 30 April, + 30 is 30 May, + 5 is 4 June.
    QTest::newRow("Bayern") << "BY"
                            << QStringList{
                                   "01.01. Neujahr",           "06.01. Heilige Drei Könige",
                                   "03.04. Karfreitag",        "06.04. Ostermontag",
                                   "01.05. Tag der Arbeit",    "14.05. Christi Himmelfahrt",
                                   "25.05. Pfingstmontag",     "04.06. Fronleichnam",
                                   "15.08. Mariä Himmelfahrt", "03.10. Tag der Deutschen Einheit",
                                   "01.11. Allerheiligen",     "25.12. 1. Weihnachtstag",
                                   "26.12. 2. Weihnachtstag"};
    // Berlin adds only the Frauentag on 8 March, so its list is the nationwide list with one entry
    // inserted after Neujahr.
    QTest::newRow("Berlin") << "BE"
                            << QStringList{
                                   "01.01. Neujahr",          "08.03. Internationaler Frauentag",
                                   "03.04. Karfreitag",       "06.04. Ostermontag",
                                   "01.05. Tag der Arbeit",   "14.05. Christi Himmelfahrt",
                                   "25.05. Pfingstmontag",    "03.10. Tag der Deutschen Einheit",
                                   "25.12. 1. Weihnachtstag", "26.12. 2. Weihnachtstag"};
    // Fronleichnam is kept in a few Sorbian communities only: not a holiday of the state.
    QTest::newRow("Sachsen") << "SN"
                             << QStringList{"01.01. Neujahr",
                                            "03.04. Karfreitag",
                                            "06.04. Ostermontag",
                                            "01.05. Tag der Arbeit",
                                            "14.05. Christi Himmelfahrt",
                                            "25.05. Pfingstmontag",
                                            "03.10. Tag der Deutschen Einheit",
                                            "31.10. Reformationstag",
                                            "18.11. Buß- und Bettag",
                                            "25.12. 1. Weihnachtstag",
                                            "26.12. 2. Weihnachtstag"};
    // Thüringen has both Weltkindertag and Reformationstag but no Buß- und Bettag, unlike Sachsen.
    QTest::newRow("Thüringen") << "TH"
                               << QStringList{"01.01. Neujahr",
                                              "03.04. Karfreitag",
                                              "06.04. Ostermontag",
                                              "01.05. Tag der Arbeit",
                                              "14.05. Christi Himmelfahrt",
                                              "25.05. Pfingstmontag",
                                              "20.09. Weltkindertag",
                                              "03.10. Tag der Deutschen Einheit",
                                              "31.10. Reformationstag",
                                              "25.12. 1. Weihnachtstag",
                                              "26.12. 2. Weihnachtstag"};
    // An empty state yields exactly the nationwide days, with no state holiday added.
    QTest::newRow("no state") << "" << nationwide;
    // An unknown key falls back to the nationwide list instead of failing or yielding nothing.
    QTest::newRow("unknown state key") << "XY" << nationwide;
}

// The strings are built in the order publicHolidays returns them, so the compare also checks that
// the list is sorted by date.
void TestHolidays::holidays2026()
{
    QFETCH(QString, state);
    QFETCH(QStringList, holidays);
    QStringList found;
    for (const PublicHoliday& holiday : publicHolidays(2026, state)) {
        // Guards against a computed holiday spilling into the next or previous year. A failing
        // QCOMPARE returns from the test function at once.
        QCOMPARE(holiday.date.year(), 2026);
        found << holiday.date.toString("dd.MM.") + ' ' + holiday.name;
    }
    QCOMPARE(found, holidays);
}

// Rows come in pairs around the year a holiday began or ended, so an off-by-one in a start year
// fails. The "one-off" rows also check the years just before and after. 1994/1995 checks that Buß-
// und Bettag held everywhere in 1994 and only in Sachsen from 1995.
void TestHolidays::introductionYears_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("holiday");
    QTest::newRow("Frauentag Berlin 2018") << "BE" << QDate(2018, 3, 8) << false;
    QTest::newRow("Frauentag Berlin 2019") << "BE" << QDate(2019, 3, 8) << true;
    QTest::newRow("Frauentag Mecklenburg-Vorpommern 2022") << "MV" << QDate(2022, 3, 8) << false;
    QTest::newRow("Frauentag Mecklenburg-Vorpommern 2023") << "MV" << QDate(2023, 3, 8) << true;
    QTest::newRow("Frauentag Brandenburg 2023") << "BB" << QDate(2023, 3, 8) << false;
    QTest::newRow("Weltkindertag Thüringen 2018") << "TH" << QDate(2018, 9, 20) << false;
    QTest::newRow("Weltkindertag Thüringen 2019") << "TH" << QDate(2019, 9, 20) << true;
    QTest::newRow("Weltkindertag Sachsen 2019") << "SN" << QDate(2019, 9, 20) << false;
    QTest::newRow("Reformationstag Niedersachsen 2016") << "NI" << QDate(2016, 10, 31) << false;
    QTest::newRow("Reformationstag Niedersachsen 2017, one-off")
        << "NI" << QDate(2017, 10, 31) << true;
    QTest::newRow("Reformationstag Niedersachsen 2018") << "NI" << QDate(2018, 10, 31) << true;
    QTest::newRow("Reformationstag Bremen 2018") << "HB" << QDate(2018, 10, 31) << true;
    QTest::newRow("Reformationstag Hamburg 2018") << "HH" << QDate(2018, 10, 31) << true;
    QTest::newRow("Reformationstag Schleswig-Holstein 2018") << "SH" << QDate(2018, 10, 31) << true;
    QTest::newRow("Reformationstag Bayern 2016") << "BY" << QDate(2016, 10, 31) << false;
    QTest::newRow("Reformationstag Bayern 2017, one-off") << "BY" << QDate(2017, 10, 31) << true;
    QTest::newRow("Reformationstag Bayern 2018") << "BY" << QDate(2018, 10, 31) << false;
    QTest::newRow("Reformationstag no state 2017, one-off") << "" << QDate(2017, 10, 31) << true;
    QTest::newRow("Reformationstag Brandenburg 2016") << "BB" << QDate(2016, 10, 31) << true;
    QTest::newRow("Tag der Deutschen Einheit 1989") << "" << QDate(1989, 10, 3) << false;
    QTest::newRow("Tag der Deutschen Einheit 1990") << "" << QDate(1990, 10, 3) << true;
    QTest::newRow("Buß- und Bettag everywhere 1994") << "NW" << QDate(1994, 11, 16) << true;
    QTest::newRow("Buß- und Bettag not in Nordrhein-Westfalen 1995")
        << "NW" << QDate(1995, 11, 22) << false;
    QTest::newRow("Buß- und Bettag Sachsen 1995") << "SN" << QDate(1995, 11, 22) << true;
    QTest::newRow("Tag der Befreiung Berlin 2019") << "BE" << QDate(2019, 5, 8) << false;
    QTest::newRow("Tag der Befreiung Berlin 2020, one-off") << "BE" << QDate(2020, 5, 8) << true;
    QTest::newRow("Tag der Befreiung Berlin 2021") << "BE" << QDate(2021, 5, 8) << false;
    QTest::newRow("Tag der Befreiung Berlin 2025, one-off") << "BE" << QDate(2025, 5, 8) << true;
    QTest::newRow("Tag der Befreiung Brandenburg 2025") << "BB" << QDate(2025, 5, 8) << false;
    QTest::newRow("Tag der Befreiung no state 2020") << "" << QDate(2020, 5, 8) << false;
}

// isPublicHoliday and publicHolidays must agree for every row.
void TestHolidays::introductionYears()
{
    QFETCH(QString, state);
    QFETCH(QDate, date);
    QFETCH(bool, holiday);
    QCOMPARE(isPublicHoliday(date, state), holiday);
    // The same answer in the year's list, exactly once.
    const QList<PublicHoliday> year = publicHolidays(date.year(), state);
    // Counting rather than only searching makes a date that two rules cover (a one-off and a
    // yearly state holiday) fail if both put it into the list.
    QCOMPARE(std::count_if(year.begin(), year.end(),
                           [&](const PublicHoliday& h) { return h.date == date; }),
             holiday ? 1 : 0);
}

// Buß- und Bettag is the Wednesday before 23 November, so it falls between 16 and 22 November. In
// 2017, 22 November is itself a Wednesday; in 2022, 23 November is a Wednesday, so the day goes
// back a full week to 16 November.
void TestHolidays::bussUndBettag_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<QDate>("date");
    QTest::newRow("1999") << 1999 << QDate(1999, 11, 17);
    QTest::newRow("2026") << 2026 << QDate(2026, 11, 18);
    QTest::newRow("22 November itself a Wednesday, 2017") << 2017 << QDate(2017, 11, 22);
    QTest::newRow("23 November a Wednesday, a week before, 2022") << 2022 << QDate(2022, 11, 16);
    QTest::newRow("16 November, the earliest, 2033") << 2033 << QDate(2033, 11, 16);
}

// The first check guards the table itself: every expected date must be a Wednesday.
void TestHolidays::bussUndBettag()
{
    QFETCH(int, year);
    QFETCH(QDate, date);
    QCOMPARE(date.dayOfWeek(), int(Qt::Wednesday));
    QStringList november;
    // Only Sachsen's November entries are collected, so the compare also proves Sachsen has no
    // other holiday in November.
    for (const PublicHoliday& holiday : publicHolidays(year, u"SN")) {
        if (holiday.date.month() == 11)
            november << holiday.date.toString("dd.MM.yyyy") + ' ' + holiday.name;
    }
    QCOMPARE(november, QStringList{date.toString("dd.MM.yyyy") + " Buß- und Bettag"});
    // Only Sachsen keeps it.
    for (const FederalState& state : kFederalStates)
        QCOMPARE(isPublicHoliday(date, state.code), QStringView(state.code) == u"SN");
    // With no state the day is not a holiday in any of these years, all after 1995.
    QVERIFY(!isPublicHoliday(date, u""));
}

// federalStateCode trims blanks and ignores case but otherwise accepts only an exact two-letter
// code from the list. A name, a partial code, extra letters or two codes give the empty string.
// "TH" checks that the search reaches the last entry of the list.
void TestHolidays::stateCode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("code");
    QTest::newRow("code") << "BY"
                          << "BY";
    QTest::newRow("last of the list") << "TH"
                                      << "TH";
    QTest::newRow("lower case and blanks") << " sn "
                                           << "SN";
    QTest::newRow("state's name") << "Bayern"
                                  << "";
    QTest::newRow("unknown code") << "XX"
                                  << "";
    QTest::newRow("one letter") << "B"
                                << "";
    QTest::newRow("code with more") << "BYX"
                                    << "";
    QTest::newRow("two codes") << "BY SN"
                               << "";
    QTest::newRow("empty") << ""
                           << "";
}

// The result is compared as a string, so "not found" must be an empty QString.
void TestHolidays::stateCode()
{
    QFETCH(QString, text);
    QFETCH(QString, code);
    QCOMPARE(federalStateCode(text), code);
}

// The kind string is "1" for a working day and "2" for both public holidays and weekends. The
// "off" setting still carries "BY" to show that a stored state is ignored while the option is off.
void TestHolidays::dayKind_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<HolidaySetting>("setting");
    QTest::addColumn<DayType>("type");
    QTest::addColumn<QString>("kind");
    const HolidaySetting off{false, "BY"};
    const HolidaySetting nationwide{true, ""};
    const HolidaySetting bayern{true, "BY"};
    const HolidaySetting sachsen{true, "SN"};
    const QDate pfingstmontag(2026, 5, 25);
    const QDate fronleichnam(2026, 6, 4);
    // Pfingstmontag, 25 May 2026, is a Monday and a holiday everywhere, so only the option decides
    // its kind here.
    QTest::newRow("holiday, option off") << pfingstmontag << off << DayType::WorkingDay << "1";
    QTest::newRow("nationwide holiday, no state")
        << pfingstmontag << nationwide << DayType::PublicHoliday << "2";
    QTest::newRow("state holiday in its state")
        << fronleichnam << bayern << DayType::PublicHoliday << "2";
    // Fronleichnam is a Bayern holiday; with Sachsen or with no state it stays a working day.
    QTest::newRow("state holiday elsewhere")
        << fronleichnam << sachsen << DayType::WorkingDay << "1";
    QTest::newRow("state holiday, no state")
        << fronleichnam << nationwide << DayType::WorkingDay << "1";
    QTest::newRow("day after a holiday")
        << pfingstmontag.addDays(1) << bayern << DayType::WorkingDay << "1";
    // 3 October 2026 is a Saturday. It must stay Weekend rather than become PublicHoliday, so the
    // weekend check wins over the holiday lookup.
    QTest::newRow("holiday on a Saturday stays weekend")
        << QDate(2026, 10, 3) << bayern << DayType::Weekend << "2";
    QTest::newRow("Sunday, option off") << QDate(2026, 5, 24) << off << DayType::Weekend << "2";
    // An invalid date counts as a working day, kind "1", even with holidays on.
    QTest::newRow("invalid date") << QDate() << bayern << DayType::WorkingDay << "1";
}

// Both the enum and the string form are checked, so dayType and DayKind cannot drift apart.
void TestHolidays::dayKind()
{
    QFETCH(QDate, date);
    QFETCH(HolidaySetting, setting);
    QFETCH(DayType, type);
    QFETCH(QString, kind);
    QCOMPARE(dayType(date, setting), type);
    QCOMPARE(DayKind(date, setting), kind);
    // With the option off, the one-argument DayKind must give the same kind, so callers without a
    // setting behave as if holidays were off.
    if (!setting.on)
        QCOMPARE(DayKind(date), kind); // the option off is the day kind without holidays
}

// The settings file as someone wrote it by hand: the state key is read, never rewritten, and the
// lookup charges what the setting means.
void TestHolidays::handEditedSetting_data()
{
    // Each row is the text of the [Options] section, the setting readHolidaySetting should make of
    // it, and the unit price expected at 10:30 on Fronleichnam and on Pfingstmontag 2026.
    QTest::addColumn<QByteArray>("options");
    QTest::addColumn<HolidaySetting>("setting");
    QTest::addColumn<QString>("fronleichnamPrice");
    QTest::addColumn<QString>("pfingstmontagPrice");
    // With nothing stored the default HolidaySetting{} applies, so both holidays are charged the
    // working-day price 0,12.
    QTest::newRow("nothing stored") << QByteArray() << HolidaySetting{} << "0,12"
                                    << "0,12";
    QTest::newRow("on, Bayern") << QByteArray("Feiertage=1\nBundesland=BY\n")
                                << HolidaySetting{true, "BY"} << "0,03"
                                << "0,03";
    // A lower-case state key is read as the upper-case code.
    QTest::newRow("on, lower case")
        << QByteArray("Feiertage=1\nBundesland=by\n") << HolidaySetting{true, "BY"} << "0,03"
        << "0,03";
    // An unusable state key keeps the option on but drops the state, so only nationwide days
    // count. Pfingstmontag gets the holiday price 0,03 while Fronleichnam stays at 0,12.
    QTest::newRow("on, state's name instead of its code")
        << QByteArray("Feiertage=1\nBundesland=Bayern\n") << HolidaySetting{true, ""} << "0,12"
        << "0,03";
    QTest::newRow("on, unknown code")
        << QByteArray("Feiertage=1\nBundesland=XY\n") << HolidaySetting{true, ""} << "0,12"
        << "0,03";
    QTest::newRow("on, no state key")
        << QByteArray("Feiertage=1\n") << HolidaySetting{true, ""} << "0,12"
        << "0,03";
    // With the option off the setting read is HolidaySetting{}, with the stored state dropped, not
    // {off, "BY"}.
    QTest::newRow("off, Bayern") << QByteArray("Feiertage=0\nBundesland=BY\n") << HolidaySetting{}
                                 << "0,12"
                                 << "0,12";
    // A non-numeric option value counts as off.
    QTest::newRow("option not a number")
        << QByteArray("Feiertage=ja\nBundesland=BY\n") << HolidaySetting{} << "0,12"
        << "0,12";
}

// The settings file is written by hand, with section and key names in the store's escaped form.
// Section 1 holds the working-day price and section 2 the holiday and weekend price, both for the
// 10:00 hour. No "T-Online" sections are written, so the test expects the lookup to take its
// prices from these sections.
void TestHolidays::handEditedSetting()
{
    QFETCH(QByteArray, options);
    QFETCH(HolidaySetting, setting);
    QFETCH(QString, fronleichnamPrice);
    QFETCH(QString, pfingstmontagPrice);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const SettingsStore store(dir.path());
    // Both sections set only the 10:00 hour, which the 10:30 lookups fall into.
    QByteArray contents = "[%3CStandardtarif%3E1]\n10%3A00P=\"0,12\"\n"
                          "[%3CStandardtarif%3E2]\n10%3A00P=\"0,03\"\n";
    // An empty option text writes no [Options] section at all, which the "nothing stored" row
    // relies on.
    if (!options.isEmpty())
        contents += "[Options]\n" + options;
    QFile file(store.filePath(applicationTitle()));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
    file.close();

    QCOMPARE(readHolidaySetting(store), setting);
    // The lookup is made at 10:30, inside the only hour the file defines.
    const auto price = [&](QDate day) {
        return LookUpTariff(store, "T-Online", QDateTime(day, QTime(10, 30))).unitPrice;
    };
    QCOMPARE(price(QDate(2026, 6, 4)), fronleichnamPrice);
    QCOMPARE(price(QDate(2026, 5, 25)), pfingstmontagPrice);
    // 26 May 2026 is a Tuesday and no holiday, so every row must charge the working-day price.
    QCOMPARE(price(QDate(2026, 5, 26)), QString("0,12")); // an ordinary Tuesday

    // Reading the setting and looking up prices must leave the file exactly as written, byte for
    // byte.
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), contents);
}

// QTEST_APPLESS_MAIN creates no QApplication; these tests need no widgets.
QTEST_APPLESS_MAIN(TestHolidays)
#include "test_holidays.moc"
