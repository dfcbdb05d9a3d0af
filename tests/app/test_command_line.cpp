// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"
#include "dialup/file_dialup.h"
#include "dialup/ppp_dialup.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Most slots call parseCommandLine in-process. textOptionsNeedNoDisplay and
// messagesAsCommandLineProgramsGiveThem instead start the built program named by the
// TARIFWACHT_EXECUTABLE macro and read its exit code and output. Qt runs each slot once for every
// row added by the slot of the same name with the _data suffix.
class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void defaultsFollowXdg();
    void dialUpChoice_data();
    void dialUpChoice();
    void textOptionsNeedNoDisplay_data();
    void textOptionsNeedNoDisplay();
    void messagesAsCommandLineProgramsGiveThem_data();
    void messagesAsCommandLineProgramsGiveThem();
    void nonDefaultOptions_data();
    void nonDefaultOptions();
    void reportOptions_data();
    void reportOptions();
};

void TestCommandLine::parse_data()
{
    // The arguments column holds only the options; parse prepends the program name.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("configDir");
    QTest::addColumn<QString>("dataDir");
    QTest::addColumn<QString>("textContains");
    // The action column is declared as int, so each enum value is stored as an int and parse
    // compares it as int(result.action).
    const int run = int(CommandLine::Action::Run);
    const int show = int(CommandLine::Action::ShowText);
    const int fail = int(CommandLine::Action::Fail);
    // Absolute directories without trailing slashes come back unchanged.
    QTest::newRow("both dirs") << QStringList{"--config-dir", "/tmp/k", "--data-dir", "/tmp/d"}
                               << run << "/tmp/k"
                               << "/tmp/d"
                               << "";
    // In the equals form the value may contain blanks, and the trailing slash is dropped. A "*" in
    // a directory column means the default directory from AppPaths is expected for that side.
    QTest::newRow("equals form with blanks")
        << QStringList{"--config-dir=/tmp/mit blank/"} << run << "/tmp/mit blank"
        << "*"
        << "";
    // A relative directory is made absolute against the current directory, with ".." collapsed:
    // "daten/../d" becomes the current directory plus "/d".
    QTest::newRow("relative dir") << QStringList{"--data-dir", "daten/../d"} << run << "*"
                                  << QDir::current().filePath("d") << "";
    // Help and version give ShowText, and the text only has to contain the given fragment, here an
    // option name the help lists.
    QTest::newRow("help") << QStringList{"--help"} << show << ""
                          << ""
                          << "--config-dir";
    QTest::newRow("short help") << QStringList{"-h"} << show << ""
                                << ""
                                << "--data-dir";
    QTest::newRow("version") << QStringList{"--version"} << show << ""
                             << ""
                             << "Tarifwacht 2000 1.0";
    // Every Fail row expects the message to name the offending option or argument.
    QTest::newRow("unknown option") << QStringList{"--bogus"} << fail << ""
                                    << ""
                                    << "bogus";
    QTest::newRow("missing value") << QStringList{"--data-dir"} << fail << ""
                                   << ""
                                   << "data-dir";
    // A value that is empty after "=" is refused just like a missing value.
    QTest::newRow("empty value") << QStringList{"--data-dir="} << fail << ""
                                 << ""
                                 << "data-dir";
    // An argument that is not an option is refused, and the message repeats it.
    QTest::newRow("stray argument") << QStringList{"datei"} << fail << ""
                                    << ""
                                    << "datei";
}

void TestCommandLine::parse()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, action);
    QFETCH(QString, configDir);
    QFETCH(QString, dataDir);
    QFETCH(QString, textContains);
    // The program name goes first because parseCommandLine is given the whole argument list,
    // argv[0] included.
    const CommandLine result = parseCommandLine(QStringList{"tarifwacht"} + arguments);
    QCOMPARE(int(result.action), action);
    // The full text is printed on failure, so a wrong message can be read in the test log.
    QVERIFY2(result.text.contains(textContains), qPrintable(result.text));
    // Paths are compared only for Run. ShowText and Fail rows carry empty directory columns that
    // are never checked.
    if (result.action != CommandLine::Action::Run)
        return;
    // The default directories are read through AppPaths at run time, so a "*" row does not depend
    // on the environment the test runs in.
    QCOMPARE(result.paths.configDir, configDir == "*" ? AppPaths::defaultConfigDir() : configDir);
    QCOMPARE(result.paths.dataDir, dataDir == "*" ? AppPaths::defaultDataDir() : dataDir);
    // The program directory is not taken from an option; it is always the directory of the running
    // executable.
    QCOMPARE(result.paths.programDir, QCoreApplication::applicationDirPath());
    // The log file is protokoll.dbx inside the data directory.
    QCOMPARE(result.paths.logFile(), QDir(result.paths.dataDir).filePath("protokoll.dbx"));
}

