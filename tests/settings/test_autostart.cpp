// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/autostart.h"
#include "settings/desktop_entry.h"
#include "test_printing.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Fixture for the autostart registry. init gives each test function a fresh temporary directory
// with separate autostart and config paths, so entries written in one test never reach another.
class TestAutostart : public QObject {
    Q_OBJECT
private slots:
    void init();
    void execQuoting_data();
    void execQuoting();
    void foreignExecLines_data();
    void foreignExecLines();
    void registerReadRemove();
    void presenceIgnoresCase();
    void longValueCountsAsAbsent();
    void hiddenEntryCountsAsAbsent();
    void commandWithOptions_data();
    void commandWithOptions();
    void entryNamesProgramAndIcon_data();
    void entryNamesProgramAndIcon();
    void entryWithOtherOptionsIsNotOurs_data();
    void entryWithOtherOptionsIsNotOurs();
    void switchedOffEntryCountsAsAbsent_data();
    void switchedOffEntryCountsAsAbsent();
    void otherKeysLiveInTheConfigDir();
    void defaultDirectoryFollowsXdg();

private:
    QString entryText() const;
    void setEntryText(const QString& text);

    // Each init replaces this pointer, and the previous temporary directory is removed together
    // with its files.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Built on the temporary directory's autostart and config paths, so the tests write only below
    // that directory.
    std::unique_ptr<Module11> m_registry;
};

void TestAutostart::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The two subdirectories are only named here, not created. otherKeysLiveInTheConfigDir relies
    // on autostart staying absent until an entry is written there.
    m_registry =
        std::make_unique<Module11>(m_dir->filePath("autostart"), m_dir->filePath("config"));
}

