#include "app/command_line.h"
#include "app/main_window.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void defaultsFollowXdg();
    void mainWindowTitle();
};

void TestCommandLine::parse_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("configDir");
    QTest::addColumn<QString>("dataDir");
    QTest::addColumn<QString>("textContains");
    const int run = int(CommandLine::Action::Run);
    const int show = int(CommandLine::Action::ShowText);
    const int fail = int(CommandLine::Action::Fail);
    QTest::newRow("both dirs") << QStringList{"--config-dir", "/tmp/k", "--data-dir", "/tmp/d"}
                               << run << "/tmp/k"
                               << "/tmp/d"
                               << "";
    QTest::newRow("equals form with blanks")
        << QStringList{"--config-dir=/tmp/mit blank/"} << run << "/tmp/mit blank"
        << "*"
        << "";
    QTest::newRow("relative dir") << QStringList{"--data-dir", "daten/../d"} << run << "*"
                                  << QDir::current().filePath("d") << "";
    QTest::newRow("help") << QStringList{"--help"} << show << ""
                          << ""
                          << "--config-dir";
    QTest::newRow("short help") << QStringList{"-h"} << show << ""
                                << ""
                                << "--data-dir";
    QTest::newRow("version") << QStringList{"--version"} << show << ""
                             << ""
                             << "Tarifwacht 2000 1.0";
    QTest::newRow("unknown option") << QStringList{"--bogus"} << fail << ""
                                    << ""
                                    << "bogus";
    QTest::newRow("missing value") << QStringList{"--data-dir"} << fail << ""
                                   << ""
                                   << "data-dir";
    QTest::newRow("empty value") << QStringList{"--data-dir="} << fail << ""
                                 << ""
                                 << "data-dir";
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
    const CommandLine result = parseCommandLine(QStringList{"tarifwacht"} + arguments);
    QCOMPARE(int(result.action), action);
    QVERIFY2(result.text.contains(textContains), qPrintable(result.text));
    if (result.action != CommandLine::Action::Run)
        return;
    QCOMPARE(result.paths.configDir, configDir == "*" ? AppPaths::defaultConfigDir() : configDir);
    QCOMPARE(result.paths.dataDir, dataDir == "*" ? AppPaths::defaultDataDir() : dataDir);
    QCOMPARE(result.paths.programDir, QCoreApplication::applicationDirPath());
    QCOMPARE(result.paths.logFile(), QDir(result.paths.dataDir).filePath("protokoll.dbx"));
}

void TestCommandLine::defaultsFollowXdg()
{
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath("c").toUtf8());
    qputenv("XDG_DATA_HOME", home.filePath("d").toUtf8());
    const CommandLine result = parseCommandLine({"tarifwacht"});
    QCOMPARE(result.paths.configDir, home.filePath("c/Tarifwacht 2000"));
    QCOMPARE(result.paths.dataDir, home.filePath("d/Tarifwacht 2000"));
}

void TestCommandLine::mainWindowTitle()
{
    Form1 window(parseCommandLine({"tarifwacht"}).paths);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.windowTitle(), QString("Tarifwacht 2000"));
    QCOMPARE(window.objectName(), QString("Form1"));
}

QTEST_MAIN(TestCommandLine)
#include "test_command_line.moc"
