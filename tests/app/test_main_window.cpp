// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/connection_section.h"
#include "app/instance_beacon.h"
#include "app/main_window.h"
#include "app/module1.h"
#include "app/protocol_section.h"
#include "app/section_bar.h"
#include "app/section_sizes.h"
#include "common/app_info.h"
#include "common/message_box.h"
#include "common/options.h"
#include "common/user_name.h"
#include "fake_ras_control.h"
#include "log/log_model.h"
#include "log/log_viewer.h"
#include "manual_clock.h"
#include "monitor/desktop_notifier.h"
#include "monitor/status_window.h"
#include "reports/billing_page.h"
#include "reports/budget_watch.h"
#include "reports/history_page.h"
#include "settings/autostart.h"
#include "settings/settings_section.h"
#include "unwritable_settings.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <csignal>

// Drives the main window Form1 through Qt Test slots, each on a fresh temporary configuration,
// data and bin directory, a ManualClock and an AppContext that init creates and cleanup tears
// down. makeWindow builds the window around a FakeRASControl, keeps a raw pointer to it in
// m_dialUp and calls Load. Tests therefore write options or log lines into the store and data
// directory first, then build the window and look up its named children through child. Dial-up
// state and byte counters are changed on m_dialUp, and the timer-driven reactions are awaited with
// QTRY macros. Message boxes run unattended, are recorded and are drained with
// MessageBox::takeShown; one test starts the program built as TARIFWACHT_EXECUTABLE twice as
// separate processes.
class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void startDecision_data();
    void startDecision();
    void loadShowsUserAndDate_data();
    void loadShowsUserAndDate();
    void dayKindPanelWithHolidays_data();
    void dayKindPanelWithHolidays();
    void optionControls_data();
    void optionControls();
    void clicksStoreOptions();
    void holidayControls_data();
    void holidayControls();
    void clicksThatCannotBeStored_data();
    void clicksThatCannotBeStored();
    void autostartBox();
    void autostartBoxKeepsTheOptions();
    void quit();
    void sections();
    void protocolSectionLoadsTheLog();
    void logViewerFromTheProtocolSection();
    void statisticsReadTheLog();
    void settingsPages();
    void statusWindowHint();
    void controlMessage();
    void statusPicture();
    void billReadWhenItsTabIsShown();
    void notificationOpensTheBill();
    void hiddenSectionsBuiltWhenOpened_data();
    void hiddenSectionsBuiltWhenOpened();
    void sectionSizesReplaceALink_data();
    void sectionSizesReplaceALink();
    void startMinimisedWithoutTray();
    void secondInstanceEnds();
    void connectionVolume();
    void throttledPassIsTold();
    void dataPart_data();
    void dataPart();

private:
    Form1& makeWindow();
    // findChild searches all descendants by default. A missing name only logs a warning and
    // returns null, so a crash right after a lookup is preceded by the warning that names the
    // missing child.
    template <typename T> T* child(const QString& name)
    {
        T* found = m_window->findChild<T*>(name);
        if (!found)
            qWarning("no child %s", qPrintable(name));
        return found;
    }
    bool sectionShown(int k) const;
    // The log in the data directory, with these lines.
    bool writeLog(const QByteArray& lines) const;

    // Fresh for each test from init. The config, data, bin and autostart paths all lie inside it,
    // and it is removed with its contents when replaced or destroyed.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Shared time source. Tests move it with setNow before makeWindow so that Load sees the chosen
    // day.
    std::unique_ptr<ManualClock> m_clock;
    // Bundles the paths, the settings store, the autostart registry and the clock. Tests write
    // options into its store before building the window and read them back afterwards.
    std::unique_ptr<AppContext> m_context;
    // Declared last, so it is destroyed before the context and clock it was built from; cleanup
    // also resets it explicitly.
    std::unique_ptr<Form1> m_window;
    // Non-owning: the window owns the FakeRASControl. The pointer is valid only while m_window
    // lives and is reassigned by every makeWindow.
    FakeRASControl* m_dialUp = nullptr;
};

void TestMainWindow::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // Tests that do not call setNow run at this moment; billReadWhenItsTabIsShown writes its log
    // record in this same month.
    m_clock = std::make_unique<ManualClock>(QDateTime(QDate(2000, 5, 1), QTime(9, 30)));
    // Aggregate order is config, data, bin. All three lie under the temporary directory, so no
    // test touches the user's own settings or log.
    AppPaths paths{m_dir->filePath("config"), m_dir->filePath("data"), m_dir->filePath("bin")};
    // The program path is what the autostart tests register and look up; autostartBox registers it
    // upper-cased to check that the match ignores letter case.
    m_context.reset(new AppContext{paths, SettingsStore(paths.configDir),
                                   Module11(m_dir->filePath("autostart"), paths.configDir),
                                   *m_clock, m_dir->filePath("bin/tarifwacht")});
    MessageBox::setUnattended(true); // a box nobody expects must not block the test
}

void TestMainWindow::cleanup()
{
    // The window goes first, while boxes are still unattended, so nothing shown while it is
    // destroyed can block.
    m_window.reset();
    MessageBox::setUnattended(false);
    // Discards boxes the test left undrained so that the next test does not count them.
    MessageBox::takeShown();
}

Form1& TestMainWindow::makeWindow()
{
    auto fake = std::make_unique<FakeRASControl>();
    // The raw pointer must be taken before the unique_ptr is moved into the window, since fake is
    // empty afterwards.
    m_dialUp = fake.get();
    m_window = std::make_unique<Form1>(*m_context, std::move(fake));
    // Load fills the controls from the store and the clock. Options and time must therefore be set
    // before makeWindow, and optionControls checks that loading writes nothing back.
    m_window->Load();
    return *m_window;
}

bool TestMainWindow::sectionShown(int k) const
{
    // True only when the stacked widget's current page is named frmDetails(k). The tests use 0 for
    // the connection section, 1 for the log and 2 for the settings. Returns false if the window
    // has no stacked widget.
    const auto* frames = m_window->findChild<QStackedWidget*>();
    return frames &&
           frames->currentWidget()->objectName() == QStringLiteral("frmDetails(%1)").arg(k);
}

bool TestMainWindow::writeLog(const QByteArray& lines) const
{
    QFile log(m_context->paths.logFile());
    // The data directory is created first. WriteOnly truncates, so each call replaces the whole
    // log. The chain returns false at the first failing step, including a short write.
    return QDir().mkpath(m_context->paths.dataDir) && log.open(QIODevice::WriteOnly) &&
           log.write(lines) == lines.size() && log.flush();
}

void TestMainWindow::startDecision_data()
{
    QTest::addColumn<QString>("start"); // "-" for no value
    QTest::addColumn<bool>("mainWindow");
    QTest::newRow("missing") << "-" << false;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("1") << "1" << true;
    // Any non-zero number counts as finished, as the "2" row shows. Text that is not a number and
    // the empty value count like 0.
    QTest::newRow("another number") << "2" << true;
    QTest::newRow("not a number") << "ja" << false;
    QTest::newRow("empty") << "" << false;
}

