// SPDX-License-Identifier: GPL-3.0-or-later
// The tariff page of the "Einstellungen" section and the connection tariff dialog.

#include "common/message_box.h"
#include "fake_ras_control.h"
#include "file_size_limit.h"
#include "manual_clock.h"
#include "settings/settings_section.h"
#include "tariff/connection_tariff_dialog.h"
#include "tariff/range_dialog.h"
#include "tariff/range_table_pair.h"
#include "tariff/tariff_page.h"
#include "tariff/tariff_store.h"
#include "tariff_gui_support.h"
#include "unwritable_settings.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeView>

using namespace TariffTest;
using Ranges = QList<TariffRange>;

namespace {

// Drives the tariff page and the connection tariff dialog through their widgets, found by object
// name, against a settings store in a fresh temporary directory for each test. A test writes
// tariffs with saveTariff, builds the page with makePage, picks an entry with select, and then
// checks both the widgets and the stored keys. A dialog opened by a page button is driven from a
// whenOpen callback, which is set up before the click that opens it. Message boxes run unattended:
// answers are queued with setNextAnswer and the boxes that appeared are collected with takeShown.
// init and cleanup give every test its own directory, store and page, and leave no collected
// messages behind.
const QString standard = QStringLiteral("<Standardtarif>");
// Three rows that cover the day with no gap. Deleting the middle row (09:00-17:59) leaves nine
// hours uncovered, which failedCheckKeepsTheDialogOpen relies on.
const Ranges threeRows = {range("00:00", "08:59", "60", "0,06"),
                          range("09:00", "17:59", "90", "0,12"),
                          range("18:00", "23:59", "60", "0,0725")};
// One row over all 24 hours. Adding a row in the range dialog without filling anything in yields
// exactly this row, as entryGetsAndLosesItsOwnTariff and standardTariffNotStoredYet expect.
const Ranges wholeDay = {range("00:00", "23:59", "60", "0,06")};

// What the user would see of a Form3 while it is open.
struct DialogView {
    // The window title, which connectionTariffDialog expects to read "Tarif definieren...".
    QString caption;
    // Label3's text: the entry name, cut as shown() cuts it.
    QString name;
    bool nameBold = false;
    // The rows of each table as the dialog holds them when it opens, read through tables() rather
    // than through the views.
    Ranges workingDays;
    Ranges weekends;
    // Text1 and Text2 of the dialog, the base fee and the free minutes, as text.
    QString baseFee;
    QString freeMinutes;
    // Stays -1 unless a test records dialog->result() after clicking a button, so a callback that
    // never ran leaves a value no QDialog code matches.
    int result = -1;
};

// Names are shown with at most 256 characters, then "…", as the README says.
QString shown(const QString& name)
{
    // Example: a name of 300 characters becomes its first 256 characters plus "…", 257 in all. A
    // name of 256 or fewer is returned unchanged.
    return name.size() <= 256 ? name : name.left(256) + u'…';
}

// Fills DialogView in the order its fields are declared and leaves result at -1, because the
// dialog is still open when this is called.
DialogView look(Form3* dialog)
{
    return {dialog->windowTitle(),
            child<QLabel>(dialog, "Label3")->text(),
            child<QLabel>(dialog, "Label3")->font().bold(),
            dialog->tables().ranges(RangeTablePair::WorkingDays),
            dialog->tables().ranges(RangeTablePair::Weekends),
            child<QLineEdit>(dialog, "Text1")->text(),
            child<QLineEdit>(dialog, "Text2")->text()};
}

} // namespace

class TestTariffPage : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void openingShowsTheStandardTariff();
    void standardTariffNotStoredYet();
    void entryWithoutOwnTariff();
    void entryWithOwnTariff();
    void extrasFitTheirFields_data();
    void extrasFitTheirFields();
    void selectingKeepsTheTab();
    void settingsSectionRefillsTheSelector();
    void connectionTariffDialog();
    void entryGetsAndLosesItsOwnTariff_data();
    void entryGetsAndLosesItsOwnTariff();
    void editRoundTripWritesTheSameKeys();
    void editStandardTariff();
    void cancelLeavesTheStoreUntouched_data();
    void cancelLeavesTheStoreUntouched();
    void failedCheckKeepsTheDialogOpen();
    void useStandardTariff_data();
    void useStandardTariff();
    void runningConnectionUsesTheSavedTariffFromTheNextUnit();
    void okThatCannotBeStored_data();
    void okThatCannotBeStored();
    void defThatCannotBeStored_data();
    void defThatCannotBeStored();
    void unreadableValuesAreNamed_data();
    void unreadableValuesAreNamed();
    void dataPriceAndPass_data();
    void dataPriceAndPass();
    void dataFieldsKeyboardOrder();

private:
    // Each call replaces the page of the test; the default entries give the selector three items,
    // with the standard tariff first.
    TariffPage& makePage(const QStringList& entries = {"T-Online", "Büro/ISDN"});
    void select(const QString& name);
    void saveTariff(const QString& name, const Ranges& workingDays, const Ranges& weekends,
                    const TariffExtras& extras);
    // True only when Frame5 is seen and the note is not, so the tables and extras are on show.
    bool detailsShown() const;
    // Reads the rows of the page's view for one table, not the dialog's.
    Ranges shownRanges(RangeTablePair::Table table) const;
    QPushButton* button(const char* name) const { return child<QPushButton>(m_page.get(), name); }
    // The raw bytes of the settings file, so a failed save can be checked to have left it byte for
    // byte.
    QByteArray settingsFile() const;

    // Destroyed in reverse order, so the page goes before the store it was built on, and the store
    // before its directory.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<SettingsStore> m_store;
    std::unique_ptr<TariffPage> m_page;
};

void TestTariffPage::initTestCase()
{
    // Set once, before any test, so every lookup at a local QDateTime falls into the same hour on
    // any machine.
    qputenv("TZ", "Europe/Berlin"); // the lookups follow local time
}

void TestTariffPage::init()
{
    // A new directory per test, so no settings file carries over from an earlier test.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_store = std::make_unique<SettingsStore>(m_dir->path());
    // With unattended mode on, message boxes do not wait for a user. Tests queue answers with
    // setNextAnswer and read what was shown with takeShown.
    MessageBox::setUnattended(true);
}

void TestTariffPage::cleanup()
{
    // The page goes first, then unattended mode ends, and takeShown empties the collected messages
    // so the next test starts with none.
    m_page.reset();
    MessageBox::setUnattended(false);
    MessageBox::takeShown();
}

TariffPage& TestTariffPage::makePage(const QStringList& entries)
{
    // Built on the test's store. The page reads and writes tariffs through it.
    m_page = std::make_unique<TariffPage>(*m_store);
    m_page->resize(420, 260);
    // Shown so that isVisible means something: a widget whose window was never shown reports
    // false.
    m_page->show();
    // Fills the selector after the page is shown. The standard tariff comes first and the given
    // entries follow in their order.
    m_page->fillTariffSelector(entries);
    return *m_page;
}

void TestTariffPage::select(const QString& name)
{
    auto* selector = child<QComboBox>(m_page.get(), "Combo1");
    // A long entry's item shows it cut and keeps the whole name as its data.
    int index = selector->findData(name);
    // Short names have no match by data in every case, so the visible text is tried next. If
    // neither matches, QVERIFY2 fails with the name.
    if (index < 0)
        index = selector->findText(name);
    QVERIFY2(index >= 0, qPrintable(name));
    selector->setCurrentIndex(index);
}

void TestTariffPage::saveTariff(const QString& name, const Ranges& workingDays,
                                const Ranges& weekends, const TariffExtras& extras)
{
    // Ranges, then extras, written straight into the store, without the page or the dialog.
    WriteTariffRanges(*m_store, name, workingDays, weekends);
    writeTariffExtras(*m_store, name, extras);
}

