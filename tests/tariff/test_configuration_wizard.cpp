// SPDX-License-Identifier: GPL-3.0-or-later
// The configuration wizard of the first start.

#include "common/message_box.h"
#include "common/options.h"
#include "file_size_limit.h"
#include "settings/autostart.h"
#include "tariff/configuration_wizard.h"
#include "tariff/range_dialog.h"
#include "tariff/range_table_pair.h"
#include "tariff/tariff_help.h"
#include "tariff/tariff_store.h"
#include "tariff_gui_support.h"
#include "unwritable_settings.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>

using namespace TariffTest;
using Ranges = QList<TariffRange>;

// Each test builds the wizard afresh on a settings store and autostart registry inside its own
// temporary directory, drives it by object name (Command1 back, Command2 next or finish, Command3
// cancel), and checks both the pages shown and what the store holds afterwards.
class TestConfigurationWizard : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opensOnTheFirstPage();
    void texts_data();
    void texts();
    void finishWithoutChanges();
    void backAndNextOnEveryPage();
    void hourCheckKeepsTheTariffPage();
    void rangesAndFieldsAreStoredAsEntered();
    void checkBoxes_data();
    void checkBoxes();
    void cancelling_data();
    void cancelling();
    void helpButton();
    void finishThatCannotBeStored_data();
    void finishThatCannotBeStored();
    void whatCostsMoney_data();
    void whatCostsMoney();

private:
    // Creates and shows a new wizard, replacing any earlier one; it has to be shown so that the
    // isVisible checks on its frames and controls mean something.
    Form2& makeWizard();
    QPushButton* button(const char* name) const { return child<QPushButton>(m_wizard.get(), name); }
    // Each click on Command2 moves one page on when the page's checks pass, so clickNext(4) from
    // page 0 reaches the last page with the presets.
    void clickNext(int times);
    // The settings file of the application title; its absence proves that nothing was written.
    bool storeExists() const { return QFile::exists(m_store->filePath(applicationTitle())); }
    // Raw bytes for a byte-for-byte comparison before and after a failed finish; an unreadable
    // file gives a marker text so that comparison fails visibly.
    QByteArray settingsFile() const
    {
        QFile file(m_store->filePath(applicationTitle()));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
    }
    // Reads from the Options section with "-" as default, so a missing key compares unequal to
    // both "0" and "1".
    QString option(const OptionKey& key) const
    {
        return m_store->value(applicationTitle(), "Options", QString::fromUtf16(key.name), "-");
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<SettingsStore> m_store;
    std::unique_ptr<Module11> m_registry;
    // Program path under the temporary directory; it is handed to the wizard and checked against
    // the autostart registration.
    QString m_programPath;
    std::unique_ptr<Form2> m_wizard;
};

// A fresh directory, store and registry for every test function and data row, so no row sees
// another's settings. Unattended message boxes do not block: they take the answer set by
// setNextAnswer and are recorded for takeShown.
void TestConfigurationWizard::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_store = std::make_unique<SettingsStore>(m_dir->filePath("config"));
    // Never the real autostart directory.
    m_registry =
        std::make_unique<Module11>(m_dir->filePath("autostart"), m_dir->filePath("config"));
    m_programPath = m_dir->filePath("bin/tarifwacht");
    MessageBox::setUnattended(true);
}

// The wizard is destroyed first, while boxes are still unattended; leftover recorded boxes are
// then discarded so the next test's takeShown starts empty.
void TestConfigurationWizard::cleanup()
{
    m_wizard.reset();
    MessageBox::setUnattended(false);
    MessageBox::takeShown();
}

Form2& TestConfigurationWizard::makeWizard()
{
    m_wizard = std::make_unique<Form2>(*m_store, *m_registry, QStringList{m_programPath});
    m_wizard->show();
    return *m_wizard;
}

void TestConfigurationWizard::clickNext(int times)
{
    for (int i = 0; i < times; ++i)
        button("Command2")->click();
}