// Directs both XDG base directories into a temporary directory, so the expected defaults are known
// exactly and no real user directory is touched.
void TestCommandLine::defaultsFollowXdg()
{
    QTemporaryDir home;
    // The variables are set before parseCommandLine, because the defaults are computed during
    // parsing.
    qputenv("XDG_CONFIG_HOME", home.filePath("c").toUtf8());
    qputenv("XDG_DATA_HOME", home.filePath("d").toUtf8());
    const CommandLine result = parseCommandLine({"tarifwacht"});
    // Each default is the XDG base directory plus the "Tarifwacht 2000" subdirectory.
    QCOMPARE(result.paths.configDir, home.filePath("c/Tarifwacht 2000"));
    QCOMPARE(result.paths.dataDir, home.filePath("d/Tarifwacht 2000"));
}

void TestCommandLine::dialUpChoice_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("accepted");
    // The backend kind is stored as int. Rejected rows put 0 there and an empty path, because
    // dialUpChoice returns before comparing them.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("path");
    using Kind = DialUpChoice::Kind;
    // Without --dialup the choice is Auto, the same result as "--dialup auto" in the next row.
    QTest::newRow("default") << QStringList{} << true << int(Kind::Auto) << "";
    QTest::newRow("auto") << QStringList{"--dialup", "auto"} << true << int(Kind::Auto) << "";
    QTest::newRow("networkmanager")
        << QStringList{"--dialup=networkmanager"} << true << int(Kind::NetworkManager) << "";
    QTest::newRow("ppp") << QStringList{"--dialup", "ppp"} << true << int(Kind::Ppp) << "";
    // Everything after "file:" is the path, blanks included.
    QTest::newRow("file") << QStringList{"--dialup", "file:/tmp/a b.txt"} << true << int(Kind::File)
                          << "/tmp/a b.txt";
    // A relative file path is resolved like the directories: "x/../demo.txt" becomes demo.txt in
    // the current directory.
    QTest::newRow("relative file") << QStringList{"--dialup", "file:x/../demo.txt"} << true
                                   << int(Kind::File) << QDir::current().filePath("demo.txt");
    // A file choice needs a path, an unknown backend name is refused, and names are matched
    // case-sensitively, so "PPP" fails where "ppp" is accepted.
    QTest::newRow("file without path") << QStringList{"--dialup", "file:"} << false << 0 << "";
    QTest::newRow("unknown") << QStringList{"--dialup", "isdn"} << false << 0 << "";
    QTest::newRow("wrong case") << QStringList{"--dialup", "PPP"} << false << 0 << "";
}

void TestCommandLine::dialUpChoice()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, accepted);
    QFETCH(int, kind);
    QFETCH(QString, path);
    const CommandLine result = parseCommandLine(QStringList{"tarifwacht"} + arguments);
    // A choice counts as accepted exactly when parsing ends in Run; every other action means the
    // option was refused.
    QCOMPARE(result.action == CommandLine::Action::Run, accepted);
    if (!accepted) {
        // A refusal names the option rather than only the bad value.
        QVERIFY2(result.text.contains("--dialup"), qPrintable(result.text));
        return;
    }
    QCOMPARE(int(result.dialUp.kind), kind);
    QCOMPARE(result.dialUp.path, path);
    // The choice makes the backend it names.
    const auto control = createRASControl(result.dialUp);
    if (result.dialUp.kind == DialUpChoice::Kind::File)
        QVERIFY(dynamic_cast<FileRASControl*>(control.get()));
    if (result.dialUp.kind == DialUpChoice::Kind::Ppp)
        QVERIFY(dynamic_cast<PppRASControl*>(control.get()));
    QVERIFY(control);
}

