// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/log_filter.h"
#include "log_fixture.h"
#include "manual_clock.h"

#include <QTest>

using Rows = std::vector<qsizetype>;
// Registering Rows lets QTest data columns and QFETCH carry vectors of row indices; the three
// registrations after it do the same for the quick filter, the criteria form and the reading
// outcome.
Q_DECLARE_METATYPE(Rows)
Q_DECLARE_METATYPE(QuickFilter)
Q_DECLARE_METATYPE(CriteriaForm)
Q_DECLARE_METATYPE(CriteriaReading::Outcome)

namespace QTest {
// QCOMPARE prints a Rows value through this specialization when a comparison fails; QTest releases
// the returned text with delete[], so it is copied out with qstrdup. For {1, 2, 3} the loop builds
// "[1 2 3 " and trimming gives "[1 2 3]"; an empty vector prints "[]".
template <> char* toString(const Rows& rows)
{
    QByteArray text = "[";
    for (const qsizetype row : rows)
        text += QByteArray::number(row) + ' ';
    return qstrdup(QByteArray(text.trimmed() + "]").constData());
}
} // namespace QTest

// Each _data slot fills named rows that QTest feeds one by one into the slot of the same name,
// where QFETCH reads the columns back.
class TestLogFilter : public QObject {
    Q_OBJECT
private slots:
    void quickFilters_data();
    void quickFilters();
    void criteria_data();
    void criteria();
    void criteriaReadTheRecord_data();
    void criteriaReadTheRecord();
    void invalidCriteria_data();
    void invalidCriteria();
    void undatedRecords();
    void unitsOf_data();
    void unitsOf();
    void totals_data();
    void totals();
    void progressNowAndThen();
    void volumeCriterion_data();
    void volumeCriterion();
    void volumeTotals();
};

namespace {

// The year is fixed and the month is 5 unless a second argument is given, so day(8) and day(30, 4)
// differ only in day and month.
QDate day(int d, int m = 5)
{
    return QDate(2000, m, d);
}

// Runs the criteria over the whole table with a fresh ManualClock and no progress callback; the
// expected lists it is compared against are ascending row indices.
Rows pass(const LogTable& table, const LogCriteria& criteria)
{
    const ManualClock clock;
    return filterRows(
        table, [&](qsizetype row) { return criteria.matches(table, row); }, clock);
}

// The dialog's defaults with the given criteria marked and fields replaced.
CriteriaForm form(std::initializer_list<int> marked,
                  std::initializer_list<std::pair<int, QString>> bounds = {},
                  const QString& connection = QStringLiteral("<Standardtarif>"),
                  const QString& user = QStringLiteral("anna"))
{
    CriteriaForm f;
    // The bounds come in pairs per criterion: the even index holds the upper bound and the odd
    // index after it holds the lower one, so field 0 ends the date range and field 1 starts it,
    // field 2 ends the duration range and field 3 starts it.
    f.bounds = {"08.05.2000", "01.05.2000", "00:59:00", "00:00:00", "59", "0", "3,60", "0,00"};
    // The marked index is the criterion number as these tests use it: 0 date, 1 duration, 2 units,
    // 3 cost, 4 connection, 5 user, 6 volume.
    for (const int criterion : marked)
        f.marked[size_t(criterion)] = true;
    // Replacements are applied after the defaults and in the order given, so a field named twice
    // keeps its last text.
    for (const auto& [field, text] : bounds)
        f.bounds[size_t(field)] = text;
    // Connection and user are set even when their criterion is unmarked; passing {} for either
    // gives an empty QString.
    f.connection = connection;
    f.user = user;
    return f;
}

} // namespace