bool TestTariffPage::detailsShown() const
{
    // Frame5 lies over the note and its button: exactly one of the two is seen.
    const bool frame = child<QWidget>(m_page.get(), "Frame5")->isVisible();
    const bool note = child<QLabel>(m_page.get(), "Label13")->isVisible();
    // Label15 and Command2 belong with the note. Any mismatch is only warned about; the result
    // still follows Frame5 and the note alone.
    if (frame == note || child<QLabel>(m_page.get(), "Label15")->isVisible() != note ||
        child<QPushButton>(m_page.get(), "Command2")->isVisible() != note)
        qWarning("Frame5 and the note are seen together or neither");
    return frame && !note;
}

Ranges TestTariffPage::shownRanges(RangeTablePair::Table table) const
{
    // The view's number is the table's value plus one, so the two tables map to ListView1 and
    // ListView2.
    auto* view = child<QTreeView>(m_page.get(), QString("ListView%1").arg(int(table) + 1));
    Ranges rows;
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        const auto text = [&](int column) {
            return view->model()->index(row, column).data().toString();
        };
        // The four columns become the four fields of a TariffRange, in the order range() takes
        // them.
        rows.append({text(0), text(1), text(2), text(3)});
    }
    return rows;
}

void TestTariffPage::openingShowsTheStandardTariff()
{
    // The standard tariff is stored before the page exists, so opening alone must show it.
    saveTariff(standard, threeRows, wholeDay, {"8,00", "120"});
    TariffPage& page = makePage();
    auto* selector = child<QComboBox>(&page, "Combo1");
    // Not editable: only the listed entries can be picked.
    QVERIFY(!selector->isEditable());
    // Three items: the standard tariff followed by the two default entries of makePage.
    QCOMPARE(selector->count(), 3);
    QCOMPARE(selector->itemText(0), standard);
    QCOMPARE(selector->itemText(1), QString("T-Online"));
    QCOMPARE(selector->itemText(2), QString("Büro/ISDN"));
    // The standard tariff is selected when the page opens.
    QCOMPARE(selector->currentIndex(), 0);
    QCOMPARE(child<QLabel>(&page, "Label5")->text(),
             QString("Definieren Sie hier verschiedene Tarife."));
    QCOMPARE(child<QLabel>(&page, "Label11")->text(), QString("Tarif:"));

    QVERIFY(detailsShown());
    QVERIFY(button("Command3")->isEnabled());
    QVERIFY(!button("Command4")->isEnabled()); // the standard tariff cannot be removed
    QCOMPARE(button("Command3")->text(), QString("&Edit"));
    QCOMPARE(button("Command3")->toolTip(), QString("Tarif bearbeiten"));
    QCOMPARE(button("Command4")->text(), QString("&Def."));
    QCOMPARE(button("Command4")->toolTip(), QString("Standardtarif nutzen"));
    // The page shows the stored rows unchanged, in stored order.
    QCOMPARE(shownRanges(RangeTablePair::WorkingDays), threeRows);
    QCOMPARE(shownRanges(RangeTablePair::Weekends), wholeDay);
    QCOMPARE(child<QLineEdit>(&page, "Text1")->text(), QString("8,00"));
    QCOMPARE(child<QLineEdit>(&page, "Text2")->text(), QString("120"));
    QCOMPARE(child<QLabel>(&page, "Label16")->text(), QString("Grundgebühr:"));
    QCOMPARE(child<QLabel>(&page, "Label17")->text(), QString("DM   Freiminuten:"));
    QCOMPARE(child<QLabel>(&page, "Label18")->text(), QString("Min."));
    // Read-only: the fields take no typing, the tables no editing, and there is no add or delete.
    QVERIFY(child<QLineEdit>(&page, "Text1")->isReadOnly());
    QVERIFY(child<QLineEdit>(&page, "Text2")->isReadOnly());
    QCOMPARE(child<QTreeView>(&page, "ListView1")->editTriggers(),
             QAbstractItemView::NoEditTriggers);
    // The page has no Command1, so no row can be added from the page itself.
    QVERIFY(!page.findChild<QPushButton*>("Command1"));
}

// Only a hand-edited settings file lacks the standard tariff (the wizard stores it). Opening the
// section shows its details all the same, and "&Edit" defines it.
void TestTariffPage::standardTariffNotStoredYet()
{
    // Nothing is stored, yet the standard tariff's details are on show, with no rows.
    makePage();
    QVERIFY(detailsShown());
    QVERIFY(shownRanges(RangeTablePair::WorkingDays).isEmpty());
    QVERIFY(button("Command3")->isEnabled());
    QVERIFY(!button("Command4")->isEnabled());

    whenOpen<Form3>([](Form3* dialog) {
        // Adds one default row to each tab. Command1 of Form3 opens the range dialog for the tab
        // that is current.
        for (int tab : {0, 1}) {
            dialog->tables().tabStrip()->setCurrentIndex(tab);
            whenOpen<frmNewTarif>([](frmNewTarif* rangeDialog) {
                child<QPushButton>(rangeDialog, "Command1")->click();
            });
            // The frmNewTarif callback is set up before this click and accepts the range dialog
            // with its defaults.
            child<QPushButton>(dialog, "Command1")->click();
        }
        // OK, with both tables covering 24 hours, so the check passes and the tariff is stored.
        child<QPushButton>(dialog, "Command3")->click();
    });
    // Command3 ("&Edit") opens the dialog for the standard tariff, selected at opening.
    button("Command3")->click();
    QVERIFY(HasOwnTariff(*m_store, standard));
    QVERIFY(detailsShown());
    // The weekend table got the unfilled default row, which equals wholeDay.
    QCOMPARE(shownRanges(RangeTablePair::Weekends), wholeDay);
}

void TestTariffPage::entryWithoutOwnTariff()
{
    saveTariff(standard, threeRows, wholeDay, {"8,00", "120"});
    TariffPage& page = makePage();
    // T-Online has no tariff of its own in this store.
    select("T-Online");
    QVERIFY(!detailsShown());
    QCOMPARE(
        child<QLabel>(&page, "Label13")->text(),
        QString("Für diese DFÜ-Verbindung wurde bis jetzt kein gesonderter Tarif definiert. Es "
                "wird der Standardtarif für die Abrechnung verwendet."));
    QCOMPARE(child<QLabel>(&page, "Label15")->text(),
             QString("Klicken Sie auf 'Tarif definieren' um ihn zu erstellen."));
    QCOMPARE(button("Command2")->text(), QString("&Tarif definieren..."));
    // Without an own tariff there is nothing to edit or give up, so both buttons are off.
    QVERIFY(!button("Command3")->isEnabled());
    QVERIFY(!button("Command4")->isEnabled());
    // The hidden details are read all the same: the entry's (missing) extras and no rows.
    QCOMPARE(child<QLineEdit>(&page, "Text1")->text(), QString("0,00"));
    QCOMPARE(child<QLineEdit>(&page, "Text2")->text(), QString("0"));
    QVERIFY(shownRanges(RangeTablePair::WorkingDays).isEmpty());

    // Back on the standard tariff, the details show again and carry its stored rows.
    select(standard);
    QVERIFY(detailsShown());
    QCOMPARE(shownRanges(RangeTablePair::WorkingDays), threeRows);
}

void TestTariffPage::entryWithOwnTariff()
{
    saveTariff(standard, wholeDay, wholeDay, {"8,00", "120"});
    // Büro/ISDN gets its own ranges and extras, different from the standard tariff's.
    saveTariff("Büro/ISDN", threeRows, {range("00:00", "23:59", "120", "0,03")}, {"5,00", "30"});
    makePage();
    select("Büro/ISDN");
    QVERIFY(detailsShown());
    QVERIFY(button("Command3")->isEnabled());
    // Unlike the standard tariff, an entry's own tariff can be given up, so "&Def." is on.
    QVERIFY(button("Command4")->isEnabled());
    QCOMPARE(shownRanges(RangeTablePair::WorkingDays), threeRows);
    QCOMPARE(shownRanges(RangeTablePair::Weekends),
             Ranges({range("00:00", "23:59", "120", "0,03")}));
    // The extras are the entry's own, not the standard tariff's 8,00 and 120.
    QCOMPARE(child<QLineEdit>(m_page.get(), "Text1")->text(), QString("5,00"));
    QCOMPARE(child<QLineEdit>(m_page.get(), "Text2")->text(), QString("30"));
}