void TestMainWindow::startDecision()
{
    QFETCH(QString, start);
    QFETCH(bool, mainWindow);
    // Rows marked "-" leave the option absent, so the "missing" row tests the default.
    if (start != "-")
        writeOption(m_context->store, Options::Start, start);
    // configurationFinished reads only the store; no window is built in this test.
    QCOMPARE(configurationFinished(m_context->store), mainWindow);
}

void TestMainWindow::loadShowsUserAndDate_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("dateLine");
    QTest::addColumn<QString>("dayKind");
    // The first row's day is Tag der Arbeit (see dayKindPanelWithHolidays), yet it shows Werktag
    // because the holiday option is absent here.
    QTest::newRow("1 May 2000") << QDate(2000, 5, 1) << "Montag, 1. Mai 2000"
                                << "Werktag";
    QTest::newRow("a Sunday") << QDate(2000, 4, 30) << "Sonntag, 30. April 2000"
                              << "Wochenende";
    QTest::newRow("a Saturday in March")
        << QDate(2026, 3, 7) << QString::fromUtf8("Samstag, 7. März 2026") << "Wochenende";
}

void TestMainWindow::loadShowsUserAndDate()
{
    QFETCH(QDate, today);
    QFETCH(QString, dateLine);
    QFETCH(QString, dayKind);
    m_clock->setNow(QDateTime(today, QTime(12, 0)));
    makeWindow();
    QCOMPARE(child<QLabel>("StatusBar1.Panel1")->text(), dateLine);
    QCOMPARE(child<QLabel>("StatusBar1.Panel2")->text(), dayKind);
    // The label is compared with logonUserName, so the test holds for whoever runs it.
    QCOMPARE(child<QLabel>("lblUser")->text(), "Benutzer: " + logonUserName());
    QCOMPARE(child<QLabel>("lblStatus")->text(), QString("Offline-Zustand."));
    QCOMPARE(m_window->windowTitle(), QString("Tarifwacht 2000"));
    QVERIFY(child<QTimer>("Timer1")->isActive());
    // The timer runs every 100 ms from loading on; quit later checks that ending stops it.
    QCOMPARE(child<QTimer>("Timer1")->interval(), 100);
    QVERIFY(sectionShown(0));
    // Nothing is cut off: the window is at least as large as its contents want.
    QVERIFY(m_window->width() >= m_window->minimumSizeHint().width());
    QVERIFY(m_window->width() >= 415);
}

void TestMainWindow::dayKindPanelWithHolidays_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("dayKind");
    const QDate tagDerArbeit(2000, 5, 1);     // a Monday
    const QDate fronleichnam(2026, 6, 4);     // Bayern's, not Sachsen's
    const QDate heiligabend(2025, 12, 24);    // no holiday
    const QDate einheitSaturday(2026, 10, 3); // Tag der Deutschen Einheit on a Saturday
    // Each row stores the holiday option and a state code before loading. Feiertag needs the
    // option on and, for a state holiday, the code of a state that keeps that day.
    QTest::newRow("holiday, option off") << tagDerArbeit << "0"
                                         << ""
                                         << "Werktag";
    QTest::newRow("holiday, option on") << tagDerArbeit << "1"
                                        << ""
                                        << "Feiertag";
    QTest::newRow("state holiday in its state") << fronleichnam << "1"
                                                << "BY"
                                                << "Feiertag";
    QTest::newRow("state holiday elsewhere") << fronleichnam << "1"
                                             << "SN"
                                             << "Werktag";
    // Only the two-letter code is recognised; the stored full name "Bayern" leaves the state
    // holiday a Werktag.
    QTest::newRow("state holiday, hand-edited state") << fronleichnam << "1"
                                                      << "Bayern"
                                                      << "Werktag";
    QTest::newRow("no holiday") << heiligabend << "1"
                                << "BY"
                                << "Werktag";
    // The weekend takes precedence: a nationwide holiday on a Saturday still shows Wochenende.
    QTest::newRow("holiday on a Saturday") << einheitSaturday << "1"
                                           << "BY"
                                           << "Wochenende";
}

void TestMainWindow::dayKindPanelWithHolidays()
{
    QFETCH(QDate, today);
    QFETCH(QString, option);
    QFETCH(QString, state);
    QFETCH(QString, dayKind);
    // Both writes are verified because the expected panel text depends on them.
    QVERIFY(writeOption(m_context->store, Options::Feiertage, option));
    QVERIFY(writeOption(m_context->store, Options::Bundesland, state));
    m_clock->setNow(QDateTime(today, QTime(12, 0)));
    makeWindow();
    QCOMPARE(child<QLabel>("StatusBar1.Panel2")->text(), dayKind);
}

void TestMainWindow::optionControls_data()
{
    QTest::addColumn<QStringList>("stored"); // Check1, Check2, Check3, Startart; "-" = missing
    QTest::addColumn<QList<bool>>("ticked");
    QTest::addColumn<int>("startMode");
    QTest::newRow("untouched store")
        << QStringList{"-", "-", "-", "-"} << QList<bool>{true, false, true} << 0;
    QTest::newRow("all turned around")
        << QStringList{"0", "1", "0", "1"} << QList<bool>{false, true, false} << 1;
    // The boxes show what the program does with the text.
    QTest::newRow("hand-edited") << QStringList{"ja", "5", "", "7"}
                                 << QList<bool>{false, true, true} << 0;
}

void TestMainWindow::optionControls()
{
    QFETCH(QStringList, stored);
    QFETCH(QList<bool>, ticked);
    QFETCH(int, startMode);
    // stored[i] goes to keys[i]. Only the first three are check boxes; the fourth is the Combo3
    // index.
    const OptionKey keys[] = {Options::Check1, Options::Check2, Options::Check3, Options::Startart};
    for (int i = 0; i < 4; ++i) {
        if (stored[i] != "-")
            writeOption(m_context->store, keys[i], stored[i]);
    }
    makeWindow();
    for (int i = 0; i < 3; ++i)
        QCOMPARE(child<QCheckBox>(QString("Check%1").arg(i + 1))->isChecked(), ticked[i]);
    QCOMPARE(child<QComboBox>("Combo3")->currentIndex(), startMode);
    QCOMPARE(child<QComboBox>("Combo3")->itemText(0), QString("Standard"));
    QCOMPARE(child<QComboBox>("Combo3")->itemText(1), QString("Minimiert"));
    // Loading stores nothing.
    if (stored[0] == "-")
        QCOMPARE(m_context->store.find("Tarifwacht 2000", "Options", "Check1"), std::nullopt);
}

void TestMainWindow::clicksStoreOptions()
{
    makeWindow();
    for (int i = 1; i <= 3; ++i) {
        auto* box = child<QCheckBox>(QString("Check%1").arg(i));
        // Each box starts from whatever state loading gave it. The first click stores the flipped
        // value, and the second stores the original again, as "1" or "0".
        const OptionKey key = i == 1 ? Options::Check1 : i == 2 ? Options::Check2 : Options::Check3;
        const bool before = box->isChecked();
        box->click();
        QCOMPARE(readOption(m_context->store, key), before ? QString("0") : QString("1"));
        box->click();
        QCOMPARE(readOption(m_context->store, key), before ? QString("1") : QString("0"));
    }
    auto* startMode = child<QComboBox>("Combo3");
    // setCurrentIndex from code does not emit activated, so nothing is stored. The start mode is
    // stored only on activated, which the test emits by hand as a user's choice would.
    startMode->setCurrentIndex(1);
    QCOMPARE(readOption(m_context->store, Options::Startart), QString("0")); // not by the program
    emit startMode->activated(1);
    QCOMPARE(readOption(m_context->store, Options::Startart), QString("1"));
}

