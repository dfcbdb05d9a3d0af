// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/app_info.h"
#include "tariff/tariff_store.h"
#include "unwritable_settings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <ctime>

using Ranges = QList<TariffRange>;
// Registers TariffRange with Qt's meta-type system so that QFETCH and QTest::addColumn can carry
// Ranges, a QList of it, as test data.
Q_DECLARE_METATYPE(TariffRange)

namespace QTest {
// QCOMPARE prints a TariffRange this way when a comparison fails, in the order von, bis, Dauer,
// Preis; QTest takes ownership of the qstrdup copy and frees it.
template <> char* toString(const TariffRange& row)
{
    return qstrdup(QStringLiteral("{%1, %2, %3, %4}")
                       .arg(row.von, row.bis, row.Dauer, row.Preis)
                       .toUtf8()
                       .constData());
}
// Prints a UnitTariff as {unit length, unit price} in failure messages of the lookup tests.
template <> char* toString(const UnitTariff& tariff)
{
    return qstrdup(("{" + tariff.unitLength + ", " + tariff.unitPrice + "}").toUtf8().constData());
}
} // namespace QTest

// Each slot checks one tariff function against a real SettingsStore in a temporary directory; init
// gives every test slot an empty store, so no test sees entries written by another.
class TestTariffStore : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void dayKind_data();
    void dayKind();
    void lookUp_data();
    void lookUp();
    void lookUpReadsAfresh();
    void lookUpAcrossClockChanges_data();
    void lookUpAcrossClockChanges();
    void everyMomentOfAClockChangeDay();
    void hasOwnTariff_data();
    void hasOwnTariff();
    void readRanges_data();
    void readRanges();
    void writeThenRead_data();
    void writeThenRead();
    void writeFillsAllHours();
    void writeKeepsUncoveredHours();
    void extras();
    void deleteOwnTariff();
    void writeFailures_data();
    void writeFailures();
    void countCoveredHours_data();
    void countCoveredHours();

private:
    // "section|key=value" lines into the store.
    void store(const QStringList& entries);
    // Reads one raw value from the store, or std::nullopt when the key was never written; used to
    // check exactly which keys a write produced.
    std::optional<QString> stored(const QString& section, const QString& key) const;

    // Owns the temporary directory that holds the settings file; it is replaced before each test
    // slot.
    std::unique_ptr<QTemporaryDir> m_dir;
    // The store under test, rooted in m_dir's path; tests use it through the helpers below or pass
    // it to the tariff functions directly.
    std::unique_ptr<SettingsStore> m_store;
};

namespace {

// The section-name prefix of the standard tariff; the tests expect lookups to fall back to its
// sections when an entry lacks its own value.
const QString standard = QStringLiteral("<Standardtarif>");

// 03.05.2000 was a Wednesday.
QDateTime at(int day, int hour, int minute)
{
    // Days 1 to 7 give Monday 1 May to Sunday 7 May 2000; for example, at(6, 0, 10) is Saturday
    // 00:10 local time, a weekend moment.
    return QDateTime(QDate(2000, 5, day), QTime(hour, minute));
}

// Every hour of a section with one unit length and price.
QStringList wholeDay(const QString& section, const QString& length, const QString& price)
{
    // Yields 48 entries, a length key and a price key for each hour 0 to 23; callers remove single
    // lines to model missing keys.
    QStringList entries;
    for (int hour = 0; hour < 24; ++hour) {
        entries << section + '|' + unitLengthKey(hour) + '=' + length
                << section + '|' + unitPriceKey(hour) + '=' + price;
    }
    return entries;
}

// Arguments follow the TariffRange field order: von, bis, Dauer, Preis.
TariffRange row(const char* von, const char* bis, const char* dauer, const char* preis)
{
    return {von, bis, dauer, preis};
}

} // namespace

void TestTariffStore::initTestCase()
{
    // Lookups follow local time; these tests run on German time, clock changes included.
    qputenv("TZ", "Europe/Berlin");
    // Setting TZ alone does not change the C library's cached zone, so tzset is called to make
    // local-time conversions use Berlin before any test runs.
    tzset();
}

// Runs before every test slot, so each slot starts with an empty settings file in a fresh
// directory.
void TestTariffStore::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_store = std::make_unique<SettingsStore>(m_dir->path());
}