void TestConfigurationWizard::opensOnTheFirstPage()
{
    Form2& wizard = makeWizard();
    QCOMPARE(wizard.windowTitle(), QString("Tarifwacht 2000 Konfiguration"));
    QCOMPARE(wizard.pageIndex(), 0);
    // Only Frame(0) is visible; every other page's frame exists but is hidden.
    for (int page = 0; page < Form2::kPageCount; ++page)
        QCOMPARE(child<QWidget>(&wizard, QString("Frame(%1)").arg(page))->isVisible(), page == 0);
    QCOMPARE(button("Command1")->text(), QString("< &Zurück"));
    QCOMPARE(button("Command2")->text(), QString("&Weiter >"));
    QCOMPARE(button("Command3")->text(), QString("&Abbrechen"));
    QVERIFY(button("Command2")->isDefault());
    QVERIFY(!button("Command1")->isEnabled());
    // The whole day at 60 seconds and 0,06 DM in both tables.
    const Ranges wholeDay = {range("00:00", "23:59", "60", "0,06")};
    QCOMPARE(wizard.tables().ranges(RangeTablePair::WorkingDays), wholeDay);
    QCOMPARE(wizard.tables().ranges(RangeTablePair::Weekends), wholeDay);
    QCOMPARE(child<QLineEdit>(&wizard, "Text1")->text(), QString("8,00"));
    QCOMPARE(child<QLineEdit>(&wizard, "Text2")->text(), QString("120"));
    QVERIFY(child<QCheckBox>(&wizard, "Check1")->isChecked());
    QVERIFY(child<QCheckBox>(&wizard, "Check2")->isChecked());
    // Fixed size, no minimise or maximise button; nothing stored by opening.
    QCOMPARE(wizard.minimumSize(), wizard.maximumSize());
    QVERIFY(!wizard.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!wizard.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!storeExists());
}

// One row per control: the page it sits on, its object name, its exact German text, and whether
// its font is bold, as the headings' fonts are.
void TestConfigurationWizard::texts_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("bold");
    const QString next = "Klicken Sie auf 'Weiter' um fortzufahren.";
    QTest::newRow("0 Label1") << 0 << "Label1"
                              << "Herzlich Willkommen" << true;
    QTest::newRow("0 Label2") << 0 << "Label2"
                              << "zur Tarifwacht 2000 Konfiguration" << false;
    QTest::newRow("0 Label3") << 0 << "Label3"
                              << "Mit Tarifwacht 2000 haben Sie das perfekte Tool, um ihre "
                                 "Onlinekosten zu überwachen."
                              << false;
    QTest::newRow("0 Label4") << 0 << "Label4"
                              << "Sowohl Verbindungen mit Onlinediensten als auch denen des "
                                 "DFÜ-Netzwerks lassen sich mit diesem Programm aufzeichnen, "
                                 "auswerten und archivieren."
                              << false;
    QTest::newRow("0 Label5") << 0 << "Label5"
                              << "Bevor Sie loslegen, geben Sie bitte kurz einige Informationen "
                                 "an. Klicken Sie auf 'Weiter' um damit zu beginnen."
                              << false;
    QTest::newRow("1 Label8") << 1 << "Label8"
                              << "Standard-Tarif" << true;
    QTest::newRow("1 Label10") << 1 << "Label10"
                               << "Wenn Sie einen Onlinedienst nutzen, geben Sie hier bitte dessen "
                                  "Tarif ein."
                               << false;
    QTest::newRow("1 Label7") << 1 << "Label7"
                              << "Bei Nutzung des DFÜ-Netzwerks können Sie für jede Verbindung "
                                 "einen eigenen Tarif definieren. Geben Sie dennoch einen "
                                 "Standard-Tarif an, der für alle Verbindungen verwendet wird, die "
                                 "nicht gesondert definiert wurden."
                              << false;
    QTest::newRow("1 Label6") << 1 << "Label6" << next << false;
    QTest::newRow("2 Label12") << 2 << "Label12"
                               << "Standard-Tarif" << true;
    QTest::newRow("2 Label14") << 2 << "Label14"
                               << "Definieren Sie hier bitte die Tarifstruktur des "
                                  "Standard-Tarifs."
                               << false;
    QTest::newRow("2 Command4") << 2 << "Command4"
                                << "&Hinzufügen..." << false;
    QTest::newRow("2 Command5") << 2 << "Command5"
                                << "&Löschen" << false;
    QTest::newRow("2 Command6") << 2 << "Command6"
                                << "&?" << false;
    QTest::newRow("2 Label11") << 2 << "Label11"
                               << "Weitere Einstellungen nehmen Sie bitte auf der folgenden Seite "
                                  "vor."
                               << false;
    QTest::newRow("2 Label9") << 2 << "Label9" << next << false;
    QTest::newRow("3 Label17") << 3 << "Label17"
                               << "Standard-Tarif" << true;
    QTest::newRow("3 Label16") << 3 << "Label16"
                               << "Nach der Definition der Verbindungsentgelte geben Sie nun bitte "
                                  "die erweiterten Eigenschaften an."
                               << false;
    QTest::newRow("3 Label15") << 3 << "Label15"
                               << "Grundgebühr:" << false;
    QTest::newRow("3 Label19") << 3 << "Label19"
                               << "DM" << false;
    QTest::newRow("3 Label18") << 3 << "Label18"
                               << "Freiminuten:" << false;
    QTest::newRow("3 Label20") << 3 << "Label20"
                               << "Minuten" << false;
    QTest::newRow("3 Label13") << 3 << "Label13" << next << false;
    QTest::newRow("4 Label25") << 4 << "Label25"
                               << "Allgemeine Einstellungen" << true;
    QTest::newRow("4 Check1") << 4 << "Check1"
                              << "&Tarifwacht 2000 automatisch starten" << false;
    QTest::newRow("4 Label21") << 4 << "Label21"
                               << "Ohne einen automatischen Start des Programms ist es nicht "
                                  "möglich, den Verbindungszustand des Systems zu überwachen."
                               << false;
    QTest::newRow("4 Check2") << 4 << "Check2"
                              << "Während einer Verbindung &Statusfenster anzeigen" << false;
    QTest::newRow("4 Label22") << 4 << "Label22"
                               << "Mit Hilfe des Statusfensters erfahren Sie die aktuellen Daten "
                                  "ihrer Online-Sitzung. Es erscheint rechts oberhalb der "
                                  "Systemuhr und stört sie keineswegs."
                               << false;
    QTest::newRow("4 Label27") << 4 << "Label27"
                               << "Klicken Sie auf 'Fertigstellen' um die Konfiguration "
                                  "abzuschließen."
                               << false;
}