void TestMainWindow::holidayControls_data()
{
    QTest::addColumn<QString>("option"); // "-" = missing
    QTest::addColumn<QString>("state");  // "-" = missing
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QString>("shownState");
    // Text of the combo's first entry. It is shown when nothing is stored and for an unknown code.
    const QString none = "Keines (nur bundesweite Feiertage)";
    QTest::newRow("untouched store") << "-"
                                     << "-" << false << none;
    QTest::newRow("on, Sachsen") << "1"
                                 << "SN" << true << "Sachsen";
    // Turning the option off leaves the stored state as it was, so it is still shown, only
    // disabled.
    QTest::newRow("off, state kept") << "0"
                                     << "TH" << false << QString::fromUtf8("Thüringen");
    QTest::newRow("hand-edited state") << "1"
                                       << "Saxony" << true << none;
    // A non-numeric option text reads as off; the stored state is still shown in the disabled
    // combo.
    QTest::newRow("hand-edited option") << "ja"
                                        << "BY" << false << "Bayern";
}

// The box and the state show what the program does with the stored text; loading stores
// nothing, so a hand-edited state stays in the file until the user chooses another.
void TestMainWindow::holidayControls()
{
    QFETCH(QString, option);
    QFETCH(QString, state);
    QFETCH(bool, ticked);
    QFETCH(QString, shownState);
    const SettingsStore& store = m_context->store;
    if (option != "-")
        QVERIFY(writeOption(store, Options::Feiertage, option));
    if (state != "-")
        QVERIFY(writeOption(store, Options::Bundesland, state));
    makeWindow();
    auto* box = child<QCheckBox>("chkFeiertage");
    auto* states = child<QComboBox>("cboBundesland");
    QCOMPARE(box->text(), QString("&Feiertage wie Wochenende berechnen"));
    QCOMPARE(box->isChecked(), ticked);
    QCOMPARE(states->currentText(), shownState);
    QCOMPARE(states->isEnabled(), ticked);
    // Seventeen entries: the no-state entry first, then one for each federal state.
    QCOMPARE(states->count(), 17);
    // Reads the raw stored text under the application title, so a hand-edited value is seen
    // exactly as written.
    const auto storedState = [&] {
        return store.find(applicationTitle(), "Options", "Bundesland");
    };
    // Loading must leave the stored state as it was, including when it is absent.
    QCOMPARE(storedState(), state == "-" ? std::nullopt : std::optional<QString>(state));

    // The click stores the opposite option and flips the combo's enabled state, but does not touch
    // the stored state.
    box->click();
    QCOMPARE(readOption(store, Options::Feiertage), QString(ticked ? "0" : "1"));
    QCOMPARE(states->isEnabled(), !ticked);
    QCOMPARE(storedState(), state == "-" ? std::nullopt : std::optional<QString>(state));
    states->setCurrentIndex(states->findText("Berlin"));
    emit states->activated(states->currentIndex());
    // Choosing Berlin stores its two-letter code, BE.
    QCOMPARE(readOption(store, Options::Bundesland), QString("BE"));
    // Choosing the first entry stores an empty string for no state, not a missing key.
    emit states->activated(0);
    QCOMPARE(storedState(), std::optional<QString>(""));

    // The next window shows what was stored (its settings are built when they are opened).
    m_window.reset();
    makeWindow();
    m_window->openSection(Section::Einstellungen);
    // The box shows the option flipped by the click. The state shows the no-state entry because
    // the last choice stored an empty code.
    QCOMPARE(child<QCheckBox>("chkFeiertage")->isChecked(), !ticked);
    QCOMPARE(child<QComboBox>("cboBundesland")->currentText(),
             QString("Keines (nur bundesweite Feiertage)"));
}

void TestMainWindow::clicksThatCannotBeStored_data()
{
    // Each row makes the settings file unwritable in a different way; the expected behaviour is
    // the same for all three.
    QTest::addColumn<WriteFailure>("failure");
    QTest::newRow("read-only file") << WriteFailure::ReadOnlyFile;
    QTest::newRow("read-only directory") << WriteFailure::ReadOnlyDirectory;
    QTest::newRow("full disk") << WriteFailure::FullDisk;
}

// An option click that cannot be stored shows the error once: further failing clicks stay
// quiet until a click is stored again, and the next failure is told again.
void TestMainWindow::clicksThatCannotBeStored()
{
    QFETCH(WriteFailure, failure);
    const SettingsStore& store = m_context->store;
    // Check2 starts stored as "0", so the later read shows that the failed click changed nothing.
    QVERIFY(writeOption(store, Options::Check2, "0"));
    makeWindow();
    // Drops any box shown during loading, so only boxes caused by the clicks are counted.
    MessageBox::takeShown();
    const QString file = QFileInfo(store.filePath(applicationTitle())).fileName();
    const auto readFile = [&] {
        QFile settings(store.filePath(applicationTitle()));
        return settings.open(QIODevice::ReadOnly) ? settings.readAll() : QByteArray();
    };
    // Snapshot of the file's bytes; every failed click must leave them identical.
    const QByteArray before = readFile();
    // Counts the critical save errors only. Other recorded boxes are drained too and ignored.
    const auto errorsShown = [] {
        int errors = 0;
        for (const MessageBox::Shown& box : MessageBox::takeShown()) {
            if (box.text == "Die Einstellungen konnten nicht gespeichert werden." &&
                box.icon == QMessageBox::Critical)
                ++errors;
        }
        return errors;
    };
    {
        // Scoped: the failure lasts until the block ends, and the click after it relies on the
        // file being writable again.
        UnwritableSettings unwritable(failure, store.directory(), file);
        // When the failure cannot be produced here, the row is skipped with the reason
        // UnwritableSettings gives.
        if (!unwritable.ok())
            QSKIP(qPrintable(unwritable.error()));
        child<QCheckBox>("Check2")->click();
        QCOMPARE(errorsShown(), 1);
        // Every other option control is tried while the failure lasts: the remaining boxes, the
        // start mode and both holiday controls. None of them shows a second error.
        child<QCheckBox>("Check1")->click();
        child<QCheckBox>("Check3")->click();
        emit child<QComboBox>("Combo3")->activated(1);
        child<QCheckBox>("chkFeiertage")->click();
        emit child<QComboBox>("cboBundesland")->activated(2);
        QCOMPARE(errorsShown(), 0);
        QCOMPARE(readFile(), before);
        // The controls have changed, but the stored options still hold their old values.
        QCOMPARE(readOption(store, Options::Check2), QString("0"));
        QCOMPARE(readOption(store, Options::Startart), QString("0"));
    }
    child<QCheckBox>("Check2")->click(); // now stored
    QCOMPARE(errorsShown(), 0);
    // Check2 has been clicked twice since loading, so its stored value must again match what the
    // box shows.
    QCOMPARE(readOption(store, Options::Check2),
             QString(child<QCheckBox>("Check2")->isChecked() ? "1" : "0"));
    UnwritableSettings again(failure, store.directory(), file);
    // QVERIFY rather than QSKIP: the same failure worked in the first block, so it must work
    // again.
    QVERIFY(again.ok());
    child<QCheckBox>("Check2")->click();
    QCOMPARE(errorsShown(), 1);
}