void TestTariffPage::extrasFitTheirFields_data()
{
    QTest::addColumn<QString>("baseFee");
    QTest::addColumn<QString>("freeMinutes");
    QTest::addColumn<qreal>("fontScale");
    QTest::addColumn<bool>("fontChangesWhileOpen");
    // Each row: base fee, free minutes, font scale against the application font, and whether the
    // font changes after the page is built.
    QTest::newRow("123,45") << "123,45"
                            << "120" << 1.0 << false;
    // The widest texts these rows try in the two fields.
    QTest::newRow("largest amounts") << "99.999,99"
                                     << "99999" << 1.0 << false;
    QTest::newRow("123,45 in a large font") << "123,45"
                                            << "120" << 1.8 << false;
    QTest::newRow("largest amounts in a large font") << "99.999,99"
                                                     << "99999" << 1.8 << false;
    // The only row where the font grows after the page is open.
    QTest::newRow("font grows while the page is open") << "99.999,99"
                                                       << "99999" << 1.8 << true;
}

// The read-only base fee and free minutes show their whole text, from its first character on,
// whatever the font.
void TestTariffPage::extrasFitTheirFields()
{
    QFETCH(QString, baseFee);
    QFETCH(QString, freeMinutes);
    QFETCH(qreal, fontScale);
    QFETCH(bool, fontChangesWhileOpen);
    // Kept so the scope guard can restore the application font even when a QCOMPARE returns early.
    const QFont defaultFont = QApplication::font();
    QFont font = defaultFont;
    font.setPointSizeF(defaultFont.pointSizeF() * fontScale);
    auto restoreFont = qScopeGuard([&] { QApplication::setFont(defaultFont); });
    saveTariff(standard, wholeDay, wholeDay, {baseFee, freeMinutes});
    // Set before the page is built, so the page starts with the large font.
    if (!fontChangesWhileOpen)
        QApplication::setFont(font);
    makePage();
    if (fontChangesWhileOpen) {
        // Set after the page is built. QTRY_COMPARE waits until the change has reached Text1.
        QApplication::setFont(font);
        QTRY_COMPARE(child<QLineEdit>(m_page.get(), "Text1")->font().pointSizeF(),
                     font.pointSizeF());
    }
    // The page gets at least its size hint, so a larger font has the room the page itself asks
    // for.
    m_page->resize(m_page->sizeHint().expandedTo(QSize(420, 260)));

    for (const char* name : {"Text1", "Text2"}) {
        auto* field = child<QLineEdit>(m_page.get(), name);
        const QString text = field->text();
        // Text1 holds the base fee and Text2 the free minutes.
        QCOMPARE(text, QString(name == QByteArray("Text1") ? baseFee : freeMinutes));
        field->grab(); // a field places its text when it paints
        const int frame = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, field);
        const int textMargin = 2; // a line edit keeps its text 2 px off the frame on each side
        // Example: a field 100 px wide inside its contents rect with a 1 px frame leaves 100 - 2 -
        // 4 = 94 px for the text.
        const int room = field->contentsRect().width() - 2 * frame - 2 * textMargin;
        // The text must fit in that room; on failure the message gives both widths.
        QVERIFY2(field->fontMetrics().horizontalAdvance(text) <= room,
                 qPrintable(QString("%1: %2 px of text in %3 px")
                                .arg(name)
                                .arg(field->fontMetrics().horizontalAdvance(text))
                                .arg(room)));
        // Not scrolled: the first character stands at the left edge.
        QCOMPARE(field->cursorPositionAt(QPoint(frame + 1, field->height() / 2)), 0);
    }
}

void TestTariffPage::selectingKeepsTheTab()
{
    // Both tariffs exist, so both selections show their tables.
    saveTariff(standard, wholeDay, wholeDay, {"8,00", "120"});
    saveTariff("T-Online", threeRows, threeRows, {"8,00", "120"});
    makePage();
    auto* tabs = child<QTabWidget>(m_page.get(), "TabStrip3");
    // Tab 1 is the weekend table, ListView2.
    tabs->setCurrentIndex(1);
    QVERIFY(child<QTreeView>(m_page.get(), "ListView2")->isVisible());
    // T-Online has its own tariff, so the details stay on show and the tab must stay where the
    // user left it.
    select("T-Online");
    QCOMPARE(tabs->currentIndex(), 1);
    QVERIFY(child<QTreeView>(m_page.get(), "ListView2")->isVisible());
    QVERIFY(!child<QTreeView>(m_page.get(), "ListView1")->isVisible());
}

// The main window calls the section's fillTariffSelector each time the section opens: the
// selector is refilled and shows the standard tariff again, with Frame5.
void TestTariffPage::settingsSectionRefillsTheSelector()
{
    saveTariff(standard, wholeDay, wholeDay, {"8,00", "120"});
    // Given paths inside the temporary directory, as the section needs it.
    Module11 registry(m_dir->filePath("autostart"), m_dir->path());
    // The section is built on the same store as the page tests.
    SettingsSection section(*m_store, registry, QStringList{m_dir->filePath("bin/tarifwacht")});
    section.show();
    section.fillTariffSelector({"T-Online"});
    auto* selector = child<QComboBox>(&section, "Combo1");
    // Index 1 is T-Online, which has no own tariff, so Frame5 is hidden.
    selector->setCurrentIndex(1);
    QVERIFY(!child<QWidget>(&section, "Frame5")->isVisible());

    // The second fill adds Arcor and must also return the selector to the standard tariff.
    section.fillTariffSelector({"T-Online", "Arcor"});
    QCOMPARE(selector->count(), 3);
    QCOMPARE(selector->itemText(2), QString("Arcor"));
    QCOMPARE(selector->currentText(), standard);
    QVERIFY(child<QWidget>(&section, "Frame5")->isVisible());
    // The tariff page must sit inside the container named frmEinst(0), two levels above Frame5.
    QCOMPARE(child<QWidget>(&section, "Frame5")->parentWidget()->parentWidget()->objectName(),
             QString("frmEinst(0)"));
}

void TestTariffPage::connectionTariffDialog()
{
    // Built directly, with no page and no parent, for an entry that has nothing stored.
    Form3 dialog(*m_store, "T-Online", nullptr);
    QCOMPARE(dialog.windowTitle(), QString("Tarif definieren..."));
    QCOMPARE(child<QLabel>(&dialog, "Label2")->text(),
             QString("Definieren Sie hier bitte den Tarif für die Verbindung"));
    QCOMPARE(child<QLabel>(&dialog, "Label3")->text(), QString("T-Online"));
    QVERIFY(child<QLabel>(&dialog, "Label3")->font().bold());
    QCOMPARE(child<QTabWidget>(&dialog, "TabStrip3")->tabText(1), QString("Wochenende"));
    QCOMPARE(child<QPushButton>(&dialog, "Command1")->text(), QString("&Hinzufügen..."));
    QCOMPARE(child<QPushButton>(&dialog, "Command2")->text(), QString("&Löschen"));
    QCOMPARE(child<QPushButton>(&dialog, "Command3")->text(), QString("OK"));
    QVERIFY(child<QPushButton>(&dialog, "Command3")->isDefault());
    QCOMPARE(child<QPushButton>(&dialog, "Command4")->text(), QString("&Abbrechen"));
    QVERIFY(!dialog.findChild<QPushButton*>("Command6")); // no "&?" here
    // The four captions of the extras, read in a fixed order.
    const QStringList captions = {
        child<QLabel>(&dialog, "Label16")->text(), child<QLabel>(&dialog, "Label17")->text(),
        child<QLabel>(&dialog, "Label1")->text(), child<QLabel>(&dialog, "Label18")->text()};
    QCOMPARE(captions, QStringList({"Grundgebühr:", "DM", "Freiminuten", "Min."}));
    // With nothing stored, the tables start empty and the extras start at 8,00 and 120.
    const DialogView fresh = look(&dialog);
    QVERIFY(fresh.workingDays.isEmpty());
    QVERIFY(fresh.weekends.isEmpty());
    QCOMPARE(fresh.baseFee, QString("8,00"));
    QCOMPARE(fresh.freeMinutes, QString("120"));
    // An entry name is shown as it is, never read as markup.
    Form3 markup(*m_store, "<b>Büro</b>", nullptr);
    // Plain text, so Label3 shows the tags as characters; tariffName still gives back the whole
    // name.
    QCOMPARE(child<QLabel>(&markup, "Label3")->textFormat(), Qt::PlainText);
    QCOMPARE(markup.tariffName(), QString("<b>Büro</b>"));
}

