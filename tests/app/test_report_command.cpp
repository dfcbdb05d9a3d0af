// SPDX-License-Identifier: GPL-3.0-or-later
// --report and --export as a script runs them: the real program, without a display, beside a
// running instance. What it prints is read back with real parsers (QJsonDocument, Python's csv
// module), and its figures are those the "Statistik" and "Benutzerprotokoll" pages show.

#include "../reports/fixture_log.h"
#include "app/module1.h"
#include "app/report_command.h"
#include "common/app_info.h"
#include "common/options.h"
#include "common/settings_store.h"
#include "common/text_formats.h"
#include "manual_clock.h"
#include "reports/statistics.h"
#include "reports/user_report.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

// Runs the program's --report, --export and --check-budget commands and compares what they print
// and the exit codes they give with what the in-process report code computes for the same log.
// Most cases start the built executable through runProgram with every display variable removed,
// with --data-dir (and often --config-dir) pointing into a temporary directory that init() makes
// afresh for each row; writeLogFile puts the log there as protokoll.dbx. Cases that depend on
// today's date instead call runReportCommand or runCheckBudget in this process through runOnDate,
// with a ManualClock fixed at 01.05.2000, 12:00 unless a row sets its own. CSV output is parsed by
// a python3 child and JSON by QJsonDocument, so quoting and number forms are checked by readers
// independent of the program. Currency is declared as a metatype so it can be a column of the
// data-driven tables.
Q_DECLARE_METATYPE(Currency)

namespace {

// Outcome of one run. exitCode stays -1 when the run did not end normally (timeout, crash, or an
// action runOnDate does not handle), which no expected code matches; out stays raw bytes so exact
// bytes such as CR LF can be checked.
struct Run {
    int exitCode = -1;
    QByteArray out;
    QString err;
};

// The program as a script on a console runs it: no window system at all.
Run runProgram(const QStringList& arguments, const QByteArray& input = {},
               const std::function<void()>& inChild = {})
{
    // inChild, when given, runs in the forked child before the program is executed;
    // logThatCannotBeRead uses it to give up root before the log is opened.
    QProcess program;
    if (inChild)
        program.setChildProcessModifier(inChild);
    // With these three variables gone, Qt has no display or platform named to it, so the commands
    // are run as they would be from a script on a console.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    program.setProcessEnvironment(environment);
    program.start(TARIFWACHT_EXECUTABLE, arguments);
    // Writing the input and then closing the channel gives the program end of file on stdin; with
    // empty input it sees end of file at once rather than waiting for more.
    program.write(input);
    program.closeWriteChannel();
    Run run;
    // A run that takes longer than 20 seconds, such as one blocked on a named pipe, or that ends
    // by a signal, returns the default Run: exit code -1 and no output.
    if (!program.waitForFinished(20000) || program.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = program.exitCode();
    run.out = program.readAllStandardOutput();
    run.err = QString::fromUtf8(program.readAllStandardError());
    return run;
}

// --report or --check-budget in this process, on the date of `clock`; what it prints is read back
// from a file (its messages stay on stderr).
Run runOnDate(const QStringList& arguments, const Clock& clock)
{
    // The same parser the program uses reads the arguments, given here with the program name at
    // the front as argv would hold it.
    const CommandLine commandLine = parseCommandLine(QStringList{"tarifwacht"} + arguments);
    // The command writes to this temporary file's descriptor instead of stdout, so its text stays
    // apart from the test's own output.
    QTemporaryFile output;
    Run run;
    if (!output.open())
        return run;
    // Only the two date-dependent actions are run in process; any other action leaves exitCode at
    // -1 and out empty.
    if (commandLine.action == CommandLine::Action::Report)
        run.exitCode = runReportCommand(commandLine, clock, output.handle());
    else if (commandLine.action == CommandLine::Action::CheckBudget)
        run.exitCode = runCheckBudget(commandLine, clock, output.handle());
    else
        return run;
    // The output is read back through a second QFile opened by name, which starts at offset zero
    // whatever position the descriptor was left at after the writes.
    QFile written(output.fileName());
    if (written.open(QIODevice::ReadOnly))
        run.out = written.readAll();
    return run;
}

// Rows of CSV as Python's csv module reads them, handed back as JSON.
QJsonArray readByPythonCsv(const QByteArray& csv)
{
    // python3 is taken from /usr/bin; if it is missing or the script raises, the empty array
    // returned makes the callers' row counts and comparisons fail.
    QProcess python;
    // newline='' lets the csv module handle CR LF and line breaks inside quoted fields itself, and
    // strict=True turns badly quoted fields into an error instead of a loosely read row.
    python.start("/usr/bin/python3",
                 {"-c", "import csv, io, json, sys\n"
                        "text = io.TextIOWrapper(sys.stdin.buffer, encoding='utf-8', newline='')\n"
                        "json.dump(list(csv.reader(text, strict=True)), sys.stdout)\n"});
    python.write(csv);
    python.closeWriteChannel();
    if (!python.waitForFinished(20000) || python.exitCode() != 0)
        return {};
    // Each CSV row comes back as a JSON array of strings; an empty field is an empty string.
    return QJsonDocument::fromJson(python.readAllStandardOutput()).array();
}

// Parses a report's JSON; on a parse error the reason is logged, and document.object() then yields
// an empty object, so the callers' value() lookups find nothing and their comparisons fail after
// that warning.
QJsonObject jsonObject(const QByteArray& bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        qWarning("not JSON: %s", qPrintable(error.errorString()));
    return document.object();
}

} // namespace

// Each private slot is run by QtTest; a slot with a _data partner runs once per row of its table,
// with init() before every row.
class TestReportCommand : public QObject {
    Q_OBJECT
private slots:
    void init();
    void figuresAreThoseOfThePages_data();
    void figuresAreThoseOfThePages();
    void exportReadBackByPythonAndJson();
    void reportCsvReadBackByPython();
    void textFollowsTheLanguage_data();
    void textFollowsTheLanguage();
    void exitCodes_data();
    void exitCodes();
    void logThatCannotBeRead_data();
    void logThatCannotBeRead();
    void directoryThatIsNone_data();
    void directoryThatIsNone();
    void onlyReadsBesideTheRunningProgram();
    void helpListsIt();
    void checkBudget_data();
    void checkBudget();
    void checkBudgetOfContracts_data();
    void checkBudgetOfContracts();
    void reportOfThePeriod();
    void reportOfAContractsPeriod_data();
    void reportOfAContractsPeriod();
    void periodOfTheClocksDate_data();
    void periodOfTheClocksDate();
    void billIsTheReportOfThePeriod_data();
    void billIsTheReportOfThePeriod();

private:
    QString writeLogFile(const QByteArray& bytes);
    // The arguments that point the program at this test's data directory, where writeLogFile puts
    // the log.
    QStringList data() const { return {"--data-dir", m_dir->filePath("data")}; }