void TestTariffStore::store(const QStringList& entries)
{
    for (const QString& entry : entries) {
        // Splits at the first '|' and then the first '=' after it: "T-Online1|23:00D=90" gives
        // section "T-Online1", key "23:00D" and value "90", and any later '=' stays in the value.
        const qsizetype bar = entry.indexOf('|');
        const qsizetype equals = entry.indexOf('=', bar);
        // An empty section, or an entry without both separators, fails the test at once instead of
        // writing a malformed key.
        QVERIFY2(bar > 0 && equals > bar, qPrintable(entry));
        m_store->setValue(applicationTitle(), entry.left(bar), entry.mid(bar + 1, equals - bar - 1),
                          entry.mid(equals + 1));
    }
}

std::optional<QString> TestTariffStore::stored(const QString& section, const QString& key) const
{
    return m_store->find(applicationTitle(), section, key);
}

// DayKind yields "2" for Saturday and Sunday and "1" for every other case, including a public
// holiday and an invalid date.
void TestTariffStore::dayKind_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("kind");
    QTest::newRow("Monday") << QDate(2000, 5, 1) << "1";
    QTest::newRow("Friday") << QDate(2000, 5, 5) << "1";
    QTest::newRow("Saturday") << QDate(2000, 5, 6) << "2";
    QTest::newRow("Sunday") << QDate(2000, 5, 7) << "2";
    QTest::newRow("public holiday is a working day") << QDate(1999, 12, 24) << "1";
    QTest::newRow("invalid date") << QDate() << "1";
}

void TestTariffStore::dayKind()
{
    QFETCH(QDate, date);
    QFETCH(QString, kind);
    QCOMPARE(DayKind(date), kind);
}

// Each row fills the store, then looks up one entry at one moment and expects a unit length and
// price; sections are the entry name plus the day kind, and keys are the hour plus D for length or
// P for price.
void TestTariffStore::lookUp_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QString>("unitLength");
    QTest::addColumn<QString>("unitPrice");

    // An entry with its own tariff whose values differ in every place the lookup could go wrong.
    const QStringList own = QStringList{
        "T-Online1|23:00D=90",   "T-Online1|23:00P=0,12",     "T-Online1|22:00D=91",
        "T-Online1|22:00P=0,13", "T-Online2|23:00D=92",       "T-Online2|23:00P=0,14",
        "T-Online2|00:00D=150",  "T-Online2|00:00P=0,03",     "T-Online1|00:00D=151",
        "T-Online1|00:00P=0,04", "<Standardtarif>1|23:00D=1", "<Standardtarif>1|23:00P=1,00"};
    // 3 May 2000 is a Wednesday, so section "T-Online1" and hour 23 apply, giving 90 and 0,12
    // instead of the weekend 92 or hour 22's 91.
    QTest::newRow("23:30 Wednesday: hour 23 of working days")
        << own << "T-Online" << at(3, 23, 30) << "90"
        << "0,12";
    QTest::newRow("00:10 Saturday: hour 00 of weekends")
        << own << "T-Online" << at(6, 0, 10) << "150"
        << "0,03";
    // At 17:59:50 the hour is still 17, so the 17:00 values 60 and 0,12 apply, not the 18:00 ones.
    QTest::newRow("17:59:50 Friday: the hour the unit begins in")
        << QStringList{"T-Online1|17:00D=60", "T-Online1|17:00P=0,12", "T-Online1|18:00D=240",
                       "T-Online1|18:00P=0,06"}
        << "T-Online" << QDateTime(QDate(2000, 5, 5), QTime(17, 59, 50)) << "60"
        << "0,12";
    // AOL has no keys of its own, so Sunday uses "<Standardtarif>2" hour 14; the
    // "<Standardtarif>1" values would show a wrong day kind.
    QTest::newRow("no own tariff, 14:05 Sunday: standard weekend hour 14")
        << QStringList{"<Standardtarif>2|14:00D=120", "<Standardtarif>2|14:00P=0,09",
                       "<Standardtarif>1|14:00D=60", "<Standardtarif>1|14:00P=0,12"}
        << "AOL" << at(7, 14, 5) << "120"
        << "0,09";
    // Falling back works per value: the own 10:00D of 90 is kept and only the missing price comes
    // from "<Standardtarif>1", giving 0,08; the standard length 60 is ignored.
    QStringList lacksPrice = wholeDay("T-Online1", "90", "0,12");
    lacksPrice.removeAll("T-Online1|10:00P=0,12");
    lacksPrice << "<Standardtarif>1|10:00D=60"
               << "<Standardtarif>1|10:00P=0,08";
    QTest::newRow("own section lacks 10:00P: own length, standard price")
        << lacksPrice << "T-Online" << at(1, 10, 30) << "90"
        << "0,08";
    // The negative lookahead keeps every line not containing "10:00P", so only that price is
    // missing; with no standard tariff either, the default price 0,06 applies.
    QTest::newRow("own section lacks 10:00P, no standard tariff: default price")
        << wholeDay("T-Online1", "90", "0,12").filter(QRegularExpression("^(?!.*10:00P)"))
        << "T-Online" << at(1, 10, 59) << "90"
        << "0,06";
    // With nothing stored at all, both values fall back to 60 and 0,06; the next row shows the
    // weekend gets the same defaults.
    QTest::newRow("no tariff at all, working day")
        << QStringList() << "T-Online" << at(3, 0, 0) << "60"
        << "0,06";
    QTest::newRow("no tariff at all, weekend")
        << QStringList() << "T-Online" << at(7, 23, 59) << "60"
        << "0,06";
    // Surrounding spaces and non-numeric text are kept, so callers must parse and check the
    // strings themselves.
    QTest::newRow("values come back as stored, not checked")
        << QStringList{"Büro1|09:00D= 7,5 ", "Büro1|09:00P=abc"} << "Büro" << at(2, 9, 0) << " 7,5 "
        << "abc";
    // A stored "xxx" counts as absent: the length comes from the standard tariff (75) and the
    // price, found nowhere, from the default 0,06.
    QTest::newRow("stored xxx counts as missing")
        << QStringList{"Büro1|09:00D=xxx", "<Standardtarif>1|09:00D=75"} << "Büro" << at(2, 9, 0)
        << "75"
        << "0,06";
    // The section is the entry name plus "1" exactly as written; slash and backslash in it must
    // not break the key.
    QTest::newRow("name with slash and backslash")
        << QStringList{"Firma/Büro\\ISDN1|12:00D=30", "Firma/Büro\\ISDN1|12:00P=0,02"}
        << "Firma/Büro\\ISDN" << at(2, 12, 0) << "30"
        << "0,02";
    QTest::newRow("the standard tariff looked up by its own name")
        << QStringList{"<Standardtarif>1|08:00D=45", "<Standardtarif>1|08:00P=0,07"} << standard
        << at(2, 8, 15) << "45"
        << "0,07";
    // An invalid QDateTime is expected to use working-day hour 00: "T-Online1" 00:00 gives 151 and
    // 0,04, not the weekend 150.
    QTest::newRow("invalid moment: hour 00 of a working day")
        << own << "T-Online" << QDateTime() << "151"
        << "0,04";
    // Berlin is UTC+2 in May, so 21:30 UTC is 23:30 local on Wednesday, giving hour 23 of working
    // days: 90 and 0,12.
    QTest::newRow("moment given in UTC: local hour 23 on Wednesday")
        << own << "T-Online" << QDateTime(QDate(2000, 5, 3), QTime(21, 30), QTimeZone::utc())
        << "90"
        << "0,12";
    // 22:10 UTC on Friday 5 May is 00:10 local on Saturday 6 May, so the weekend section's hour 00
    // applies: 150 and 0,03.
    QTest::newRow("moment given in UTC: already Saturday locally")
        << own << "T-Online" << QDateTime(QDate(2000, 5, 5), QTime(22, 10), QTimeZone::utc())
        << "150"
        << "0,03";
}