void TestMainWindow::autostartBox()
{
    // The entry is written before the window exists, as an earlier run would have left it.
    RegisterAutostart(m_context->registry, m_context->programPath.toUpper());
    makeWindow();
    auto* box = child<QCheckBox>("Check4");
    QVERIFY(box->isChecked()); // present, whatever the letter case
    box->click();
    QVERIFY(!isAutostartRegistered(m_context->registry, m_context->programPath));
    // Unticking removes the entry file itself, not only the registration.
    QVERIFY(!QFile::exists(m_context->registry.autostartEntryPath("Tarifwacht")));
    box->click();
    QVERIFY(isAutostartRegistered(m_context->registry, m_context->programPath));
    m_window.reset();
    // A new window reads the registration afresh. Check4 lives in the settings section, which
    // exists only once it has been opened.
    makeWindow();
    m_window->openSection(Section::Einstellungen);
    QVERIFY(child<QCheckBox>("Check4")->isChecked());
}

// Started with its own settings and data, the program registers itself with them, and an entry
// that would start it without them is not its own.
void TestMainWindow::autostartBoxKeepsTheOptions()
{
    // With these options the command to register becomes autostartCommand rather than the bare
    // program path.
    m_context->programOptions = {"--config-dir", m_context->paths.configDir, "--data-dir",
                                 m_context->paths.dataDir};
    RegisterAutostart(m_context->registry, m_context->programPath);
    makeWindow();
    auto* box = child<QCheckBox>("Check4");
    QVERIFY(!box->isChecked());
    box->click();
    QVERIFY(isAutostartRegistered(m_context->registry, m_context->autostartCommand()));
    // The bare-path entry is no longer seen as registered, so ticking replaced it rather than
    // adding a second entry beside it.
    QVERIFY(!isAutostartRegistered(m_context->registry, m_context->programPath));
    m_window.reset();
    makeWindow();
    m_window->openSection(Section::Einstellungen);
    QVERIFY(child<QCheckBox>("Check4")->isChecked());
}

void TestMainWindow::quit()
{
    makeWindow();
    int hookRuns = 0;
    // A plain connection and a spy both count the signal, so the test sees both that ended fires
    // once and that a connected slot runs once.
    connect(m_window.get(), &Form1::ended, [&] { ++hookRuns; });
    QSignalSpy ended(m_window.get(), &Form1::ended);

    MessageBox::setNextAnswer(QMessageBox::No);
    // close returns false when the close event is ignored, here because the prepared answer is No.
    QVERIFY(!m_window->close());
    QVERIFY(m_window->isVisible());
    QCOMPARE(hookRuns, 0);
    QCOMPARE(ended.count(), 0);
    auto shown = MessageBox::takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text,
             QString::fromUtf8("Möchten Sie die Überwachung des DFÜ-Netzwerks wirklich beenden?"));
    // No is the default button, so pressing Enter does not end monitoring.
    QCOMPARE(shown[0].defaultButton, QMessageBox::No);
    QCOMPARE(shown[0].icon, QMessageBox::Question);

    QCOMPARE(child<QAction>("mnuBeenden")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    MessageBox::setNextAnswer(QMessageBox::Yes);
    // With Yes prepared, the Beenden action ends: ended fires once, the window and tray icon are
    // hidden and the timer stops.
    child<QAction>("mnuBeenden")->trigger();
    QCOMPARE(hookRuns, 1);
    QCOMPARE(ended.count(), 1);
    QVERIFY(!m_window->isVisible());
    QVERIFY(!child<QSystemTrayIcon>("TrayIcon")->isVisible());
    QVERIFY(!child<QTimer>("Timer1")->isActive());

    // Ending without the question (session end, SIGTERM) runs the steps once as well.
    m_window.reset();
    makeWindow();
    hookRuns = 0;
    // The new window needs its own connection, since the old one went away with the destroyed
    // window.
    connect(m_window.get(), &Form1::ended, [&] { ++hookRuns; });
    MessageBox::takeShown();
    m_window->quitWithoutAsking();
    // The second call must do nothing more; ended fires only once for each window.
    m_window->quitWithoutAsking();
    QCOMPARE(hookRuns, 1);
    QVERIFY(MessageBox::takeShown().isEmpty());
}

void TestMainWindow::sections()
{
    makeWindow();
    // SectionBar gives each section's name label; the label's text colour marks the open section.
    auto* bar = m_window->findChild<SectionBar*>();
    auto checks = [&] {
        QList<bool> result;
        for (int i = 0; i < 3; ++i)
            result << child<QAction>(QString("mnuAnsicht(%1)").arg(i))->isChecked();
        return result;
    };
    auto colours = [&] {
        QList<QColor> result;
        for (int i = 0; i < 3; ++i)
            result << bar->nameLabel(Section(i))->palette().color(QPalette::WindowText);
        return result;
    };
    // Colours are compared against SectionBar's own open and closed colours, not against fixed
    // values.
    const QColor green = SectionBar::openColor();
    const QColor white = SectionBar::closedColor();
    // At load the connection section is open: its menu entry is checked and its label green.
    QCOMPARE(checks(), QList<bool>({true, false, false}));
    QCOMPARE(colours(), QList<QColor>({green, white, white}));

    // The picture and the menu do the same.
    child<QToolButton>("ImgSection(2)")->click();
    QVERIFY(sectionShown(2));
    QCOMPARE(checks(), QList<bool>({false, false, true}));
    QCOMPARE(colours(), QList<QColor>({white, white, green}));
    child<QAction>("mnuAnsicht(0)")->trigger();
    QVERIFY(sectionShown(0));
    QCOMPARE(checks(), QList<bool>({true, false, false}));

    // No log: the message, then back to the connection section.
    child<QAction>("mnuAnsicht(1)")->trigger();
    const auto shown = MessageBox::takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, QString("Es existiert noch kein Protokoll!"));
    QCOMPARE(shown[0].icon, QMessageBox::Information);
    // After the message the connection section stays open, with its menu check and colour
    // restored.
    QVERIFY(sectionShown(0));
    QCOMPARE(checks(), QList<bool>({true, false, false}));
    QCOMPARE(colours(), QList<QColor>({green, white, white}));
}

