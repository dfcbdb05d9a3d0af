// SPDX-License-Identifier: GPL-3.0-or-later
// The range tables, the range dialog, the help, deleting, the 24-hour check and the save that the
// wizard and the connection tariff dialog share.

#include "common/message_box.h"
#include "tariff/connection_tariff_dialog.h"
#include "tariff/range_dialog.h"
#include "tariff/range_editing.h"
#include "tariff/range_table_model.h"
#include "tariff/range_table_pair.h"
#include "tariff/tariff_help.h"
#include "tariff/tariff_store.h"
#include "tariff_gui_support.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeView>

using namespace TariffTest;
using Ranges = QList<TariffRange>;

// Every test runs against a fresh temporary store and a fresh RangeTablePair placed in an owner
// widget. Dialogs are driven through whenOpen callbacks that act while the modal dialog is open.
class TestRangeEditing : public QObject {
    Q_OBJECT
private slots:
    // init runs before each test function, so tests share no tables, files or recorded message
    // boxes.
    void init();
    // Deleting the owner also deletes m_tables, its child. m_tables then dangles until the next
    // init sets it again.
    void cleanup();
    void modelPassesTheTester();
    void tabsSwitchTheTables();
    void rangeDialogStartsWithItsValues();
    void addRange_data();
    void addRange();
    void closingAddsNothing_data();
    void closingAddsNothing();
    void escapeIsBoundToNothing();
    void refusedValues_data();
    void refusedValues();
    void acceptedValues_data();
    void acceptedValues();
    void enteringAFieldSelectsItsText();
    void deleteMarkedRange_data();
    void deleteMarkedRange();
    void hourCheck_data();
    void hourCheck();
    void checkFailsAfterTheMiddleRowIsDeleted();
    void saveWritesEveryHour();
    void help();
    void dialogsAreModalFixedAndCentred_data();
    void dialogsAreModalFixedAndCentred();

private:
    // Adds through the real range dialog: `fill` sets its fields before OK.
    void addThroughDialog(const std::function<void(frmNewTarif*)>& fill);

    // Owns the directory that m_store writes into. It is removed when replaced in the next init.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<SettingsStore> m_store;
    std::unique_ptr<QWidget> m_owner;
    // Owned by m_owner through the QObject parent, so it is never deleted here directly.
    RangeTablePair* m_tables = nullptr;
};

void TestRangeEditing::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_store = std::make_unique<SettingsStore>(m_dir->path());
    m_owner = std::make_unique<QWidget>();
    m_owner->resize(500, 400);
    m_tables = new RangeTablePair(QStringLiteral("TabStrip3"), m_owner.get());
    MessageBox::setUnattended(true); // a box nobody expects must not block the test
}

void TestRangeEditing::cleanup()
{
    m_owner.reset();
    MessageBox::setUnattended(false);
    // Drops boxes a test did not consume, so they cannot show up in the next test's count.
    MessageBox::takeShown();
}

// The callback is registered before addRange opens the range dialog. It fills the fields and
// presses OK (Command1), so addRange returns with the dialog accepted.
void TestRangeEditing::addThroughDialog(const std::function<void(frmNewTarif*)>& fill)
{
    whenOpen<frmNewTarif>([fill](frmNewTarif* dialog) {
        fill(dialog);
        child<QPushButton>(dialog, "Command1")->click();
    });
    RangeEditing::addRange(m_owner.get(), *m_tables);
}

// QAbstractItemModelTester checks the model's consistency on every change. In QtTest mode a
// violation fails this test instead of aborting the run.
void TestRangeEditing::modelPassesTheTester()
{
    RangeTableModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.appendRange(range("00:00", "08:59", "60", "0,06"));
    model.appendRange(range("09:00", "17:59", "90", "0,12"));
    model.appendRange(range("18:00", "23:59", "60", "0,06"));
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.columnCount(), 4);
    QCOMPARE(model.index(1, RangeTableModel::Von).data().toString(), QString("09:00"));
    QCOMPARE(model.index(1, RangeTableModel::Bis).data().toString(), QString("17:59"));
    QCOMPARE(model.index(1, RangeTableModel::Dauer).data().toString(), QString("90"));
    QCOMPARE(model.index(1, RangeTableModel::Preis).data().toString(), QString("0,12"));
    QStringList titles;
    for (int column = 0; column < model.columnCount(); ++column)
        titles << model.headerData(column, Qt::Horizontal).toString();
    QCOMPARE(titles, QStringList({"von", "bis", "Dauer", "Preis"}));
    // After row 1 is removed only rows 0 and 1 remain, so removing row 2 is out of range and must
    // return false.
    QVERIFY(model.removeRow(1));
    QVERIFY(!model.removeRow(2));
    QCOMPARE(model.ranges(), Ranges({range("00:00", "08:59", "60", "0,06"),
                                     range("18:00", "23:59", "60", "0,06")}));
    // setRanges replaces all rows rather than appending.
    model.setRanges({range("00:00", "23:59", "60", "0,06")});
    QCOMPARE(model.rowCount(), 1);
    // Cells are read-only; ranges change only through the range dialog and deleting.
    QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsEditable));
}