    // Recreated by init(), so every test row starts with an empty directory; the previous one is
    // removed when it is replaced or when the object is destroyed.
    std::unique_ptr<QTemporaryDir> m_dir;
    // The date of the runOnDate calls: 01.05.2000 is the first day of a month, so with a Stichtag
    // of 1 the present period is all of May 2000.
    const ManualClock m_clock{QDateTime(QDate(2000, 5, 1), QTime(12, 0))};
};

void TestReportCommand::init()
{
    // Replacing the pointer deletes the previous row's directory together with everything the
    // program or the test wrote there.
    m_dir = std::make_unique<QTemporaryDir>();
}

QString TestReportCommand::writeLogFile(const QByteArray& bytes)
{
    // The data directory is made first, because the program does not create a missing one, as
    // onlyReadsBesideTheRunningProgram checks.
    QDir().mkpath(m_dir->filePath("data"));
    const QString path = m_dir->filePath("data/protokoll.dbx");
    // A failed write only warns and the path is still returned, so the failure shows up later as a
    // missing or wrong log in the run's checks.
    if (!writeLog(path, bytes))
        qWarning("cannot write %s", qPrintable(path));
    return path;
}

// One table, both pages: for each log the whole-log report is what "Statistik" shows, and the
// report of one user over a period is what "Benutzerprotokoll" shows for them.
void TestReportCommand::figuresAreThoseOfThePages_data()
{
    // Each row gives a log, a user and a period for the Benutzerprotokoll figures, and the
    // currency the settings choose; the Statistik figures are always taken over the whole log.
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<Currency>("currency");

    const QDate october1(1999, 10, 1);
    // In the period anna has 10 + 10 = 20 units and 1,20 + 0,60 = 1,80 DM; bernd's records only
    // shape the whole-log figures.
    QTest::newRow("three records on 01.10., one on 03.10.")
        << logOf({record("01.10.1999", "00:20:00", "10", "1,20 DM", "T-Online", "anna"),
                  record("01.10.1999", "00:40:00", "20", "2,40 DM", "AOL", "bernd"),
                  record("01.10.1999", "00:10:00", "5", "0,30 DM", "T-Online", "bernd"),
                  record("03.10.1999", "00:20:00", "10", "0,60 DM", "T-Online", "anna")})
        << "anna" << october1 << QDate(1999, 10, 3) << Currency::DM;
    // A gets the records of 01.10. and 15.10., 5 + 10 = 15 units and 0,90 DM; those of 30.09. and
    // 16.10. lie outside the bounds.
    QTest::newRow("period bounds included, the day after not")
        << logOf({record("30.09.1999", "00:02:00", "2", "0,12 DM", "AOL", "A"),
                  record("01.10.1999", "00:05:00", "5", "0,30 DM", "AOL", "A"),
                  record("15.10.1999", "00:10:00", "10", "0,60 DM", "AOL", "A"),
                  record("16.10.1999", "00:10:00", "10", "0,60 DM", "AOL", "A")})
        << "A" << october1 << QDate(1999, 10, 15) << Currency::DM;
    // Only the second record matches the user exactly, so anna has 3 units and 0,18 DM, not 4
    // units and 0,24 DM.
    QTest::newRow("letter case counts")
        << logOf({record("01.10.1999", "00:01:00", "1", "0,06 DM", "AOL", "Anna"),
                  record("01.10.1999", "00:01:00", "3", "0,18 DM", "AOL", "anna")})
        << "anna" << october1 << october1 << Currency::DM;
    // With from after to no record matches, so the user report has 0 units and both byte fields
    // must be null.
    QTest::newRow("first bound after the last")
        << logOf({record("01.10.1999", "00:01:00", "1", "0,06 DM", "AOL", "anna")}) << "anna"
        << QDate(1999, 10, 2) << october1 << Currency::DM;
    // The free-text line, the empty line, the record with units x and the one dated 3I.10. are not
    // records; 1.234,56 DM has a thousands dot; the final bernd record is appended without logOf,
    // so the log ends without CR LF and that last line must still be read.
    QTest::newRow("lines that are no record, a grouped cost, no CR LF at the end")
        << logOf({"kaputte Zeile", "",
                  record("01.10.1999", "00:01:00", "x", "0,06 DM", "Kaputt", "Kaputt"),
                  record("02.10.1999", "00:10:00", "5", "0,30 DM", "AOL", "anna"),
                  record("3I.10.1999", "00:01:00", "1", "0,06 DM", "Kaputt", "Kaputt"),
                  record("04.10.1999", "10:00:00", "600", "1.234,56 DM", "Arcor", "anna")}) +
               record("05.10.1999", "00:20:00", "10", "0,60 DM", "AOL", "bernd").toUtf8()
        << "anna" << october1 << QDate(1999, 10, 31) << Currency::DM;
    // The middle line is encoded by toLatin1 and ended with CR LF by hand, so ü and ö arrive as
    // single bytes between UTF-8 lines; Jörg's records from both encodings must count as one user,
    // 60 + 30 units.
    QByteArray windows = logOf({record("01.10.1999", "00:01:00", "1", "0,06 DM", "AOL", "anna")});
    windows +=
        record("02.10.1999", "01:00:00", "60", "3,60 DM", "Büro", "Jörg").toLatin1() + "\r\n";
    windows += logOf({record("04.10.1999", "00:30:00", "30", "1,80 DM", "Büro", "Jörg")});
    QTest::newRow("a Windows-1252 line beside UTF-8 ones")
        << windows << "Jörg" << october1 << QDate(1999, 10, 4) << Currency::DM;
    // Per the row's name, a log whose last date lies before its first gives no per-day averages,
    // which reach the page as absent texts; bernd has 2 + 4 = 6 units on 04.10.
    QTest::newRow("last record dated before the first: no averages")
        << logOf({record("05.10.1999", "00:01:00", "1", "0,06 DM", "AOL", "anna"),
                  record("04.10.1999", "00:01:00", "2", "0,12 DM", "Arcor", "bernd"),
                  record("04.10.1999", "00:01:00", "4", "0,24 DM", "Arcor", "bernd")})
        << "bernd" << QDate(1999, 10, 4) << QDate(1999, 10, 5) << Currency::DM;
    // Amounts are in DM, in EUR and with the € sign; the same log is reported once with the
    // settings in EUR and once in DM.
    const QByteArray mixed =
        logOf({record("01.10.1999", "00:20:00", "10", "1,20 DM", "T-Online", "anna"),
               record("02.10.1999", "00:40:00", "20", "0,61 EUR", "AOL", "anna"),
               record("02.10.1999", "00:10:00", "5", "0,31 €", "AOL", "bernd"),
               record("04.10.1999", "00:20:00", "10", "0,99 DM", "T-Online", "anna")});
    QTest::newRow("DM and EUR, totalled in EUR")
        << mixed << "anna" << october1 << QDate(1999, 10, 4) << Currency::EUR;
    QTest::newRow("DM and EUR, totalled in DM")
        << mixed << "anna" << october1 << QDate(1999, 10, 4) << Currency::DM;
    // A user field of the form name|received|sent gives the record a volume: anna receives 1048576
    // + 0 and sends 52428 + 7 bytes, 1101011 in all, while her AOL record has none.
    QTest::newRow("some records with a volume, some without")
        << logOf({record("01.10.1999", "00:20:00", "10", "1,20 DM", "UMTS", "anna|1048576|52428"),
                  record("01.10.1999", "00:40:00", "20", "2,40 DM", "AOL", "anna"),
                  record("02.10.1999", "00:10:00", "5", "0,30 DM", "UMTS", "bernd|2000|0"),
                  record("03.10.1999", "00:20:00", "10", "0,60 DM", "UMTS", "anna|0|7")})
        << "anna" << october1 << QDate(1999, 10, 3) << Currency::DM;
    // bernd's one record has no volume, so both of his byte fields are null, although anna's
    // record has one.
    QTest::newRow("no record of the user with a volume")
        << logOf({record("01.10.1999", "00:20:00", "10", "1,20 DM", "UMTS", "anna|1000|100"),
                  record("02.10.1999", "00:40:00", "20", "2,40 DM", "AOL", "bernd")})
        << "bernd" << october1 << QDate(1999, 10, 2) << Currency::DM;
}

void TestReportCommand::figuresAreThoseOfThePages()
{
    QFETCH(QByteArray, log);
    QFETCH(QString, user);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(Currency, currency);
    // The log is written once and read both by the program and by LogTable::read here, so both
    // sides work on the same bytes.
    const QString path = writeLogFile(log);
    const LogTable table = *LogTable::read(path);
    // The currency chosen in the settings, which the report reads and does not write.
    const QString config = m_dir->filePath("config");
    QVERIFY(QDir().mkpath(config));
    if (currency == Currency::EUR)
        QVERIFY(writeOption(SettingsStore(config), applicationTitle(), Options::Waehrung, "EUR"));
    // The config directory is passed for DM rows too; it is then empty, and the report must still
    // print the DM currency word.
    const QStringList arguments = QStringList{"--config-dir", config} + data();

    // "Statistik": the page's five texts.
    const Run whole = runProgram(arguments + QStringList{"--report", "--format", "json"});
    QCOMPARE(whole.exitCode, 0);
    const QJsonObject report = jsonObject(whole.out);
    QCOMPARE(report.value("currency").toString(), currencyWord(currency));
    // The same texts the page builds from computeStatistics; each JSON figure is formatted with
    // the page's own formatters and must then equal the page text at the same index.
    const StatisticsTexts texts = statisticsTexts(*computeStatistics(table), currency);
    // A JSON null maps to std::nullopt, which must match a page text that is absent, as in the row
    // whose last record is dated before its first; any other value goes through the given format
    // function.
    const auto textOf = [&](const char* key, auto format) -> std::optional<QString> {
        const QJsonValue value = report.value(key);
        if (value.isNull())
            return std::nullopt;
        return format(value);
    };
    const auto name = [](const QJsonValue& value) { return value.toString(); };
    QCOMPARE(textOf("most_frequent_connection", name), texts[0]);
    // Per-day duration comes as seconds and per-day cost as cents, so formatDuration and
    // formatMoney must turn them into the page's texts exactly.
    QCOMPARE(textOf("duration_seconds_per_day",
                    [](const QJsonValue& v) { return formatDuration(v.toInteger()); }),
             texts[1]);
    QCOMPARE(textOf("cost_cents_per_day",
                    [&](const QJsonValue& v) { return formatMoney(v.toInteger(), currency); }),
             texts[2]);
    QCOMPARE(textOf("records_per_day",
                    [](const QJsonValue& v) { return QString::number(v.toInteger()); }),
             texts[3]);
    QCOMPARE(textOf("most_frequent_user", name), texts[4]);

    // "Benutzerprotokoll": units and cost of one user over a period.
    const Run period = runProgram(
        arguments + QStringList{"--report", "--format", "json", "--user", user, "--from",
                                from.toString("dd.MM.yyyy"), "--to", to.toString(Qt::ISODate)});
    QCOMPARE(period.exitCode, 0);
    const QJsonObject userReport = jsonObject(period.out);
    // The page's calculation, run on the same table, user and bounds as the command.
    const UserReport page = computeUserReport(table, user, from, to);
    // Units and cost are compared as the page's texts, so a difference in rounding or formatting
    // shows up as well as one in the figure.
    QCOMPARE(QString::number(userReport.value("units").toInteger()), page.unitsText());
    QCOMPARE(formatMoney(userReport.value("cost_cents").toInteger(), currency),
             page.costText(currency));
    // The page sums received and sent of the records that have a volume; the report gives both
    // apart, null where no record has one.
    const QJsonValue received = userReport.value("received_bytes");
    const QJsonValue sent = userReport.value("sent_bytes");
    // A byte field is null exactly when the page counted no record with a volume; toInteger of a
    // null value gives 0, so for those rows the sum compares 0 + 0 with volumeBytes.
    QCOMPARE(received.isNull(), page.withVolume == 0);
    QCOMPARE(sent.isNull(), page.withVolume == 0);
    QCOMPARE(received.toInteger() + sent.toInteger(), page.volumeBytes);
}

void TestReportCommand::exportReadBackByPythonAndJson()
{
    // The first record's connection and user hold a semicolon, a comma and double quotes, which
    // the CSV must quote and double; the line appended after it is not a record.
    QByteArray log = logOf({record("13.12.1999", "00:12:40", "13", "0,78 DM", "Uni; Köln, \"Süd\"",
                                   "Jörg \"J\"; Müller, jun.")});
    log += "keine Verbindung\r\n";
    // Latin-1 bytes with a grouped cost: 1.234,50 DM must export as 123450 cents and one hour as
    // 3600 seconds.
    log +=
        record("14.12.1999", "01:00:00", "60", "1.234,50 DM", "Büro", "Jörg").toLatin1() + "\r\n";
    // The volume appended to the user must export as user anna with 1048576 received and 0 sent
    // bytes.
    log += logOf({record("15.12.1999", "00:05:00", "5", "0,30 DM", "UMTS", "anna|1048576|0")});
    writeLogFile(log);
    // The header row, then one row per record: 00:12:40 gives 760 seconds and 0,78 DM gives 78
    // cents; records without a volume have empty byte fields, and every record built by record()
    // begins at 10:00:00 here.
    const QList<QStringList> expected{
        {"begin", "duration_seconds", "units", "cost_cents", "currency", "connection", "user",
         "received_bytes", "sent_bytes"},
        {"1999-12-13T10:00:00", "760", "13", "78", "DM", "Uni; Köln, \"Süd\"",
         "Jörg \"J\"; Müller, jun.", "", ""},
        {"1999-12-14T10:00:00", "3600", "60", "123450", "DM", "Büro", "Jörg", "", ""},
        {"1999-12-15T10:00:00", "300", "5", "30", "DM", "UMTS", "anna", "1048576", "0"}};

    const Run csv = runProgram(data() + QStringList{"--export", "--format", "csv"});
    QCOMPARE(csv.exitCode, 0);
    // The line that is no record is counted on stderr, while stdout holds only the CSV.
    QVERIFY2(csv.err.contains("1 Zeile"), qPrintable(csv.err));
    // CSV rows must end with CR LF, which the Python reader accepts through newline=''.
    QVERIFY(csv.out.contains("\r\n"));
    QList<QStringList> rows;
    for (const QJsonValue& row : readByPythonCsv(csv.out))
        rows << row.toVariant().toStringList();
    QCOMPARE(rows, expected);

    // The JSON export is one array of objects; mapping null to empty, strings as they are and
    // numbers as integers lets the same expected table check both formats.
    const Run json = runProgram(data() + QStringList{"--export", "--format", "json"});
    QCOMPARE(json.exitCode, 0);
    QJsonParseError error;
    const QJsonArray records = QJsonDocument::fromJson(json.out, &error).array();
    QCOMPARE(error.error, QJsonParseError::NoError);
    // One object per record; the header row of expected has no counterpart here.
    QCOMPARE(records.size(), expected.size() - 1);
    for (qsizetype i = 0; i < records.size(); ++i) {
        const QJsonObject record = records[i].toObject();
        QStringList values;
        for (const QString& key : expected[0]) {
            const QJsonValue value = record.value(key);
            values << (value.isNull()     ? QString()
                       : value.isString() ? value.toString()
                                          : QString::number(value.toInteger()));
        }
        QCOMPARE(values, expected[i + 1]);
    }
}

// The header names the JSON keys, and the values are the same.
void TestReportCommand::reportCsvReadBackByPython()
{
    // The connection T, "O" needs quoting in CSV; the line x is not a record.
    writeLogFile(logOf({record("01.10.1999", "00:20:00", "10", "1,20 DM", "T, \"O\"", "anna"),
                        record("02.10.1999", "00:10:00", "5", "0,30 DM", "AOL", "bernd"), "x"}));
    // Once ungrouped, where the JSON report is one object matched with a single CSV row, and once
    // with --by connection, where each element of groups is one CSV row.
    for (const QStringList& by : {QStringList{}, QStringList{"--by", "connection"}}) {
        const QJsonObject json =
            jsonObject(runProgram(data() + QStringList{"--report", "--format", "json"} + by).out);
        const Run csv = runProgram(data() + QStringList{"--report", "--format", "csv"} + by);
        QCOMPARE(csv.exitCode, 0);
        const QJsonArray rows = readByPythonCsv(csv.out);
        const QJsonArray objects = by.isEmpty() ? QJsonArray{json} : json.value("groups").toArray();
        // One header row plus one row per object.
        QCOMPARE(rows.size(), objects.size() + 1);
        const QStringList header = rows[0].toVariant().toStringList();
        for (qsizetype i = 0; i < objects.size(); ++i) {
            const QStringList row = rows[i + 1].toVariant().toStringList();
            const QJsonObject object = objects[i].toObject();
            // Same count of columns and keys, and every header names a key the object holds, so
            // the CSV columns and the JSON keys are the same set.
            QCOMPARE(header.size(), object.size());
            for (qsizetype column = 0; column < header.size(); ++column) {
                const QJsonValue value = object.value(header[column]);
                QVERIFY2(object.contains(header[column]), qPrintable(header[column]));
                // The same mapping as in the export test: null to an empty field, strings as they
                // are, numbers as integers.
                const QString text = value.isNull()     ? QString()
                                     : value.isString() ? value.toString()
                                                        : QString::number(value.toInteger());
                QCOMPARE(row[column], text);
            }
        }
    }
}

// --format text writes numbers, amounts and dates as the language of the interface does.
void TestReportCommand::textFollowsTheLanguage_data()
{
    // Every text in holds must appear and none in lacks may appear in the text output, collected
    // over the plain report and the --by day one.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("holds");
    QTest::addColumn<QStringList>("lacks");
    // "\n<date>  ": the line of the day with --by day.
    QTest::newRow("German") << "de"
                            << QStringList{"1.048.576 Bytes", "2.000 Bytes", "1.234,50 DM",
                                           "01.10.1999 bis 01.10.1999", "\n01.10.1999  "}
                            << QStringList{"1,048,576", "1999-10-01"};
    // In English neither the German thousands dot, nor the word Bytes, nor a German date or amount
    // may appear.
    QTest::newRow("English") << "en"
                             << QStringList{"1,048,576 bytes", "2,000 bytes", "1,234.50 DM",
                                            "1999-10-01 to 1999-10-01", "\n1999-10-01  "}
                             << QStringList{"1.048.576", "Bytes", "1.234,50", "01.10.1999"};
}

void TestReportCommand::textFollowsTheLanguage()
{
    QFETCH(QString, language);
    QFETCH(QStringList, holds);
    QFETCH(QStringList, lacks);
    // One record whose 1234,50 DM has no thousands separator in the log, with 1048576 received and
    // 2000 sent bytes, so any grouping in the output comes from the language alone.
    writeLogFile("01.10.1999, 10:00:00|00:20:00|10|1234,50 DM|AOL|anna|1048576|2000\r\n");
    QString out;
    // The outputs of both runs are joined, so a text passes if either run prints it; the line of
    // the day appears only in the --by day output.
    for (const QStringList& grouping : {QStringList{}, QStringList{"--by", "day"}}) {
        const Run run =
            runProgram(data() + QStringList{"--language", language, "--report"} + grouping);
        QCOMPARE(run.exitCode, 0);
        out += QString::fromUtf8(run.out);
    }
    for (const QString& text : holds)
        QVERIFY2(out.contains(text), qPrintable(text + " not in:\n" + out));
    for (const QString& text : lacks)
        QVERIFY2(!out.contains(text), qPrintable(text + " in:\n" + out));
}

// Exit code 1 stands for a missing log, 2 for a wrong option with that option named on stderr, 0
// for a report that ran, even an empty one.
void TestReportCommand::exitCodes_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("withLog");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("stderrHolds");
    QTest::newRow("no log") << QStringList{"--report"} << false << 1 << "Protokoll";
    QTest::newRow("no log, export")
        << QStringList{"--export", "--format", "csv"} << false << 1 << "Protokoll";
    QTest::newRow("unknown --by") << QStringList{"--report", "--by", "minute"} << true << 2
                                  << "--by";
    QTest::newRow("--from 32.12.1999")
        << QStringList{"--report", "--from", "32.12.1999"} << true << 2 << "--from";
    QTest::newRow("--format xml") << QStringList{"--report", "--format", "xml"} << true << 2
                                  << "--format";
    // A start after the end is not an error: the report runs and counts no connections.
    QTest::newRow("--from after --to: an empty report")
        << QStringList{"--report", "--from", "02.10.1999", "--to", "01.10.1999"} << true << 0 << "";
}