void TestTariffStore::lookUp()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, entry);
    QFETCH(QDateTime, moment);
    QFETCH(QString, unitLength);
    QFETCH(QString, unitPrice);
    store(entries);
    QCOMPARE(LookUpTariff(*m_store, entry, moment), (UnitTariff{unitLength, unitPrice}));
}

// Each lookup must see the store's current contents: first the defaults 60/0,06, then a standard
// price, then an own length, and after DeleteOwnTariff the standard values again.
void TestTariffStore::lookUpReadsAfresh()
{
    const QDateTime moment = at(2, 9, 0);
    QCOMPARE(LookUpTariff(*m_store, "T-Online", moment), (UnitTariff{"60", "0,06"}));
    store({"<Standardtarif>1|09:00P=0,10"});
    QCOMPARE(LookUpTariff(*m_store, "T-Online", moment), (UnitTariff{"60", "0,10"}));
    store({"T-Online1|09:00D=90"});
    QCOMPARE(LookUpTariff(*m_store, "T-Online", moment), (UnitTariff{"90", "0,10"}));
    DeleteOwnTariff(*m_store, "T-Online");
    QCOMPARE(LookUpTariff(*m_store, "T-Online", moment), (UnitTariff{"60", "0,10"}));
}

// Rows give a moment and the local hour, as two digits, that the lookup should use; UTC moments
// pin down each side of a clock change exactly.
void TestTariffStore::lookUpAcrossClockChanges_data()
{
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QString>("hour");
    const QTimeZone berlin("Europe/Berlin");
    const auto utc = [](int month, int day, int hour, int minute) {
        return QDateTime(QDate(2024, month, day), QTime(hour, minute), QTimeZone::utc());
    };
    // 31.03.2024: 02:00 does not exist, the clock jumps to 03:00.
    QTest::newRow("spring, last minute before the jump") << utc(3, 31, 0, 59) << "01";
    // 01:00 UTC is 03:00 summer time, so hour 03 follows directly after hour 01.
    QTest::newRow("spring, first minute after the jump") << utc(3, 31, 1, 0) << "03";
    // 02:30 on 31 March does not exist locally; the test expects the lookup to use hour 02 all the
    // same.
    QTest::newRow("spring, skipped hour as wall time")
        << QDateTime(QDate(2024, 3, 31), QTime(2, 30)) << "02";
    QTest::newRow("spring, skipped hour in the Berlin zone")
        << QDateTime(QDate(2024, 3, 31), QTime(2, 30), berlin) << "02";
    // 27.10.2024: 02:00 to 02:59 comes twice.
    QTest::newRow("autumn, first 02:30 (summer time)") << utc(10, 27, 0, 30) << "02";
    QTest::newRow("autumn, second 02:30 (winter time)") << utc(10, 27, 1, 30) << "02";
    QTest::newRow("autumn, repeated hour as wall time")
        << QDateTime(QDate(2024, 10, 27), QTime(2, 30)) << "02";
    // 02:00 UTC is 03:00 winter time, the first moment after the repeated hour.
    QTest::newRow("autumn, 03:00 after the repeat") << utc(10, 27, 2, 0) << "03";
    // 22:59 UTC is 23:59 winter time, still Sunday locally, so hour 23 of the weekend tariff.
    QTest::newRow("autumn, last minute of the day") << utc(10, 27, 22, 59) << "23";
}