// The owner is shown so isVisible reflects which tab page is on top.
void TestRangeEditing::tabsSwitchTheTables()
{
    m_owner->show();
    auto* tabs = child<QTabWidget>(m_owner.get(), "TabStrip3");
    auto* workingDays = child<QTreeView>(m_owner.get(), "ListView1");
    auto* weekends = child<QTreeView>(m_owner.get(), "ListView2");
    QCOMPARE(tabs->tabText(0), QString("Werktags"));
    QCOMPARE(tabs->tabText(1), QString("Wochenende"));
    QCOMPARE(tabs->currentIndex(), 0);
    QVERIFY(workingDays->isVisible());
    QVERIFY(!weekends->isVisible());
    QCOMPARE(workingDays->model()->headerData(3, Qt::Horizontal).toString(), QString("Preis"));

    // Clicking the centre of the tab's rectangle goes through the tab bar as a user would, and
    // selectedTable must follow that click.
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
    QCOMPARE(m_tables->selectedTable(), RangeTablePair::Weekends);
    QVERIFY(!workingDays->isVisible());
    QVERIFY(weekends->isVisible());

    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(0).center());
    QCOMPARE(m_tables->selectedTable(), RangeTablePair::WorkingDays);
    QVERIFY(workingDays->isVisible());
}

// Starts end on full hours and ends on hh:59, 24 of each. Neither combo is editable, so a range
// always spans whole hours. The defaults are the whole day, 60 seconds and 0,06.
void TestRangeEditing::rangeDialogStartsWithItsValues()
{
    frmNewTarif dialog(m_owner.get());
    QCOMPARE(dialog.windowTitle(), QString("Tarif hinzufügen..."));
    auto* from = child<QComboBox>(&dialog, "Combo1");
    auto* to = child<QComboBox>(&dialog, "Combo2");
    QCOMPARE(from->count(), 24);
    QCOMPARE(to->count(), 24);
    QVERIFY(!from->isEditable());
    QVERIFY(!to->isEditable());
    QCOMPARE(from->itemText(0), QString("00:00"));
    QCOMPARE(from->itemText(9), QString("09:00"));
    QCOMPARE(from->itemText(23), QString("23:00"));
    QCOMPARE(to->itemText(0), QString("00:59"));
    QCOMPARE(to->itemText(23), QString("23:59"));
    QCOMPARE(from->currentText(), QString("00:00"));
    QCOMPARE(to->currentText(), QString("23:59"));
    QCOMPARE(child<QLineEdit>(&dialog, "Text1")->text(), QString("60"));
    QCOMPARE(child<QLineEdit>(&dialog, "Text2")->text(), QString("0,06"));
    // The two sentences, in the order they are laid out.
    const QString words[] = {"Der Tarifbereich gilt zwischen",
                             "und",
                             "Uhr.",
                             "Eine Einheit dauert",
                             "Sek. und kostet",
                             "DM."};
    const char* names[] = {"Label2", "Label3", "Label3b", "Label5", "Label4", "Label4b"};
    // The labels and the six words are paired by index, so both arrays must stay in the same
    // order.
    for (int i = 0; i < 6; ++i)
        QCOMPARE(child<QLabel>(&dialog, names[i])->text(), words[i]);
    QCOMPARE(child<QLabel>(&dialog, "Label1")->text(),
             QString("Definieren Sie hier bitte einen neuen Tarifzeitraum."));
    QVERIFY(child<QPushButton>(&dialog, "Command1")->isDefault());
    QCOMPARE(child<QPushButton>(&dialog, "Command1")->text(), QString("OK"));
    QCOMPARE(child<QPushButton>(&dialog, "Command2")->text(), QString("&Abbrechen"));

    // Each sentence reads from left to right on one line.
    dialog.show();
    // mapTo gives each widget's left edge in dialog coordinates, whatever layouts the widgets sit
    // in.
    const auto left = [&](const char* name) {
        return child<QWidget>(&dialog, name)->mapTo(&dialog, QPoint(0, 0));
    };
    QVERIFY(left("Label2").x() < left("Combo1").x());
    QVERIFY(left("Combo1").x() < left("Label3").x());
    QVERIFY(left("Label3").x() < left("Combo2").x());
    QVERIFY(left("Combo2").x() < left("Label3b").x());
    QVERIFY(left("Text1").x() < left("Label4").x());
    QVERIFY(left("Label4").x() < left("Text2").x());
    QVERIFY(left("Text2").x() < left("Label4b").x());
    // Equal x for Combo1 and Text1 means the first field of each sentence starts in the same
    // column.
    QCOMPARE(left("Combo1").x(), left("Text1").x());
    // The trailing labels may differ from their field by at most 2 pixels in vertical centre, so
    // each sentence reads on one line.
    const auto middle = [&](const char* name) {
        return child<QWidget>(&dialog, name)->geometry().center().y();
    };
    QVERIFY(qAbs(middle("Label3b") - middle("Combo2")) <= 2);
    QVERIFY(qAbs(middle("Label4b") - middle("Text2")) <= 2);
}