void TestTariffPage::entryGetsAndLosesItsOwnTariff_data()
{
    QTest::addColumn<QString>("entry");
    // The entry names under test; each row passes through the same steps.
    QTest::newRow("plain") << "T-Online";
    // "/" and "\" would split a section of the settings file; the store keeps them in its name.
    QTest::newRow("slash") << "T-Online/ISDN";
    QTest::newRow("backslash and umlaut") << "Büro\\Fax";
    QTest::newRow("brackets and equals") << "[Arcor] = 1";
    // Shown cut in the list and the dialog; the tariff is the whole name's.
    QTest::newRow("300 characters") << QString(300, u'n');
}

// "&Tarif definieren...", a whole-day row in each table and OK create the entry's two sections;
// "&Def." with Ja removes them again.
void TestTariffPage::entryGetsAndLosesItsOwnTariff()
{
    // The standard tariff is stored first, so the test can check it comes through unchanged.
    QFETCH(QString, entry);
    saveTariff(standard, threeRows, wholeDay, {"8,00", "120"});
    // The entry under test is the third item, after the standard tariff and Arcor.
    makePage({"Arcor", entry});
    select(entry);
    // No own tariff yet, so the note and "&Tarif definieren..." are on show.
    QVERIFY(!detailsShown());

    DialogView opened;
    // Records the dialog as it opened, then adds a default row to each tab and clicks OK.
    whenOpen<Form3>([&](Form3* dialog) {
        opened = look(dialog);
        for (int tab : {0, 1}) {
            dialog->tables().tabStrip()->setCurrentIndex(tab);
            whenOpen<frmNewTarif>([](frmNewTarif* rangeDialog) {
                child<QPushButton>(rangeDialog, "Command1")->click();
            });
            child<QPushButton>(dialog, "Command1")->click();
        }
        child<QPushButton>(dialog, "Command3")->click();
        // Read after OK, inside the callback, while the dialog object still exists.
        opened.result = dialog->result();
    });
    // Command2 is "&Tarif definieren...", the only way to open the dialog for an entry without an
    // own tariff.
    button("Command2")->click();

    // The dialog shows the cut name, and it opens with empty tables but the standard tariff's base
    // fee.
    QCOMPARE(opened.name, shown(entry));
    QVERIFY(opened.workingDays.isEmpty());
    QCOMPARE(opened.baseFee, QString("8,00"));
    QCOMPARE(opened.result, int(QDialog::Accepted));
    // The working-day section holds two keys more than the weekend section, 50 against 48.
    QCOMPARE(sectionKeys(*m_store, entry + "1").size(), 48 + 2);
    QCOMPARE(sectionKeys(*m_store, entry + "2").size(), 48);
    QVERIFY(HasOwnTariff(*m_store, entry));
    // The page shows the new tariff.
    QCOMPARE(child<QComboBox>(m_page.get(), "Combo1")->currentText(), shown(entry));
    QVERIFY(detailsShown());
    QCOMPARE(shownRanges(RangeTablePair::WorkingDays), wholeDay);
    QCOMPARE(shownRanges(RangeTablePair::Weekends), wholeDay);
    QCOMPARE(child<QLineEdit>(m_page.get(), "Text1")->text(), QString("8,00"));
    QCOMPARE(child<QLineEdit>(m_page.get(), "Text2")->text(), QString("120"));
    QVERIFY(button("Command4")->isEnabled());
    // Nothing else came into being: the other entry and the standard tariff are as they were.
    QVERIFY(!HasOwnTariff(*m_store, "Arcor"));
    // The standard tariff's working-day section is read back after creating the entry's tariff.
    QCOMPARE(ReadTariffRanges(*m_store, standard + "1"), threeRows);

    // Queued before the click, so the question that "&Def." asks is answered Ja.
    MessageBox::setNextAnswer(QMessageBox::Yes);
    button("Command4")->click();
    QVERIFY(!HasOwnTariff(*m_store, entry));
    // Giving up the tariff removes every key of both sections, not just the marker HasOwnTariff
    // reads.
    QVERIFY(sectionKeys(*m_store, entry + "1").isEmpty());
    QVERIFY(sectionKeys(*m_store, entry + "2").isEmpty());
    QVERIFY(!detailsShown());
    QCOMPARE(ReadTariffRanges(*m_store, standard + "1"), threeRows);
}

// "&Edit" copies every row with its four fields and the extras into the dialog; OK without
// changes writes back the same values.
void TestTariffPage::editRoundTripWritesTheSameKeys()
{
    saveTariff(standard, wholeDay, wholeDay, {"8,00", "120"});
    // The entry's weekend table has two rows and its extras differ from the standard tariff's, so
    // a mix-up would show.
    saveTariff("T-Online", threeRows,
               {range("00:00", "11:59", "60", "0,06"), range("12:00", "23:59", "90", "0,04")},
               {"12,34", "60"});
    makePage();
    select("T-Online");
    // Taken before the file is removed, so it still holds every key of the entry.
    const auto before = storeContents(*m_store);
    // Mark the file so the test sees it was written again.
    QFile::remove(m_store->filePath(applicationTitle()));

    DialogView opened;
    whenOpen<Form3>([&](Form3* dialog) {
        opened = look(dialog);
        // OK without any change.
        child<QPushButton>(dialog, "Command3")->click();
        opened.result = dialog->result();
    });
    // Command3 ("&Edit") opens the dialog for the selected entry.
    button("Command3")->click();

    QCOMPARE(opened.name, QString("T-Online"));
    QCOMPARE(opened.workingDays, threeRows);
    QCOMPARE(opened.weekends, Ranges({range("00:00", "11:59", "60", "0,06"),
                                      range("12:00", "23:59", "90", "0,04")}));
    QCOMPARE(opened.baseFee, QString("12,34"));
    QCOMPARE(opened.freeMinutes, QString("60"));
    QCOMPARE(opened.result, int(QDialog::Accepted));
    const auto after = storeContents(*m_store);
    // Every key of the entry is back with its value (the standard tariff was in the removed file).
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (it.key().startsWith("T-Online"))
            QCOMPARE(after.value(it.key(), "<missing>"), it.value());
    }
    // The file was removed, so only what OK wrote is left: the entry's two sections, 50 and 48
    // keys, the same counts as in entryGetsAndLosesItsOwnTariff.
    QCOMPARE(after.size(), 50 + 48);
    QCOMPARE(shownRanges(RangeTablePair::WorkingDays), threeRows);
}