void TestMainWindow::protocolSectionLoadsTheLog()
{
    // Fields are separated by | and records by CR LF. The third line is malformed, and the first
    // and last lines name the same user.
    QVERIFY(writeLog("13.12.1999, 14:05:33|00:12:40|13|0,78 DM|Einwahl|anna\r\n"
                     "14.12.1999, 10:00:00|00:01:00|1|0,06 DM|Einwahl|bernd\r\n"
                     "kaputte Zeile\r\n"
                     "15.12.1999, 10:00:00|00:01:00|1|0,06 DM|Einwahl|anna\r\n"));
    makeWindow();
    child<QToolButton>("ImgSection(1)")->click();
    QVERIFY(sectionShown(1));
    QVERIFY(MessageBox::takeShown().isEmpty());
    // The count is four although one line is malformed, while the user list below holds only the
    // two distinct names of the three valid records.
    QCOMPARE(child<QLabel>("Label24")->text(), QString("Protokoll umfasst 4 Verbindungen..."));
    auto* users = child<QComboBox>("Combo2");
    QCOMPARE(users->count(), 2);
    QCOMPARE(users->itemText(0), QString("anna"));
    QCOMPARE(users->itemText(1), QString("bernd"));
    // No user is preselected.
    QCOMPARE(users->currentIndex(), -1);

    // Opening it again reads the log again.
    QFile log(m_context->paths.logFile());
    QVERIFY(log.open(QIODevice::Append));
    log.write("16.12.1999, 10:00:00|00:01:00|1|0,06 DM|Einwahl|carla\r\n");
    log.close();
    // The menu re-reads the log even though the section is already shown: 4 + 1 appended = 5, and
    // carla makes three users.
    child<QAction>("mnuAnsicht(1)")->trigger();
    QCOMPARE(child<QLabel>("Label24")->text(), QString("Protokoll umfasst 5 Verbindungen..."));
    QCOMPARE(users->count(), 3);

    // The user report's tab sets the period to this month.
    m_clock->setNow(QDateTime(QDate(2000, 3, 17), QTime(12, 0)));
    // The second tab of TabStrip4 sets the period from the first of the clock's month to today, so
    // the clock is moved first: the 17th gives the 1st to the 17th.
    child<ProtocolSection>("frmDetails(1)")->TabStrip4()->setCurrentIndex(1);
    QCOMPARE(child<QDateEdit>("DTPicker1")->date(), QDate(2000, 3, 1));
    QCOMPARE(child<QDateEdit>("DTPicker2")->date(), QDate(2000, 3, 17));
}

void TestMainWindow::logViewerFromTheProtocolSection()
{
    QVERIFY(writeLog("13.12.1999, 14:05:33|00:12:40|13|0,78 DM|Einwahl|anna\r\n"
                     "14.12.1999, 10:00:00|00:01:00|1|0,06 DM|Einwahl|bernd\r\n"));
    makeWindow();
    child<QAction>("mnuAnsicht(1)")->trigger();
    int rows = -1;
    // Command5 opens the viewer modally, so the click returns only after the viewer closes. A
    // zero-delay timer queued before the click runs inside that modal loop to inspect and close
    // the viewer.
    QTimer::singleShot(0, [&] {
        auto* viewer = qobject_cast<Form4*>(QApplication::activeModalWidget());
        QVERIFY(viewer);
        rows = viewer->model()->rowCount();
        emit viewer->wholeLogDeleted(); // the main window goes back to its connections
        viewer->close();
    });
    child<QPushButton>("Command5")->click();
    // Two rows, one for each record written above.
    QCOMPARE(rows, 2);
    QVERIFY(sectionShown(0));
    QVERIFY(child<QAction>("mnuAnsicht(0)")->isChecked());

    // Records deleted in the viewer are gone from the section's count afterwards.
    child<QAction>("mnuAnsicht(1)")->trigger();
    // This time the viewer is closed at once without changing anything.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    // The log is rewritten to one record before the viewer opens. Closing the viewer makes the
    // section read the log again, so its count drops from 2 to 1.
    QVERIFY(writeLog("13.12.1999, 14:05:33|00:12:40|13|0,78 DM|Einwahl|anna\r\n"));
    child<QPushButton>("Command5")->click();
    QCOMPARE(child<QLabel>("Label24")->text(), QString("Protokoll umfasst 1 Verbindungen..."));
}

void TestMainWindow::statisticsReadTheLog()
{
    QVERIFY(writeLog("01.10.1999, 10:00:00|01:00:00|60|3,60 DM|Einwahl|anna\r\n"
                     "03.10.1999, 10:00:00|00:30:00|30|0,90 DM|Einwahl|anna\r\n"));
    makeWindow();
    // Choosing the Statistik tab computes the figures from the log without showing any box.
    child<ConnectionSection>("frmDetails(0)")->TabStrip1()->setCurrentIndex(1);
    QVERIFY(MessageBox::takeShown().isEmpty());
    QCOMPARE(child<ConnectionSection>("frmDetails(0)")->lblMonatr(1)->text(), QString("00:30:00"));
    QCOMPARE(child<ConnectionSection>("frmDetails(0)")->lblMonatr(2)->text(), QString("1,50 DM"));
    // Row 0 names the connection that both records share.
    QCOMPARE(child<ConnectionSection>("frmDetails(0)")->lblMonatr(0)->text(), QString("Einwahl"));
}

void TestMainWindow::settingsPages()
{
    makeWindow();
    // Two connection names are offered before the settings open. The other values match those
    // later tests use to end a connection.
    m_dialUp->set({{"T-Online", "Büro/ISDN"}, false, -1, ""});
    child<QAction>("mnuAnsicht(2)")->trigger();
    auto* tariffs = child<QComboBox>("Combo1");
    // Three entries: <Standardtarif> first, then the two names, so the second name lands at index
    // 2.
    QCOMPARE(tariffs->count(), 3);
    QCOMPARE(tariffs->itemText(0), QString("<Standardtarif>"));
    QCOMPARE(tariffs->itemText(2), QString("Büro/ISDN"));
    QCOMPARE(tariffs->currentIndex(), 0);

    auto* tabs = child<SettingsSection>("frmDetails(2)")->TabStrip2();
    QCOMPARE(tabs->tabText(3), QString("Verschiedenes"));
    tabs->setCurrentIndex(3);
    // Only the chosen page's frame is visible; the four frames belong to the four tabs.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(child<QWidget>(QString("frmEinst(%1)").arg(i))->isVisible(), i == 3);
    // Back to the tariff page: the selector is not refilled by the tab strip.
    m_dialUp->set({{"Neu"}, false, -1, ""});
    tabs->setCurrentIndex(0);
    // Still 3 rather than 2: the list filled when the section opened is kept.
    QCOMPARE(tariffs->count(), 3);
}

void TestMainWindow::statusWindowHint()
{
    makeWindow();
    child<QAction>("mnuStatus")->trigger();
    auto shown = MessageBox::takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, QString::fromUtf8("Statusfenster kann nur während einer aktiven "
                                              "Verbindung angezeigt werden."));
    QCOMPARE(shown[0].icon, QMessageBox::Information);
    // No status window is created while there is no connection.
    QVERIFY(!m_window->statusWindow());

    // An active connection on ppp0. Command6 now opens the status window without the hint.
    m_dialUp->set({{"T-Online"}, true, 0, "ppp0"});
    child<QPushButton>("Command6")->click();
    QVERIFY(m_window->statusWindow());
    QVERIFY(m_window->statusWindow()->isVisible());
    QVERIFY(MessageBox::takeShown().isEmpty());
}

void TestMainWindow::controlMessage()
{
    makeWindow();
    // A message from the FakeRASControl reaches the user as one box built from its number and
    // text.
    m_dialUp->sendMessage(678, "Keine Antwort");
    const auto shown = MessageBox::takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, QString("678 - Keine Antwort"));
    QCOMPARE(shown[0].icon, QMessageBox::NoIcon);
}