void TestReportCommand::exitCodes()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, withLog);
    QFETCH(int, exitCode);
    QFETCH(QString, stderrHolds);
    if (withLog)
        writeLogFile(logOf({record("01.10.1999", "00:20:00", "10", "1,20 DM", "AOL", "anna")}));
    const Run run = runProgram(data() + arguments);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.err.contains(stderrHolds), qPrintable(run.err));
    // A successful run must print the count line with zero connections; a failed run must leave
    // stdout empty and say why on stderr only.
    if (exitCode == 0)
        QVERIFY2(run.out.contains("Verbindungen:             0"), run.out.constData());
    else
        QVERIFY(run.out.isEmpty());
}

// While the program runs on the same files (it holds both locks), a report reads the log and
// writes nothing: no lock, no directory, no side file.
void TestReportCommand::logThatCannotBeRead_data()
{
    // directory, fifo or unreadable names what is put at the log's path.
    QTest::addColumn<QString>("log"); // what stands in the log's place
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<QString>("stderrHolds");
    // Each kind of log is tried with --report, --export and --check-budget, so all three must read
    // the log the same way.
    const QStringList commands[] = {
        {"--report"}, {"--export", "--format", "json"}, {"--check-budget"}};
    for (const QStringList& command : commands) {
        const QByteArray name = command.front().toUtf8();
        QTest::addRow("a directory, %s", name.constData())
            << "directory" << command << "ist ein Verzeichnis, kein Protokoll";
        QTest::addRow("a named pipe, %s", name.constData())
            << "fifo" << command << "ist keine Datei, sondern eine benannte Pipe";
        QTest::addRow("a file the user may not read, %s", name.constData())
            << "unreadable" << command << "darf nicht gelesen werden (keine Berechtigung)";
    }
}