void TestConfigurationWizard::texts()
{
    QFETCH(int, page);
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(bool, bold);
    Form2& wizard = makeWizard();
    // Reaching page n takes n clicks because the untouched presets pass every page's checks.
    clickNext(page);
    // The control is looked up inside its own page's frame, so a control of the same name on
    // another page cannot be found instead.
    QWidget* control =
        child<QWidget>(child<QWidget>(&wizard, QString("Frame(%1)").arg(page)), name);
    QVERIFY(control);
    QVERIFY(control->isVisible());
    // Read through the generic "text" property so that labels, buttons and check boxes are handled
    // alike.
    const QVariant shown = control->property("text");
    QCOMPARE(shown.toString(), text);
    QCOMPARE(control->font().bold(), bold);
    // The whole text fits: a wrapped label is as high as its text needs at its width.
    if (auto* label = qobject_cast<QLabel*>(control); label && label->wordWrap())
        QVERIFY(label->height() >= label->heightForWidth(label->width()));
    else
        QVERIFY(control->width() >= control->sizeHint().width());
}

// Four times "&Weiter >" and "&Fertigstellen" store the whole-day tariff for both day kinds, the
// base fee, the free minutes, the status window option, "Start" and the autostart entry.
void TestConfigurationWizard::finishWithoutChanges()
{
    Form2& wizard = makeWizard();
    clickNext(4);
    QCOMPARE(wizard.pageIndex(), 4);
    QVERIFY(!storeExists()); // nothing before "&Fertigstellen"
    QVERIFY(!isAutostartRegistered(*m_registry, m_programPath));
    QCOMPARE(button("Command2")->text(), QString("&Fertigstellen"));
    button("Command2")->click();

    QVERIFY(!wizard.isVisible());
    QCOMPARE(wizard.result(), int(QDialog::Accepted));
    QVERIFY(MessageBox::takeShown().isEmpty()); // finishing asks nothing
    for (const char* section : {"<Standardtarif>1", "<Standardtarif>2"}) {
        // The day digit sits at index 15 of "<Standardtarif>1". Both sections hold 24 hours times
        // two keys, 48; the working-day section must hold two more, matching the Grundgebühr and
        // Freiminuten keys whatCostsMoney finds there.
        QCOMPARE(sectionKeys(*m_store, section).size(), section[15] == '1' ? 50 : 48);
        for (int hour = 0; hour < 24; ++hour) {
            QCOMPARE(m_store->find(applicationTitle(), section, unitLengthKey(hour)),
                     std::optional<QString>("60"));
            QCOMPARE(m_store->find(applicationTitle(), section, unitPriceKey(hour)),
                     std::optional<QString>("0,06"));
        }
    }
    // The extras are read under the bare "<Standardtarif>" name, without a day digit.
    QCOMPARE(ReadTariffExtras(*m_store, "<Standardtarif>"), (TariffExtras{"8,00", "120"}));
    // Check3 follows the status-window box, "1" when ticked; Start becomes "1" once the wizard has
    // finished.
    QCOMPARE(option(Options::Check3), QString("1"));
    QCOMPARE(option(Options::Start), QString("1"));
    QVERIFY(isAutostartRegistered(*m_registry, m_programPath));
}