void TestMainWindow::statusPicture()
{
    makeWindow();
    // Offline at load: picture 1 shows and picture 0 is hidden, and only one of the two is visible
    // at a time.
    QVERIFY(child<QLabel>("ImgStatus(1)")->isVisible());
    QVERIFY(!child<QLabel>("ImgStatus(0)")->isVisible());
    QVERIFY(!child<QLabel>("ImgStatus(1)")->pixmap().isNull());
    // true switches to picture 0; the tray tooltip remains the bare title.
    m_window->showStatusPicture(true);
    QVERIFY(child<QLabel>("ImgStatus(0)")->isVisible());
    QVERIFY(!child<QLabel>("ImgStatus(1)")->isVisible());
    QVERIFY(!child<QLabel>("ImgStatus(0)")->pixmap().isNull());
    QCOMPARE(child<QSystemTrayIcon>("TrayIcon")->toolTip(), QString("Tarifwacht 2000"));
    m_window->showStatusPicture(false);
    QVERIFY(child<QLabel>("ImgStatus(1)")->isVisible());
}

void TestMainWindow::sectionSizesReplaceALink_data()
{
    QTest::addColumn<bool>("targetExists");
    QTest::newRow("a link to a file of the user's") << true;
    QTest::newRow("a link to nowhere") << false;
}

// A symbolic link planted in place of the kept sizes is replaced, never written through.
void TestMainWindow::sectionSizesReplaceALink()
{
    QFETCH(bool, targetExists);
    const QString file = sectionSizesFile(m_context->paths.configDir);
    // The target lies outside the configuration directory. It must survive the write unchanged,
    // and must not come into being when it did not exist.
    const QString target = m_dir->filePath("wichtig");
    QVERIFY(QDir().mkpath(m_context->paths.configDir));
    if (targetExists) {
        QFile precious(target);
        QVERIFY(precious.open(QIODevice::WriteOnly));
        precious.write("nicht überschreiben\n");
    }
    // QFile::link creates a symbolic link, which may point at a missing target.
    QVERIFY(QFile::link(target, file));

    const SectionSizes sizes{QSize(640, 480), QSize(320, 240)};
    // "Bedingungen" is the conditions string the sizes are filed under; reading back must use the
    // same string.
    QVERIFY(writeSectionSizes(file, "Bedingungen", sizes));
    QVERIFY(!QFileInfo(file).isSymLink());
    // The sizes round-trip through the new regular file.
    QCOMPARE(readSectionSizes(file, "Bedingungen"), std::optional<SectionSizes>(sizes));
    QCOMPARE(QFileInfo::exists(target), targetExists);
    if (targetExists) {
        QFile precious(target);
        QVERIFY(precious.open(QIODevice::ReadOnly));
        QCOMPARE(precious.readAll(), QByteArray("nicht überschreiben\n"));
    }
}

void TestMainWindow::startMinimisedWithoutTray()
{
    if (QSystemTrayIcon::isSystemTrayAvailable())
        QSKIP("this platform has a tray");
    writeOption(m_context->store, Options::Startart, "1");
    makeWindow();
    // Minimising may happen after makeWindow returns, so the check is retried.
    QTRY_VERIFY(m_window->isMinimized());
    QVERIFY(m_window->isVisible()); // reachable from the task bar
}