// The exit code is 0 for version and help and 2 for an unknown option; the output column is a
// fragment that must appear in the printed text.
void TestCommandLine::textOptionsNeedNoDisplay_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");
    QTest::newRow("version") << "--version" << 0 << "Tarifwacht 2000 1.0";
    QTest::newRow("version: copyright and licence")
        << "--version" << 0
        << "\nCopyright (C) 2000-2026 Tarifwacht Software\nLizenz GPLv3+: GNU GPL Version 3 oder "
           "später <https://gnu.org/licenses/gpl.html>.\n";
    QTest::newRow("help") << "--help" << 0 << "--data-dir";
    QTest::newRow("unknown option") << "--bogus" << 2 << "bogus";
}

// Asking for the version or the help on a console without a window system works.
void TestCommandLine::textOptionsNeedNoDisplay()
{
    QFETCH(QString, option);
    QFETCH(int, exitCode);
    QFETCH(QString, output);
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Removing the display variables and QT_QPA_PLATFORM leaves the child no window system to
    // reach. The row passes only if these options produce their text and exit code without one.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    program.setProcessEnvironment(environment);
    // The macro names the built program. The child gets only the single option under test.
    program.start(TARIFWACHT_EXECUTABLE, {option});
    // Gives the child at most ten seconds. A program that hangs while looking for a display fails
    // here instead of blocking the run.
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), exitCode);
    // Standard output and standard error are joined, because this test checks what is printed, not
    // which stream it went to.
    const QString printed =
        QString::fromUtf8(program.readAllStandardOutput() + program.readAllStandardError());
    QVERIFY2(printed.contains(output), qPrintable(printed));
}

// A message on stderr begins with the program's name; one about the options ends with where to
// read about them, in the language of the locale by gettext's rule (LANGUAGE is ignored under
// LC_ALL=C); one about the files does not.
void TestCommandLine::messagesAsCommandLineProgramsGiveThem_data()
{
    // lcAll becomes LC_ALL for the child. An empty language leaves LANGUAGE unset, while a
    // non-empty one sets it.
    QTest::addColumn<QString>("lcAll");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("first"); // the first line begins so
    QTest::addColumn<QString>("last");  // the last line
    // These two texts are the expected last lines, the hint on where to read about the options, in
    // English and in German.
    const QString english = "Try 'tarifwacht --help' for more information.";
    const QString german = "„tarifwacht --help“ liefert weitere Informationen.";
    QTest::newRow("unknown option, English")
        << "en_US.UTF-8"
        << "" << QStringList{"--bogus"} << 2 << "tarifwacht: " << english;
    QTest::newRow("unknown option, German")
        << "de_DE.UTF-8"
        << "" << QStringList{"--bogus"} << 2 << "tarifwacht: " << german;
    // With LC_ALL=C.UTF-8, LANGUAGE=de still produces German. Only the plain "C" locale in the row
    // below makes the program ignore LANGUAGE.
    QTest::newRow("bad value, German")
        << "C.UTF-8"
        << "de" << QStringList{"--report", "--format", "xml"} << 2
        << "tarifwacht: Unbekanntes Format für --format: \"xml\"" << german;
    QTest::newRow("bad value, English")
        << "en_GB.UTF-8"
        << "" << QStringList{"--report", "--by", "decade"} << 2
        << "tarifwacht: Unknown grouping for --by: \"decade\"" << english;
    // The same LANGUAGE=de under LC_ALL=C gives English, both in the message and in the hint.
    QTest::newRow("LANGUAGE=de ignored under LC_ALL=C")
        << "C"
        << "de" << QStringList{"--report", "--period", "--from", "01.01.2000"} << 2
        << "tarifwacht: --period cannot be used with --from or --to." << english;
    // Exit code 1 and no hint line: a missing log is a problem with the files, not with the
    // options. The empty last column means the message must be the only line.
    QTest::newRow("no log: not about the options")
        << "de_DE.UTF-8"
        << "" << QStringList{"--report"} << 1 << "tarifwacht: Es existiert noch kein Protokoll"
        << "";
}