// A log path that names something else than a readable log is said as such, not as a missing log
// nor as an empty one; a named pipe nobody writes to is not waited on.
void TestReportCommand::logThatCannotBeRead()
{
    QFETCH(QString, log);
    QFETCH(QStringList, command);
    QFETCH(QString, stderrHolds);
    // The log's usual path in the data directory, where something other than a readable file is
    // put.
    const QString path = m_dir->filePath("data/protokoll.dbx");
    std::function<void()> inChild;
    if (log == "directory") {
        QVERIFY(QDir().mkpath(path));
    } else if (log == "fifo") {
        QVERIFY(QDir().mkpath(m_dir->filePath("data")));
        // A named pipe with read and write for the owner and no writer, so a program that opened
        // it for reading and waited would run into runProgram's 20-second limit and exit code -1.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else {
        writeLogFile(logOf({record("01.10.1999", "00:20:00", "10", "1,20 DM", "AOL", "anna")}));
        // Only the owner may write the log and nobody may read it.
        QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
        if (::geteuid() == 0) {
            // Root reads every file: the program runs as an unprivileged user, who may pass
            // through the directories but not read the log.
            for (const QString& dir : {m_dir->path(), m_dir->filePath("data")})
                QVERIFY(QFile::setPermissions(
                    dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                             QFileDevice::ExeGroup | QFileDevice::ExeOther));
            // setgid comes before setuid because once setuid has given up root the process can no
            // longer change its group; exit code 100 tells the parent that either change failed.
            inChild = [] {
                if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                    ::_exit(100);
            };
        }
    }
    const Run run = runProgram(data() + command, {}, inChild);
    // Exit code 100 comes only from the child modifier, so a system that cannot switch users skips
    // the row instead of failing it.
    if (run.exitCode == 100)
        QSKIP("cannot run as the user nobody");
    // Exit code 1, the log's path and the reason on stderr, and nothing on stdout.
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(path), qPrintable(run.err));
    QVERIFY2(run.err.contains(stderrHolds), qPrintable(run.err));
    QVERIFY(run.out.isEmpty());
}