void TestLogFilter::quickFilters_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QuickFilter>("filter");
    QTest::addColumn<QString>("viewText");
    QTest::addColumn<Rows>("rows");
    // The view text depends only on the filter, so each of the three texts is the same for every
    // day below.
    const QString today = "Heutige Verbindungen";
    const QString week = "Verbindungen dieser Woche";
    const QString month = "Verbindungen dieses Monats";
    // Monday 08.05.: the damaged line is dated by its text up to the first blank.
    QTest::newRow("Monday, today") << day(8) << QuickFilter::Today << today << Rows{5, 6};
    QTest::newRow("Monday, week: that day only")
        << day(8) << QuickFilter::ThisWeek << week << Rows{5, 6};
    QTest::newRow("Monday, month")
        << day(8) << QuickFilter::ThisMonth << month << Rows{1, 2, 3, 4, 5, 6};
    QTest::newRow("Sunday, today") << day(7) << QuickFilter::Today << today << Rows{3, 4};
    QTest::newRow("Sunday, week: Monday to Sunday")
        << day(7) << QuickFilter::ThisWeek << week << Rows{1, 2, 3, 4};
    QTest::newRow("Sunday 30.04., week reaches back six days")
        << day(30, 4) << QuickFilter::ThisWeek << week << Rows{0};
    QTest::newRow("the 1st, month: that day only")
        << day(1) << QuickFilter::ThisMonth << month << Rows{1};
    QTest::newRow("the 1st, week starts on it (a Monday)")
        << day(1) << QuickFilter::ThisWeek << week << Rows{1};
    QTest::newRow("Wednesday: later records are in no view")
        << day(3) << QuickFilter::ThisWeek << week << Rows{1, 2};
    QTest::newRow("a day without records") << day(2) << QuickFilter::Today << today << Rows{};
}

void TestLogFilter::quickFilters()
{
    QFETCH(QDate, today);
    QFETCH(QuickFilter, filter);
    QFETCH(QString, viewText);
    QFETCH(Rows, rows);
    const LogTable table = LogTable::parse(fixture::log());
    // The filter and the day are turned into a date range first; only dateInRange then decides
    // each row, so these cases test the range and not the full criteria.
    const Range<QDate> dates = quickFilterDates(filter, today);
    const ManualClock clock;
    QCOMPARE(filterRows(
                 table, [&](qsizetype row) { return dateInRange(table, row, dates); }, clock),
             rows);
    // The view text is checked in the same row, although it does not depend on the day.
    QCOMPARE(quickFilterViewText(filter), viewText);
}

void TestLogFilter::criteria_data()
{
    QTest::addColumn<CriteriaForm>("input");
    QTest::addColumn<Rows>("rows");
    QTest::newRow("date: the default period") << form({0}) << Rows{1, 2, 3, 4, 5, 6};
    QTest::newRow("date: one day in both fields")
        << form({0}, {{1, "07.05.2000"}, {0, "07.05.2000"}}) << Rows{3, 4};
    QTest::newRow("date: short forms are dates too")
        << form({0}, {{1, "7.5.00"}, {0, "7.5.2000"}}) << Rows{3, 4};
    QTest::newRow("date: lower above upper lets nothing pass")
        << form({0}, {{1, "08.05.2000"}, {0, "01.05.2000"}}) << Rows{};
    // Bounds are inclusive: the default duration range 00:00:00 to 00:59:00 lets a record of
    // exactly 00:59:00 pass, while row 4, which the next case shows to last 00:59:01, stays out.
    QTest::newRow("duration: defaults list 00:59:00, not 00:59:01")
        << form({1}) << Rows{0, 1, 3, 5};
    QTest::newRow("duration: exactly one value")
        << form({1}, {{3, "00:59:01"}, {2, "00:59:01"}}) << Rows{4};
    QTest::newRow("units: defaults list 59, not 60; the damaged line has none")
        << form({2}) << Rows{0, 1, 3, 5};
    // Unit bounds are read like unitsOf reads text: "60 Einheiten" gives 60 and "65x" gives 65, so
    // the range is 60 to 65.
    QTest::newRow("units: bounds read from their leading digits")
        << form({2}, {{5, "60 Einheiten"}, {4, "65x"}}) << Rows{2, 4};
    QTest::newRow("cost: defaults include 3,60 DM") << form({3}) << Rows{0, 3, 5};
    QTest::newRow("cost: 10,00 to 20,00") << form({3}, {{7, "10,00"}, {6, "20,00"}}) << Rows{4};
    // A trailing "DM" on a cost bound is accepted; the same range without it would read the same
    // amounts.
    QTest::newRow("cost: bounds with DM")
        << form({3}, {{7, "3,60 DM"}, {6, "3,68 DM"}}) << Rows{1, 3};
    QTest::newRow("connection: <Standardtarif> only") << form({4}) << Rows{3};
    QTest::newRow("connection: case counts") << form({4}, {}, "T-Online") << Rows{0, 1};
    QTest::newRow("connection: a Windows-1252 line matches")
        << form({4}, {}, QStringLiteral("Büro ISDN")) << Rows{2, 5};
    QTest::newRow("user: exact, not a prefix") << form({5}) << Rows{0, 2};
    QTest::newRow("user: name with |") << form({5}, {}, {}, QStringLiteral("anna|büro")) << Rows{4};
    QTest::newRow("user: empty selection matches empty user fields")
        << form({5}, {}, {}, QString()) << Rows{6};
    // Date and user are both marked, so a row must fall between the bounds in fields 1 and 0 and
    // also have the user "bernd".
    QTest::newRow("several criteria must all hold")
        << form({0, 5}, {{1, "01.05.2000"}, {0, "07.05.2000"}}, {}, "bernd") << Rows{1, 3};
    // The garbage in fields 1, 2 and 6 belongs to unmarked criteria, so the reading still succeeds
    // and only the connection decides.
    QTest::newRow("unmarked fields are not read")
        << form({4}, {{1, "kein Datum"}, {2, "x"}, {6, "y"}}) << Rows{3};
}