void TestConfigurationWizard::backAndNextOnEveryPage()
{
    Form2& wizard = makeWizard();
    const auto expectPage = [&](int page, bool backEnabled, const QString& nextText) {
        QCOMPARE(wizard.pageIndex(), page);
        for (int other = 0; other < Form2::kPageCount; ++other)
            QCOMPARE(child<QWidget>(&wizard, QString("Frame(%1)").arg(other))->isVisible(),
                     other == page);
        QCOMPARE(button("Command1")->isEnabled(), backEnabled);
        QVERIFY(button("Command2")->isEnabled());
        QCOMPARE(button("Command2")->text(), nextText);
    };
    const QString next = "&Weiter >";
    const QString finish = "&Fertigstellen";
    expectPage(0, false, next);
    // Forward through pages 1 to 4: back is enabled from page 1 on, and only page 4 labels the
    // next button "&Fertigstellen".
    for (int page = 1; page <= 4; ++page) {
        button("Command2")->click();
        expectPage(page, true, page == 4 ? finish : next);
    }
    // Back from the last page turns "&Fertigstellen" into "&Weiter >" again.
    for (int page = 3; page >= 0; --page) {
        button("Command1")->click();
        expectPage(page, page > 0, next);
    }
    clickNext(4);
    expectPage(4, true, finish);
    // Paging back and forth writes nothing.
    QVERIFY(!storeExists());
}

void TestConfigurationWizard::hourCheckKeepsTheTariffPage()
{
    Form2& wizard = makeWizard();
    clickNext(2);
    // Delete the only working-day row (the preset row is the marked one).
    MessageBox::setNextAnswer(QMessageBox::Yes);
    // With the answer Yes the deletion goes ahead and the working-day table becomes empty.
    button("Command5")->click();
    QVERIFY(wizard.tables().ranges(RangeTablePair::WorkingDays).isEmpty());
    // On the empty table "&Löschen" asks nothing.
    MessageBox::takeShown();
    button("Command5")->click();
    QVERIFY(MessageBox::takeShown().isEmpty());

    // Leaving the tariff page with the working-day table empty is refused with a critical box; the
    // page index, the untouched weekend table and the absent settings file show that nothing
    // moved.
    button("Command2")->click();
    const auto shown = MessageBox::takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, QString("Sie haben nicht alle 24 Stunden korrekt abgedeckt!"));
    QCOMPARE(shown[0].icon, QMessageBox::Critical);
    QCOMPARE(wizard.pageIndex(), 2);
    QVERIFY(child<QWidget>(&wizard, "Frame(2)")->isVisible());
    QCOMPARE(wizard.tables().ranges(RangeTablePair::Weekends),
             Ranges({range("00:00", "23:59", "60", "0,06")}));
    QVERIFY(!storeExists());
}

// What is entered on the pages is stored as it stands: new ranges, and base fee and free minutes
// as typed (they are not tested).
void TestConfigurationWizard::rangesAndFieldsAreStoredAsEntered()
{
    Form2& wizard = makeWizard();
    // Two clicks reach the range tables on page 2.
    clickNext(2);
    // Working days: replace the whole-day row by 00-08 at 60 s and 09-23 at 90 s / 0,12.
    MessageBox::setNextAnswer(QMessageBox::Yes);
    button("Command5")->click();
    for (const TariffRange& row :
         {range("00:00", "08:59", "60", "0,06"), range("09:00", "23:59", "90", "0,12")}) {
        // The handler has to be armed before Command4 is clicked, because the range dialog's
        // exec() holds the click until the dialog closes; it fills the four fields and confirms
        // with the dialog's Command1.
        whenOpen<frmNewTarif>([row](frmNewTarif* dialog) {
            fillRangeDialog(dialog, row);
            child<QPushButton>(dialog, "Command1")->click();
        });
        button("Command4")->click();
    }
    // To page 3, where base fee and free minutes are typed; "keine" is no number and is still
    // stored as typed.
    button("Command2")->click();
    child<QLineEdit>(&wizard, "Text1")->setText("12,50");
    child<QLineEdit>(&wizard, "Text2")->setText("keine");
    // Two clicks: to the last page, then "&Fertigstellen".
    clickNext(2);
    QCOMPARE(wizard.result(), int(QDialog::Accepted));

    QCOMPARE(
        ReadTariffRanges(*m_store, "<Standardtarif>1"),
        Ranges({range("00:00", "08:59", "60", "0,06"), range("09:00", "23:59", "90", "0,12")}));
    // The weekend table was not touched and keeps the preset whole-day row.
    QCOMPARE(ReadTariffRanges(*m_store, "<Standardtarif>2"),
             Ranges({range("00:00", "23:59", "60", "0,06")}));
    QCOMPARE(ReadTariffExtras(*m_store, "<Standardtarif>"), (TariffExtras{"12,50", "keine"}));
}