QString TestAutostart::entryText() const
{
    QFile file(m_registry->autostartEntryPath("Tarifwacht"));
    // A missing or unreadable entry gives an empty string, so tests can check its content without
    // first checking that the file exists.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void TestAutostart::setEntryText(const QString& text)
{
    // The autostart directory must exist before a hand-written entry can be placed in it when
    // RegisterAutostart has not yet run.
    QVERIFY(QDir().mkpath(m_dir->filePath("autostart")));
    QFile file(m_registry->autostartEntryPath("Tarifwacht"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The text is written exactly as given, so tests can put hand-made or broken entries where
    // RegisterAutostart puts its own.
    file.write(text.toUtf8());
}

// The expected Exec values use two layers of escaping. Inside the double quotes, a quote,
// backslash, dollar or backtick first gets a backslash, and then the string escape doubles every
// backslash. So a quote becomes \\" in the file, a backslash becomes four backslashes, a newline
// becomes \n, and a percent sign becomes %%.
void TestAutostart::execQuoting_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("exec"); // as it stands in the file
    QTest::newRow("plain") << "/usr/bin/tarifwacht"
                           << "\"/usr/bin/tarifwacht\"";
    QTest::newRow("blanks") << "/opt/Tarifwacht 2000/tarifwacht"
                            << "\"/opt/Tarifwacht 2000/tarifwacht\"";
    QTest::newRow("double quote") << "/opt/a\"b/tw"
                                  << "\"/opt/a\\\\\"b/tw\"";
    QTest::newRow("backslash") << "/opt/a\\b/tw"
                               << "\"/opt/a\\\\\\\\b/tw\"";
    QTest::newRow("dollar and backtick") << "/opt/$HOME`x`/tw"
                                         << "\"/opt/\\\\$HOME\\\\`x\\\\`/tw\"";
    QTest::newRow("percent") << "/opt/100%/tw %f"
                             << "\"/opt/100%%/tw %%f\"";
    QTest::newRow("umlauts") << "/home/jörg/Büro/tw"
                             << "\"/home/jörg/Büro/tw\"";
    QTest::newRow("newline") << "/opt/a\nb/tw"
                             << "\"/opt/a\\nb/tw\"";
    QTest::newRow("semicolon and ampersand") << "/opt/a;b&c|d/tw"
                                             << "\"/opt/a;b&c|d/tw\"";
}

// Each row must hold in both directions: building the line from the program, and reading the
// program back from that line.
void TestAutostart::execQuoting()
{
    QFETCH(QString, program);
    QFETCH(QString, exec);
    QCOMPARE(execLineForProgram(program), exec);
    QCOMPARE(programOfExecLine(exec), program);
    // The whole entry round-trips through the file.
    RegisterAutostart(*m_registry, program);
    QVERIFY(isAutostartRegistered(*m_registry, program));
}

// Entries that a user or another tool wrote.
void TestAutostart::foreignExecLines_data()
{
    QTest::addColumn<QString>("exec");
    // std::optional separates a line that cannot be parsed at all from one that parses to an empty
    // program.
    QTest::addColumn<std::optional<QString>>("text");
    QTest::newRow("unquoted") << "/usr/bin/tarifwacht"
                              << std::optional<QString>("/usr/bin/tarifwacht");
    // "\s" is a blank, and blanks outside quotes separate the arguments. Lines with arguments
    // read as the writer quotes them.
    QTest::newRow("escaped blank")
        << "/opt/Tarif\\swacht" << std::optional<QString>("\"/opt/Tarif\" wacht");
    QTest::newRow("with an argument")
        << "tarifwacht --data-dir /tmp" << std::optional<QString>("\"tarifwacht\" --data-dir /tmp");
    // An unclosed quote gives no result, rather than a guess at the program.
    QTest::newRow("unclosed quote") << "\"/usr/bin/tarifwacht" << std::optional<QString>();
    QTest::newRow("empty") << "" << std::optional<QString>("");
}

void TestAutostart::foreignExecLines()
{
    QFETCH(QString, exec);
    QFETCH(std::optional<QString>, text);
    QCOMPARE(programOfExecLine(exec), text);
}

void TestAutostart::registerReadRemove()
{
    const QString program = "/opt/Tarifwacht 2000/bin/tarifwacht";
    // The read starts from a non-empty string, which proves that a failed read also clears its
    // output.
    QString text = "unchanged";
    QVERIFY(
        !m_registry->ReadRegValue(RegistryRoot::LocalMachine, runKeyPath(), "Tarifwacht", text));
    QCOMPARE(text, QString());
    QVERIFY(!isAutostartRegistered(*m_registry, program));

    RegisterAutostart(*m_registry, program);
    // The LocalMachine run-key value is served from the autostart entry: what RegisterAutostart
    // wrote reads back through ReadRegValue, and it is gone once the entry is removed.
    QVERIFY(m_registry->ReadRegValue(RegistryRoot::LocalMachine, runKeyPath(), "Tarifwacht", text));
    QCOMPARE(text, program);
    QVERIFY(isAutostartRegistered(*m_registry, program));
    // The check compares the registered program, so a different path counts as unregistered even
    // though an entry exists.
    QVERIFY(!isAutostartRegistered(*m_registry, "/usr/bin/tarifwacht"));
    const QString entry = entryText();
    // The group header must be on the first line, and Exec must carry the program in quotes, as
    // execLineForProgram builds it.
    QVERIFY(entry.startsWith("[Desktop Entry]\n"));
    QVERIFY(entry.contains("\nType=Application\n"));
    QVERIFY(entry.contains("\nExec=\"/opt/Tarifwacht 2000/bin/tarifwacht\"\n"));

    // Registering again replaces the entry; removing it twice is fine.
    RegisterAutostart(*m_registry, "/usr/bin/tarifwacht");
    QVERIFY(isAutostartRegistered(*m_registry, "/usr/bin/tarifwacht"));
    RemoveAutostart(*m_registry);
    RemoveAutostart(*m_registry);
    QVERIFY(!QFileInfo::exists(m_registry->autostartEntryPath("Tarifwacht")));
    QVERIFY(
        !m_registry->ReadRegValue(RegistryRoot::LocalMachine, runKeyPath(), "Tarifwacht", text));
}

void TestAutostart::presenceIgnoresCase()
{
    // The hand-written entry is in upper case and unquoted, so the program match has to fold case
    // instead of comparing the file text.
    setEntryText("[Desktop Entry]\nType=Application\nExec=/OPT/TARIFWACHT/TARIFWACHT\n");
    QVERIFY(isAutostartRegistered(*m_registry, "/opt/Tarifwacht/tarifwacht"));
    // The key path does not regard case either.
    QString text;
    QVERIFY(m_registry->ReadRegValue(RegistryRoot::LocalMachine, runKeyPath().toUpper(),
                                     "Tarifwacht", text));
}

void TestAutostart::longValueCountsAsAbsent()
{
    // 1023 bytes and the terminating zero fill the 1024-byte buffer exactly; one more does not fit.
    const QString fits = "/" + QString(1022, 'a');
    const QString tooLong = fits + "a";
    QString text;
    RegisterAutostart(*m_registry, fits);
    QVERIFY(m_registry->ReadRegValue(RegistryRoot::LocalMachine, runKeyPath(), "Tarifwacht", text));
    QVERIFY(isAutostartRegistered(*m_registry, fits));
    RegisterAutostart(*m_registry, tooLong);
    QVERIFY(
        !m_registry->ReadRegValue(RegistryRoot::LocalMachine, runKeyPath(), "Tarifwacht", text));
    QCOMPARE(text, QString());
    // isAutostartRegistered has to agree with the failed read, so an entry too long to read is not
    // taken as present.
    QVERIFY(!isAutostartRegistered(*m_registry, tooLong));
    // Counted in bytes: 512 umlauts are 1024 bytes.
    RegisterAutostart(*m_registry, QString(512, QChar(0xFC)));
    QVERIFY(!isAutostartRegistered(*m_registry, QString(512, QChar(0xFC))));
}

void TestAutostart::hiddenEntryCountsAsAbsent()
{
    // An entry counts only when its Exec sits in the [Desktop Entry] group and the entry is not
    // hidden. An entry in another group, or bytes that form no entry at all, count as absent
    // rather than as an error.
    setEntryText("[Desktop Entry]\nExec=/usr/bin/tarifwacht\nHidden=true\n");
    QVERIFY(!isAutostartRegistered(*m_registry, "/usr/bin/tarifwacht"));
    setEntryText("[Other Group]\nExec=/usr/bin/tarifwacht\n");
    QVERIFY(!isAutostartRegistered(*m_registry, "/usr/bin/tarifwacht"));
    setEntryText(QString::fromLatin1("\xff\xfe garbage", 10));
    QVERIFY(!isAutostartRegistered(*m_registry, "/usr/bin/tarifwacht"));
    // Comments and blanks around "=" are fine.
    setEntryText("# von Hand\n[Desktop Entry]\nExec = /usr/bin/tarifwacht\n");
    QVERIFY(isAutostartRegistered(*m_registry, "/usr/bin/tarifwacht"));
}

// The program and the options that make it use another settings store, data directory or
// dial-up source: written into Exec, read back as the same command.
void TestAutostart::commandWithOptions_data()
{
    // The program is always written in double quotes. Options stay bare in the plain and
    // file-source rows, and the other rows show which contents get quotes, including an empty
    // argument, which needs "" to survive at all.
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<QString>("exec"); // as it stands in the file
    QTest::newRow("plain options")
        << QStringList{"/usr/bin/tarifwacht", "--config-dir", "/home/anna/tw", "--dialup", "ppp"}
        << "\"/usr/bin/tarifwacht\" --config-dir /home/anna/tw --dialup ppp";
    QTest::newRow("blanks")
        << QStringList{"/opt/Tarifwacht 2000/tarifwacht", "--data-dir", "/home/anna/Meine Daten"}
        << "\"/opt/Tarifwacht 2000/tarifwacht\" --data-dir \"/home/anna/Meine Daten\"";
    QTest::newRow("quotes, $ and backtick")
        << QStringList{"/usr/bin/tw", "--config-dir", "/home/a/\"x\" $HOME `id`"}
        << "\"/usr/bin/tw\" --config-dir \"/home/a/\\\\\"x\\\\\" \\\\$HOME \\\\`id\\\\`\"";
    QTest::newRow("backslash and single quote")
        << QStringList{"/usr/bin/tw", "--data-dir", "/home/a/b\\c'd"}
        << "\"/usr/bin/tw\" --data-dir \"/home/a/b\\\\\\\\c'd\"";
    QTest::newRow("percent and file source")
        << QStringList{"/usr/bin/tw", "--dialup", "file:/home/a/100%.txt"}
        << "\"/usr/bin/tw\" --dialup file:/home/a/100%%.txt";
    // Newline and tab become \n and \t inside the quotes, which keeps the Exec value on one line.
    QTest::newRow("newline and tab") << QStringList{"/usr/bin/tw", "--data-dir", "/home/a/x\ny\tz"}
                                     << "\"/usr/bin/tw\" --data-dir \"/home/a/x\\ny\\tz\"";
    QTest::newRow("umlauts, = and ;") << QStringList{"/usr/bin/tw", "--config-dir=/home/jörg/a;b"}
                                      << "\"/usr/bin/tw\" \"--config-dir=/home/jörg/a;b\"";
    QTest::newRow("empty argument") << QStringList{"/usr/bin/tw", ""} << "\"/usr/bin/tw\" \"\"";
    // A program that itself starts with a quote is still enclosed in quotes, with its own quote
    // escaped, so a reader does not take it for an opening quote.
    QTest::newRow("program starting with a quote")
        << QStringList{"\"/usr/bin/tw"} << "\"\\\\\"/usr/bin/tw\"";
}

void TestAutostart::commandWithOptions()
{
    QFETCH(QStringList, command);
    QFETCH(QString, exec);
    // The command must survive four paths: building the Exec line, parsing it back, the file
    // written by RegisterAutostart, and the run-key value read through ReadRegValue and split by
    // commandOfText.
    QCOMPARE(execLineForCommand(command), exec);
    QCOMPARE(argumentsOfExecLine(exec), command);
    RegisterAutostart(*m_registry, command);
    QVERIFY(entryText().contains("\nExec=" + exec + "\n"));
    QVERIFY(isAutostartRegistered(*m_registry, command));
    QString text;
    QVERIFY(m_registry->ReadRegValue(RegistryRoot::LocalMachine, runKeyPath(), "Tarifwacht", text));
    QCOMPARE(commandOfText(text), command);
}

// TryExec makes the desktop skip the entry once the program is removed; Icon and Comment are what
// a session's start-up list shows of it.
void TestAutostart::entryNamesProgramAndIcon_data()
{
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value"); // as it stands in the file
    QTest::newRow("TryExec is the program, not its options")
        << QStringList{"/usr/bin/tarifwacht", "--config-dir", "/home/anna/tw"} << "TryExec"
        << "/usr/bin/tarifwacht";
    // TryExec holds a plain path, not a command line, so it uses only the string escapes. Quotes
    // and blanks stay as they are, while a newline and a backslash become \n and \\.
    QTest::newRow("TryExec keeps blanks and quotes unquoted")
        << QStringList{"/opt/Tarifwacht 2000/\"tw\""} << "TryExec"
        << "/opt/Tarifwacht 2000/\"tw\"";
    QTest::newRow("TryExec escapes a newline and a backslash")
        << QStringList{"/opt/a\nb\\c/tw", "--dialup", "ppp"} << "TryExec"
        << "/opt/a\\nb\\\\c/tw";
    QTest::newRow("Icon is the application id") << QStringList{"/usr/bin/tarifwacht"} << "Icon"
                                                << "de.tarifwacht.Tarifwacht2000";
    QTest::newRow("Comment") << QStringList{"/usr/bin/tarifwacht"} << "Comment"
                             << "Meters the cost of dial-up and metered connections while they "
                                "run";
    QTest::newRow("Comment[de]")
        << QStringList{"/usr/bin/tarifwacht"} << "Comment[de]"
        << "Überwacht Wähl- und getaktete Verbindungen und zeigt ihre Kosten an";
}

void TestAutostart::entryNamesProgramAndIcon()
{
    QFETCH(QStringList, command);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QVERIFY(RegisterAutostart(*m_registry, command));
    // Each line is matched whole as key=value, so Comment[de] cannot be confused with Comment, and
    // TryExec cannot be confused with Exec.
    const QStringList lines = entryText().split(u'\n');
    QVERIFY2(lines.contains(key + u'=' + value), qPrintable(entryText()));
    // Still this program's entry.
    QVERIFY(isAutostartRegistered(*m_registry, command));
}

// An entry that starts the program with other options (or none) would start another settings
// store: it is not this program's entry, so "Check4" is not ticked.
void TestAutostart::entryWithOtherOptionsIsNotOurs_data()
{
    QTest::addColumn<QString>("exec");
    QTest::addColumn<bool>("ours");
    // The program path matches regardless of case, but options are compared exactly after
    // unquoting. Single quotes are not quote characters here, so the third word in the next row
    // keeps its apostrophes and no longer matches.
    QTest::newRow("the same") << "/usr/bin/tarifwacht --config-dir /home/anna/tw" << true;
    QTest::newRow("program in other case")
        << "/USR/BIN/TARIFWACHT --config-dir /home/anna/tw" << true;
    QTest::newRow("quoted otherwise")
        << "\"/usr/bin/tarifwacht\" \"--config-dir\" '/home/anna/tw'" << false;
    QTest::newRow("quoted otherwise, same words")
        << "\"/usr/bin/tarifwacht\" \"--config-dir\" \"/home/anna/tw\"" << true;
    QTest::newRow("without options") << "/usr/bin/tarifwacht" << false;
    QTest::newRow("another directory") << "/usr/bin/tarifwacht --config-dir /home/anna/TW" << false;
    QTest::newRow("one more option")
        << "/usr/bin/tarifwacht --config-dir /home/anna/tw --dialup ppp" << false;
    QTest::newRow("broken quoting") << "\"/usr/bin/tarifwacht --config-dir /home/anna/tw" << false;
}

void TestAutostart::entryWithOtherOptionsIsNotOurs()
{
    QFETCH(QString, exec);
    QFETCH(bool, ours);
    // An entry with only Type and Exec is enough to be recognised. TryExec, Icon and Comment are
    // not needed for a match.
    setEntryText("[Desktop Entry]\nType=Application\nExec=" + exec + "\n");
    QCOMPARE(isAutostartRegistered(
                 *m_registry, QStringList{"/usr/bin/tarifwacht", "--config-dir", "/home/anna/tw"}),
             ours);
}

// An entry the desktop's session settings have switched off starts nothing.
void TestAutostart::switchedOffEntryCountsAsAbsent_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("present");
    QTest::newRow("enabled") << "X-GNOME-Autostart-enabled=true\nHidden=false\n" << true;
    QTest::newRow("Hidden=true") << "Hidden=true\n" << false;
    // Hidden=1 counts as hidden just as Hidden=true does.
    QTest::newRow("Hidden=1") << "Hidden=1\n" << false;
    QTest::newRow("X-GNOME-Autostart-enabled=false") << "X-GNOME-Autostart-enabled=false\n"
                                                     << false;
    // Blanks around the "=" and after the value are ignored.
    QTest::newRow("X-GNOME-Autostart-enabled = false with a blank")
        << "X-GNOME-Autostart-enabled = false \n"
        << false;
    // Keys after another group header belong to that group, so they switch nothing and the entry
    // stays present.
    QTest::newRow("switched off in another group")
        << "[Desktop Action x]\nX-GNOME-Autostart-enabled=false\nHidden=true\n"
        << true;
}

void TestAutostart::switchedOffEntryCountsAsAbsent()
{
    QFETCH(QString, keys);
    QFETCH(bool, present);
    RegisterAutostart(*m_registry, QStringList{"/usr/bin/tarifwacht", "--dialup", "ppp"});
    QString entry = entryText();
    // Any enabled=true line from the written entry is dropped, so the keys appended from the row
    // are the only switches at the end of the file.
    entry.replace("X-GNOME-Autostart-enabled=true\n", "");
    setEntryText(entry + keys);
    QCOMPARE(
        isAutostartRegistered(*m_registry, QStringList{"/usr/bin/tarifwacht", "--dialup", "ppp"}),
        present);
    QString text;
    // The run-key read follows the same rule, so a switched-off entry fails to read, just as it
    // counts as unregistered.
    QCOMPARE(m_registry->ReadRegValue(RegistryRoot::LocalMachine, runKeyPath(), "Tarifwacht", text),
             present);
    // Registering again writes an entry that starts.
    RegisterAutostart(*m_registry, QStringList{"/usr/bin/tarifwacht", "--dialup", "ppp"});
    QVERIFY(
        isAutostartRegistered(*m_registry, QStringList{"/usr/bin/tarifwacht", "--dialup", "ppp"}));
}

void TestAutostart::otherKeysLiveInTheConfigDir()
{
    // Keys other than the run key live under the config directory. Key path and value name match
    // without regard to case, the two roots are kept apart, and slash and backslash in a value
    // come back unchanged.
    const QString key = R"(Software\Tarifwacht\Test)";
    QString text;
    QVERIFY(!m_registry->ReadRegValue(RegistryRoot::CurrentUser, key, "Wert", text));
    m_registry->WriteRegString(RegistryRoot::CurrentUser, key, "Wert", "a/b\\c");
    QVERIFY(m_registry->ReadRegValue(RegistryRoot::CurrentUser, key.toUpper(), "WERT", text));
    QCOMPARE(text, QString("a/b\\c"));
    QVERIFY(!m_registry->ReadRegValue(RegistryRoot::LocalMachine, key, "Wert", text));
    m_registry->deleteRegValue(RegistryRoot::CurrentUser, key, "Wert");
    QVERIFY(!m_registry->ReadRegValue(RegistryRoot::CurrentUser, key, "Wert", text));
    // Writing and deleting under CurrentUser must not create the autostart directory.
    QVERIFY(!QDir(m_dir->filePath("autostart")).exists());
    // A value name that is no file name never reaches the autostart directory.
    m_registry->WriteRegString(RegistryRoot::LocalMachine, runKeyPath(), "../evil", "/bin/sh");
    // The autostart directory is the "autostart" folder in the temporary directory, so "../evil"
    // with the .desktop suffix would land exactly at this path.
    QVERIFY(!QFileInfo::exists(m_dir->filePath("evil.desktop")));
}

void TestAutostart::defaultDirectoryFollowsXdg()
{
    QTemporaryDir xdg;
    const QByteArray old = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", xdg.path().toUtf8());
    const QString dir = Module11::defaultAutostartDir();
    // The old value is put back before QCOMPARE can return early, so a failure does not leave the
    // variable pointing at a temporary directory.
    qputenv("XDG_CONFIG_HOME", old);
    // With XDG_CONFIG_HOME set to a directory D, the default is D/autostart.
    QCOMPARE(dir, xdg.filePath("autostart"));
}

// No application object is created, because these tests need neither widgets nor an event loop.
QTEST_APPLESS_MAIN(TestAutostart)
#include "test_autostart.moc"