void TestLogFilter::criteria()
{
    QFETCH(CriteriaForm, input);
    QFETCH(Rows, rows);
    const LogTable table = LogTable::parse(fixture::log());
    const CriteriaReading reading = readCriteria(input);
    // The outcome is checked before filtering, so a form that fails to read shows up as a wrong
    // outcome rather than as wrong rows.
    QCOMPARE(reading.outcome, CriteriaReading::Read);
    QCOMPARE(pass(table, reading.criteria), rows);
}

void TestLogFilter::invalidCriteria_data()
{
    QTest::addColumn<CriteriaForm>("input");
    QTest::addColumn<CriteriaReading::Outcome>("outcome");
    QTest::addColumn<int>("field");
    // With nothing marked no field is at fault, which the reading reports as -1.
    QTest::newRow("nothing marked") << form({}) << CriteriaReading::NothingMarked << -1;
    QTest::newRow("date: no such day")
        << form({0}, {{0, "32.05.2000"}}) << CriteriaReading::InvalidBound << 0;
    QTest::newRow("date: empty") << form({0}, {{1, ""}}) << CriteriaReading::InvalidBound << 1;
    // Both date fields are bad here, yet field 1 is reported: the lower bound of a criterion is
    // checked before its upper bound.
    QTest::newRow("date: lower named before upper")
        << form({0}, {{1, "x"}, {0, "y"}}) << CriteriaReading::InvalidBound << 1;
    QTest::newRow("duration: minutes over 59")
        << form({1}, {{2, "00:60:00"}}) << CriteriaReading::InvalidBound << 2;
    QTest::newRow("duration: no seconds")
        << form({1}, {{3, "00:10"}}) << CriteriaReading::InvalidBound << 3;
    QTest::newRow("cost: no decimal comma")
        << form({3}, {{6, "10"}}) << CriteriaReading::InvalidBound << 6;
    QTest::newRow("cost: decimal point")
        << form({3}, {{7, "1.50"}}) << CriteriaReading::InvalidBound << 7;
    // Duration and cost are both bad; field 2 is reported because criteria are checked in their
    // number order.
    QTest::newRow("first bad criterion is named")
        << form({1, 3}, {{2, "x"}, {6, "y"}}) << CriteriaReading::InvalidBound << 2;
}

void TestLogFilter::invalidCriteria()
{
    QFETCH(CriteriaForm, input);
    QFETCH(CriteriaReading::Outcome, outcome);
    QFETCH(int, field);
    const CriteriaReading reading = readCriteria(input);
    QCOMPARE(reading.outcome, outcome);
    QCOMPARE(reading.invalidField, field);
    // A failed reading carries no criteria at all, not the ones read before the bad field.
    QVERIFY(reading.criteria.isEmpty());
}

// A begin field that gives no date passes no date criterion, however wide.
void TestLogFilter::undatedRecords()
{
    // Rows 0 to 3 give no date: text without one, an empty line, an empty begin field and a day
    // that does not exist. Rows 4 and 5 pass although they lack the other fields or the blank
    // after the comma.
    const LogTable table = LogTable::parse("kaputt\r\n"
                                           "\r\n"
                                           "|00:01:00|1|0,06 DM|x|y\r\n"
                                           "31.02.2000, 10:00:00|00:01:00|1|0,06 DM|x|y\r\n"
                                           "01.05.2000\r\n"
                                           "01.05.2000,10:00|x\r\n");
    LogCriteria criteria;
    // The range spans years 1 to 9999, so a row can only fail it by having no date.
    criteria.date = Range<QDate>{QDate(1, 1, 1), QDate(9999, 12, 31)};
    QCOMPARE(pass(table, criteria), (Rows{4, 5}));
}