// Columns: the wanted state of each box, whether autostart was registered before the wizard,
// whether it is registered after finishing, and the stored Check3 value.
void TestConfigurationWizard::checkBoxes_data()
{
    QTest::addColumn<bool>("autostart");
    QTest::addColumn<bool>("statusWindow");
    QTest::addColumn<bool>("registeredBefore");
    QTest::addColumn<bool>("registeredAfter");
    QTest::addColumn<QString>("check3");
    QTest::newRow("both ticked") << true << true << false << true << "1";
    QTest::newRow("status window cleared") << true << false << false << true << "0";
    QTest::newRow("autostart cleared") << false << true << false << false << "1";
    // Cleared, it writes nothing and removes nothing.
    QTest::newRow("autostart cleared, registered before") << false << true << true << true << "1";
}

void TestConfigurationWizard::checkBoxes()
{
    QFETCH(bool, autostart);
    QFETCH(bool, statusWindow);
    QFETCH(bool, registeredBefore);
    QFETCH(bool, registeredAfter);
    QFETCH(QString, check3);
    // Registered before the wizard opens, so the last row can show that a cleared box leaves the
    // entry in place.
    if (registeredBefore)
        RegisterAutostart(*m_registry, m_programPath);
    Form2& wizard = makeWizard();
    clickNext(4);
    // As a user does: click the boxes that should change.
    for (auto [name, wanted] :
         {std::pair{"Check1", autostart}, std::pair{"Check2", statusWindow}}) {
        auto* box = child<QCheckBox>(&wizard, name);
        // Only boxes whose state differs are clicked, half the box's height in from its top-left
        // corner; the compare after it proves the click toggled the box.
        if (box->isChecked() != wanted)
            QTest::mouseClick(box, Qt::LeftButton, {},
                              QPoint(box->height() / 2, box->height() / 2));
        QCOMPARE(box->isChecked(), wanted);
    }
    button("Command2")->click();
    QCOMPARE(wizard.result(), int(QDialog::Accepted));
    QCOMPARE(isAutostartRegistered(*m_registry, m_programPath), registeredAfter);
    QCOMPARE(option(Options::Check3), check3);
    QCOMPARE(option(Options::Start), QString("1"));
}

void TestConfigurationWizard::cancelling_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("way");
    // Escape is tried on every page, the other ways on one page each: Command3 on pages 2 and 4,
    // close() on page 3.
    for (int page = 0; page < Form2::kPageCount; ++page)
        QTest::addRow("Escape on page %d", page) << page << "Escape";
    QTest::newRow("Abbrechen on page 2") << 2 << "Command3";
    QTest::newRow("close box on page 3") << 3 << "close";
    QTest::newRow("Abbrechen on the last page") << 4 << "Command3";
}