// Editing the standard tariff rewrites both of its sections.
void TestTariffPage::editStandardTariff()
{
    saveTariff(standard, wholeDay, wholeDay, {"8,00", "120"});
    makePage();
    // The standard tariff is selected at opening, so Command3 edits it.
    whenOpen<Form3>([](Form3* dialog) {
        // Working days: 09-17 at 90 s and 0,12 over the whole-day row.
        whenOpen<frmNewTarif>([](frmNewTarif* rangeDialog) {
            // Fills the range dialog with the 09:00-17:59 row before accepting it.
            fillRangeDialog(rangeDialog, range("09:00", "17:59", "90", "0,12"));
            child<QPushButton>(rangeDialog, "Command1")->click();
        });
        child<QPushButton>(dialog, "Command1")->click();
        // ... which counts 33 hours; take the whole-day row away and cover the rest.
        dialog->tables().markRow(RangeTablePair::WorkingDays, 0);
        // Answers the question that deleting a row asks.
        MessageBox::setNextAnswer(QMessageBox::Yes);
        child<QPushButton>(dialog, "Command2")->click();
        // 00:00-08:59 (9 h) and 18:00-23:59 (6 h) with 09:00-17:59 (9 h) make 24 hours, so the
        // check on OK passes.
        for (const TariffRange& row :
             {range("00:00", "08:59", "60", "0,06"), range("18:00", "23:59", "60", "0,06")}) {
            whenOpen<frmNewTarif>([row](frmNewTarif* rangeDialog) {
                fillRangeDialog(rangeDialog, row);
                child<QPushButton>(rangeDialog, "Command1")->click();
            });
            child<QPushButton>(dialog, "Command1")->click();
        }
        child<QPushButton>(dialog, "Command3")->click();
    });
    button("Command3")->click();

    // The stored rows run by start time, whatever order they were added in.
    QCOMPARE(ReadTariffRanges(*m_store, standard + "1"),
             Ranges({range("00:00", "08:59", "60", "0,06"), range("09:00", "17:59", "90", "0,12"),
                     range("18:00", "23:59", "60", "0,06")}));
    // The weekend table was never touched and is stored unchanged.
    QCOMPARE(ReadTariffRanges(*m_store, standard + "2"), wholeDay);
    // The page refreshes from what was stored.
    QCOMPARE(shownRanges(RangeTablePair::WorkingDays), ReadTariffRanges(*m_store, standard + "1"));
}

void TestTariffPage::cancelLeavesTheStoreUntouched_data()
{
    // The page button that opens the dialog, then how the dialog is left.
    QTest::addColumn<QString>("command"); // on the page
    QTest::addColumn<QString>("way");
    // The way is either a dialog button's name or the words Escape or close.
    QTest::newRow("Edit, Abbrechen") << "Command3"
                                     << "Command4";
    QTest::newRow("Edit, Escape") << "Command3"
                                  << "Escape";
    QTest::newRow("Edit, close box") << "Command3"
                                     << "close";
    QTest::newRow("Tarif definieren, Abbrechen") << "Command2"
                                                 << "Command4";
    QTest::newRow("Tarif definieren, close box") << "Command2"
                                                 << "close";
}

void TestTariffPage::cancelLeavesTheStoreUntouched()
{
    QFETCH(QString, command);
    QFETCH(QString, way);
    saveTariff(standard, threeRows, wholeDay, {"8,00", "120"});
    makePage();
    // "&Tarif definieren..." needs an entry without an own tariff; T-Online has none here.
    if (command == "Command2")
        select("T-Online");
    const auto before = storeContents(*m_store);
    const Ranges shownBefore = shownRanges(RangeTablePair::WorkingDays);
    // Stays -1 if the callback never runs, so the test fails.
    int result = -1;
    whenOpen<Form3>([&](Form3* dialog) {
        // Changed everything a user can change, then cancelled.
        dialog->tables().setRanges(RangeTablePair::WorkingDays, wholeDay);
        dialog->tables().setRanges(RangeTablePair::Weekends, wholeDay);
        child<QLineEdit>(dialog, "Text1")->setText("1,00");
        // Escape goes to the focused widget, or to the dialog if nothing has focus.
        if (way == "Escape")
            QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_Escape);
        else if (way == "close")
            dialog->close();
        else
            child<QPushButton>(dialog, way)->click();
        // -2 marks a dialog still open after the cancel attempt.
        result = dialog->isVisible() ? -2 : dialog->result();
        // Rejected here so the page's click returns even when the way under test did not close the
        // dialog.
        if (dialog->isVisible())
            dialog->reject();
    });
    button(qPrintable(command))->click();
    QCOMPARE(result, int(QDialog::Rejected));
    // The store holds exactly what it held before, key for key.
    QCOMPARE(storeContents(*m_store), before);
    QCOMPARE(shownRanges(RangeTablePair::WorkingDays), shownBefore);
    // Cancelling asks nothing and reports nothing.
    QVERIFY(MessageBox::takeShown().isEmpty());
}

// OK with a table that does not count 24 hours shows the message and keeps the dialog open with
// everything entered; nothing is stored.
void TestTariffPage::failedCheckKeepsTheDialogOpen()
{
    saveTariff(standard, threeRows, wholeDay, {"8,00", "120"});
    makePage();
    const auto before = storeContents(*m_store);
    // Read inside the callback, because once the dialog closes it no longer tells about the failed
    // OK.
    bool openAfterOk = false;
    Ranges kept;
    whenOpen<Form3>([&](Form3* dialog) {
        // Row 1 is 09:00-17:59.
        dialog->tables().markRow(RangeTablePair::WorkingDays, 1);
        MessageBox::setNextAnswer(QMessageBox::Yes);
        child<QPushButton>(dialog, "Command2")->click(); // delete 09:00-17:59
        // Drops the delete question, so only the message from OK is counted afterwards.
        MessageBox::takeShown();
        // The remaining rows count 9 + 6 = 15 hours, so the 24-hour check fails.
        child<QPushButton>(dialog, "Command3")->click(); // OK
        openAfterOk = dialog->isVisible();
        kept = dialog->tables().ranges(RangeTablePair::WorkingDays);
        // Abbrechen closes the dialog so the test can go on.
        child<QPushButton>(dialog, "Command4")->click();
    });
    button("Command3")->click();
    QVERIFY(openAfterOk);
    // The dialog still holds the two rows left after the delete.
    QCOMPARE(kept, Ranges({threeRows[0], threeRows[2]}));
    const auto shown = MessageBox::takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, QString("Sie haben nicht alle 24 Stunden korrekt abgedeckt!"));
    QCOMPARE(storeContents(*m_store), before);
}

void TestTariffPage::useStandardTariff_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("Ja") << int(QMessageBox::Yes);
    QTest::newRow("Nein") << int(QMessageBox::No);
}

void TestTariffPage::useStandardTariff()
{
    QFETCH(int, answer);
    saveTariff(standard, wholeDay, wholeDay, {"8,00", "120"});
    saveTariff("T-Online", threeRows, wholeDay, {"8,00", "120"});
    makePage();
    select("T-Online");
    const auto before = storeContents(*m_store);

    // Queued before the click, so the question is answered by the row's choice.
    MessageBox::setNextAnswer(QMessageBox::StandardButton(answer));
    button("Command4")->click();
    const auto shown = MessageBox::takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, QString("Möchten Sie für diese Verbindung den Standardtarif nutzen?"));
    QCOMPARE(shown[0].icon, QMessageBox::Question);
    QCOMPARE(shown[0].buttons, QMessageBox::Yes | QMessageBox::No);
    // The question defaults to Ja.
    QCOMPARE(shown[0].defaultButton, QMessageBox::Yes);

    // With Nein the store stays as it was and the own tariff stays on show.
    if (answer == QMessageBox::No) {
        QCOMPARE(storeContents(*m_store), before);
        QVERIFY(detailsShown());
        return;
    }
    // With Ja the entry's own tariff is gone, and both Edit and Def. go off.
    QVERIFY(!HasOwnTariff(*m_store, "T-Online"));
    QVERIFY(sectionKeys(*m_store, "T-Online2").isEmpty());
    QVERIFY(!detailsShown());
    QVERIFY(!button("Command3")->isEnabled());
    QVERIFY(!button("Command4")->isEnabled());
    // Giving up the entry's tariff leaves the standard tariff in place; the lookup below falls
    // back to it.
    QVERIFY(HasOwnTariff(*m_store, standard));
    // The entry is now charged by the standard tariff.
    QCOMPARE(LookUpTariff(*m_store, "T-Online", QDateTime(QDate(2000, 5, 3), QTime(10, 0))),
             (UnitTariff{"60", "0,06"}));
}