void TestReportCommand::directoryThatIsNone_data()
{
    QTest::addColumn<QStringList>("arguments"); // "<file>": a file, "<missing>": nothing there
    QTest::addColumn<QString>("option");
    // /dev/null exists but is a device, not a directory.
    QTest::newRow("--check-budget --config-dir /dev/null")
        << QStringList{"--check-budget", "--config-dir", "/dev/null"} << "--config-dir";
    QTest::newRow("--check-budget, settings mistyped")
        << QStringList{"--check-budget", "--config-dir", "<missing>"} << "--config-dir";
    QTest::newRow("--check-budget, settings in a file")
        << QStringList{"--check-budget", "--config-dir", "<file>"} << "--config-dir";
    QTest::newRow("--check-budget, data in a file")
        << QStringList{"--check-budget", "--data-dir", "<file>"} << "--data-dir";
    QTest::newRow("--report, settings in a file")
        << QStringList{"--report", "--config-dir", "<file>"} << "--config-dir";
    QTest::newRow("--export, data below a file")
        << QStringList{"--export", "--format", "csv", "--data-dir", "<file>/daten"} << "--data-dir";
}

// A settings or data path that is no directory is a wrong option (exit code 2, the option named),
// so a mistyped path never passes a budget check as settings without a limit.
void TestReportCommand::directoryThatIsNone()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, option);
    writeLogFile(logOf({record("01.10.1999", "00:20:00", "10", "1,20 DM", "AOL", "anna")}));
    // An empty regular file put where the rows expect a directory.
    QFile file(m_dir->filePath("datei"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    arguments.replaceInStrings("<file>", file.fileName());
    // A settings path that does not exist; the row expects --check-budget to reject it instead of
    // reading it as settings without a limit.
    arguments.replaceInStrings("<missing>", m_dir->filePath("Tarifwach 2000"));
    const Run run = runProgram(arguments);
    QCOMPARE(run.exitCode, 2);
    // The message must begin with the program name and then the option, as in tarifwacht:
    // --config-dir:.
    QVERIFY2(run.err.startsWith("tarifwacht: " + option + ':'), qPrintable(run.err));
    QVERIFY(run.out.isEmpty());
}

void TestReportCommand::onlyReadsBesideTheRunningProgram()
{
    const QString config = m_dir->filePath("config");
    QVERIFY(QDir().mkpath(config));
    writeLogFile(logOf({record("01.10.1999", "00:20:00", "10", "1,20 DM", "AOL", "anna")}));
    // Takes the instance lock on the settings directory and the lock on the data directory for the
    // rest of the test, as a running program holds them; the test only means something if both are
    // taken.
    const auto instance = Module1::lockInstance(config);
    const auto dataLock = Module1::lockDataDirectory(m_dir->filePath("data"));
    QVERIFY(instance && dataLock);
    // Lists every entry, hidden ones too, of the settings, data and temporary directories, so any
    // lock or side file the report created would show as a difference.
    const auto listing = [&] {
        QStringList files;
        for (const QString& dir : {config, m_dir->filePath("data"), m_dir->path()})
            files += QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        return files;
    };
    const QStringList before = listing();
    // The expected Oktober 1999 heading shows the month grouping in German, as no language is
    // given.
    const Run run = runProgram(QStringList{"--config-dir", config} + data() +
                               QStringList{"--report", "--by", "month"});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.contains("Oktober 1999"), run.out.constData());
    QCOMPARE(listing(), before);

    // A missing data directory is not made.
    const Run missing = runProgram({"--data-dir", m_dir->filePath("nirgends"), "--report"});
    QCOMPARE(missing.exitCode, 1);
    QVERIFY(!QFileInfo::exists(m_dir->filePath("nirgends")));
}

void TestReportCommand::helpListsIt()
{
    // --help must exit 0 and name every report option; --period and --check-budget are checked in
    // a second list.
    const Run run = runProgram({"--help"});
    QCOMPARE(run.exitCode, 0);
    for (const char* option :
         {"--report", "--export", "--from", "--to", "--user", "--connection", "--by", "--format"})
        QVERIFY2(run.out.contains(option), option);
    for (const char* option : {"--period", "--check-budget"})
        QVERIFY2(run.out.contains(option), option);
}

void TestReportCommand::checkBudget_data()
{
    QTest::addColumn<QString>("costLimit");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<bool>("withLog");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("stateLine");
    // Today's one connection cost 8,00 DM; the standard tariff's base fee is 2,00 DM.
    QTest::newRow("no limit") << ""
                              << "80" << true << 0 << "Stand: kein Limit gesetzt";
    // 20,00: the bill of 8,00 + 2,00 base fee = 10,00 DM is 50 % of it, below the 80 % warning,
    // exit code 0.
    QTest::newRow("below the warning")
        << "20,00"
        << "80" << true << 0 << "Stand: unter der Warnschwelle (80 %)";
    // 12,50: 10,00 DM is exactly 80 %, and reaching the warning already counts, exit code 4.
    QTest::newRow("at the warning") << "12,50"
                                    << "80" << true << 4 << "Stand: Warnschwelle (80 %) erreicht";
    // 10,00: a bill equal to the limit counts as the limit reached, exit code 3.
    QTest::newRow("at the limit") << "10,00"
                                  << "80" << true << 3 << "Stand: Limit erreicht";
    // Without a log the bill is the base fee of 2,00 DM alone, which equals a limit of 2.
    QTest::newRow("no log: the base fee alone") << "2"
                                                << "80" << false << 3 << "Stand: Limit erreicht";
    // A limit that is no amount behaves as no limit at all, exit code 0.
    QTest::newRow("hand-edited bad limit reads as none")
        << "abc"
        << "80" << true << 0 << "Stand: kein Limit gesetzt";
    // A warning of 150 % is taken as 80 %, so 10,00 of 12,50 still gives exit code 4.
    QTest::newRow("hand-edited bad warning reads as 80")
        << "12,50"
        << "150" << true << 4 << "Stand: Warnschwelle (80 %) erreicht";
}