// Both clock-change days are Sundays; each hour of the weekend tariff has its own unit length,
// so the value found tells the hour the lookup used.
void TestTariffStore::lookUpAcrossClockChanges()
{
    QFETCH(QDateTime, moment);
    QFETCH(QString, hour);
    // Weekend hour h gets length 100 + h, for example hour 3 gives 103; T-Online has no keys of
    // its own, so the standard weekend values are found.
    for (int h = 0; h < 24; ++h)
        m_store->setValue(applicationTitle(), standard + "2", unitLengthKey(h),
                          QString::number(100 + h));
    QCOMPARE(LookUpTariff(*m_store, "T-Online", moment).unitLength,
             QString::number(100 + hour.toInt()));
}

// Walks each clock-change day in 20-minute steps of real time and checks the hour used against
// Qt's own local-time conversion of the same moment.
void TestTariffStore::everyMomentOfAClockChangeDay()
{
    for (int h = 0; h < 24; ++h) {
        m_store->setValue(applicationTitle(), standard + "2", unitLengthKey(h),
                          QString::number(100 + h));
    }
    for (const QDate day : {QDate(2024, 3, 31), QDate(2024, 10, 27)}) {
        // Start and end are local midnights turned into UTC, so the loop spans 23 real hours in
        // March (69 steps) and 25 in October (75 steps).
        const QDateTime start = QDateTime(day, QTime(0, 0)).toUTC();
        const QDateTime end = QDateTime(day.addDays(1), QTime(0, 0)).toUTC();
        for (QDateTime moment = start; moment < end; moment = moment.addSecs(20 * 60)) {
            const int found = LookUpTariff(*m_store, "x", moment).unitLength.toInt() - 100;
            // A value outside 100 to 123 means no hour key was used, for example the default 60;
            // the moment is printed to show which step failed.
            QVERIFY2(found >= 0 && found <= 23, qPrintable(moment.toString(Qt::ISODate)));
            QCOMPARE(found, moment.toLocalTime().time().hour());
        }
    }
}

// The tests expect the decision to rest only on whether "00:00D" exists in the working-day
// section: an empty or zero value counts, other keys and sections do not.
void TestTariffStore::hasOwnTariff_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<bool>("own");
    QTest::newRow("never saved") << QStringList() << false;
    QTest::newRow("00:00D with a value") << QStringList{"T-Online1|00:00D=60"} << true;
    QTest::newRow("00:00D empty") << QStringList{"T-Online1|00:00D="} << true;
    QTest::newRow("00:00D zero") << QStringList{"T-Online1|00:00D=0"} << true;
    QTest::newRow("only 00:00P") << QStringList{"T-Online1|00:00P=0,06"} << false;
    QTest::newRow("only other hours") << QStringList{"T-Online1|01:00D=60"} << false;
    QTest::newRow("only the weekend section") << QStringList{"T-Online2|00:00D=60"} << false;
    QTest::newRow("only extras") << QStringList{"T-Online1|Grundgebühr=8,00"} << false;
    // "T-Online 21" is the working-day section of entry "T-Online 2"; a plain prefix match on
    // "T-Online" would count it wrongly.
    QTest::newRow("another entry's tariff") << QStringList{"T-Online 21|00:00D=60"} << false;
    // The stored placeholder "xxx" counts as no value, matching the lookup's treatment of it.
    QTest::newRow("the placeholder itself") << QStringList{"T-Online1|00:00D=xxx"} << false;
}