// Every way of closing asks; Nein keeps the wizard with all entries, Ja closes it without
// storing anything.
void TestConfigurationWizard::cancelling()
{
    QFETCH(int, page);
    QFETCH(QString, way);
    Form2& wizard = makeWizard();
    // Entries are changed before paging, so that the No answer can be shown to keep them.
    child<QLineEdit>(&wizard, "Text1")->setText("9,90");
    child<QCheckBox>(&wizard, "Check2")->setChecked(false);
    wizard.tables().setRanges(RangeTablePair::Weekends, {range("00:00", "23:59", "90", "0,12")});
    clickNext(page);
    const auto close = [&] {
        // Escape goes to the focused widget when there is one, as a key press would; close()
        // stands for the window's close box.
        if (way == "Escape")
            QTest::keyClick(wizard.focusWidget() ? wizard.focusWidget() : &wizard, Qt::Key_Escape);
        else if (way == "close")
            wizard.close();
        else
            button("Command3")->click();
    };

    // First answer No: exactly one question, with No as its default button, and the wizard stays
    // on the same page with every change intact.
    MessageBox::setNextAnswer(QMessageBox::No);
    close();
    auto shown = MessageBox::takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, QString("Möchten Sie die Konfiguration wirklich abbrechen?"));
    QCOMPARE(shown[0].icon, QMessageBox::Question);
    QCOMPARE(shown[0].defaultButton, QMessageBox::No);
    QVERIFY(wizard.isVisible());
    QCOMPARE(wizard.pageIndex(), page);
    QCOMPARE(child<QLineEdit>(&wizard, "Text1")->text(), QString("9,90"));
    QVERIFY(!child<QCheckBox>(&wizard, "Check2")->isChecked());
    QCOMPARE(wizard.tables().ranges(RangeTablePair::Weekends),
             Ranges({range("00:00", "23:59", "90", "0,12")}));

    // Then Yes: one more question, the dialog is rejected, and neither the settings file nor the
    // autostart entry exists.
    MessageBox::setNextAnswer(QMessageBox::Yes);
    close();
    QCOMPARE(MessageBox::takeShown().size(), 1);
    QVERIFY(!wizard.isVisible());
    QCOMPARE(wizard.result(), int(QDialog::Rejected));
    QVERIFY(!storeExists());
    QVERIFY(!QFile::exists(m_registry->autostartEntryPath(autostartValueName())));
}

void TestConfigurationWizard::helpButton()
{
    Form2& wizard = makeWizard();
    clickNext(2);
    QString caption;
    QWidget* owner = nullptr;
    // Armed before the click on Command6 because the help window runs modally; it records the
    // caption and the parent widget, then closes the window with its Command4.
    whenOpen<Form6>([&](Form6* help) {
        caption = help->windowTitle();
        owner = help->parentWidget();
        child<QPushButton>(help, "Command4")->click();
    });
    button("Command6")->click();
    QCOMPARE(caption, QString("Hilfe"));
    // The help window is parented to the wizard, and closing it leaves the wizard on page 2.
    QCOMPARE(owner, &wizard);
    QCOMPARE(wizard.pageIndex(), 2);
}

// The disk fills up in the middle of finishing: room for the tariff's ranges, none for the rest.
// The file size limit plays the full disk.
constexpr auto kFullHalfWay = WriteFailure(-1);

void TestConfigurationWizard::finishThatCannotBeStored_data()
{
    // Three failures come from UnwritableSettings; kFullHalfWay is a value outside the enum that
    // only this test knows and plays with a file size limit instead of mounts.
    QTest::addColumn<WriteFailure>("failure");
    QTest::newRow("read-only file") << WriteFailure::ReadOnlyFile;
    QTest::newRow("read-only directory") << WriteFailure::ReadOnlyDirectory;
    QTest::newRow("full disk") << WriteFailure::FullDisk;
    QTest::newRow("disk full half-way") << kFullHalfWay;
}