// An empty "typed" list leaves the dialog's defaults, so the first row expects the whole day at 60
// and 0,06.
void TestRangeEditing::addRange_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("typed"); // from, to, unit length, price; empty: unchanged
    QTest::addColumn<TariffRange>("expected");
    QTest::newRow("OK without changes")
        << 0 << QStringList() << range("00:00", "23:59", "60", "0,06");
    QTest::newRow("weekend tab selected") << 1 << QStringList({"09:00", "17:59", "90", "0,12"})
                                          << range("09:00", "17:59", "90", "0,12");
    // No check when adding: only the 24-hour check finds a range that crosses midnight.
    QTest::newRow("end before start") << 0 << QStringList({"23:00", "07:59", "60", "0,06"})
                                      << range("23:00", "07:59", "60", "0,06");
}

// Both tables start with the same one range. The new range must be appended as row 1 of the
// selected tab's table only, become its marked row, and raise no message box.
void TestRangeEditing::addRange()
{
    QFETCH(int, tab);
    QFETCH(QStringList, typed);
    QFETCH(TariffRange, expected);
    const TariffRange earlier = range("00:00", "11:59", "60", "0,06");
    m_tables->setRanges(RangeTablePair::WorkingDays, {earlier});
    m_tables->setRanges(RangeTablePair::Weekends, {earlier});
    m_tables->tabStrip()->setCurrentIndex(tab);
    addThroughDialog([typed](frmNewTarif* dialog) {
        if (!typed.isEmpty())
            fillRangeDialog(dialog, {typed[0], typed[1], typed[2], typed[3]});
    });
    const auto table = RangeTablePair::Table(tab);
    const auto other = RangeTablePair::Table(1 - tab);
    QCOMPARE(m_tables->ranges(table), Ranges({earlier, expected})); // at the end
    QCOMPARE(m_tables->ranges(other), Ranges({earlier}));
    QCOMPARE(m_tables->markedRow(table), std::optional<int>(1));
    QVERIFY(MessageBox::takeShown().isEmpty());
}

// "close" uses the window's close box and "Command2" is Abbrechen. The usedBefore row runs an OK
// first, so a result left over from it would show up here.
void TestRangeEditing::closingAddsNothing_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("usedBefore");
    QTest::newRow("close box") << "close" << false;
    QTest::newRow("close box after an earlier OK") << "close" << true;
    QTest::newRow("Abbrechen") << "Command2" << false;
}

// result starts with "x" values, so the compare proves that range() really returns an empty result
// after the dialog is rejected. Text1 is changed first, so an edited field still yields nothing.
void TestRangeEditing::closingAddsNothing()
{
    QFETCH(QString, way);
    QFETCH(bool, usedBefore);
    if (usedBefore)
        addThroughDialog([](frmNewTarif*) {});
    const Ranges before = m_tables->ranges(RangeTablePair::WorkingDays);
    RangeDialogResult result = range("x", "x", "x", "x");
    int code = -1;
    whenOpen<frmNewTarif>([&](frmNewTarif* dialog) {
        child<QLineEdit>(dialog, "Text1")->setText("90");
        if (way == "close")
            dialog->close();
        else
            child<QPushButton>(dialog, way)->click();
        result = dialog->range();
        code = dialog->result();
    });
    RangeEditing::addRange(m_owner.get(), *m_tables);
    QCOMPARE(code, int(QDialog::Rejected));
    QCOMPARE(result, RangeDialogResult());
    QCOMPARE(m_tables->ranges(RangeTablePair::WorkingDays), before);
}

// A plain QDialog rejects on Escape. The dialog must stay open instead, so it can be closed only
// with Abbrechen or the close box. The key goes to the focus widget as a real key press would.
void TestRangeEditing::escapeIsBoundToNothing()
{
    bool openAfterEscape = false;
    whenOpen<frmNewTarif>([&](frmNewTarif* dialog) {
        QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_Escape);
        openAfterEscape = dialog->isVisible();
        child<QPushButton>(dialog, "Command2")->click();
    });
    RangeEditing::addRange(m_owner.get(), *m_tables);
    QVERIFY(openAfterEscape);
    QVERIFY(m_tables->ranges(RangeTablePair::WorkingDays).isEmpty());
}