void TestTariffStore::hasOwnTariff()
{
    QFETCH(QStringList, entries);
    QFETCH(bool, own);
    store(entries);
    QCOMPARE(HasOwnTariff(*m_store, "T-Online"), own);
}

void TestTariffStore::readRanges_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<Ranges>("ranges");

    // Lengths are 60 for hours 0 to 17 and 90 from 18; prices are 0,12 for hours 9 to 17 and 0,06
    // otherwise, so rows break at 09:00 and 18:00.
    QStringList three;
    for (int h = 0; h < 24; ++h) {
        const bool day = h >= 9 && h <= 17;
        three << "S1|" + unitLengthKey(h) + '=' + (h >= 18 ? "90" : "60")
              << "S1|" + unitPriceKey(h) + '=' + (day ? "0,12" : "0,06");
    }
    QTest::newRow("a price change alone starts a row")
        << three
        << Ranges{row("00:00", "08:59", "60", "0,06"), row("09:00", "17:59", "60", "0,12"),
                  row("18:00", "23:59", "90", "0,06")};
    QTest::newRow("one value all day")
        << wholeDay("S1", "60", "0,06") << Ranges{row("00:00", "23:59", "60", "0,06")};
    QTest::newRow("no hour keys") << QStringList{"S1|Grundgebühr=8,00", "S1|Freiminuten=120"}
                                  << Ranges{};
    QTest::newRow("other section only") << wholeDay("S2", "60", "0,06") << Ranges{};

    // Hour 10 has neither key, so it reads back as the defaults 60 and 0,06 and splits the day
    // into three rows.
    QStringList gap = wholeDay("S1", "90", "0,12");
    gap.removeAll("S1|10:00D=90");
    gap.removeAll("S1|10:00P=0,12");
    QTest::newRow("hour without keys is a row of its own with the defaults")
        << gap
        << Ranges{row("00:00", "09:59", "90", "0,12"), row("10:00", "10:59", "60", "0,06"),
                  row("11:00", "23:59", "90", "0,12")};

    // Appending overrides hour 23 with D=0 and P=0; the test expects that hour to be left out of
    // the rows, so the table ends at 22:59.
    QStringList zeroAtEnd = wholeDay("S1", "60", "0,06");
    zeroAtEnd << "S1|23:00D=0"
              << "S1|23:00P=0";
    QTest::newRow("0 and 0 at hour 23 look like the closing step")
        << zeroAtEnd << Ranges{row("00:00", "22:59", "60", "0,06")};

    // "0,060" and "0,06" differ as text, so hour 12 becomes a row of its own though the numbers
    // are equal.
    QStringList textCompare = wholeDay("S1", "60", "0,06");
    textCompare << "S1|12:00P=0,060";
    QTest::newRow("values compare as text")
        << textCompare
        << Ranges{row("00:00", "11:59", "60", "0,06"), row("12:00", "12:59", "60", "0,060"),
                  row("13:00", "23:59", "60", "0,06")};

    // With extra keys for an hour 24 the test expects no rows at all, not just the 24 real hours.
    QStringList stray = wholeDay("S1", "60", "0,06");
    stray << "S1|24:00D=60"
          << "S1|24:00P=0,06";
    QTest::newRow("a stray hour 24 key hides the last row") << stray << Ranges{};
}

// Every readRanges row stores its entries and reads back section "S1" only, so rows written to
// "S2" must give no ranges.
void TestTariffStore::readRanges()
{
    QFETCH(QStringList, entries);
    QFETCH(Ranges, ranges);
    store(entries);
    QCOMPARE(ReadTariffRanges(*m_store, "S1"), ranges);
}