void TestReportCommand::checkBudget()
{
    QFETCH(QString, costLimit);
    QFETCH(QString, warning);
    QFETCH(bool, withLog);
    QFETCH(int, exitCode);
    QFETCH(QString, stateLine);
    const QString config = m_dir->filePath("config");
    const SettingsStore store(config);
    // The values are written straight into the settings store as a hand-edited file would hold
    // them, the invalid ones included.
    QVERIFY(store.setValues("Tarifwacht 2000", {{"Abrechnung", "Kostenlimit", costLimit},
                                                {"Abrechnung", "Warnung", warning},
                                                {"<Standardtarif>1", "Grundgebühr", "2,00"}}));
    // The record is dated on the clock's day, 01.05.2000, so it lies in the period the in-process
    // run reports.
    const QString today = m_clock.now().date().toString("dd.MM.yyyy");
    if (withLog)
        writeLogFile(logOf({record(today, "00:20:00", "10", "8,00 DM", "AOL", "anna")}));
    const Run run = runOnDate(
        QStringList{"--config-dir", config} + data() + QStringList{"--check-budget"}, m_clock);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.out.contains(stateLine.toUtf8()), run.out.constData());
    // The bill is the base fee plus the day's cost: 2,00 + 8,00 = 10,00 DM, or 2,00 DM without a
    // log.
    QVERIFY2(run.out.contains(withLog ? "Rechnung bisher: 10,00 DM" : "Rechnung bisher: 2,00 DM"),
             run.out.constData());
}

void TestReportCommand::checkBudgetOfContracts_data()
{
    QTest::addColumn<QStringList>("choice");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("notShown");

    // "ISDN-Karte" has 3,00 DM of a 2,50 limit (over), "Modem" 8,00 of 10,00 with the warning at
    // 70 % (warning), "Rest" takes every other entry and has no limit.
    QTest::newRow("all: the worst decides, though listed first")
        << QStringList{} << 3 << QStringList{"Vertrag: ISDN-Karte", "Rechnung bisher: 3,00 DM",
                                             "Vertrag: Modem",      "Rechnung bisher: 8,00 DM",
                                             "Vertrag: Rest",       "Stand: kein Limit gesetzt"}
        << QStringList{};
    // Modem alone: 8,00 of 10,00 is 80 %, past its 70 % warning, exit code 4; a single contract
    // prints no Vertrag line and ISDN-Karte's 3,00 DM must not appear.
    QTest::newRow("one at its warning")
        << QStringList{"--contract", "Modem"} << 4
        << QStringList{"Rechnung bisher: 8,00 DM", "Stand: Warnschwelle (70 %) erreicht"}
        << QStringList{"Vertrag:", "3,00 DM"};
    // ISDN-Karte alone: 3,00 exceeds 2,50, exit code 3; Modem's 8,00 DM must not appear.
    QTest::newRow("one over its limit")
        << QStringList{"--contract", "ISDN-Karte"} << 3
        << QStringList{"Rechnung bisher: 3,00 DM", "Stand: Limit erreicht"}
        << QStringList{"Vertrag:", "8,00 DM"};
    // Both records go to the other contracts' connections, so Rest bills 0,00 DM and has no limit,
    // exit code 0.
    QTest::newRow("one without a limit")
        << QStringList{"--contract", "Rest"} << 0
        << QStringList{"Rechnung bisher: 0,00 DM", "Stand: kein Limit gesetzt"} << QStringList{};
    // An unknown contract name is a wrong option, exit code 2, and no bill is printed.
    QTest::newRow("no such contract")
        << QStringList{"--contract", "Festnetz"} << 2 << QStringList{} << QStringList{"Rechnung"};
}

void TestReportCommand::checkBudgetOfContracts()
{
    QFETCH(QStringList, choice);
    QFETCH(int, exitCode);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, notShown);
    const QString config = m_dir->filePath("config");
    const SettingsStore store(config);
    // Each Verbindungsliste names the connection whose records the contract takes; Vertrag3 has
    // only a name and no limit.
    QVERIFY(store.setValues("Tarifwacht 2000", {{"Vertrag1", "Name", "ISDN-Karte"},
                                                {"Vertrag1", "Auswahl", "1"},
                                                {"Vertrag1", "Verbindungsliste", "ISDN"},
                                                {"Vertrag1", "Kostenlimit", "2,50"},
                                                {"Vertrag2", "Name", "Modem"},
                                                {"Vertrag2", "Auswahl", "1"},
                                                {"Vertrag2", "Verbindungsliste", "AOL"},
                                                {"Vertrag2", "Kostenlimit", "10,00"},
                                                {"Vertrag2", "Warnung", "70"},
                                                {"Vertrag3", "Name", "Rest"}}));
    const QString today = m_clock.now().date().toString("dd.MM.yyyy");
    // One AOL record for Modem and one ISDN record for ISDN-Karte, both on the clock's day.
    writeLogFile(logOf({record(today, "00:20:00", "10", "8,00 DM", "AOL", "anna"),
                        record(today, "00:10:00", "5", "3,00 DM", "ISDN", "anna")}));
    const Run run = runOnDate(QStringList{"--config-dir", config} + data() +
                                  QStringList{"--check-budget"} + choice,
                              m_clock);
    QCOMPARE(run.exitCode, exitCode);
    for (const QString& line : shown)
        QVERIFY2(run.out.contains(line.toUtf8()), run.out.constData());
    for (const QString& line : notShown)
        QVERIFY2(!run.out.contains(line.toUtf8()), run.out.constData());
    // --contract with no action that uses it is a wrong option, exit code 2.
    QCOMPARE(runProgram(data() + QStringList{"--contract", "Modem"}).exitCode, 2);
}

// The report of the present period leaves out what came before it; with a start day of 1 the
// period is the present month.
void TestReportCommand::reportOfThePeriod()
{
    const QDate today = m_clock.now().date();
    // One record a month before the clock's day, on 01.04.2000, and one on it; the period from
    // 01.05.2000 holds only the second.
    writeLogFile(
        logOf({record(today.addMonths(-1).toString("dd.MM.yyyy"), "00:20:00", "10", "1,20 DM",
                      "AOL", "anna"),
               record(today.toString("dd.MM.yyyy"), "00:10:00", "5", "0,60 DM", "AOL", "anna")}));
    const QString config = m_dir->filePath("config");
    const Run run = runOnDate(QStringList{"--config-dir", config} + data() +
                                  QStringList{"--report", "--period", "--format", "json"},
                              m_clock);
    QCOMPARE(run.exitCode, 0);
    const QJsonObject report = jsonObject(run.out);
    // Only the record of 01.05.2000 counts: 1 record, 60 cents.
    QCOMPARE(report.value("records").toInt(), 1);
    QCOMPARE(report.value("cost_cents").toInt(), 60);

    const Run text = runOnDate(QStringList{"--config-dir", config} + data() +
                                   QStringList{"--report", "--period"},
                               m_clock);
    // The text report opens with the period's first day, 01.05.2000 here.
    const QByteArray heading =
        "Abrechnungszeitraum: " +
        QDate(today.year(), today.month(), 1).toString("dd.MM.yyyy").toUtf8();
    QVERIFY2(text.out.startsWith(heading), text.out.constData());

    // --period sets its own range, so adding --from is a wrong option; --period without --report
    // and --check-budget together with --report are wrong as well, all exit code 2.
    const Run clash =
        runProgram(data() + QStringList{"--report", "--period", "--from", "01.01.2000"});
    QCOMPARE(clash.exitCode, 2);
    QCOMPARE(runProgram(data() + QStringList{"--period"}).exitCode, 2);
    QCOMPARE(runProgram(data() + QStringList{"--check-budget", "--report"}).exitCode, 2);
    // The program itself, on whatever day it is: no limit set gives no limit.
    QVERIFY(QDir().mkpath(config));
    const Run program =
        runProgram(QStringList{"--config-dir", config} + data() + QStringList{"--check-budget"});
    QCOMPARE(program.exitCode, 0);
    QVERIFY2(program.out.contains("Stand: kein Limit gesetzt"), program.out.constData());
}