// A tariff saved in the dialog while a connection runs applies from the next unit: the meter
// looks the tariff up afresh for every unit that begins.
void TestTariffPage::runningConnectionUsesTheSavedTariffFromTheNextUnit()
{
    saveTariff(standard, wholeDay, wholeDay, {"8,00", "120"});
    FakeRASControl dialUp;
    // The dial-up fake lists Arcor and T-Online. The final lookups show that T-Online is the
    // active entry.
    dialUp.set({{"Arcor", "T-Online"}, true, 1, "ppp0"});
    ManualClock clock(QDateTime(QDate(2000, 5, 3), QTime(10, 0))); // a Wednesday
    // Asks the fake for its active entry each time it is called, as the meter would at each unit.
    // No active entry gives an empty name.
    const auto activeEntry = [&] {
        dialUp.setEntryIndex(dialUp.ActiveEntryIndex().value_or(-1));
        return dialUp.EntryName().value_or(QString());
    };
    // The first unit begins with the standard tariff.
    QCOMPARE(LookUpTariff(*m_store, activeEntry(), clock.now()), (UnitTariff{"60", "0,06"}));

    // The selector is filled with the dial-up entries rather than makePage's defaults.
    makePage(listEntries(dialUp));
    select("T-Online");
    // 20 s into the first 60 s unit.
    clock.advance(20'000); // during the first unit
    whenOpen<Form3>([](Form3* dialog) {
        for (int tab : {0, 1}) {
            dialog->tables().tabStrip()->setCurrentIndex(tab);
            whenOpen<frmNewTarif>([](frmNewTarif* rangeDialog) {
                fillRangeDialog(rangeDialog, range("00:00", "23:59", "30", "0,12"));
                child<QPushButton>(rangeDialog, "Command1")->click();
            });
            child<QPushButton>(dialog, "Command1")->click();
        }
        child<QPushButton>(dialog, "Command3")->click();
    });
    // Command2, because T-Online has no own tariff yet.
    button("Command2")->click();

    // 20 000 + 40 000 = 60 000 ms, so the lookup happens just as the second unit begins.
    clock.advance(40'000); // the second unit begins 60 s after the first
    // The new 30 s, 0,12 row now charges the running connection.
    QCOMPARE(LookUpTariff(*m_store, activeEntry(), clock.now()), (UnitTariff{"30", "0,12"}));
    // Another entry keeps the standard tariff.
    QCOMPARE(LookUpTariff(*m_store, "Arcor", clock.now()), (UnitTariff{"60", "0,06"}));
}

QByteArray TestTariffPage::settingsFile() const
{
    QFile file(m_store->filePath(applicationTitle()));
    // A file that cannot be opened gives a marker instead of empty bytes, so two failed reads can
    // never compare as equal empty contents.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

namespace {

// Failure rows shared by the OK and "&Def." tests.
void addFailureRows()
{
    QTest::addColumn<WriteFailure>("failure");
    QTest::newRow("read-only file") << WriteFailure::ReadOnlyFile;
    QTest::newRow("read-only directory") << WriteFailure::ReadOnlyDirectory;
    QTest::newRow("full disk") << WriteFailure::FullDisk;
}

// The disk fills up in the middle of a save: room for the new ranges, none for the new extras.
// Not one of the mount kinds above; the file size limit plays the full disk.
constexpr auto kFullHalfWay = WriteFailure(-1);

// True only for exactly one box, with this text, the critical icon and Ok as its only button.
bool isNotStoredError(const QList<MessageBox::Shown>& shown)
{
    return shown.size() == 1 &&
           shown[0].text == "Die Einstellungen konnten nicht gespeichert werden." &&
           shown[0].icon == QMessageBox::Critical && shown[0].buttons == QMessageBox::Ok;
}

} // namespace

void TestTariffPage::okThatCannotBeStored_data()
{
    // The three mount kinds first, then the half-way case that only the OK test has.
    addFailureRows();
    QTest::newRow("disk full half-way") << kFullHalfWay;
}

// OK on a settings file that cannot be written says so and keeps the dialog open with everything
// entered; nothing of the tariff is stored. Once the file can be written, OK stores and closes.
void TestTariffPage::okThatCannotBeStored()
{
    QFETCH(WriteFailure, failure);
    // Only T-Online's tariff is stored; the standard tariff is absent.
    saveTariff("T-Online", threeRows, wholeDay, {"8,00", "120"});
    makePage();
    select("T-Online");
    // Snapshot taken before any failure is set up.
    const QByteArray before = settingsFile();
    const TariffExtras newExtras{"12,50", "1200"};

    std::optional<UnwritableSettings> unwritable;
    std::optional<FileSizeLimit> sizeLimit;
    // Half-way: a file size limit lets the save write the new ranges but not the extras.
    if (failure == kFullHalfWay) {
        // The size the file would have with only the new ranges written.
        QTemporaryDir scratch;
        // Copies the real file into a scratch directory, to measure its size after the ranges are
        // written.
        QVERIFY(QFile::copy(m_store->filePath(applicationTitle()),
                            SettingsStore(scratch.path()).filePath(applicationTitle())));
        // Both tables get whole-day rows, which is what the dialog will hold: the working days are
        // set to wholeDay and the weekends were wholeDay already.
        QVERIFY(WriteTariffRanges(SettingsStore(scratch.path()), "T-Online", wholeDay, wholeDay));
        // The limit is that size, so writing the extras on top of the ranges runs out of room.
        sizeLimit.emplace(
            QFileInfo(SettingsStore(scratch.path()).filePath(applicationTitle())).size());
    } else {
        // Makes the settings file or its directory unwritable, or the disk full, as the row says.
        unwritable.emplace(failure, m_store->directory(),
                           QFileInfo(m_store->filePath(applicationTitle())).fileName());
        // Skipped where this system cannot produce the failure.
        if (!unwritable->ok())
            QSKIP(qPrintable(unwritable->error()));
    }

    bool stayedOpen = false;
    QList<MessageBox::Shown> shown;
    QByteArray whileOpen;
    int result = -1;
    whenOpen<Form3>([&](Form3* dialog) {
        dialog->tables().setRanges(RangeTablePair::WorkingDays, wholeDay);
        child<QLineEdit>(dialog, "Text1")->setText(newExtras.baseFee);
        child<QLineEdit>(dialog, "Text2")->setText(newExtras.freeMinutes);
        // The first OK runs into the failure.
        child<QPushButton>(dialog, "Command3")->click();
        // Dropping both lifts the failure while the dialog is still open.
        sizeLimit.reset();
        unwritable.reset();
        stayedOpen = dialog->isVisible();
        shown = MessageBox::takeShown();
        // Read before the second OK, so it shows what the failed OK left behind.
        whileOpen = settingsFile();
        // Writable again: the same OK stores what is still entered.
        child<QPushButton>(dialog, "Command3")->click();
        // Recorded before the dialog can be rejected below.
        result = dialog->result();
        if (dialog->isVisible())
            dialog->reject();
    });
    button("Command3")->click();

    QVERIFY(stayedOpen);
    QVERIFY2(isNotStoredError(shown), qPrintable(shown.value(0).text));
    // Byte for byte: the failed save left no ranges and no extras behind.
    QCOMPARE(whileOpen, before);
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(ReadTariffRanges(*m_store, "T-Online1"), wholeDay);
    // The second OK stores the extras that stayed in the fields.
    QCOMPARE(ReadTariffExtras(*m_store, "T-Online"), newExtras);
    QCOMPARE(shownRanges(RangeTablePair::WorkingDays), wholeDay);
}

void TestTariffPage::defThatCannotBeStored_data()
{
    addFailureRows();
}

// "&Def." that cannot be stored says so, and the page goes on showing the own tariff.
void TestTariffPage::defThatCannotBeStored()
{
    QFETCH(WriteFailure, failure);
    saveTariff("T-Online", threeRows, wholeDay, {"8,00", "120"});
    makePage();
    select("T-Online");
    // Snapshot taken before the failure is set up.
    const QByteArray before = settingsFile();
    {
        // Leaving this scope makes the file writable again.
        UnwritableSettings unwritable(failure, m_store->directory(),
                                      QFileInfo(m_store->filePath(applicationTitle())).fileName());
        if (!unwritable.ok())
            QSKIP(qPrintable(unwritable.error()));
        MessageBox::setNextAnswer(QMessageBox::Yes);
        button("Command4")->click();
        const auto shown = MessageBox::takeShown();
        // First the Ja/Nein question, then the error.
        QCOMPARE(shown.size(), 2); // the question, then the error
        QVERIFY2(isNotStoredError(shown.mid(1)), qPrintable(shown[1].text));
        QCOMPARE(settingsFile(), before);
        QVERIFY(HasOwnTariff(*m_store, "T-Online"));
        QVERIFY(detailsShown());
        // The page goes on showing the own tariff's rows, since nothing changed.
        QCOMPARE(shownRanges(RangeTablePair::WorkingDays), threeRows);
    }
    // Writable again, the same "&Def." succeeds.
    MessageBox::setNextAnswer(QMessageBox::Yes);
    button("Command4")->click();
    // This time only the question appears.
    QCOMPARE(MessageBox::takeShown().size(), 1);
    QVERIFY(!HasOwnTariff(*m_store, "T-Online"));
    QVERIFY(!detailsShown());
}

void TestTariffPage::unreadableValuesAreNamed_data()
{
    // Each row sets one key of the standard tariff's weekend section to a value, with the text the
    // page must show for it.
    QTest::addColumn<QString>("key");   // in the weekend section of the standard tariff
    QTest::addColumn<QString>("value"); // as a hand-edited file holds it
    QTest::addColumn<QString>("shown"); // empty: nothing to say
    QTest::newRow("a word as length") << "18:00D"
                                      << "abc"
                                      << "Wochenende 18:00 Taktlänge „abc“";
    QTest::newRow("zero seconds") << "18:00D"
                                  << "0"
                                  << "Wochenende 18:00 Taktlänge „0“";
    QTest::newRow("negative") << "07:00D"
                              << "-5"
                              << "Wochenende 07:00 Taktlänge „-5“";
    QTest::newRow("price with its currency") << "18:00P"
                                             << "0,06 DM"
                                             << "Wochenende 18:00 Preis „0,06 DM“";
    QTest::newRow("too large a price") << "23:00P"
                                       << "99999999999"
                                       << "Wochenende 23:00 Preis „99999999999“";
    // Rows with an empty expected text are values that read, so no label is shown.
    QTest::newRow("a free hour reads") << "18:00P"
                                       << "0"
                                       << "";
    QTest::newRow("seven and a half seconds read") << "18:00D"
                                                   << "7,5"
                                                   << "";
}

// A value the meter cannot compute with is named on the page, where it can be mended.
void TestTariffPage::unreadableValuesAreNamed()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, shown);
    // Zero extras, so only the weekend key under test can make the label appear.
    saveTariff(standard, wholeDay, wholeDay, {"0,00", "0"});
    // Written straight into the store, as a hand-edited file would hold it; the section is the
    // standard tariff's second one.
    QVERIFY(m_store->setValue("Tarifwacht 2000", standard + "2", key, value));
    makePage();
    auto* label = child<QLabel>(m_page.get(), "UnreadableValues");
    // The label shows only when something cannot be read.
    QCOMPARE(label->isVisible(), !shown.isEmpty());
    if (!shown.isEmpty())
        QVERIFY2(label->text().contains(shown), qPrintable(label->text()));
}

namespace {

// The data price's and the pass's keys, in the order the dialog shows their fields.
const QStringList dataKeys{"DatenBlock", "DatenPreis",  "DatenZählung", "Pass",
                           "PassTag",    "PassVolumen", "PassDanach"};
// The same index in dataKeys, dataFields and defaults refers to one value.
const QStringList dataFields{"txtDatenBlock", "txtDatenPreis",  "cboDatenZaehlung", "txtPass",
                             "cboPassTag",    "txtPassVolumen", "cboPassDanach"};
// What the dialog shows for each key when the file lacks it.
const QStringList defaults{"0", "0", "Summe", "0", "Kalendertag", "0", "Datenpreis"};

// Types the texts into the fields of `owner`; a list takes the choice stored as the text.
void typeDataFields(QWidget* owner, const QStringList& texts)
{
    // Only as many fields as texts are given, so a shorter list leaves the later fields as shown.
    for (qsizetype i = 0; i < texts.size(); ++i) {
        QWidget* field = child<QWidget>(owner, dataFields[i]);
        if (auto* list = qobject_cast<QComboBox*>(field)) {
            // Lists are matched by item data, the text that is stored, not by the name on screen.
            list->setCurrentIndex(list->findData(texts[i]));
        } else if (auto* line = qobject_cast<QLineEdit*>(field)) {
            // Cleared and then typed key by key, so the field gets its input as a user would enter
            // it.
            line->clear();
            QTest::keyClicks(line, texts[i]);
        }
    }
}

} // namespace

void TestTariffPage::dataPriceAndPass_data()
{
    QTest::addColumn<QString>("tariff");
    // Texts written under the seven keys before the page opens.
    QTest::addColumn<QStringList>("before"); // the data keys the file holds; empty: none
    QTest::addColumn<QStringList>("typed");  // into the seven fields; empty: left as shown
    // What OK stores under the seven keys ("" for a key not written), or the field it refuses,
    // with the message.
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("refusedField");
    QTest::addColumn<QString>("message");
    // One stored text per key, in dataKeys order.
    const QStringList filled{"100", "0,09", "Größeres", "1,99", "24h", "1000000", "gedrosselt"};
    // Seven empty strings: none of the seven keys was written.
    const QStringList notWritten(7, QString());
    QTest::newRow("old file: defaults shown, nothing of them written")
        << standard << QStringList{} << QStringList{} << notWritten << ""
        << "";
    QTest::newRow("an entry's old file")
        << "T-Online" << QStringList{} << QStringList{} << notWritten << ""
        << "";
    // Only the first three fields are typed; the other four keep their defaults, yet OK writes all
    // seven keys.
    QTest::newRow("old file, only the count chosen")
        << "T-Online" << QStringList{} << QStringList{"0", "0", "Größeres"}
        << QStringList{"0", "0", "Größeres", "0", "Kalendertag", "0", "Datenpreis"} << ""
        << "";
    QTest::newRow("stored values shown and kept")
        << standard << filled << QStringList{} << filled << ""
        << "";
    QTest::newRow("every field typed") << "T-Online" << QStringList{} << filled << filled << ""
                                       << "";
    // The blanks around typed texts are dropped before storing.
    QTest::newRow("1,5 kB, blanks dropped")
        << standard << QStringList{}
        << QStringList{" 1,5 ", "0,0125 ", "Summe", "0", "Kalendertag", "0,5", "Datenpreis"}
        << QStringList{"1,5", "0,0125", "Summe", "0", "Kalendertag", "0,5", "Datenpreis"} << ""
        << "";
    // A field emptied by the user stores 0, not nothing.
    QTest::newRow("empty fields store 0")
        << standard << filled << QStringList{"", "", "Größeres", "", "24h", "", "gedrosselt"}
        << QStringList{"0", "0", "Größeres", "0", "24h", "0", "gedrosselt"} << ""
        << "";
    const QString blockMessage = "Die Blockgröße ist eine Zahl von Kilobytes (1 kB = 1000 Bytes) "
                                 "aus ganzen Bytes, zum Beispiel 100 oder 1,5; 0 heißt: Daten "
                                 "kosten nichts.";
    const QString volumeMessage = "Das enthaltene Volumen ist eine Zahl von Kilobytes (1 kB = "
                                  "1000 Bytes) aus ganzen Bytes, zum Beispiel 1000000; 0 heißt: "
                                  "keines.";
    // A copy of filled with one field replaced, so each refusal row has exactly one bad value.
    const auto with = [&](int field, const char* text) {
        QStringList typed = filled;
        typed[field] = text;
        return typed;
    };
    // Refusal rows expect nothing stored and name the field that must get focus.
    QTest::newRow("half a byte") << standard << QStringList{} << with(0, "0,0005") << QStringList{}
                                 << "txtDatenBlock" << blockMessage;
    QTest::newRow("a negative block") << standard << QStringList{} << with(0, "-100")
                                      << QStringList{} << "txtDatenBlock" << blockMessage;
    QTest::newRow("a block with its unit") << standard << QStringList{} << with(0, "100 kB")
                                           << QStringList{} << "txtDatenBlock" << blockMessage;
    QTest::newRow("five decimals")
        << standard << QStringList{} << with(1, "0,00001") << QStringList{} << "txtDatenPreis"
        << "Ein Block muss einen Betrag in DM kosten, mit höchstens vier Stellen nach dem Komma, "
           "zum Beispiel 0,09.";
    QTest::newRow("a pass price with a point")
        << "T-Online" << QStringList{} << with(3, "1.99") << QStringList{} << "txtPass"
        << "Der Pass muss einen Betrag in DM kosten, mit höchstens vier Stellen nach dem Komma, "
           "zum Beispiel 1,99; 0 heißt: kein Pass.";
    QTest::newRow("a volume in words") << standard << filled << with(5, "1 GB") << QStringList{}
                                       << "txtPassVolumen" << volumeMessage;
}

// The data price and the pass in the connection tariff dialog: shown as stored (the defaults
// where a file from before lacks them), checked on OK, and stored in the same rewrite as the
// ranges; a refused value stores nothing at all and keeps the dialog open at the field.
void TestTariffPage::dataPriceAndPass()
{
    QFETCH(QString, tariff);
    QFETCH(QStringList, before);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, stored);
    QFETCH(QString, refusedField);
    QFETCH(QString, message);
    saveTariff(standard, threeRows, wholeDay, {"8,00", "120"});
    // An entry gets its own tariff, with its tables swapped from the standard tariff's.
    if (tariff != standard)
        saveTariff(tariff, wholeDay, threeRows, {"5,00", "30"});
    // Writes the before texts into the tariff's first section under the matching keys.
    for (qsizetype i = 0; i < before.size(); ++i)
        QVERIFY(m_store->setValue("Tarifwacht 2000", tariff + "1", dataKeys[i], before[i]));
    makePage();
    select(tariff);
    // The dialog must show the stored texts, or the defaults when none are stored.
    const QStringList shownBefore = before.isEmpty() ? defaults : before;
    // The page shows lists by their names, so the stored "Summe" appears here as "Empfangen +
    // Gesendet".
    const QStringList shownTexts{"0", "0",         "Empfangen + Gesendet", "0", "Kalendertag",
                                 "0", "Datenpreis"};
    // The page shows them read-only, the choices by their names.
    for (qsizetype i = 0; i < dataFields.size(); ++i) {
        QWidget* field = child<QWidget>(m_page.get(), dataFields[i]);
        auto* line = qobject_cast<QLineEdit*>(field);
        auto* label = qobject_cast<QLabel*>(field);
        // Each field on the page is either a read-only line edit or a label.
        QVERIFY(line ? line->isReadOnly() : label != nullptr);
        // Only for an old file are the shown texts known in advance.
        if (before.isEmpty())
            QCOMPARE(line ? line->text() : label->text(), shownTexts[i]);
    }
    const auto contentsBefore = storeContents(*m_store);
    const QByteArray fileBefore = settingsFile();

    QStringList inDialog;
    bool openAfterOk = false;
    QString focused;
    // Reads what the dialog opened with, types the row's texts, clicks OK and records whether the
    // dialog stayed open and where focus went.
    whenOpen<Form3>([&](Form3* dialog) {
        for (const QString& name : dataFields) {
            QWidget* field = child<QWidget>(dialog, name);
            auto* list = qobject_cast<QComboBox*>(field);
            // A list gives its current data, a line edit its text, so both compare with stored
            // texts.
            inDialog << (list ? list->currentData().toString()
                              : qobject_cast<QLineEdit*>(field)->text());
        }
        typeDataFields(dialog, typed);
        child<QPushButton>(dialog, "Command3")->click();
        openAfterOk = dialog->isVisible();
        focused = dialog->focusWidget() ? dialog->focusWidget()->objectName() : QString();
        // Rejected here when OK refused, so the page's click can return.
        if (dialog->isVisible())
            dialog->reject();
    });
    button("Command3")->click();
    QCOMPARE(inDialog, shownBefore);

    const auto shown = MessageBox::takeShown();
    // On refusal: one critical message, focus on the refused field, and the file unchanged byte
    // for byte.
    if (!refusedField.isEmpty()) {
        QVERIFY(openAfterOk);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].text, message);
        QCOMPARE(shown[0].icon, QMessageBox::Critical);
        QCOMPARE(focused, refusedField);
        QCOMPARE(settingsFile(), fileBefore);
        return;
    }
    QVERIFY2(shown.isEmpty(), qPrintable(shown.value(0).text));
    QVERIFY(!openAfterOk);
    // Every other key as it was; the seven keys as stored.
    auto contentsAfter = storeContents(*m_store);
    auto rest = contentsBefore;
    // The store's keys carry the encoded section name, so the data keys are looked up under it.
    const QString section = SettingsStore::encodeSectionName(tariff + "1");
    QStringList storedAfter;
    for (const QString& key : dataKeys) {
        // take gives an empty string where the key is absent, which matches the "" of a key not
        // written.
        storedAfter << contentsAfter.take(section + '/' + key);
        rest.remove(section + '/' + key);
    }
    QCOMPARE(storedAfter, stored);
    // Apart from the seven keys, the store must match its earlier contents exactly.
    QCOMPARE(contentsAfter, rest);
    // Reading falls back to the defaults where a key was not written.
    QStringList read = stored;
    for (qsizetype i = 0; i < read.size(); ++i)
        read[i] = read[i].isEmpty() ? defaults[i] : read[i];
    QCOMPARE(readDataTariffTexts(*m_store, tariff),
             (DataTariffTexts{read[0], read[1], read[2], read[3], read[4], read[5], read[6]}));
}