// "&Fertigstellen" on a settings file that cannot be written says so and stays on the last page
// with everything entered; nothing is stored and the autostart is not registered. Once the file
// can be written, the same click finishes.
void TestConfigurationWizard::finishThatCannotBeStored()
{
    QFETCH(WriteFailure, failure);
    // A settings file of an earlier start whose wizard did not finish.
    QVERIFY(m_store->setValue(applicationTitle(), "Options", "Start", "0"));
    const QByteArray before = settingsFile();
    Form2& wizard = makeWizard();
    // Three clicks to page 3, the base fee changed there, one more click to the last page.
    clickNext(3);
    child<QLineEdit>(&wizard, "Text1")->setText("12,50");
    clickNext(1);

    std::optional<UnwritableSettings> unwritable;
    std::optional<FileSizeLimit> sizeLimit;
    // The limit is the file's size with only the ranges written, found by copying the current file
    // into a scratch store and writing the same ranges there; with it the ranges fit and the next
    // write fails with EFBIG, as FileSizeLimit ignores SIGXFSZ.
    if (failure == kFullHalfWay) {
        // The size the file would have with only the tariff's ranges written.
        QTemporaryDir scratch;
        const SettingsStore scratchStore(scratch.path());
        QVERIFY(QFile::copy(m_store->filePath(applicationTitle()),
                            scratchStore.filePath(applicationTitle())));
        QVERIFY(WriteTariffRanges(scratchStore, "<Standardtarif>",
                                  wizard.tables().ranges(RangeTablePair::WorkingDays),
                                  wizard.tables().ranges(RangeTablePair::Weekends)));
        sizeLimit.emplace(QFileInfo(scratchStore.filePath(applicationTitle())).size());
    } else {
        unwritable.emplace(failure, m_store->directory(),
                           QFileInfo(m_store->filePath(applicationTitle())).fileName());
        // Mounting needs root; without it the row is skipped with the reason UnwritableSettings
        // gives.
        if (!unwritable->ok())
            QSKIP(qPrintable(unwritable->error()));
    }
    button("Command2")->click();
    // Both conditions are lifted right after the click and before any check, so the file can be
    // read for the comparison and the second click below can write.
    sizeLimit.reset();
    unwritable.reset();

    QVERIFY(wizard.isVisible());
    QCOMPARE(wizard.pageIndex(), 4);
    QCOMPARE(button("Command2")->text(), QString("&Fertigstellen"));
    const auto shown = MessageBox::takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, QString("Die Einstellungen konnten nicht gespeichert werden."));
    QCOMPARE(shown[0].icon, QMessageBox::Critical);
    // The file is exactly what it was before, so no partial write survived.
    QCOMPARE(settingsFile(), before);
    QCOMPARE(option(Options::Start), QString("0"));
    QVERIFY(!HasOwnTariff(*m_store, "<Standardtarif>"));
    QVERIFY(!isAutostartRegistered(*m_registry, m_programPath));

    // The same click on the now writable file finishes and stores the base fee typed before the
    // failure.
    button("Command2")->click();
    QVERIFY(!wizard.isVisible());
    QCOMPARE(wizard.result(), int(QDialog::Accepted));
    QVERIFY(MessageBox::takeShown().isEmpty());
    QCOMPARE(option(Options::Start), QString("1"));
    QCOMPARE(ReadTariffExtras(*m_store, "<Standardtarif>"), (TariffExtras{"12,50", "120"}));
    QVERIFY(isAutostartRegistered(*m_registry, m_programPath));
}

// Each row picks what costs money on page 1, may type block size and price, and states the pages
// passed, the hour price stored, and either the data keys or the refusal text.
void TestConfigurationWizard::whatCostsMoney_data()
{
    QTest::addColumn<QString>("choice");     // the radio button on the second page
    QTest::addColumn<QStringList>("typed");  // block size and price; empty: as preset
    QTest::addColumn<QList<int>>("visited"); // the pages "&Weiter >" shows, in order
    QTest::addColumn<QString>("hourPrice");  // stored at every hour of both day kinds
    // The standard tariff's data keys as stored; empty: none written. Or the message that stops
    // the wizard on the base-fee page.
    QTest::addColumn<QStringList>("dataKeys");
    QTest::addColumn<QString>("refused");
    const QList<int> all{1, 2, 3, 4};
    const QList<int> noTables{1, 3, 4};
    // The seven data keys written whenever data costs money: block and price as entered, trimmed
    // as the " 1,5 " row shows, plus five fixed defaults.
    const auto keys = [](const char* block, const char* price) {
        return QStringList{QString("DatenBlock=%1").arg(block),
                           QString("DatenPreis=%1").arg(price),
                           "DatenZählung=Summe",
                           "Pass=0",
                           "PassTag=Kalendertag",
                           "PassVolumen=0",
                           "PassDanach=Datenpreis"};
    };
    QTest::newRow("Zeit: as it always was")
        << "optZeit" << QStringList{} << all << "0,06" << QStringList{} << "";
    QTest::newRow("Zeit: the data fields are not asked")
        << "optZeit" << QStringList{"abc", "teuer"} << all << "0,06" << QStringList{} << "";
    // With nothing typed the data fields keep their presets, block 100 and price 0,09, and every
    // hour price becomes 0.
    QTest::newRow("Daten: time costs nothing")
        << "optDaten" << QStringList{} << noTables << "0" << keys("100", "0,09") << "";
    QTest::newRow("Daten: 1,5 kB at 0,0125") << "optDaten" << QStringList{" 1,5 ", "0,0125"}
                                             << noTables << "0" << keys("1,5", "0,0125") << "";
    QTest::newRow("beides: the tables and the data price")
        << "optBeides" << QStringList{"250", "0,19"} << all << "0,06" << keys("250", "0,19") << "";
    // 0,0005 kB is half a byte, so it is refused on page 3 and the wizard never reaches page 4.
    QTest::newRow("Daten: half a byte refused")
        << "optDaten" << QStringList{"0,0005", "0,09"} << QList<int>{1, 3} << "" << QStringList{}
        << "Die Blockgröße ist eine Zahl von Kilobytes (1 kB = 1000 Bytes) aus ganzen Bytes, zum "
           "Beispiel 100 oder 1,5; 0 heißt: Daten kosten nichts.";
    // 0,00001 has five decimals, one more than allowed; with the tables shown the path is 1, 2, 3.
    QTest::newRow("beides: five decimals refused")
        << "optBeides" << QStringList{"100", "0,00001"} << QList<int>{1, 2, 3} << ""
        << QStringList{}
        << "Ein Block muss einen Betrag in DM kosten, mit höchstens vier Stellen nach dem Komma, "
           "zum Beispiel 0,09.";
}