// The unit length must be a positive number of seconds with a decimal comma, at least 0,001 and
// below 1000000, with no sign, unit, point, exponent or trailing comma. The price must be zero or
// more, with at most four decimals (even trailing zeros count), no grouping, no currency, and a
// digit before the comma.
void TestRangeEditing::refusedValues_data()
{
    QTest::addColumn<QString>("unitLength");
    QTest::addColumn<QString>("unitPrice");
    QTest::addColumn<QString>("field"); // the one refused, which gets the focus
    const QString length = "Text1";
    const QString price = "Text2";
    QTest::newRow("length empty") << ""
                                  << "0,06" << length;
    QTest::newRow("length blank") << "   "
                                  << "0,06" << length;
    QTest::newRow("length text") << "sechzig"
                                 << "0,06" << length;
    QTest::newRow("length zero") << "0"
                                 << "0,06" << length;
    QTest::newRow("length zero with decimals") << "0,000"
                                               << "0,06" << length;
    QTest::newRow("length below a millisecond") << "0,0004"
                                                << "0,06" << length;
    QTest::newRow("length negative") << "-60"
                                     << "0,06" << length;
    QTest::newRow("length with plus") << "+60"
                                      << "0,06" << length;
    QTest::newRow("length with unit") << "60s"
                                      << "0,06" << length;
    QTest::newRow("length with point") << "7.5"
                                       << "0,06" << length;
    QTest::newRow("length exponent") << "1e3"
                                     << "0,06" << length;
    QTest::newRow("length comma without digits") << "60,"
                                                 << "0,06" << length;
    QTest::newRow("length too large") << "1000000"
                                      << "0,06" << length;
    QTest::newRow("price empty") << "60"
                                 << "" << price;
    QTest::newRow("price text") << "60"
                                << "sechs Pfennig" << price;
    QTest::newRow("price with point") << "60"
                                      << "0.06" << price;
    QTest::newRow("price negative") << "60"
                                    << "-0,06" << price;
    QTest::newRow("price with currency") << "60"
                                         << "0,06 DM" << price;
    QTest::newRow("price five decimals") << "60"
                                         << "0,06125" << price;
    QTest::newRow("price trailing zeros past four") << "60"
                                                    << "0,060000" << price;
    QTest::newRow("price grouped") << "60"
                                   << "1.000,00" << price;
    QTest::newRow("price starting with comma") << "60"
                                               << ",06" << price;
    // When both fields are bad only one box appears, naming the length, so the length is checked
    // first.
    QTest::newRow("both bad: the length is named first") << "x"
                                                         << "y" << length;
}