// The captions name their fields (Alt and the underlined letter goes there, and screen readers
// read them), and Tab goes from the free minutes through the data fields row by row.
void TestTariffPage::dataFieldsKeyboardOrder()
{
    // The default page, with the standard tariff selected.
    makePage();
    // The tab order runs row by row, so the pass volume comes before the pass day, unlike the
    // order of dataFields.
    const QStringList order{"txtDatenBlock",  "txtDatenPreis", "cboDatenZaehlung", "txtPass",
                            "txtPassVolumen", "cboPassTag",    "cboPassDanach"};
    const QStringList captions{"lblDatenBlock",  "lblDatenPreis", "lblDatenZaehlung", "lblPass",
                               "lblPassVolumen", "lblPassTag",    "lblPassDanach"};
    QStringList tabbed;
    QStringList buddies;
    whenOpen<Form3>([&](Form3* dialog) {
        QWidget* widget = child<QWidget>(dialog, "Text2");
        // Starts at Text2, the free minutes, and takes the next seven stops.
        for (int i = 0; i < order.size(); ++i) {
            // Skips widgets that take no Tab focus or are hidden, as Tab itself passes them by.
            do
                widget = widget->nextInFocusChain();
            while (!(widget->focusPolicy() & Qt::TabFocus) || !widget->isVisible());
            tabbed << widget->objectName();
        }
        for (const QString& caption : captions) {
            QWidget* buddy = child<QLabel>(dialog, caption)->buddy();
            buddies << (buddy ? buddy->objectName() : QString());
        }
        // Rejected, since only the order was wanted.
        dialog->reject();
    });
    button("Command3")->click();
    QCOMPARE(tabbed, order);
    // Each caption's buddy is the field at the same place in the tab order.
    QCOMPARE(buddies, order);
}

// Builds the test runner's main function for this class.
QTEST_MAIN(TestTariffPage)
#include "test_tariff_page.moc"