// Rows write working-day ranges to an entry and read its "1" section back; the weekend table stays
// fixed so that the "2" section checks the writer keeps the two apart.
void TestTariffStore::writeThenRead_data()
{
    QTest::addColumn<Ranges>("written");
    QTest::addColumn<Ranges>("readBack");
    const Ranges one{row("00:00", "23:59", "60", "0,06")};
    QTest::newRow("one row") << one << one;
    const Ranges three{row("00:00", "08:59", "60", "0,06"), row("09:00", "17:59", "60", "0,12"),
                       row("18:00", "23:59", "90", "0,06")};
    QTest::newRow("three rows") << three << three;
    // The write goes hour by hour, so reading back lists rows in hour order whatever order they
    // were written in.
    QTest::newRow("rows in any order") << Ranges{three[2], three[0], three[1]} << three;
    // The second row overwrites hours 6 to 11, and reading splits the first row around it into
    // 00:00 to 05:59 and 12:00 to 23:59.
    QTest::newRow("a later row wins where rows overlap")
        << Ranges{row("00:00", "23:59", "60", "0,06"), row("06:00", "11:59", "90", "0,12")}
        << Ranges{row("00:00", "05:59", "60", "0,06"), row("06:00", "11:59", "90", "0,12"),
                  row("12:00", "23:59", "60", "0,06")};
    // Reading joins consecutive hours with equal values, so two written rows come back as one.
    QTest::newRow("equal neighbours read back as one row")
        << Ranges{row("00:00", "11:59", "60", "0,06"), row("12:00", "23:59", "60", "0,06")} << one;
    // The row from 23:00 to 07:59 is skipped and writes nothing, while the whole-day row before it
    // is still written.
    QTest::newRow("a row crossing midnight writes nothing")
        << Ranges{row("00:00", "23:59", "60", "0,06"), row("23:00", "07:59", "90", "0,12")} << one;
    QTest::newRow("a row with unreadable hours writes nothing")
        << Ranges{row("00:00", "23:59", "60", "0,06"), row("xx:00", "07:59", "90", "0,12"),
                  row("05:00", "24:59", "90", "0,12")}
        << one;
    // Values are stored without trimming or checking, so " 7,5" and "abc" come back unchanged.
    QTest::newRow("values are written as typed") << Ranges{row("00:00", "23:59", " 7,5", "abc")}
                                                 << Ranges{row("00:00", "23:59", " 7,5", "abc")};
}

void TestTariffStore::writeThenRead()
{
    QFETCH(Ranges, written);
    QFETCH(Ranges, readBack);
    // The entry name gets "1" for the first table and "2" for the second, as the two reads below
    // show.
    WriteTariffRanges(*m_store, "T-Online", written, {row("00:00", "23:59", "150", "0,03")});
    QCOMPARE(ReadTariffRanges(*m_store, "T-Online1"), readBack);
    QCOMPARE(ReadTariffRanges(*m_store, "T-Online2"), Ranges{row("00:00", "23:59", "150", "0,03")});
}

void TestTariffStore::writeFillsAllHours()
{
    const Ranges workingDays{row("00:00", "11:59", "60", "0,06"),
                             row("12:00", "23:59", "90", "0,12")};
    const Ranges weekends{row("00:00", "23:59", "150", "0,03")};
    // The premise of this test: both tables cover all 24 hours.
    QVERIFY(coversAllHours(workingDays, weekends));
    WriteTariffRanges(*m_store, standard, workingDays, weekends);
    for (int h = 0; h < 24; ++h) {
        // Each hour gets its own length and price key in both sections, with the values of the
        // range that covers it.
        QCOMPARE(stored(standard + "1", unitLengthKey(h)), QString(h < 12 ? "60" : "90"));
        QCOMPARE(stored(standard + "1", unitPriceKey(h)), QString(h < 12 ? "0,06" : "0,12"));
        QCOMPARE(stored(standard + "2", unitLengthKey(h)), QString("150"));
        QCOMPARE(stored(standard + "2", unitPriceKey(h)), QString("0,03"));
    }
    // The write produces hour keys 0 to 23 only, and WriteTariffRanges writes no extras.
    QCOMPARE(stored(standard + "1", "24:00D"), std::nullopt);
    QCOMPARE(stored(standard + "1", "Grundgebühr"), std::nullopt); // extras are a step of their own
}

void TestTariffStore::writeKeepsUncoveredHours()
{
    // First fills the working-day section for all hours, with an empty weekend table.
    WriteTariffRanges(*m_store, "T-Online", {row("00:00", "23:59", "60", "0,06")}, {});
    // A table that fails the 24-hour check still writes what it covers, and nothing else.
    const Ranges partial{row("09:00", "17:59", "90", "0,12")};
    QVERIFY(!coversAllHours(partial, partial));
    WriteTariffRanges(*m_store, "T-Online", partial, {});
    QCOMPARE(ReadTariffRanges(*m_store, "T-Online1"),
             (Ranges{row("00:00", "08:59", "60", "0,06"), row("09:00", "17:59", "90", "0,12"),
                     row("18:00", "23:59", "60", "0,06")}));
    // An empty weekend table writes nothing, so the weekend section still holds no ranges.
    QCOMPARE(ReadTariffRanges(*m_store, "T-Online2"), Ranges{});
}