void TestReportCommand::reportOfAContractsPeriod_data()
{
    QTest::addColumn<QStringList>("choice");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("contract");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("cents");
    QTest::addColumn<int>("billCents");
    QTest::addColumn<QByteArray>("heading");
    // On 01.05.2000: "ISDN-Karte" (Stichtag 15, base fee 5,00) runs 15.04. to 14.05. and holds
    // the ISDN records of 20.04. and 01.05.: 1,00 + 0,50 = 1,50, billed 6,50. "Modem" (Stichtag 1,
    // the provider's 3,00 at 01.05., 06:00) runs 01.05. to 31.05. and holds only the AOL record
    // of 01.05. (4,00, begun 10:00, after the provider's moment): billed 3,00 + 4,00 = 7,00.
    QTest::newRow("no choice: the first contract")
        << QStringList{} << 0 << "ISDN-Karte"
        << "2000-04-15"
        << "2000-05-14" << 2 << 150 << 650
        << QByteArray("Abrechnungszeitraum: 15.04.2000 – 14.05.2000\nVertrag: ISDN-Karte\n"
                      "Rechnung bisher: 6,50 DM\n\n");
    QTest::newRow("the second by its name")
        << QStringList{"--contract", "Modem"} << 0 << "Modem"
        << "2000-05-01"
        << "2000-05-31" << 1 << 400 << 700
        << QByteArray("Abrechnungszeitraum: 01.05.2000 – 31.05.2000\nVertrag: Modem\n"
                      "Rechnung bisher: 7,00 DM\n\n");
    QTest::newRow("no such contract") << QStringList{"--contract", "Festnetz"} << 2 << QString()
                                      << QString() << QString() << 0 << 0 << 0 << QByteArray();
}

// --report --period of one of several contracts: its Stichtag, its entries and its bill, with
// its base fee and the provider's count.
void TestReportCommand::reportOfAContractsPeriod()
{
    QFETCH(QStringList, choice);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, heading);
    const QString config = m_dir->filePath("config");
    QVERIFY(SettingsStore(config).setValues(
        "Tarifwacht 2000", {{"Vertrag1", "Name", "ISDN-Karte"},
                            {"Vertrag1", "Auswahl", "1"},
                            {"Vertrag1", "Verbindungsliste", "ISDN"},
                            {"Vertrag1", "Stichtag", "15"},
                            {"Vertrag1", "Grundgebühr", "5,00"},
                            {"Vertrag2", "Name", "Modem"},
                            {"Vertrag2", "Auswahl", "1"},
                            {"Vertrag2", "Verbindungsliste", "AOL"},
                            {"Vertrag2", "Stichtag", "1"},
                            {"Vertrag2", "AnbieterZeitpunkt", "01.05.2000, 06:00:00"},
                            {"Vertrag2", "AnbieterBetrag", "3,00"}}));
    // The AOL records of 20.04. and 30.04. (2,00 + 8,00 DM) lie before Modem's May period and must
    // not reach its bill; the ISDN record of 20.04. lies inside ISDN-Karte's period.
    writeLogFile(logOf({record("20.04.2000", "00:10:00", "5", "1,00 DM", "ISDN", "anna"),
                        record("20.04.2000", "00:10:00", "5", "2,00 DM", "AOL", "anna"),
                        record("30.04.2000", "00:10:00", "5", "8,00 DM", "AOL", "anna"),
                        record("01.05.2000", "00:10:00", "5", "0,50 DM", "ISDN", "anna"),
                        record("01.05.2000", "00:10:00", "5", "4,00 DM", "AOL", "anna")}));
    const QStringList arguments =
        QStringList{"--config-dir", config} + data() + QStringList{"--report", "--period"} + choice;
    // JSON and text are both run and must give the same exit code.
    const Run json = runOnDate(arguments + QStringList{"--format", "json"}, m_clock);
    QCOMPARE(json.exitCode, exitCode);
    const Run text = runOnDate(arguments, m_clock);
    QCOMPARE(text.exitCode, exitCode);
    // For an unknown contract neither in-process run prints anything; the real program is also run
    // to check its message on stderr.
    if (exitCode != 0) {
        QVERIFY(json.out.isEmpty() && text.out.isEmpty());
        const Run program = runProgram(arguments);
        QCOMPARE(program.exitCode, exitCode);
        QVERIFY2(program.err.contains("Einen Vertrag „Festnetz“ gibt es nicht."),
                 qPrintable(program.err));
        // Without --period the report has no contract to choose.
        QCOMPARE(runProgram(data() + QStringList{"--report", "--contract", "Modem"}).exitCode, 2);
        return;
    }
    const QJsonObject report = jsonObject(json.out);
    // QTEST compares each value with the row's column of the given name.
    QTEST(report.value("contract").toString(), "contract");
    QTEST(report.value("period_first").toString(), "first");
    QTEST(report.value("period_last").toString(), "last");
    QTEST(report.value("records").toInt(), "records");
    QTEST(report.value("cost_cents").toInt(), "cents");
    QTEST(report.value("bill_cents").toInt(), "billCents");
    QVERIFY2(text.out.startsWith(heading), text.out.constData());
}

// The period is the one that holds the clock's date, up to the last second of its last day.
void TestReportCommand::periodOfTheClocksDate_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("startDay");
    QTest::addColumn<QString>("period");
    QTest::addColumn<int>("daysLeft");
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("cents");
    // The log: 0,01 DM on 31.12.1999, 0,02 on 01.01.2000, 0,04 on 31.01., 0,08 on 01.02.,
    // 0,16 on 28.02., 0,32 on 29.02., 0,64 on 14.03., 1,28 on 15.03.2000.
    QTest::newRow("last second of January")
        << QDateTime(QDate(2000, 1, 31), QTime(23, 59, 59)) << "1"
        << "01.01.2000 – 31.01.2000" << 1 << 2 << 6;
    // At the first second of February: 01.02. to 29.02., 29 days left; 0,08 + 0,16 + 0,32 = 56
    // cents.
    QTest::newRow("first second of February, a leap year")
        << QDateTime(QDate(2000, 2, 1), QTime(0, 0)) << "1"
        << "01.02.2000 – 29.02.2000" << 29 << 3 << 56;
    // A second before 15.03. with start day 15: the period 15.02. to 14.03. holds 0,16 + 0,32 +
    // 0,64 = 112 cents.
    QTest::newRow("start day 15, the day before")
        << QDateTime(QDate(2000, 3, 14), QTime(23, 59, 59)) << "15"
        << "15.02.2000 – 14.03.2000" << 1 << 3 << 112;
    // On 15.03. the new period begins: 31 days up to 14.04., holding only the 1,28 DM record.
    QTest::newRow("start day 15, on the day") << QDateTime(QDate(2000, 3, 15), QTime(0, 0)) << "15"
                                              << "15.03.2000 – 14.04.2000" << 31 << 1 << 128;
    // February has no 31st: its period starts on its last day.
    QTest::newRow("start day 31, 28 February")
        << QDateTime(QDate(2000, 2, 28), QTime(12, 0)) << "31"
        << "31.01.2000 – 28.02.2000" << 1 << 3 << 28;
    // On 29.02. the start-day-31 period begins on February's last day and ends 30.03., the day
    // before 31.03.: 0,32 + 0,64 + 1,28 = 224 cents, 31 days left; the day before, 28.02., still
    // lay in the period from 31.01. with 0,04 + 0,08 + 0,16 = 28 cents.
    QTest::newRow("start day 31, 29 February") << QDateTime(QDate(2000, 2, 29), QTime(0, 0)) << "31"
                                               << "29.02.2000 – 30.03.2000" << 31 << 3 << 224;
}