// The box is answered with OK through setNextAnswer. The dialog must then stay open with the
// refused field focused and its whole text selected, and the table must be unchanged after
// Abbrechen.
void TestRangeEditing::refusedValues()
{
    QFETCH(QString, unitLength);
    QFETCH(QString, unitPrice);
    QFETCH(QString, field);
    const Ranges before = {range("00:00", "23:59", "60", "0,06")};
    m_tables->setRanges(RangeTablePair::WorkingDays, before);
    bool stayedOpen = false;
    QString focused;
    QString selected;
    whenOpen<frmNewTarif>([&](frmNewTarif* dialog) {
        child<QLineEdit>(dialog, "Text1")->setText(unitLength);
        child<QLineEdit>(dialog, "Text2")->setText(unitPrice);
        MessageBox::setNextAnswer(QMessageBox::Ok);
        child<QPushButton>(dialog, "Command1")->click();
        stayedOpen = dialog->isVisible();
        if (QWidget* focus = dialog->focusWidget())
            focused = focus->objectName();
        selected = child<QLineEdit>(dialog, field)->selectedText();
        child<QPushButton>(dialog, "Command2")->click();
    });
    RangeEditing::addRange(m_owner.get(), *m_tables);

    QVERIFY(stayedOpen);
    QCOMPARE(focused, field);
    QCOMPARE(selected, field == "Text1" ? unitLength : unitPrice); // ready to be typed over
    const auto shown = MessageBox::takeShown();
    QCOMPARE(shown.size(), 1);
    // The caption is the application title, and there is only an OK button.
    QCOMPARE(shown[0].caption, QString("Tarifwacht 2000"));
    QCOMPARE(shown[0].icon, QMessageBox::Critical);
    QCOMPARE(shown[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    const QString expected =
        field == "Text1"
            ? QString("Eine Einheit muss eine positive Anzahl Sekunden dauern, zum Beispiel 60 "
                      "oder 7,5.")
            : QString("Eine Einheit muss einen Betrag in DM kosten, mit höchstens vier Stellen "
                      "nach dem Komma, zum Beispiel 0,06.");
    QCOMPARE(shown[0].text, expected);
    QCOMPARE(m_tables->ranges(RangeTablePair::WorkingDays), before);
}

// The four-decimal limit applies to the price only: a length such as 1,000001 is kept as typed.
// The values are stored as the trimmed text, not reformatted.
void TestRangeEditing::acceptedValues_data()
{
    QTest::addColumn<QString>("unitLength");
    QTest::addColumn<QString>("unitPrice");
    QTest::addColumn<TariffRange>("expected");
    QTest::newRow("decimal comma") << "7,5"
                                   << "0,0725" << range("00:00", "23:59", "7,5", "0,0725");
    QTest::newRow("four decimals") << "1,000001"
                                   << "0,0001" << range("00:00", "23:59", "1,000001", "0,0001");
    QTest::newRow("free hours") << "60"
                                << "0" << range("00:00", "23:59", "60", "0");
    QTest::newRow("whole DM") << "150"
                              << "1" << range("00:00", "23:59", "150", "1");
    // 0,001 seconds is the smallest length accepted, against 0,0004 refused in refusedValues.
    QTest::newRow("one millisecond") << "0,001"
                                     << "0,06" << range("00:00", "23:59", "0,001", "0,06");
    QTest::newRow("largest") << "999999"
                             << "999999,9999" << range("00:00", "23:59", "999999", "999999,9999");
    // Blanks around are dropped so the table and the store hold the number alone.
    QTest::newRow("blanks around") << " 90 "
                                   << "\t0,12 " << range("00:00", "23:59", "90", "0,12");
}

void TestRangeEditing::acceptedValues()
{
    QFETCH(QString, unitLength);
    QFETCH(QString, unitPrice);
    QFETCH(TariffRange, expected);
    addThroughDialog([&](frmNewTarif* dialog) {
        child<QLineEdit>(dialog, "Text1")->setText(unitLength);
        child<QLineEdit>(dialog, "Text2")->setText(unitPrice);
    });
    QCOMPARE(m_tables->ranges(RangeTablePair::WorkingDays), Ranges({expected}));
    QVERIFY(MessageBox::takeShown().isEmpty());
}

// The dialog must be the active window, or mouse clicks would not move the focus into the fields.
void TestRangeEditing::enteringAFieldSelectsItsText()
{
    frmNewTarif dialog(m_owner.get());
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto* unitLength = child<QLineEdit>(&dialog, "Text1");
    auto* unitPrice = child<QLineEdit>(&dialog, "Text2");

    QTest::mouseClick(unitLength, Qt::LeftButton, {}, QPoint(2, unitLength->height() / 2));
    QVERIFY(unitLength->hasFocus());
    // QTRY_COMPARE polls while processing events, since the selection may be made after the focus
    // event.
    QTRY_COMPARE(unitLength->selectedText(), QString("60"));

    unitPrice->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(unitPrice->selectedText(), QString("0,06"));
    // Typing over the selected text replaces it, as the field was just entered with the Tab
    // reason.
    QTest::keyClicks(unitPrice, "0,12"); // typing replaces the whole text
    QCOMPARE(unitPrice->text(), QString("0,12"));

    // A click in the field that already has the focus keeps the focus and only places the cursor.
    QTest::mouseClick(unitPrice, Qt::LeftButton, {}, QPoint(unitPrice->width() - 3, 5));
    QVERIFY(unitPrice->hasFocus()); // kept the focus: a second click only places the cursor
    // Coming back from the price field with a click near the right edge still selects the whole
    // text, wherever the click lands.
    QTest::mouseClick(unitLength, Qt::LeftButton, {}, QPoint(unitLength->width() - 3, 5));
    QTRY_COMPARE(unitLength->selectedText(), QString("60"));
}

// The wizard uses AskOnEmptyTable::No, so an empty table asks nothing. The connection tariff
// dialog asks even then. With nothing marked, the question is asked but no row is removed.
void TestRangeEditing::deleteMarkedRange_data()
{
    QTest::addColumn<bool>("wizard"); // else the connection tariff dialog
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("marked"); // -1: none
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("times"); // how often "&Löschen" is pressed, each time with `answer`
    QTest::addColumn<int>("questions");
    QTest::addColumn<QStringList>("left"); // the "von" of the rows left
    const int yes = QMessageBox::Yes;
    const int no = QMessageBox::No;
    QTest::newRow("wizard, Ja") << true << 3 << 1 << yes << 1 << 1
                                << QStringList({"00:00", "18:00"});
    QTest::newRow("wizard, Nein") << true << 3 << 1 << no << 1 << 1
                                  << QStringList({"00:00", "09:00", "18:00"});
    QTest::newRow("wizard, empty table asks nothing")
        << true << 0 << -1 << yes << 1 << 0 << QStringList();
    QTest::newRow("wizard, nothing marked")
        << true << 3 << -1 << yes << 1 << 1 << QStringList({"00:00", "09:00", "18:00"});
    // After a delete no row is marked, so a second "Ja" removes nothing the user did not choose.
    QTest::newRow("wizard, Ja twice")
        << true << 3 << 1 << yes << 2 << 2 << QStringList({"00:00", "18:00"});
    QTest::newRow("wizard, last row, Ja twice")
        << true << 3 << 2 << yes << 2 << 2 << QStringList({"00:00", "09:00"});
    QTest::newRow("dialog, Ja") << false << 3 << 2 << yes << 1 << 1
                                << QStringList({"00:00", "09:00"});
    QTest::newRow("dialog, empty table asks anyway")
        << false << 0 << -1 << yes << 1 << 1 << QStringList();
    QTest::newRow("dialog, nothing marked")
        << false << 3 << -1 << yes << 1 << 1 << QStringList({"00:00", "09:00", "18:00"});
    QTest::newRow("dialog, first row, Ja twice")
        << false << 3 << 0 << yes << 2 << 2 << QStringList({"09:00", "18:00"});
}

// The working-day table always holds three rows and must stay untouched, while the weekend table
// gets the first `rows` of them and its tab is selected.
void TestRangeEditing::deleteMarkedRange()
{
    QFETCH(bool, wizard);
    QFETCH(int, rows);
    QFETCH(int, marked);
    QFETCH(int, answer);
    QFETCH(int, times);
    QFETCH(int, questions);
    QFETCH(QStringList, left);
    const Ranges three = {range("00:00", "08:59", "60", "0,06"),
                          range("09:00", "17:59", "90", "0,12"),
                          range("18:00", "23:59", "60", "0,06")};
    // The weekend tab is selected: the working-day table must not be touched.
    m_tables->setRanges(RangeTablePair::WorkingDays, three);
    m_tables->setRanges(RangeTablePair::Weekends, three.mid(0, rows));
    m_tables->tabStrip()->setCurrentIndex(RangeTablePair::Weekends);
    if (marked >= 0)
        m_tables->markRow(RangeTablePair::Weekends, marked);
    m_owner->show(); // a shown view, as the user has it

    // Each press gets its own answer, so with times 2 both questions are answered with the same
    // button.
    for (int time = 0; time < times; ++time) {
        MessageBox::setNextAnswer(QMessageBox::StandardButton(answer));
        RangeEditing::deleteMarkedRange(m_owner.get(), *m_tables,
                                        wizard ? RangeEditing::AskOnEmptyTable::No
                                               : RangeEditing::AskOnEmptyTable::Yes);
    }

    const auto shown = MessageBox::takeShown();
    QCOMPARE(shown.size(), questions);
    if (questions > 0) {
        QCOMPARE(shown[0].text,
                 QString("Möchten Sie den markierten Tarifbereich wirklich löschen?"));
        QCOMPARE(shown[0].icon, QMessageBox::Question);
        // The question defaults to No, so Enter keeps the row.
        QCOMPARE(shown[0].defaultButton, QMessageBox::No);
    }
    QStringList starts;
    for (const TariffRange& row : m_tables->ranges(RangeTablePair::Weekends))
        starts << row.von;
    QCOMPARE(starts, left);
    QCOMPARE(m_tables->ranges(RangeTablePair::WorkingDays), three);
    // Checked only when a row was really deleted: the view's current index must be cleared too, or
    // a second "Ja" would delete the neighbouring row.
    if (answer == QMessageBox::Yes && marked >= 0) {
        // Neither marked nor current: no neighbour has taken the deleted row's place.
        QCOMPARE(m_tables->markedRow(RangeTablePair::Weekends), std::nullopt);
        QVERIFY(!m_tables->listView(RangeTablePair::Weekends)->currentIndex().isValid());
    }
    MessageBox::takeShown();
}

// The check sums the hours of each table's rows, end minus start plus one minute, and passes only
// if both sums are 24. For example, 00:00–08:59 counts 9 hours.
void TestRangeEditing::hourCheck_data()
{
    QTest::addColumn<Ranges>("workingDays");
    QTest::addColumn<Ranges>("weekends");
    QTest::addColumn<bool>("passes");
    const Ranges wholeDay = {range("00:00", "23:59", "60", "0,06")};
    QTest::newRow("whole day in both") << wholeDay << wholeDay << true;
    QTest::newRow("three rows") << Ranges({range("00:00", "08:59", "60", "0,06"),
                                           range("09:00", "17:59", "60", "0,12"),
                                           range("18:00", "23:59", "90", "0,06")})
                                << wholeDay << true;
    // 00:00–11:59 counts 12 hours and 06:00–23:59 counts 18, so the sum is 30 and the check fails.
    QTest::newRow("30 hours") << Ranges({range("00:00", "11:59", "60", "0,06"),
                                         range("06:00", "23:59", "90", "0,12")})
                              << wholeDay << false;
    QTest::newRow("two half days")
        << Ranges({range("00:00", "11:59", "60", "0,06"), range("12:00", "23:59", "90", "0,12")})
        << wholeDay << true;
    // An empty weekend table sums to 0 and fails even though the working days are complete.
    QTest::newRow("weekend empty") << wholeDay << Ranges() << false;
    QTest::newRow("both empty") << Ranges() << Ranges() << false;
    // 18:00–05:59 counts 6 − 18 = −12 hours, and with 06:00–17:59 (+12) the weekend sums to 0, so
    // the check fails.
    QTest::newRow("crossing midnight")
        << wholeDay
        << Ranges({range("18:00", "05:59", "60", "0,06"), range("06:00", "17:59", "60", "0,06")})
        << false;
    // The check counts hours only: a negative row made up exactly passes, overlaps leaving a gap
    // of the same size pass.
    QTest::newRow("negative count made up")
        << wholeDay
        << Ranges({range("18:00", "05:59", "60", "0,06"), range("00:00", "23:59", "60", "0,06"),
                   range("00:00", "11:59", "60", "0,06")})
        << true;
    // Two rows of 00:00–11:59 sum to 24 and pass, though 12:00–23:59 is not covered at all.
    QTest::newRow("overlap with gap")
        << Ranges({range("00:00", "11:59", "60", "0,06"), range("00:00", "11:59", "90", "0,12")})
        << wholeDay << true;
}

// A failure shows exactly one critical box with only OK; a pass shows none. Either way both tables
// are unchanged.
void TestRangeEditing::hourCheck()
{
    QFETCH(Ranges, workingDays);
    QFETCH(Ranges, weekends);
    QFETCH(bool, passes);
    m_tables->setRanges(RangeTablePair::WorkingDays, workingDays);
    m_tables->setRanges(RangeTablePair::Weekends, weekends);
    QCOMPARE(RangeEditing::checkAllHours(m_owner.get(), *m_tables), passes);
    const auto shown = MessageBox::takeShown();
    QCOMPARE(shown.size(), passes ? 0 : 1);
    if (!passes) {
        QCOMPARE(shown[0].text, QString("Sie haben nicht alle 24 Stunden korrekt abgedeckt!"));
        QCOMPARE(shown[0].icon, QMessageBox::Critical);
        QCOMPARE(shown[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }
    // The tables are left as they were.
    QCOMPARE(m_tables->ranges(RangeTablePair::WorkingDays), workingDays);
    QCOMPARE(m_tables->ranges(RangeTablePair::Weekends), weekends);
}

// In the connection tariff dialog: OK passes with three rows; after the middle one is deleted it
// fails, the dialog stays open with the two other rows, and nothing is stored.
void TestRangeEditing::checkFailsAfterTheMiddleRowIsDeleted()
{
    // Form3 gets the store and the tariff name, which it uses for saving.
    Form3 dialog(*m_store, "T-Online", m_owner.get());
    const Ranges three = {range("00:00", "08:59", "60", "0,06"),
                          range("09:00", "17:59", "90", "0,12"),
                          range("18:00", "23:59", "60", "0,06")};
    dialog.tables().setRanges(RangeTablePair::WorkingDays, three);
    dialog.tables().setRanges(RangeTablePair::Weekends, {range("00:00", "23:59", "60", "0,06")});
    dialog.tables().markRow(RangeTablePair::WorkingDays, 1);
    dialog.show();
    MessageBox::setNextAnswer(QMessageBox::Yes);
    // The marked middle row is deleted after the "Ja" answer, leaving rows 0 and 2.
    child<QPushButton>(&dialog, "Command2")->click(); // &Löschen
    QCOMPARE(dialog.tables().ranges(RangeTablePair::WorkingDays), Ranges({three[0], three[2]}));
    MessageBox::takeShown();

    // The remaining rows sum to 9 + 6 = 15 hours, so OK must fail the check and keep the dialog
    // open.
    child<QPushButton>(&dialog, "Command3")->click(); // OK
    const auto shown = MessageBox::takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, QString("Sie haben nicht alle 24 Stunden korrekt abgedeckt!"));
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.tables().ranges(RangeTablePair::WorkingDays), Ranges({three[0], three[2]}));
    // The store's file does not even exist, so nothing was written before the check refused.
    QVERIFY(!QFile::exists(m_store->filePath(applicationTitle())));
}

// Two half-day working rows and a whole-day weekend row write all 48 hour keys of each section,
// each hour with the values of its row, then base fee and free minutes.
void TestRangeEditing::saveWritesEveryHour()
{
    m_tables->setRanges(RangeTablePair::WorkingDays, {range("00:00", "11:59", "60", "0,06"),
                                                      range("12:00", "23:59", "90", "0,12")});
    m_tables->setRanges(RangeTablePair::Weekends, {range("00:00", "23:59", "120", "0,03")});
    // The extras are the base fee and the free minutes.
    RangeEditing::saveTariff(*m_store, "T-Online", *m_tables, {"8,00", "120"});

    // Section 1 holds the working days: one unit length key and one unit price key per hour (48),
    // plus the two extras. Section 2 holds only the weekend's hour keys.
    QCOMPARE(sectionKeys(*m_store, "T-Online1").size(), 48 + 2);
    QCOMPARE(sectionKeys(*m_store, "T-Online2").size(), 48);
    for (int hour = 0; hour < 24; ++hour) {
        const bool morning = hour < 12;
        // The 12:00 boundary is checked hour by hour: hours 0–11 carry the first row's values and
        // hours 12–23 the second's.
        QCOMPARE(m_store->find(applicationTitle(), "T-Online1", unitLengthKey(hour)),
                 std::optional<QString>(morning ? "60" : "90"));
        QCOMPARE(m_store->find(applicationTitle(), "T-Online1", unitPriceKey(hour)),
                 std::optional<QString>(morning ? "0,06" : "0,12"));
        QCOMPARE(m_store->find(applicationTitle(), "T-Online2", unitLengthKey(hour)),
                 std::optional<QString>("120"));
        QCOMPARE(m_store->find(applicationTitle(), "T-Online2", unitPriceKey(hour)),
                 std::optional<QString>("0,03"));
    }
    QCOMPARE(ReadTariffExtras(*m_store, "T-Online"), (TariffExtras{"8,00", "120"}));
    // Read back, the tables are what was saved.
    QCOMPARE(ReadTariffRanges(*m_store, "T-Online1"),
             m_tables->ranges(RangeTablePair::WorkingDays));
}

// A fresh dialog is built for each key, since each pass closes it.
void TestRangeEditing::help()
{
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        Form6 dialog(m_owner.get());
        QCOMPARE(dialog.windowTitle(), QString("Hilfe"));
        QCOMPARE(child<QLabel>(&dialog, "Label1")->text(),
                 QString("Legen Sie neue Tarife bitte folgendermaßen fest:"));
        // Three example ranges on three lines.
        QCOMPARE(child<QLabel>(&dialog, "Label2")->text().split('\n'),
                 QStringList({"00:00 - 08:59   0,06 DM", "09:00 - 17:59   0,06 DM",
                              "18:00 - 00:00   0,06 DM"}));
        QCOMPARE(child<QLabel>(&dialog, "Label3")->text(),
                 QString("Sie dürfen keine Zeiten angeben, die Tage überschreiten, etwa 23:00 - "
                         "07:59! Folgen Sie dem obigen Schema!"));
        // The help must carry its image, not an empty pixmap.
        QVERIFY(child<QLabel>(&dialog, "Image1")->pixmap().isNull() == false);
        QVERIFY(child<QPushButton>(&dialog, "Command4")->isDefault());
        bool closed = false;
        whenOpen<Form6>([&](Form6* open) {
            // Return must close the dialog through its default button Command4, and Escape by
            // rejecting it.
            QTest::keyClick(open, key);
            closed = !open->isVisible();
            // If the key did not close the dialog, it is rejected so that exec returns and the
            // test fails instead of hanging.
            if (!closed)
                open->reject();
        });
        dialog.exec();
        QVERIFY2(closed, key == Qt::Key_Return ? "Enter" : "Escape");
    }
}

void TestRangeEditing::dialogsAreModalFixedAndCentred_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::newRow("frmNewTarif") << "frmNewTarif";
    QTest::newRow("Form6") << "Form6";
    QTest::newRow("Form3") << "Form3";
}