void TestTariffStore::extras()
{
    // Unset extras read as "0,00" and "0"; the values checked below show they are stored in the
    // entry's working-day section under the keys Grundgebühr and Freiminuten.
    QCOMPARE(ReadTariffExtras(*m_store, "T-Online"), (TariffExtras{"0,00", "0"}));
    writeTariffExtras(*m_store, "T-Online", {"8,00", "120"});
    QCOMPARE(ReadTariffExtras(*m_store, "T-Online"), (TariffExtras{"8,00", "120"}));
    QCOMPARE(stored("T-Online1", "Grundgebühr"), QString("8,00"));
    QCOMPARE(stored("T-Online1", "Freiminuten"), QString("120"));
    // Extras belong to one entry; the standard tariff keeps its own defaults.
    QCOMPARE(ReadTariffExtras(*m_store, standard), (TariffExtras{"0,00", "0"}));
    // Extras alone are no own tariff.
    QVERIFY(!HasOwnTariff(*m_store, "T-Online"));
}

// DeleteOwnTariff must remove both tariff sections and the extras of one entry while leaving the
// standard tariff and the entry "T-Online 2", whose name shares the prefix, as they were.
void TestTariffStore::deleteOwnTariff()
{
    const Ranges day{row("00:00", "23:59", "90", "0,12")};
    WriteTariffRanges(*m_store, "T-Online", day, day);
    writeTariffExtras(*m_store, "T-Online", {"8,00", "120"});
    WriteTariffRanges(*m_store, standard, day, day);
    WriteTariffRanges(*m_store, "T-Online 2", day, day);
    QVERIFY(HasOwnTariff(*m_store, "T-Online"));

    DeleteOwnTariff(*m_store, "T-Online");
    QVERIFY(!HasOwnTariff(*m_store, "T-Online"));
    QCOMPARE(ReadTariffRanges(*m_store, "T-Online1"), Ranges{});
    QCOMPARE(ReadTariffRanges(*m_store, "T-Online2"), Ranges{});
    QCOMPARE(ReadTariffExtras(*m_store, "T-Online"), (TariffExtras{"0,00", "0"}));
    QCOMPARE(ReadTariffRanges(*m_store, standard + "1"), day);
    QVERIFY(HasOwnTariff(*m_store, "T-Online 2"));
    // Deleting again, or what never existed, is no error.
    DeleteOwnTariff(*m_store, "T-Online");
    DeleteOwnTariff(*m_store, "gibt es nicht");
    QVERIFY(HasOwnTariff(*m_store, "T-Online 2"));
}

// CountCoveredHours is expected to add, per row, the bis hour minus the von hour plus one, reading
// the first two characters of each and skipping rows it cannot read; the rows below trace that
// sum.
void TestTariffStore::countCoveredHours_data()
{
    QTest::addColumn<Ranges>("ranges");
    QTest::addColumn<int>("hours");
    QTest::newRow("empty table") << Ranges{} << 0;
    QTest::newRow("whole day") << Ranges{row("00:00", "23:59", "60", "0,06")} << 24;
    QTest::newRow("working hours") << Ranges{row("09:00", "17:59", "60", "0,06")} << 9;
    QTest::newRow("single hour") << Ranges{row("13:00", "13:59", "60", "0,06")} << 1;
    QTest::newRow("three rows") << Ranges{row("00:00", "08:59", "60", "0,06"),
                                          row("09:00", "17:59", "60", "0,12"),
                                          row("18:00", "23:59", "90", "0,06")}
                                << 24;
    // 12 hours (0 to 11) plus 18 hours (6 to 23) gives 30, counting the overlap twice.
    QTest::newRow("the 30-hour table")
        << Ranges{row("00:00", "11:59", "60", "0,06"), row("06:00", "23:59", "90", "0,12")} << 30;
    // 7 - 23 + 1 = -15, since the row runs past midnight.
    QTest::newRow("a row crossing midnight counts negative")
        << Ranges{row("23:00", "07:59", "60", "0,06")} << -15;
    // -12 for 18 to 05, plus 24 and 12, gives 24 though hours are counted twice.
    QTest::newRow("crossing midnight made up exactly")
        << Ranges{row("18:00", "05:59", "60", "0,06"), row("00:00", "23:59", "60", "0,06"),
                  row("00:00", "11:59", "60", "0,06")}
        << 24;
    // 12 + 12 = 24 though hours 12 to 23 are never covered.
    QTest::newRow("overlap leaving a gap of the same size")
        << Ranges{row("00:00", "11:59", "60", "0,06"), row("00:00", "11:59", "90", "0,12")} << 24;
    QTest::newRow("only the first two characters count")
        << Ranges{row("00", "23", "60", "0,06")} << 24;
    // Only the first row counts: the empty row, "7:" and hours 24 or 25 are unreadable, giving 24.
    QTest::newRow("unreadable hours count nothing")
        << Ranges{row("00:00", "23:59", "60", "0,06"), row("", "", "60", "0,06"),
                  row("7:00", "9:59", "60", "0,06"), row("24:00", "25:59", "60", "0,06")}
        << 24;
}