void TestReportCommand::periodOfTheClocksDate()
{
    QFETCH(QDateTime, now);
    QFETCH(QString, startDay);
    QFETCH(QString, period);
    QFETCH(int, daysLeft);
    QFETCH(int, records);
    QFETCH(int, cents);
    writeLogFile(logOf({record("31.12.1999", "00:01:00", "1", "0,01 DM", "AOL", "anna"),
                        record("01.01.2000", "00:01:00", "1", "0,02 DM", "AOL", "anna"),
                        record("31.01.2000", "00:01:00", "1", "0,04 DM", "AOL", "anna"),
                        record("01.02.2000", "00:01:00", "1", "0,08 DM", "AOL", "anna"),
                        record("28.02.2000", "00:01:00", "1", "0,16 DM", "AOL", "anna"),
                        record("29.02.2000", "00:01:00", "1", "0,32 DM", "AOL", "anna"),
                        record("14.03.2000", "00:01:00", "1", "0,64 DM", "AOL", "anna"),
                        record("15.03.2000", "00:01:00", "1", "1,28 DM", "AOL", "anna")}));
    const QString config = m_dir->filePath("config");
    // Only Stichtag is set, no limit, so --check-budget exits 0 in every row.
    QVERIFY(
        SettingsStore(config).setValues("Tarifwacht 2000", {{"Abrechnung", "Stichtag", startDay}}));
    // The row's own clock replaces m_clock for both runs.
    const ManualClock clock(now);

    const Run report = runOnDate(QStringList{"--config-dir", config} + data() +
                                     QStringList{"--report", "--period", "--format", "json"},
                                 clock);
    QCOMPARE(report.exitCode, 0);
    QCOMPARE(jsonObject(report.out).value("records").toInt(), records);
    QCOMPARE(jsonObject(report.out).value("cost_cents").toInt(), cents);

    const Run budget = runOnDate(
        QStringList{"--config-dir", config} + data() + QStringList{"--check-budget"}, clock);
    QCOMPARE(budget.exitCode, 0);
    // Only the first line is checked: the period, then the days left counting today; the text
    // after Tag is left open so both Tag and Tage match.
    const QString firstLine = QString::fromUtf8(budget.out).section(u'\n', 0, 0);
    QVERIFY2(firstLine.startsWith(u"Abrechnungszeitraum: " + period + u" (noch " +
                                  QString::number(daysLeft) + u" Tag"),
             qPrintable(firstLine));
}

void TestReportCommand::billIsTheReportOfThePeriod_data()
{
    QTest::addColumn<QStringList>("costs");
    QTest::addColumn<Currency>("currency");
    QTest::addColumn<QString>("costLimit");
    QTest::addColumn<qint64>("cents");
    QTest::addColumn<int>("exitCode");
    // 1,50 DM / 1,95583 = 0,76694 EUR (per record 0,04 + 0,07 + 0,15 + 0,52 = 0,78).
    QTest::newRow("DM only, in EUR") << QStringList{"0,07 DM", "0,13 DM", "0,29 DM", "1,01 DM"}
                                     << Currency::EUR << "" << qint64(77) << 0;
    // 0,68 EUR x 1,95583 = 1,32996 DM (per record 0,25 + 0,33 + 0,74 = 1,32).
    QTest::newRow("EUR only, in DM")
        << QStringList{"0,13 EUR", "0,17 €", "0,38 EUR"} << Currency::DM << "" << qint64(133) << 0;
    // 0,12 DM + 1,26 EUR x 1,95583 = 2,58435 DM (per record 0,07 + 0,06 + 2,41 + 0,05 = 2,59).
    const QStringList mixed{"0,07 DM", "0,03 EUR", "1,23 EUR", "0,05 DM"};
    QTest::newRow("DM and EUR, in DM") << mixed << Currency::DM << "" << qint64(258) << 0;
    // 0,12 DM / 1,95583 + 1,26 EUR = 1,32136 EUR (per record 0,04 + 0,03 + 1,23 + 0,03 = 1,33).
    QTest::newRow("DM and EUR, in EUR") << mixed << Currency::EUR << "" << qint64(132) << 0;
    // 18,00 DM / 1,95583 = 9,20325 EUR reaches the limit; 300 x 0,03 EUR = 9,00 EUR did not.
    QTest::newRow("300 x 0,06 DM, in EUR, limit 9,10")
        << QStringList(300, "0,06 DM") << Currency::EUR << "9,10" << qint64(920) << 3;
}

void TestReportCommand::billIsTheReportOfThePeriod()
{
    QFETCH(QStringList, costs);
    QFETCH(Currency, currency);
    QFETCH(QString, costLimit);
    QFETCH(qint64, cents);
    QFETCH(int, exitCode);
    const QString config = m_dir->filePath("config");
    const SettingsStore store(config);
    // An empty Kostenlimit sets no limit, so only the row with 9,10 can give exit code 3.
    QVERIFY(store.setValues("Tarifwacht 2000", {{"Abrechnung", "Kostenlimit", costLimit}}));
    if (currency == Currency::EUR)
        QVERIFY(writeOption(store, applicationTitle(), Options::Waehrung, "EUR"));
    const QString today = m_clock.now().date().toString("dd.MM.yyyy");
    QStringList lines;
    // Every record lies on the clock's day with the same duration and units; only the amounts and
    // their currencies differ.
    for (const QString& cost : costs)
        lines << record(today, "00:01:00", "1", cost, "AOL", "anna");
    writeLogFile(logOf(lines));

    const Run budget = runOnDate(
        QStringList{"--config-dir", config} + data() + QStringList{"--check-budget"}, m_clock);
    QCOMPARE(budget.exitCode, exitCode);
    // The bill line must show the cents of the converted total, formatted with grouping, not the
    // sum of per-record conversions.
    const QByteArray billLine = "Rechnung bisher: " + formatMoneyGrouped(cents, currency).toUtf8();
    QVERIFY2(budget.out.contains(billLine), budget.out.constData());

    const Run report = runOnDate(QStringList{"--config-dir", config} + data() +
                                     QStringList{"--report", "--period", "--format", "json"},
                                 m_clock);
    QCOMPARE(report.exitCode, 0);
    // The report of the period must total the same cents as the bill, so both convert and round
    // the sum the same way.
    QCOMPARE(jsonObject(report.out).value("cost_cents").toInteger(), cents);
}

// Runs the tests under a QCoreApplication without any GUI, matching the display-less runs of the
// program.
QTEST_GUILESS_MAIN(TestReportCommand)
#include "test_report_command.moc"