void TestCommandLine::messagesAsCommandLineProgramsGiveThem()
{
    QFETCH(QString, lcAll);
    QFETCH(QString, language);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QTemporaryDir dir;
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The variables that could also choose a language are removed, so only the row's LC_ALL and
    // optional LANGUAGE decide it.
    for (const char* name : {"LANGUAGE", "LC_MESSAGES", "LANG"})
        environment.remove(QString::fromLatin1(name));
    environment.insert("LC_ALL", lcAll);
    if (!language.isEmpty())
        environment.insert("LANGUAGE", language);
    program.setProcessEnvironment(environment);
    // Every run gets a fresh temporary data directory. The "no log" row relies on it being empty,
    // and no real log is read.
    program.start(TARIFWACHT_EXECUTABLE, arguments + QStringList{"--data-dir", dir.path()});
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitCode(), exitCode);
    // All messages go to standard error; nothing may reach standard output.
    QVERIFY(program.readAllStandardOutput().isEmpty());
    const QStringList lines =
        QString::fromUtf8(program.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
    QVERIFY(!lines.isEmpty());
    QVERIFY2(lines.front().startsWith(first), qPrintable(lines.join('\n')));
    // An empty last column means exactly one line: the message without any hint.
    if (last.isEmpty())
        QCOMPARE(lines.size(), 1);
    else
        QCOMPARE(lines.back(), last);
}

// What the autostart entry repeats: the options that differ from their defaults, paths absolute;
// parsed again, they give the same paths and source.
void TestCommandLine::nonDefaultOptions_data()
{
    // The options column is the exact list expected back from nonDefaultOptions, order included,
    // and it is also the input for the second parse.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("options");
    const QString here = QDir::currentPath();
    QTest::newRow("none") << QStringList{} << QStringList{};
    // Options that only repeat the defaults are left out entirely, even the data directory written
    // with a trailing slash.
    QTest::newRow("defaults given") << QStringList{"--config-dir", AppPaths::defaultConfigDir(),
                                                   "--data-dir",   AppPaths::defaultDataDir() + "/",
                                                   "--dialup",     "auto"}
                                    << QStringList{};
    // The output order is config directory, data directory, dial-up, whatever order they were
    // given in. Relative paths come back absolute, and the file path keeps its "file:" prefix.
    QTest::newRow("all three, relative")
        << QStringList{"--dialup", "file:zustand.txt", "--data-dir", "daten", "--config-dir=k"}
        << QStringList{"--config-dir",  here + "/k", "--data-dir",
                       here + "/daten", "--dialup",  "file:" + here + "/zustand.txt"};
    // Blanks, quotes and "$" pass through unchanged, because each option and each value stays a
    // separate list element.
    QTest::newRow("blanks, quotes and $")
        << QStringList{"--config-dir", "/home/anna/Mein \"Tarif\" $HOME", "--dialup", "ppp"}
        << QStringList{"--config-dir", "/home/anna/Mein \"Tarif\" $HOME", "--dialup", "ppp"};
    QTest::newRow("networkmanager")
        << QStringList{"--dialup", "networkmanager"} << QStringList{"--dialup", "networkmanager"};
}

void TestCommandLine::nonDefaultOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, options);
    const CommandLine first = parseCommandLine(QStringList{"tarifwacht"} + arguments);
    QCOMPARE(first.action, CommandLine::Action::Run);
    // The global function is qualified with :: because the slot of the same name would otherwise
    // hide it inside this member.
    QCOMPARE(::nonDefaultOptions(first.paths, first.dialUp), options);
    // Parsing the produced options again must give the same directories and dial-up choice as the
    // first parse.
    const CommandLine again = parseCommandLine(QStringList{"tarifwacht"} + options);
    QCOMPARE(again.paths.configDir, first.paths.configDir);
    QCOMPARE(again.paths.dataDir, first.paths.dataDir);
    QVERIFY(again.dialUp == first.dialUp);
}