void TestTariffStore::countCoveredHours()
{
    QFETCH(Ranges, ranges);
    QFETCH(int, hours);
    QCOMPARE(CountCoveredHours(ranges), hours);
    // coversAllHours is expected to be true exactly when the count is 24, and false if either
    // table falls short, as the 23-hour second table shows.
    QCOMPARE(coversAllHours(ranges, ranges), hours == 24);
    QVERIFY(!coversAllHours(ranges, Ranges{row("00:00", "22:59", "60", "0,06")}));
}

void TestTariffStore::writeFailures_data()
{
    // Every kind of failure is paired with every writer, giving 12 rows named like "full disk,
    // writeTariff".
    QTest::addColumn<WriteFailure>("failure");
    QTest::addColumn<QString>("writer");
    const std::pair<const char*, WriteFailure> failures[] = {
        {"read-only file", WriteFailure::ReadOnlyFile},
        {"read-only directory", WriteFailure::ReadOnlyDirectory},
        {"full disk", WriteFailure::FullDisk}};
    for (const auto& [failureName, failure] : failures) {
        for (const char* writer :
             {"writeTariff", "WriteTariffRanges", "writeTariffExtras", "DeleteOwnTariff"})
            QTest::addRow("%s, %s", failureName, writer) << failure << writer;
    }
}

// A tariff write that cannot reach the file says so and changes nothing: the file keeps its bytes
// and the lookups keep the old tariff.
void TestTariffStore::writeFailures()
{
    QFETCH(WriteFailure, failure);
    QFETCH(QString, writer);
    const Ranges oldDay{row("00:00", "23:59", "90", "0,12")};
    const Ranges newDay{row("00:00", "11:59", "30", "0,03"), row("12:00", "23:59", "45", "0,04")};
    // The first writeTariff succeeds and creates the settings file, which the byte comparison
    // below relies on.
    QVERIFY(writeTariff(*m_store, "T-Online", oldDay, oldDay, {"8,00", "120"}));
    // All four writers return the same type, so each branch reports whether its write reached the
    // file.
    const auto write = [&] {
        if (writer == "writeTariff")
            return writeTariff(*m_store, "T-Online", newDay, newDay, {"9,00", "60"});
        if (writer == "WriteTariffRanges")
            return WriteTariffRanges(*m_store, "T-Online", newDay, newDay);
        if (writer == "writeTariffExtras")
            return writeTariffExtras(*m_store, "T-Online", {"9,00", "60"});
        return DeleteOwnTariff(*m_store, "T-Online");
    };
    // Checks the old tariff through every reading path: both range sections, the extras and a
    // lookup on Wednesday at 09:00.
    const auto unchanged = [&] {
        return ReadTariffRanges(*m_store, "T-Online1") == oldDay &&
               ReadTariffRanges(*m_store, "T-Online2") == oldDay &&
               ReadTariffExtras(*m_store, "T-Online") == TariffExtras{"8,00", "120"} &&
               LookUpTariff(*m_store, "T-Online", at(3, 9, 0)) == UnitTariff{"90", "0,12"};
    };
    const QString path = m_store->filePath(applicationTitle());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    {
        // While this object lives the settings file cannot be written in the chosen way; the inner
        // block ends its lifetime before the writes below.
        UnwritableSettings unwritable(failure, m_store->directory(), QFileInfo(path).fileName());
        // Skips instead of failing when the platform or user rights cannot set up this failure.
        if (!unwritable.ok())
            QSKIP(qPrintable(unwritable.error()));
        QVERIFY(!write());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // A failed write must leave the file byte for byte as it was.
        QCOMPARE(file.readAll(), before);
        file.close();
        QVERIFY(unchanged());
    }
    // After the failure is undone, nothing changed, and the same write now succeeds and replaces
    // the old tariff.
    QVERIFY(unchanged());
    QVERIFY(write());
    QVERIFY(!unchanged());
}

// Runs the test slots without creating a Qt application object.
QTEST_APPLESS_MAIN(TestTariffStore)
#include "test_tariff_store.moc"