void TestLogFilter::unitsOf_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("units");
    // Only leading ASCII digits count: a blank, a sign or a letter before them gives 0, and text
    // after them is ignored.
    QTest::newRow("number") << "59" << qint64(59);
    QTest::newRow("leading zeros") << "007" << qint64(7);
    QTest::newRow("trailing text") << "12 Einheiten" << qint64(12);
    QTest::newRow("no digits") << "zwölf" << qint64(0);
    QTest::newRow("leading blank") << " 5" << qint64(0);
    QTest::newRow("minus") << "-5" << qint64(0);
    QTest::newRow("empty") << "" << qint64(0);
    // Thirty digits do not overflow; the value stops at nine nines.
    QTest::newRow("beyond nine digits stays there")
        << "123456789012345678901234567890" << qint64(999'999'999);
}

void TestLogFilter::unitsOf()
{
    QFETCH(QString, text);
    QFETCH(qint64, units);
    QCOMPARE(::unitsOf(text), units);
}

void TestLogFilter::totals_data()
{
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<qint64>("units");
    QTest::addColumn<qint64>("pfennig");
    // Pfennig holds the cost in hundredths: one record of 0,60 DM and 00:10:00 gives 60 pfennig
    // and 600 seconds, so two of them sum to 120 and 1200.
    QTest::newRow("empty") << QByteArray() << qint64(0) << qint64(0) << qint64(0) << qint64(0);
    QTest::newRow("whole fixture: the damaged line counts nowhere")
        << fixture::log() << qint64(6) << qint64(14371) << qint64(241) << qint64(2570);
    const QByteArray record = "01.05.2000, 10:00:00|00:10:00|10|0,60 DM|x|y";
    QTest::newRow("last line without its CR LF counts")
        << record + "\r\n" + record << qint64(2) << qint64(1200) << qint64(20) << qint64(120);
    // "1.234,56 DM" reads with its thousands dot as 123456 pfennig, plus 60 gives 123516; 20:00:00
    // is 72000 seconds, plus 600 gives 72600.
    QTest::newRow("a grouped cost counts")
        << record + "\r\n01.05.2000, 11:00:00|20:00:00|1000|1.234,56 DM|x|y\r\n"
        << qint64(2) << qint64(72600) << qint64(1010) << qint64(123516);
    // Such a record adds nothing at all, neither its units nor its duration nor itself.
    QTest::newRow("costs that cannot be read count nothing")
        << record + "\r\n01.05.2000, 11:00:00|00:01:00|1|1.23,45 DM|x|y\r\n"
                    "01.05.2000, 12:00:00|00:01:00|1|1234,5 DM|x|y\r\n"
                    "01.05.2000, 13:00:00|00:01:00|1|1.2345,67 DM|x|y\r\n"
        << qint64(1) << qint64(600) << qint64(10) << qint64(60);
    // 92 such costs fit into 64 bits (9.199.999.999.999.999.908 cents), the 93rd would not: it and
    // the seven after it are left out as a whole; the small record after them still counts.
    QByteArray huge;
    // Each of these records costs 99.999.999.999.999.999 pfennig, lasts 999999999 hours 59:59,
    // that is 3.599.999.999.999 seconds, and has 999999999 units.
    for (int i = 0; i < 100; ++i)
        huge += "01.05.2000, 10:00:00|999999999:59:59|999999999|999999999999999,99 DM|x|y\r\n";
    huge += "01.05.2000, 11:00:00|00:01:00|1|0,01 DM|x|y\r\n";
    // The expected sums are 92 such records plus the small one: 92 times the seconds plus 60, 92
    // times the units plus 1, and 92 times the cost plus 1. Only the cost sum would overflow, yet
    // the left-out records add no seconds or units either.
    QTest::newRow("a record the sums cannot hold is left out as a whole")
        << huge << qint64(93) << qint64(92) * 3'599'999'999'999 + 60 << qint64(91'999'999'909)
        << qint64(9'199'999'999'999'999'909);
}

// The numbers a criterion compares are those of the record as every total reads it: a line that
// does not count as a record is in no range of them, whatever its single fields say.
void TestLogFilter::criteriaReadTheRecord_data()
{
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<CriteriaForm>("input");
    QTest::addColumn<Rows>("rows");
    const QByteArray record = "01.05.2000, 10:00:00|00:10:00|10|0,60 DM|x|anna\r\n";
    // Unlike a bound read with unitsOf, the units field of a record must be a whole number, so
    // "13abc" makes the second line no record and not a record with 13 units.
    QTest::newRow("units 13abc are no number")
        << record + "01.05.2000, 11:00:00|00:10:00|13abc|0,60 DM|x|anna\r\n"
        << form({2}) << Rows{0};
    QTest::newRow("a cost that does not read: no duration either")
        << record + "01.05.2000, 11:00:00|00:10:00|10|1.23,45 DM|x|anna\r\n"
        << form({1}) << Rows{0};
    QTest::newRow("a duration that does not read: no cost either")
        << record + "01.05.2000, 11:00:00|10 Minuten|10|0,60 DM|x|anna\r\n"
        << form({3}) << Rows{0};
    // The second line's volume of 100 bytes would fall in the range, but its units "x" keep it
    // from counting as a record.
    QTest::newRow("a volume beside units that do not read")
        << QByteArray("01.05.2000, 10:00:00|00:10:00|10|0,60 DM|x|anna|100|0\r\n"
                      "01.05.2000, 11:00:00|00:10:00|x|0,60 DM|x|anna|100|0\r\n")
        << form({6}, {{13, "0"}, {12, "1 MB"}}) << Rows{0};
    // An amount without a currency word reads as DM, whatever currency the bounds are in.
    CriteriaForm euro = form({3}, {{7, "0,50"}, {6, "0,70"}});
    euro.currency = Currency::EUR;
    // The bare 0,60 is taken as DM, which is about 0,3068 EUR, below the lower bound of 0,50 EUR,
    // so nothing passes.
    QTest::newRow("a bare amount is DM also for bounds in EUR")
        << QByteArray("01.05.2000, 10:00:00|00:10:00|10|0,60|x|anna\r\n") << euro << Rows{};
    // 1,17 DM are 0,60 EUR (1,17 / 1,95583 = 0,5982).
    QTest::newRow("a DM cost compared in EUR")
        << QByteArray("01.05.2000, 10:00:00|00:10:00|10|1,17 DM|x|anna\r\n") << euro << Rows{0};
}

void TestLogFilter::criteriaReadTheRecord()
{
    QFETCH(QByteArray, log);
    QFETCH(CriteriaForm, input);
    QFETCH(Rows, rows);
    const CriteriaReading reading = readCriteria(input);
    QCOMPARE(reading.outcome, CriteriaReading::Read);
    // The log is parsed per row, since each case brings its own lines.
    QCOMPARE(pass(LogTable::parse(log), reading.criteria), rows);
}

void TestLogFilter::totals()
{
    QFETCH(QByteArray, log);
    QFETCH(qint64, count);
    QFETCH(qint64, seconds);
    QFETCH(qint64, units);
    QFETCH(qint64, pfennig);
    const LogTable table = LogTable::parse(log);
    // allRows hands every row index to totalsOf, so the sums cover the whole log and lines that do
    // not read are left out by totalsOf itself.
    const LogTotals totals = totalsOf(table, allRows(table));
    QCOMPARE(totals.count, count);
    QCOMPARE(totals.seconds, seconds);
    QCOMPARE(totals.units, units);
    QCOMPARE(totals.pfennig, pfennig);
}

namespace {
// Every reading moves the clock on, as if each stretch of rows took that long.
class SteppingClock final : public Clock {
public:
    explicit SteppingClock(qint64 stepMs)
        : m_stepMs(stepMs)
    {
    }
    // now gives a default QDateTime; only the monotonic reading advances.
    QDateTime now() const override { return {}; }
    qint64 monotonicMs() const override { return m_ms += m_stepMs; }

private:
    qint64 m_stepMs;
    // mutable because monotonicMs is a const override that must still move the clock on.
    mutable qint64 m_ms = 0;
};
} // namespace

// A long pass reports a few times a second of work, not once per record; a quick one not at all.
void TestLogFilter::progressNowAndThen()
{
    QByteArray bytes;
    // 100000 rows that every filter here can visit; the predicate keeps every even one.
    for (int i = 0; i < 100'000; ++i)
        bytes += "a|b|c|d|e|f\r\n";
    const LogTable table = LogTable::parse(bytes);
    std::vector<qsizetype> reports;
    const auto record = [&](qsizetype done) { reports.push_back(done); };
    const auto even = [](qsizetype row) { return row % 2 == 0; };

    const SteppingClock slow(60);
    QCOMPARE(filterRows(table, even, slow, record).size(), size_t(50'000));
    // The bounds of 5 to 30 reports allow some range of reporting intervals without fixing one;
    // the count is printed when the check fails.
    QVERIFY2(reports.size() >= 5 && reports.size() <= 30,
             QByteArray::number(qsizetype(reports.size())));
    QVERIFY(std::is_sorted(reports.begin(), reports.end()));
    // Reports count rows done, so they never go down and never exceed the table size.
    QVERIFY(reports.front() > 0 && reports.back() <= table.size());

    reports.clear();
    // At 1 ms per reading the same pass counts as quick and must not report.
    const SteppingClock fast(1);
    filterRows(table, even, fast, record);
    QVERIFY(reports.empty());
}

namespace {
// Records with a volume, without one, and with a volume field that is not a number.
const QByteArray volumeLog = "01.05.2000, 10:00:00|00:10:00|10|0,60 DM|x|anna|1000000|200000\r\n"
                             "01.05.2000, 11:00:00|00:10:00|10|0,60 DM|x|bernd\r\n"
                             "01.05.2000, 12:00:00|00:10:00|10|0,60 DM|x|anna|50000000|1000000\r\n"
                             "01.05.2000, 13:00:00|00:10:00|10|0,60 DM|x|anna|0|0\r\n"
                             "01.05.2000, 14:00:00|00:10:00|10|0,60 DM|x|anna|1|x\r\n";
} // namespace

void TestLogFilter::volumeCriterion_data()
{
    QTest::addColumn<QString>("lower");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<int>("invalidField"); // -1: read
    QTest::addColumn<Rows>("rows");
    QTest::newRow("the defaults: known volumes only, 0 included")
        << "0"
        << "100 MB" << -1 << Rows{0, 2, 3};
    QTest::newRow("received and sent together") << "1,2 MB"
                                                << "1,2 MB" << -1 << Rows{0};
    QTest::newRow("nothing is not unknown") << "0 B"
                                            << "0" << -1 << Rows{3};
    QTest::newRow("lower above upper") << "2 MB"
                                       << "1 MB" << -1 << Rows{};
    QTest::newRow("units in any case") << "1mb"
                                       << "1gb" << -1 << Rows{0, 2};
    QTest::newRow("decimal point") << "12.4 MB"
                                   << "100 MB" << 13 << Rows{};
    QTest::newRow("beyond 64 bits") << "0"
                                    << "10 EB" << 12 << Rows{};
    QTest::newRow("empty") << ""
                           << "1 MB" << 13 << Rows{};
}

// The volume range: bytes received and sent together; a record without a volume passes none.
void TestLogFilter::volumeCriterion()
{
    QFETCH(QString, lower);
    QFETCH(QString, upper);
    QFETCH(int, invalidField);
    QFETCH(Rows, rows);
    CriteriaForm input = form({6});
    input.bounds[13] = lower;
    input.bounds[12] = upper;
    const CriteriaReading reading = readCriteria(input);
    // Cases that must fail stop after naming the field; their rows column is unused.
    if (invalidField >= 0) {
        QCOMPARE(reading.outcome, CriteriaReading::InvalidBound);
        QCOMPARE(reading.invalidField, invalidField);
        return;
    }
    QCOMPARE(reading.outcome, CriteriaReading::Read);
    QCOMPARE(pass(LogTable::parse(volumeLog), reading.criteria), rows);
}

// The band sums the volume of the records that have one; the others count in the other totals.
void TestLogFilter::volumeTotals()
{
    const LogTable table = LogTable::parse(volumeLog);
    const LogTotals totals = totalsOf(table, allRows(table));
    QCOMPARE(totals.count, 5);
    // Rows 0, 2 and 3 carry a volume, row 3 with zero bytes; row 4's unreadable sent field gives
    // it none.
    QCOMPARE(totals.withVolume, 3);
    QCOMPARE(totals.receivedBytes, 51'000'000);
    QCOMPARE(totals.sentBytes, 1'200'000);
    // Rows 1 and 4 are the two without a readable volume, so this selection has none.
    QCOMPARE(totalsOf(table, std::vector<qsizetype>{1, 4}).withVolume, 0);
}

// The tests need no QApplication; the moc include follows because the Q_OBJECT class is declared
// in this source file.
QTEST_APPLESS_MAIN(TestLogFilter)
#include "test_log_filter.moc"