// A second start with the same settings ends at once; the first ends on SIGTERM, still orderly.
void TestMainWindow::secondInstanceEnds()
{
    // Both processes share this configuration directory, which makes the second a second instance
    // of the first.
    const QString config = m_dir->filePath("config");
    // Start=1 counts as configured (see startDecision).
    writeOption(m_context->store, Options::Start, "1");
    // The file named by --dialup is never created in this test.
    const QStringList arguments{"--config-dir", config,
                                "--data-dir",   m_dir->filePath("data"),
                                "--dialup",     "file:" + m_dir->filePath("none.txt")};
    QProcess first;
    first.start(TARIFWACHT_EXECUTABLE, arguments);
    QVERIFY(first.waitForStarted());
    // The lock file in the configuration directory appears once the first process holds the
    // instance. Waits up to ten seconds.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(config + "/tarifwacht.lock"), 10000);
    // It should not end, so there is nothing to wait for: a short wait lets a wrong exit happen.
    QTest::qWait(300);
    QCOMPARE(first.state(), QProcess::Running);
    // The running program answers a second start's request to show its window.
    QTRY_VERIFY_WITH_TIMEOUT(InstanceBeacon::askToShow(config, 1000), 10000);

    QProcess second;
    second.start(TARIFWACHT_EXECUTABLE, arguments);
    // The second start must finish on its own within ten seconds, with a normal exit and code 0.
    QVERIFY(second.waitForFinished(10000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);

    ::kill(pid_t(first.processId()), SIGTERM);
    // SIGTERM must end the first process normally with code 0, not by death from the signal, and
    // its lock file must be gone afterwards.
    QVERIFY(first.waitForFinished(10000));
    QCOMPARE(first.exitStatus(), QProcess::NormalExit);
    QCOMPARE(first.exitCode(), 0);
    QVERIFY(!QFile::exists(config + "/tarifwacht.lock"));
}

// The connection page and the tray name the running connection's volume, the page keeps the
// last one's; the status window's third line is an option of its page.
void TestMainWindow::connectionVolume()
{
    makeWindow();
    // Received and sent volume on the connection page.
    auto* received = child<QLabel>("lblCurrent(7)");
    auto* sent = child<QLabel>("lblCurrent(8)");
    QVERIFY(received && sent);
    QCOMPARE(received->text(), QString()); // no connection yet
    // Counters already non-zero at connect are the baseline: the page shows bytes since connect,
    // hence 0 B first.
    m_dialUp->counters = ByteCounters{1000, 100};
    m_dialUp->set({{"Arcor"}, true, 0, "ppp0"});
    QTRY_COMPARE(received->text(), QString("0 B"));
    QCOMPARE(sent->text(), QString("0 B"));
    // 57000 - 1000 = 56000 received bytes show as 56,0 kB, and 2100 - 100 = 2000 sent bytes as
    // 2,00 kB. So a kB is 1000 bytes here, shown with three significant digits.
    m_dialUp->counters = ByteCounters{57'000, 2'100};
    QTRY_COMPARE_WITH_TIMEOUT(received->text(), QString("56,0 kB"), 3000); // once a second
    QCOMPARE(sent->text(), QString("2,00 kB"));
    // Title, cost and duration once the budget has spoken, the volume of the last reading.
    auto* tray = child<QSystemTrayIcon>("TrayIcon");
    QTRY_VERIFY_WITH_TIMEOUT(
        tray->toolTip().startsWith("Tarifwacht 2000\nKosten: 0,06 DM, Dauer: "), 3000);
    QVERIFY2(tray->toolTip().endsWith("\n56,0 kB empfangen, 2,00 kB gesendet"),
             qPrintable(tray->toolTip()));
    // Ending the connection returns the tooltip to the bare title while the page keeps the last
    // figures.
    m_dialUp->set({{"Arcor"}, false, -1, ""});
    QTRY_COMPARE(tray->toolTip(), QString("Tarifwacht 2000"));
    QCOMPARE(received->text(), QString("56,0 kB")); // the last connection's

    auto* volumeLine = child<QCheckBox>("Check5");
    // The status window's volume line is off by default; ticking it stores StatusVolumen as 1.
    QVERIFY(!volumeLine->isChecked());
    volumeLine->click();
    QCOMPARE(readOption(m_context->store, Options::StatusVolumen), QString("1"));
}

// A throttled pass whose included volume runs out says so once, by a notification and in the
// status bar.
void TestMainWindow::throttledPassIsTold()
{
    // The standard tariff's pass: included volume 1000, throttled afterwards. The message later
    // shows 1000 as 1,00 MB, that is 1 000 000 bytes.
    QVERIFY(m_context->store.setValues("Tarifwacht 2000",
                                       {{"<Standardtarif>1", "Pass", "1,99"},
                                        {"<Standardtarif>1", "PassVolumen", "1000"},
                                        {"<Standardtarif>1", "PassDanach", "gedrosselt"}}));
    makeWindow();
    // The delivered signal's second argument carries the message text.
    QSignalSpy delivered(m_window->notifier(), &DesktopNotifier::delivered);
    m_dialUp->counters = ByteCounters{0, 0};
    m_dialUp->set({{"Arcor"}, true, 0, "ppp0"});
    auto* bar = m_window->findChild<QStatusBar*>("StatusBar1");
    QVERIFY(bar);
    QTRY_COMPARE(child<QLabel>("lblCurrent(7)")->text(), QString("0 B")); // metered from here
    // Zero baseline, so this is one byte over the 1 000 000 bytes the pass includes.
    m_dialUp->counters = ByteCounters{1'000'001, 0};
    QTRY_COMPARE_WITH_TIMEOUT(bar->currentMessage(), QString("Gedrosselt: <Standardtarif>"), 3000);
    // Without a notification service the answer's time-out brings the fallback.
    QTRY_COMPARE_WITH_TIMEOUT(delivered.count(), 1, 15000);
    QCOMPARE(delivered.at(0).at(1).toString(),
             QString("Das Volumen des Passes (1,00 MB) ist verbraucht; die Verbindung ist bis "
                     "zum nächsten Passtag gedrosselt."));
    // More bytes the same pass day, and the end of the connection: not told again.
    m_dialUp->counters = ByteCounters{2'000'000, 0};
    // Waiting for 2,00 MB shows that the new reading was taken before the connection ends.
    QTRY_COMPARE_WITH_TIMEOUT(child<QLabel>("lblCurrent(7)")->text(), QString("2,00 MB"), 3000);
    m_dialUp->set({{"Arcor"}, false, -1, ""});
    QTRY_COMPARE(child<QSystemTrayIcon>("TrayIcon")->toolTip(), QString("Tarifwacht 2000"));
    // Still a single delivery: neither more volume nor the disconnect notifies again.
    QCOMPARE(delivered.count(), 1);
}

void TestMainWindow::dataPart_data()
{
    QTest::addColumn<bool>("dataPrice"); // 0,09 DM per started 100 kB in the standard tariff
    QTest::addColumn<QString>("line");   // as the page, the status window and the tray show it
    // Without a data price the line is empty and stays hidden everywhere.
    QTest::newRow("no data price") << false << "";
    // 57000 + 2000 bytes since connect: one started block.
    QTest::newRow("one block of 100 kB") << true << "0,09 DM (1 × 100 kB)";
}

// The data part of the running cost, where the tariff prices data: a line on the connection
// page and in the status window, and in the tray's tool tip; nothing of it otherwise.
void TestMainWindow::dataPart()
{
    QFETCH(bool, dataPrice);
    QFETCH(QString, line);
    if (dataPrice) {
        // Block size and price go into the standard tariff's section, <Standardtarif>1, where the
        // throttling test puts its pass keys.
        QVERIFY(
            m_context->store.setValue("Tarifwacht 2000", "<Standardtarif>1", "DatenBlock", "100"));
        QVERIFY(
            m_context->store.setValue("Tarifwacht 2000", "<Standardtarif>1", "DatenPreis", "0,09"));
    }
    makeWindow();
    auto* received = child<QLabel>("lblCurrent(7)");
    auto* data = child<QLabel>("lblCurrent(9)");
    QVERIFY(received && data);
    // Hidden before any connection, whatever the tariff.
    QVERIFY(data->isHidden());
    m_dialUp->counters = ByteCounters{1000, 100};
    m_dialUp->set({{"Arcor"}, true, 0, "ppp0"});
    QTRY_COMPARE(received->text(), QString("0 B"));
    // 58000 - 1000 = 57000 received plus 2100 - 100 = 2000 sent makes 59000 bytes. That is less
    // than 100 kB, yet the started block is charged: 1 × 100 kB at 0,09 DM.
    m_dialUp->counters = ByteCounters{58'000, 2'100};
    QTRY_COMPARE_WITH_TIMEOUT(received->text(), QString("57,0 kB"), 3000); // once a second
    QCOMPARE(data->text(), line);
    QCOMPARE(data->isHidden(), line.isEmpty());

    child<QPushButton>("Command6")->click();
    QVERIFY(m_window->statusWindow());
    auto* statusLine = m_window->statusWindow()->findChild<QLabel*>("Label4(4)");
    QVERIFY(statusLine);
    // The status window must show the line, or pick it up within a second.
    QTRY_COMPARE_WITH_TIMEOUT(statusLine->text(), line, 1000);
    QCOMPARE(statusLine->isHidden(), line.isEmpty());

    auto* tray = child<QSystemTrayIcon>("TrayIcon");
    const QString tip = tray->toolTip();
    // With a price, the tooltip carries the line after "Daten: "; without one, the word Daten must
    // not appear at all.
    QVERIFY2(line.isEmpty() ? !tip.contains("Daten") : tip.contains("Daten: " + line),
             qPrintable(tip));
    // The next reading of the counters keeps the budget's line with cost and duration: the
    // meter and the budget write one tool tip, neither wipes the other's part.
    QTRY_VERIFY_WITH_TIMEOUT(tray->toolTip().contains("Kosten: "), 3000);
    const QString shownBefore = received->text();
    // 158000 - 1000 = 157000 received bytes give a different text, which marks the next reading.
    m_dialUp->counters = ByteCounters{158'000, 2'100};
    QTRY_VERIFY_WITH_TIMEOUT(received->text() != shownBefore, 3000);
    QVERIFY2(tray->toolTip().contains("Kosten: "), qPrintable(tray->toolTip()));
}

// Without a limit the log is read for the bill only once its tab has been shown.
void TestMainWindow::billReadWhenItsTabIsShown()
{
    QVERIFY(writeLog("01.05.2000, 08:00:00|00:12:40|13|0,78 DM|Einwahl|anna\r\n"));
    makeWindow();
    // Nothing is read at load, so the bill has no units.
    QCOMPARE(m_window->budgetWatch()->bill().units, qint64(0));
    child<ConnectionSection>("frmDetails(0)")->TabStrip1()->setCurrentIndex(2);
    // 13 is the third field of the single record, whose date falls in the clock's current month.
    QCOMPARE(m_window->budgetWatch()->bill().units, qint64(13));
}

// A limit notification's "Öffnen" brings the hidden window back with the bill in front.
void TestMainWindow::notificationOpensTheBill()
{
    makeWindow();
    // Another section is open and the window hidden, so the request must both show the window and
    // switch back.
    m_window->openSection(Section::Einstellungen);
    m_window->hide();
    // Emitted directly on the notifier, so no desktop notification is involved.
    emit m_window->notifier()->openRequested();
    QVERIFY(m_window->isVisible());
    auto* section = child<ConnectionSection>("frmDetails(0)");
    QVERIFY(section->isVisible());
    // Tab 2 is Abrechnung, the bill (see hiddenSectionsBuiltWhenOpened).
    QCOMPARE(section->TabStrip1()->currentIndex(), 2);
    QVERIFY(child<QAction>("mnuAnsicht(0)")->isChecked());
}

// The log's and the settings' sections are built at once only when the sizes they need are not
// known for the present conditions; otherwise when they are first opened, in a window of the same
// size. Whatever the kept file holds, the window ends up as large as its sections need.
void TestMainWindow::hiddenSectionsBuiltWhenOpened_data()
{
    QTest::addColumn<QString>("kept"); // the file before the second window; "<dir>": a directory
    QTest::addColumn<bool>("builtWhenOpened");
    // A null string keeps what the first window wrote, which matches the present conditions.
    QTest::newRow("kept by the first window") << QString() << true;
    // Sane sizes under a conditions line that is not the present one are not used.
    QTest::newRow("kept under other conditions")
        << "1.0.0|de|Other,9|96|1|fusion|DM\n355 438 355 302\n"
        << false;
    QTest::newRow("hand-edited") << "355 x 438\n" << false;
    QTest::newRow("a size beyond any screen") << "<conditions>\n99999 438 355 302\n" << false;
    QTest::newRow("negative") << "<conditions>\n355 -438 355 302\n" << false;
    QTest::newRow("empty") << "" << false;
    // Malformed, out of range, negative, empty, or a directory in the file's place: each counts as
    // unknown sizes, so the sections are built at once.
    QTest::newRow("a directory in its place") << "<dir>" << false;
    // Valid conditions and numbers that are only too small are accepted for lazy building, and the
    // window grows later.
    QTest::newRow("kept too small") << "<conditions>\n10 10 10 10\n" << true;
}

void TestMainWindow::hiddenSectionsBuiltWhenOpened()
{
    QFETCH(QString, kept);
    QFETCH(bool, builtWhenOpened);
    // Check1 is stored ticked so that a later check shows the lazily built settings still load the
    // options.
    QVERIFY(writeOption(m_context->store, Options::Check1, "1"));
    QVERIFY(writeLog("13.12.1999, 14:05:33|00:12:40|13|0,78 DM|Einwahl|anna\r\n"));
    // First window: no sizes file exists yet, so both sections are built at once, and the sizes
    // file is written.
    makeWindow();
    QVERIFY(m_window->findChild<SettingsSection*>());
    QVERIFY(m_window->findChild<ProtocolSection*>());
    const QSize firstSize = m_window->size();
    m_window.reset();

    const QString file = sectionSizesFile(m_context->paths.configDir);
    if (kept == "<dir>") {
        // The first window left a regular file here. It is removed so that a directory can take
        // its name.
        QVERIFY(QFile::remove(file));
        QVERIFY(QDir().mkdir(file));
    } else if (!kept.isNull()) {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // <conditions> is replaced by the present conditions string for the chosen currency, so
        // those rows differ from a valid file only in their sizes.
        const QString conditions =
            sectionSizeConditions(currencyWord(chosenCurrency(m_context->store)));
        out.write(QString(kept).replace("<conditions>", conditions).toUtf8());
    }

    makeWindow();
    // A missing section means it will be built when it is first opened.
    QCOMPARE(!m_window->findChild<SettingsSection*>(), builtWhenOpened);
    QCOMPARE(!m_window->findChild<ProtocolSection*>(), builtWhenOpened);
    if (kept.isNull())
        QCOMPARE(m_window->size(), firstSize);
    // Size before any lazy section is built, for the too-small row.
    const QSize lazySize = m_window->size();

    // The connection section's later pages likewise, each when its tab is first chosen.
    QCOMPARE(!m_window->findChild<BillingPage*>(), builtWhenOpened);
    QCOMPARE(!m_window->findChild<HistoryPage*>(), builtWhenOpened);
    QTabWidget* tabs = child<ConnectionSection>("frmDetails(0)")->TabStrip1();
    QCOMPARE(tabs->tabText(1), QString("Statistik"));
    QCOMPARE(tabs->tabText(2), QString("Abrechnung"));
    QCOMPARE(tabs->tabText(3), QString("Verlauf"));
    tabs->setCurrentIndex(1);
    // One record gives 1 dial-in per day in row 3 of the statistics.
    QCOMPARE(child<QLabel>("lblMonatr(3)")->text(), QString("1")); // dial-ins a day, worked out
    tabs->setCurrentIndex(2);
    // The bill tab holds a scroll area named BillingScroll, and choosing it makes the budget watch
    // want the bill.
    QCOMPARE(tabs->currentWidget()->objectName(), QString("BillingScroll"));
    QVERIFY(m_window->budgetWatch()->billWanted());
    tabs->setCurrentIndex(3);
    QVERIFY(m_window->findChild<HistoryPage*>());
    // The history page is built on its first selection and is the tab's own widget.
    QCOMPARE(tabs->currentWidget(), m_window->findChild<HistoryPage*>());
    QVERIFY(MessageBox::takeShown().isEmpty());
    tabs->setCurrentIndex(0);

    m_window->openSection(Section::Einstellungen);
    QVERIFY(sectionShown(2));
    QVERIFY(child<QCheckBox>("Check1")->isChecked()); // the options are loaded
    child<QToolButton>("ImgSection(1)")->click();
    QVERIFY(sectionShown(1));
    // The lazily built log section reads the log when shown: one record.
    QCOMPARE(child<QLabel>("Label24")->text(), QString("Protokoll umfasst 1 Verbindungen..."));
    const auto* frames = m_window->findChild<QStackedWidget*>();
    // Only the too-small row changes the window's size.
    if (kept.contains("10 10 10 10")) {
        // Grown to what the sections need once they are built.
        QVERIFY(m_window->height() > lazySize.height());
        QVERIFY(frames->width() >= frames->minimumSizeHint().width());
        QVERIFY(frames->height() >= frames->minimumSizeHint().height());
    } else {
        QCOMPARE(m_window->size(), firstSize);
    }
    // Except where a directory blocks it, the file must afterwards hold sizes for the present
    // conditions at least as large as the sections' hints and minimums.
    if (kept != "<dir>") {
        // What the next start takes covers what the sections need.
        const auto sizes = readSectionSizes(
            file, sectionSizeConditions(currencyWord(chosenCurrency(m_context->store))));
        QVERIFY(sizes);
        QVERIFY(sizes->hint.width() >= frames->sizeHint().width());
        QVERIFY(sizes->hint.height() >= frames->sizeHint().height());
        QVERIFY(sizes->minimum.width() >= frames->minimumSizeHint().width());
        QVERIFY(sizes->minimum.height() >= frames->minimumSizeHint().height());
    }
}

// QTEST_MAIN supplies main and a QApplication, which the widgets and activeModalWidget need.
QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