// The owner gets a fixed place and size and is shown, so its frame has a real centre to compare
// with.
void TestRangeEditing::dialogsAreModalFixedAndCentred()
{
    QFETCH(QString, dialog);
    m_owner->setGeometry(100, 100, 700, 500);
    m_owner->show();
    std::unique_ptr<QDialog> window;
    if (dialog == "frmNewTarif")
        window = std::make_unique<frmNewTarif>(m_owner.get());
    else if (dialog == "Form6")
        window = std::make_unique<Form6>(m_owner.get());
    else
        window = std::make_unique<Form3>(*m_store, "T-Online", m_owner.get());
    bool modal = false;
    QRect geometry;
    QSize fixedMinimum;
    QSize fixedMaximum;
    // The values are taken while exec runs, as the dialog is shown then, and reject ends exec.
    whenOpen<QDialog>([&](QDialog* open) {
        modal = open->isModal();
        geometry = open->frameGeometry();
        fixedMinimum = open->minimumSize();
        fixedMaximum = open->maximumSize();
        open->reject();
    });
    window->exec();
    QVERIFY(modal);
    // An owned dialog is a transient window of its owner: the task bar leaves it out.
    QCOMPARE(window->parentWidget(), m_owner.get());
    QVERIFY(window->windowFlags().testFlag(Qt::Dialog));
    // No minimize or maximize hints are allowed on the dialog window.
    QVERIFY(!window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    // Equal minimum and maximum sizes mean the dialog cannot be resized.
    QCOMPARE(fixedMinimum, fixedMaximum);
    // Frame geometry includes the window decoration. The centres may differ by at most 4 pixels of
    // Manhattan distance, and a failure prints both centres.
    QVERIFY2((geometry.center() - m_owner->frameGeometry().center()).manhattanLength() <= 4,
             qPrintable(QString("dialog centre %1,%2, owner centre %3,%4")
                            .arg(geometry.center().x())
                            .arg(geometry.center().y())
                            .arg(m_owner->frameGeometry().center().x())
                            .arg(m_owner->frameGeometry().center().y())));
}

// QTEST_MAIN creates the QApplication that these widget tests need.
QTEST_MAIN(TestRangeEditing)
#include "test_range_editing.moc"