// The second page asks what costs money; data alone skips the range tables (and "< &Zurück"
// skips them too) and stores the time prices "0"; time alone stores no data key at all.
void TestConfigurationWizard::whatCostsMoney()
{
    QFETCH(QString, choice);
    QFETCH(QStringList, typed);
    QFETCH(QList<int>, visited);
    QFETCH(QString, hourPrice);
    QFETCH(QStringList, dataKeys);
    QFETCH(QString, refused);
    Form2& wizard = makeWizard();
    QList<int> seen;
    // Records the page after each forward click, but only when it changed, so a refused click on
    // page 3 adds nothing and a finish that leaves the index at 4 adds no second 4.
    const auto next = [&] {
        button("Command2")->click();
        if (seen.isEmpty() || seen.back() != wizard.pageIndex())
            seen << wizard.pageIndex();
    };
    // From page 0 to page 1, where time is the preset choice.
    next();
    QVERIFY(child<QRadioButton>(&wizard, "optZeit")->isChecked());
    child<QRadioButton>(&wizard, choice)->click();
    // Forward until page 3: one click for data alone (1 to 3), two otherwise (1 to 2 to 3); the
    // size bound stops the loop if a page never advances.
    while (wizard.pageIndex() < 3 && seen.size() < 5)
        next();
    auto* dataFields = child<QWidget>(&wizard, "fraDaten");
    QCOMPARE(dataFields->isVisible(), choice != "optZeit");
    if (!typed.isEmpty()) {
        child<QLineEdit>(&wizard, "txtDatenBlock")->setText(typed[0]);
        child<QLineEdit>(&wizard, "txtDatenPreis")->setText(typed[1]);
    }
    // Back and forth on the way: the same pages in reverse.
    button("Command1")->click();
    QCOMPARE(wizard.pageIndex(), visited.at(visited.indexOf(3) - 1));
    button("Command2")->click();
    QCOMPARE(wizard.pageIndex(), 3);
    // The click on page 3 checks the data fields: refused, it stays on 3; accepted, it goes to 4,
    // where one more click finishes.
    next();
    if (wizard.pageIndex() == 4)
        next();
    QCOMPARE(seen, visited);

    const auto shown = MessageBox::takeShown();
    if (!refused.isEmpty()) {
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].text, refused);
        QCOMPARE(wizard.pageIndex(), 3);
        QVERIFY(!storeExists());
        return;
    }
    QVERIFY(shown.isEmpty());
    QCOMPARE(wizard.result(), int(QDialog::Accepted));
    // Unit length stays 60 at every hour of both sections; only the price changes, to "0" for data
    // alone.
    for (const char* section : {"<Standardtarif>1", "<Standardtarif>2"}) {
        for (int hour = 0; hour < 24; ++hour) {
            QCOMPARE(m_store->find(applicationTitle(), section, unitLengthKey(hour)),
                     std::optional<QString>("60"));
            QCOMPARE(m_store->find(applicationTitle(), section, unitPriceKey(hour)),
                     std::optional<QString>(hourPrice));
        }
    }
    QStringList stored;
    // The data keys are what remains of the working-day section after dropping every key with a
    // colon, the base fee and the free minutes; both lists are sorted before comparing, and time
    // alone expects none.
    for (const QString& key : sectionKeys(*m_store, "<Standardtarif>1")) {
        if (!key.contains(':') && key != "Grundgebühr" && key != "Freiminuten")
            stored << key + '=' + m_store->value(applicationTitle(), "<Standardtarif>1", key, "-");
    }
    stored.sort();
    dataKeys.sort();
    QCOMPARE(stored, dataKeys);
}

QTEST_MAIN(TestConfigurationWizard)
#include "test_configuration_wizard.moc"