// A bad option or value ends with exit code 2 and names the option; a period that is empty is
// no error, just a report without records.
void TestCommandLine::reportOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    // A non-empty problem is a fragment the Fail message must contain. An empty one means the
    // arguments are accepted as a Report.
    QTest::addColumn<QString>("problem"); // empty: accepted
    QTest::addColumn<bool>("exportRecords");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<int>("grouping");
    // The format column holds an ExportFormat for export rows and a ReportFormat otherwise;
    // reportOptions picks the enum according to exportRecords.
    QTest::addColumn<int>("format"); // ReportFormat or ExportFormat

    // An invalid QDate stands for "no bound". reportOptions maps an absent optional bound to
    // QDate() before comparing.
    const QDate none;
    const int text = int(ReportFormat::Text);
    QTest::newRow("report alone") << QStringList{"--report"} << "" << false << none << none
                                  << int(Grouping::None) << text;
    // Dates are accepted both as DD.MM.YYYY and as ISO YYYY-MM-DD, with the value given separately
    // or after "=".
    QTest::newRow("German and ISO dates")
        << QStringList{"--report", "--from", "13.12.1999", "--to=2000-01-31"} << "" << false
        << QDate(1999, 12, 13) << QDate(2000, 1, 31) << int(Grouping::None) << text;
    // A from date after the to date is stored as given rather than refused.
    QTest::newRow("from after to: an empty period, no error")
        << QStringList{"--report", "--from", "2000-01-31", "--to", "13.12.1999"} << "" << false
        << QDate(2000, 1, 31) << QDate(1999, 12, 13) << int(Grouping::None) << text;
    QTest::newRow("by week as json")
        << QStringList{"--report", "--by", "week", "--format", "json"} << "" << false << none
        << none << int(Grouping::Week) << int(ReportFormat::Json);
    QTest::newRow("by weekday as csv")
        << QStringList{"--report", "--by=weekday", "--format=csv"} << "" << false << none << none
        << int(Grouping::Weekday) << int(ReportFormat::Csv);
    // Export sets exportRecords, and its format comes from the ExportFormat enum.
    QTest::newRow("export as csv") << QStringList{"--export", "--format", "csv"} << "" << true
                                   << none << none << int(Grouping::None) << int(ExportFormat::Csv);

    QTest::newRow("unknown --by") << QStringList{"--report", "--by", "quarter"} << "--by" << false
                                  << none << none << 0 << 0;
    // Impossible calendar dates such as 32.12.1999 or 1999-02-30 are refused, and the message
    // names the option that carried them.
    QTest::newRow("--from 32.12.1999") << QStringList{"--report", "--from", "32.12.1999"}
                                       << "--from" << false << none << none << 0 << 0;
    QTest::newRow("--to 1999-02-30")
        << QStringList{"--export", "--format", "json", "--to", "1999-02-30"} << "--to" << false
        << none << none << 0 << 0;
    // A missing value is only checked for "from", without the dashes.
    QTest::newRow("--from without a value")
        << QStringList{"--report", "--from"} << "from" << false << none << none << 0 << 0;
    QTest::newRow("--format xml") << QStringList{"--report", "--format", "xml"} << "--format"
                                  << false << none << none << 0 << 0;
    // "text" is a report format only; asking to export as text fails, and the message names
    // --export.
    QTest::newRow("export as text") << QStringList{"--export", "--format", "text"} << "--export"
                                    << false << none << none << 0 << 0;
    // Export has no default format, while a report alone defaults to text.
    QTest::newRow("export without a format")
        << QStringList{"--export"} << "--format" << false << none << none << 0 << 0;
    QTest::newRow("export by day") << QStringList{"--export", "--format", "json", "--by", "day"}
                                   << "--by" << false << none << none << 0 << 0;
    // --report and --export exclude each other, and the message names --export. Grouping with --by
    // is likewise refused for an export.
    QTest::newRow("report and export")
        << QStringList{"--report", "--export"} << "--export" << false << none << none << 0 << 0;
    // A filter such as --user fails when given without --report.
    QTest::newRow("a filter without report")
        << QStringList{"--user", "anna"} << "--user" << false << none << none << 0 << 0;
}

void TestCommandLine::reportOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, problem);
    QFETCH(bool, exportRecords);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(int, grouping);
    QFETCH(int, format);
    const CommandLine result = parseCommandLine(QStringList{"tarifwacht"} + arguments);
    // A failing row stops after its message is checked; its other columns are only placeholders.
    if (!problem.isEmpty()) {
        QCOMPARE(result.action, CommandLine::Action::Fail);
        QVERIFY2(result.text.contains(problem), qPrintable(result.text));
        return;
    }
    // Accepted rows must give Report, also for --export, which only sets exportRecords in the
    // request.
    QCOMPARE(result.action, CommandLine::Action::Report);
    const ReportRequest& request = result.report;
    QCOMPARE(request.exportRecords, exportRecords);
    QCOMPARE(request.selection.from.value_or(QDate()), from);
    QCOMPARE(request.selection.to.value_or(QDate()), to);
    QCOMPARE(int(request.grouping), grouping);
    // Only the format enum that matches the request's mode is compared.
    QCOMPARE(exportRecords ? int(request.exportFormat) : int(request.reportFormat), format);
}

// QTEST_MAIN creates the application object and runs every private slot with its data rows.
QTEST_MAIN(TestCommandLine)
#include "test_command_line.moc"
