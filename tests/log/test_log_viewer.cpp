// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/message_box.h"
#include "file_size_limit.h"
#include "log/filter_dialog.h"
#include "log/log_file.h"
#include "log/log_model.h"
#include "log/log_viewer.h"
#include "log/viewer_export.h"
#include "log_fixture.h"
#include "manual_clock.h"
#include "tiny_filesystem.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <functional>
#include <sys/mount.h>
#include <sys/resource.h>

using fixture::contentOf;
using fixture::writeFile;

// Qt Test case for the log viewer Form4 and its filter dialog Form5. Each private slot is a test,
// each *_data slot supplies the rows of its namesake, and init and cleanup run around every row.
class TestLogViewer : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void loadAndTotals_data();
    void loadAndTotals();
    void uncountedRowsSayWhy_data();
    void uncountedRowsSayWhy();
    void totalsNeverCut_data();
    void totalsNeverCut();
    void columnsFitTheRowsInView();
    void listShowsFieldsAsRead();
    void missingLog();
    void quickFilterMenus_data();
    void quickFilterMenus();
    void filterDialogDefaults();
    void filterDialog_data();
    void filterDialog();
    void removeFilter_data();
    void removeFilter();
    void deletion_data();
    void deletion();
    void answerNo_data();
    void answerNo();
    void deleteKeys_data();
    void deleteKeys();
    void recordAppendedMeanwhileSurvives();
    void recordsSharingABeginText();
    void failedRewriteLeavesEverything();
    void logChangedOutside();
    void wholeLog();
    void wholeLogCannotBeDeleted();
    void volumeColumnsAndTotals();
    void exportShown_data();
    void exportShown();
    void failedExportLeavesNothing_data();
    void failedExportLeavesNothing();
    void inEuro();
    void longNamesShownCut_data();
    void longNamesShownCut();

private:
    // The log lives in the per-row temporary directory, so every row starts from its own file and
    // no row sees another's deletions.
    QString logPath() const { return m_dir->filePath("protokoll.dbx"); }
    // A viewer loaded from `log` with today's date `today`, its model watched by a tester.
    std::unique_ptr<Form4> openViewer(const QByteArray& log, QDate today = QDate(2000, 5, 8));

    // Recreated by init for each row; the directories and files that tests list are inside it.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Handed to the viewer as its clock; openViewer sets it to noon of the chosen day, which
    // decides what "today", "this week" and "this month" select.
    ManualClock m_clock;
    // Watches the model of the viewer that openViewer opened last and reports model
    // inconsistencies as Qt Test failures.
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

namespace {

// Label2's text when no filter is applied, as after loading, removing a filter or a deletion.
const QString kUnfiltered = QStringLiteral("Alle Verbindungen ungefiltert");

// Looks an action up by its object name. A missing name stops the run at once with that name,
// rather than failing later with a null pointer.
QAction* action(const QWidget& window, const QString& name)
{
    auto* found = window.findChild<QAction*>(name);
    if (!found)
        qFatal("no action %s", qPrintable(name));
    return found;
}

// The text of the label of that object name.
QString text(const QWidget& window, const QString& label)
{
    return window.findChild<QLabel*>(label)->text();
}

// Label4, Label7, Label9, Label11.
QStringList totals(const Form4& viewer)
{
    // The four figures of the totals band in this order: records counted, duration, units, cost.
    return {text(viewer, "Label4"), text(viewer, "Label7"), text(viewer, "Label9"),
            text(viewer, "Label11")};
}

// The begin column, top to bottom.
QStringList listed(const Form4& viewer)
{
    // Reads the model, not the view, so it gives every row the current filter lets through,
    // whether the window is shown or not.
    QStringList begins;
    const LogModel* model = viewer.model();
    for (int row = 0; row < model->rowCount(); ++row)
        begins << model->index(row, 0).data().toString();
    return begins;
}

QStringList beginsOf(const QList<int>& rows)
{
    QStringList begins;
    // Parses the fixture line alone and takes its Begin field, so expected lists are built from
    // fixture row numbers, as the model would show them.
    for (const int row : rows)
        begins << LogTable::parse(fixture::kLines[row]).field(0, LogField::Begin);
    return begins;
}

QTableView* list(const Form4& viewer)
{
    // The viewer's table of records.
    return viewer.findChild<QTableView*>("ListView1");
}

void mark(const Form4& viewer, const QList<int>& viewRows)
{
    // Select with Rows adds whole rows to the selection and keeps earlier marks; the indices are
    // rows of the view, not lines of the log.
    for (const int row : viewRows)
        list(viewer)->selectionModel()->select(
            viewer.model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

QStringList shownTexts()
{
    QStringList texts;
    // Only the texts of the recorded boxes; tests that check icons or default buttons read
    // MessageBox::takeShown themselves.
    for (const MessageBox::Shown& shown : MessageBox::takeShown())
        texts << shown.text;
    return texts;
}

// Runs `act` on the filter dialog once it is open, after opening it from the menu.
void withFilterDialog(Form4& viewer, const std::function<void(Form5&)>& act)
{
    // Set by the timer callback; still false if the dialog was not found when the callback ran.
    bool ran = false;
    // Triggering the menu opens the dialog modally and does not return until it closes, so the
    // callback is queued first and runs inside the dialog's event loop.
    QTimer::singleShot(0, &viewer, [&] {
        Form5* dialog = viewer.findChild<Form5*>();
        if (!dialog)
            return;
        act(*dialog);
        ran = true;
        // After a refused input the dialog stays open; rejecting it ends the modal loop so that
        // trigger() returns.
        if (dialog->isVisible())
            dialog->reject();
    });
    action(viewer, "Filterdefinieren")->trigger();
    // Fails the test when act never ran, for example because no dialog was open when the timer
    // fired.
    QVERIFY(ran);
}

} // namespace

void TestLogViewer::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Boxes are recorded rather than shown in every test row, so a question that waits for an
    // answer does not block the run; setNextAnswer picks the answer where a test needs Yes.
    MessageBox::setUnattended(true);
    // Discards boxes left over from before this row, so that each test sees only the boxes it
    // caused itself.
    MessageBox::takeShown();
}

void TestLogViewer::cleanup()
{
    // The tester is dropped before the unattended mode ends and the leftover boxes are checked.
    m_tester.reset();
    MessageBox::setUnattended(false);
    QCOMPARE(shownTexts(), QStringList()); // every test takes the boxes it caused
}

std::unique_ptr<Form4> TestLogViewer::openViewer(const QByteArray& log, QDate today)
{
    // Noon of the given day, so that every record dated that day lies before the clock's time.
    m_clock.setNow(QDateTime(today, QTime(12, 0)));
    if (!writeFile(logPath(), log))
        qFatal("cannot write the log");
    // Two connection names and two users fill the filter dialog's lists.
    auto viewer = std::make_unique<Form4>(logPath(), m_clock,
                                          QStringList{"T-Online", QStringLiteral("Büro ISDN")},
                                          QStringList{"anna", "bernd"});
    // Attached before Load(), so the tester also checks the rows the model adds while loading.
    m_tester = std::make_unique<QAbstractItemModelTester>(
        viewer->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    // A failed load stops the run here, so no test works on a viewer without rows.
    if (!viewer->Load())
        qFatal("cannot load the log");
    return viewer;
}

// Each row gives a log, the four expected totals and the number of lines listed, which is also
// Label3's text.
void TestLogViewer::loadAndTotals_data()
{
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<QStringList>("totals");
    QTest::addColumn<int>("listed"); // Label3
    // Fixture rows 0 to 2: 00:10:00 + 00:45:30 + 01:05:00 = 02:00:30, 10 + 46 + 65 = 121 units,
    // 0,80 + 3,68 + 5,20 = 9,68 DM.
    QTest::newRow("three records")
        << fixture::log({0, 1, 2}) << QStringList{"3", "02:00:30", "121", "9,68 DM"} << 3;
    QTest::newRow("one record") << fixture::log({3})
                                << QStringList{"1", "00:59:00", "59", "3,60 DM"} << 1;
    // Durations add beyond 24 hours: 20:00:00 + 07:03:10 = 27:03:10; costs 1000,00 + 234,50 =
    // 1.234,50 DM with a dot grouping the thousands.
    QTest::newRow("hours in full, grouped thousands")
        << QByteArray("01.05.2000, 00:00:00|20:00:00|30000|1000,00 DM|x|y\r\n"
                      "02.05.2000, 00:00:00|07:03:10|40000|234,50 DM|x|y\r\n")
        << QStringList{"2", "27:03:10", "70000", "1.234,50 DM"} << 2;
    QTest::newRow("below one DM") << QByteArray("01.05.2000, 10:00:00|00:08:00|8|0,48 DM|x|y\r\n")
                                  << QStringList{"1", "00:08:00", "8", "0,48 DM"} << 1;
    // The seventh fixture line is the damaged one: all seven are listed, the six records give 6,
    // 03:59:31, 241 units and 25,70 DM.
    QTest::newRow("the damaged line is listed, not counted")
        << fixture::log() << QStringList{"6", "03:59:31", "241", "25,70 DM"} << 7;
    // Dropping the last two bytes removes the final CR LF; the last record still counts.
    QTest::newRow("last line without its CR LF counts")
        << fixture::log({0, 1, 2}).chopped(2) << QStringList{"3", "02:00:30", "121", "9,68 DM"}
        << 3;
    // 00:10:00 + 20:00:00 = 20:10:00, 10 + 1000 = 1010 units, 0,80 + 1.234,56 = 1.235,36 DM.
    QTest::newRow("a cost with thousands grouping counts")
        << fixture::log({0}) + "01.05.2000, 10:00:00|20:00:00|1000|1.234,56 DM|x|y\r\n"
        << QStringList{"2", "20:10:00", "1010", "1.235,36 DM"} << 2;
    // The three lines with malformed costs add neither their duration nor their units: only
    // fixture row 0 counts, yet all four lines are listed.
    QTest::newRow("costs that cannot be read count nothing, units included")
        << fixture::log({0}) + "01.05.2000, 10:00:00|00:01:00|7|1.23,45 DM|x|y\r\n" +
               "01.05.2000, 11:00:00|00:01:00|7|1234,5 DM|x|y\r\n" +
               "01.05.2000, 12:00:00|00:01:00|7|1.2345,67 DM|x|y\r\n"
        << QStringList{"1", "00:10:00", "10", "0,80 DM"} << 4;
    // An empty file loads as no rows with zero totals, not as a missing log.
    QTest::newRow("empty log") << QByteArray() << QStringList{"0", "00:00:00", "0", "0,00 DM"} << 0;
}

void TestLogViewer::loadAndTotals()
{
    QFETCH(QByteArray, log);
    QFETCH(QStringList, totals);
    QFETCH(int, listed);
    const auto viewer = openViewer(log);
    // The leading :: picks the free helper, which the QFETCH variable of the same name hides.
    QCOMPARE(::totals(*viewer), totals);
    QCOMPARE(text(*viewer, "Label3"), QString::number(listed));
    QCOMPARE(viewer->model()->rowCount(), listed);
    QCOMPARE(text(*viewer, "Label2"), kUnfiltered);
    QVERIFY(!action(*viewer, "Filterentfernen")->isEnabled());
    // Loading a readable log shows no box at all.
    QCOMPARE(MessageBox::takeShown().size(), 0);
}

// Rows the totals leave out are dimmed and say why, so that totals and list never seem to
// disagree without a reason.
void TestLogViewer::uncountedRowsSayWhy_data()
{
    // Each row gives the middle line of a three-line log and the reason expected in its tooltip;
    // an empty reason means the line is counted.
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("why"); // empty: counted
    // A valid record without its line end; rows append CR LF or another line end to it.
    const QByteArray ok = "01.05.2000, 10:00:00|00:10:00|10|0,60 DM|x|y";
    // The same reason for every malformed grouping or decimal count of a cost.
    const QString cost = QStringLiteral("„Kosten“ ist kein Betrag wie 0,78 DM oder 1.234,56 DM.");
    QTest::newRow("a record") << ok + "\r\n" << QString();
    QTest::newRow("grouped cost") << QByteArray("01.05.2000, 10:00:00|00:10:00|10|1.234,56 DM|x|y")
                                  << QString();
    QTest::newRow("group of two") << QByteArray("01.05.2000, 10:00:00|00:10:00|10|1.23,45 DM|x|y")
                                  << cost;
    QTest::newRow("one decimal") << QByteArray("01.05.2000, 10:00:00|00:10:00|10|1234,5 DM|x|y")
                                 << cost;
    QTest::newRow("group of four")
        << QByteArray("01.05.2000, 10:00:00|00:10:00|10|1.2345,67 DM|x|y") << cost;
    QTest::newRow("units") << QByteArray("01.05.2000, 10:00:00|00:10:00|zehn|0,60 DM|x|y")
                           << QStringLiteral("„Einh.“ ist keine ganze Zahl.");
    QTest::newRow("duration") << QByteArray("01.05.2000, 10:00:00|0:10|10|0,60 DM|x|y")
                              << QStringLiteral("„Dauer“ ist keine Dauer wie 00:12:40.");
    // The 31st of February is no date, so the begin field is refused though its format looks
    // right.
    QTest::newRow("date") << QByteArray("31.02.2000, 10:00:00|00:10:00|10|0,60 DM|x|y")
                          << QStringLiteral("„Beginn“ hat kein Datum wie 13.12.1999.");
    QTest::newRow("fields") << QByteArray("08.05.2000 Leitung gestört")
                            << QStringLiteral("die Zeile hat keine sechs durch „|“ getrennten "
                                              "Felder.");
    QTest::newRow("empty line") << QByteArray() << QStringLiteral("die Zeile ist leer.");
    // Ends in LF alone, so uncountedRowsSayWhy adds no CR LF and the next record follows directly.
    QTest::newRow("bare LF") << ok + "\n" << QStringLiteral("die Zeile endet nicht mit CR LF.");
    QTest::newRow("a cost in EUR")
        << QByteArray("01.05.2000, 10:00:00|00:10:00|10|0,31 EUR|x|y") << QString();
    QTest::newRow("a cost with the euro sign")
        << QByteArray("01.05.2000, 10:00:00|00:10:00|10|0,31 \xE2\x82\xAC|x|y") << QString();
    QTest::newRow("a cost in an unknown currency")
        << QByteArray("01.05.2000, 10:00:00|00:10:00|10|0,31 USD|x|y")
        << QStringLiteral("„Kosten“ ist weder in DM noch in EUR.");
}

void TestLogViewer::uncountedRowsSayWhy()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, why);
    // Between two records, so that only the last line of the log may lack its line end.
    const QByteArray record = "01.05.2000, 09:00:00|00:01:00|1|0,06 DM|x|y\r\n";
    // Lines already ending in LF are left as they are, so "bare LF" keeps its lone LF; the others
    // get CR LF. Either way the middle line is row 1.
    const auto viewer = openViewer(record + (line.endsWith('\n') ? line : line + "\r\n") + record);
    const LogModel* model = viewer->model();
    QCOMPARE(model->rowCount(), 3);
    // The colour of disabled text in the application palette is the dimmed colour expected on
    // uncounted rows.
    const QColor dimmed = QApplication::palette().color(QPalette::Disabled, QPalette::Text);
    // Every column of the row carries the tooltip and the colour, not only the column that was
    // refused.
    for (int column = 0; column < model->columnCount(); ++column) {
        const QModelIndex cell = model->index(1, column);
        if (why.isEmpty()) {
            QVERIFY(!cell.data(Qt::ToolTipRole).isValid());
            QVERIFY(!cell.data(Qt::ForegroundRole).isValid());
        } else {
            QCOMPARE(cell.data(Qt::ToolTipRole).toString(),
                     "Dieser Eintrag wird in den Summen nicht gezählt: " + why);
            QCOMPARE(cell.data(Qt::ForegroundRole).value<QBrush>().color(), dimmed);
        }
        // Row 0 is a valid record and never has a tooltip, whatever the middle line is.
        QVERIFY(!model->index(0, column).data(Qt::ToolTipRole).isValid());
    }
    // The two surrounding records always count; the middle one adds to Label4 only when no reason
    // is given.
    QCOMPARE(text(*viewer, "Label4"), why.isEmpty() ? "3" : "2");
}

// Needed before LogTotals can be a column type of QTest::addColumn.
Q_DECLARE_METATYPE(LogTotals)

void TestLogViewer::totalsNeverCut_data()
{
    // Each row gives two sets of totals, the first set before the window is shown and the second
    // while it is open; the order matters because the window grows but does not shrink.
    QTest::addColumn<LogTotals>("before"); // shown before the window is, as Load() does
    QTest::addColumn<LogTotals>("after");  // shown on the open window
    // The largest qint64, so the band must show nineteen-digit figures in every field.
    const qint64 most = std::numeric_limits<qint64>::max();
    const LogTotals million{1'000'000, 1'798'476'040, 25'500'000, 311'244'612};
    // Thirty thousand records of one hour each: 30'000 * 3600 = 108'000'000 fits an int.
    const LogTotals hours{30'000, 30'000 * 3600, 30'000 * 60, 10'800'000};
    const LogTotals largest{most, most, most, most};
    QTest::newRow("1,000,000 records, then 30,000 one-hour records") << million << hours;
    QTest::newRow("30,000 one-hour records, then 1,000,000 records") << hours << million;
    // An empty LogTotals after the largest shows that the band shrinks no labels into cutting the
    // figures.
    QTest::newRow("the largest the counters hold, then nothing") << largest << LogTotals{};
    QTest::newRow("nothing, then the largest the counters hold") << LogTotals{} << largest;
}

// Every figure of the totals band is shown in full, set before the window is shown or while it
// is open.
void TestLogViewer::totalsNeverCut()
{
    QFETCH(LogTotals, before);
    QFETCH(LogTotals, after);
    const auto viewer = openViewer(fixture::log({0}));
    // A label counts as shown in full when it is visible, its content area is at least as wide as
    // the text's advance in its font, and its rectangle lies inside the window.
    const auto shownInFull = [&](const QString& name) {
        const auto* label = viewer->findChild<QLabel*>(name);
        const QRect inWindow(label->mapTo(viewer.get(), QPoint(0, 0)), label->size());
        const int needed = label->fontMetrics().horizontalAdvance(label->text());
        return label->isVisible() && label->contentsRect().width() >= needed &&
               viewer->rect().contains(inWindow);
    };
    // The four totals, the listed count and the label "Summe".
    const QStringList labels{"Label4", "Label7", "Label9", "Label11", "Label3", "Summe"};

    // The totals are set before show(), as Load() sets them before the window appears.
    viewer->showTotals(before);
    viewer->show();
    QVERIFY(QTest::qWaitForWindowExposed(viewer.get()));
    for (const QString& name : labels)
        QVERIFY2(shownInFull(name), qPrintable(name + ": " + text(*viewer, name)));
    // Width at first show; the window's later width is compared with it.
    const QSize shown = viewer->size();

    viewer->showTotals(after);
    // The label text changes at once; the layout may follow later, hence the QTRY_ checks below.
    QCOMPARE(text(*viewer, "Label4"), QString::number(after.count));
    for (const QString& name : labels)
        QTRY_VERIFY2(shownInFull(name), qPrintable(name + ": " + text(*viewer, name)));
    // An open window grows, never shrinks: a filter does not make it jump. Figures too wide for
    // the screen in one line take more lines instead.
    QVERIFY(viewer->width() >= shown.width());
    // The window may not grow past the available width of its screen, however long the figures.
    QVERIFY2(viewer->width() <= viewer->screen()->availableGeometry().width(),
             qPrintable(QString::number(viewer->width())));
}

// Columns are as wide as the texts of the rows in view, so a long name is read in full; rows out
// of view are not measured (a long log would take too long). The last column takes the rest.
void TestLogViewer::columnsFitTheRowsInView()
{
    // Rows of long texts at row 0 and at row 301, with 300 short rows between, so the last one is
    // out of view when the window opens.
    const QString longName = QStringLiteral("Telekom MagentaMobil Prepaid Max 5G");
    const QString longerName = longName + QStringLiteral(" mit Roaming");
    const QString longUser = QStringLiteral("Karl-Theodor Maria Nikolaus Johann");
    const auto line = [](const QString& connection, const QString& user) {
        return QStringLiteral("01.05.2000, 10:00:00|00:10:00|10|0,60 DM|%1|%2\r\n")
            .arg(connection, user)
            .toUtf8();
    };
    QByteArray log = line(longName, longUser);
    // Enough short rows to push the last line below the visible part of the table.
    for (int i = 0; i < 300; ++i)
        log += line("T-Online", "anna");
    log += line(longerName, "anna");
    const auto viewer = openViewer(log);
    viewer->show();
    QVERIFY(QTest::qWaitForWindowExposed(viewer.get()));
    QTableView* view = list(*viewer);
    const auto textWidth = [&](const QString& text) {
        return view->fontMetrics().horizontalAdvance(text);
    };
    // The Connection column; every column left of it is checked against the widths of the fixed
    // texts below.
    const int tarif = int(LogField::Connection);
    // Wider than the long name of row 0, which is in view, but narrower than the longer name of
    // row 301, which is not yet measured.
    QTRY_VERIFY(view->columnWidth(tarif) > textWidth(longName));
    QVERIFY(view->columnWidth(tarif) < textWidth(longerName));
    const QHeaderView* header = view->horizontalHeader();
    // The last column reaches the right edge, or beyond when its texts need more room.
    QVERIFY(header->length() >= view->viewport()->width());
    QVERIFY(view->columnWidth(int(LogField::User)) > textWidth(longUser));
    // The first four cells of every row here, in column order.
    const QStringList fields{"01.05.2000, 10:00:00", "00:10:00", "10", "0,60 DM"};
    for (int column = 0; column < tarif; ++column)
        QVERIFY2(view->columnWidth(column) > textWidth(fields[column]), qPrintable(fields[column]));

    // Scrolling brings row 301 into view, and the Connection column widens to its longer name.
    view->scrollToBottom();
    QTRY_VERIFY(view->columnWidth(tarif) > textWidth(longerName));

    // With only short texts the last column takes just the rest of the width.
    action(*viewer, "Allevonheute")->trigger(); // none of 08.05.2000
    // Today is 08.05.2000 and every row is of 01.05.2000, so the filter lists nothing and the
    // header fills exactly the viewport's width.
    QTRY_COMPARE(header->length(), view->viewport()->width());
}

void TestLogViewer::listShowsFieldsAsRead()
{
    // The full fixture: six records and the damaged line.
    const auto viewer = openViewer(fixture::log());
    const LogModel* model = viewer->model();
    QCOMPARE(model->rowCount(), 7);
    QStringList titles;
    for (int column = 0; column < model->columnCount(); ++column)
        titles << model->headerData(column, Qt::Horizontal).toString();
    // Eight columns, including the two volume columns after the user.
    QCOMPARE(titles, (QStringList{"Beginn", "Dauer", "Einh.", "Kosten", "Tarif", "Benutzer",
                                  "Empfangen", "Gesendet"}));
    const auto cell = [&](int row, int column) {
        return model->index(row, column).data().toString();
    };
    // Fixture row 4's connection is kept in the case it was written in.
    QCOMPARE(cell(4, 4), "t-online");
    // The user field keeps the rest of the line, including any further "|".
    QCOMPARE(cell(4, 5), QStringLiteral("anna|büro")); // the rest of the line
    QCOMPARE(cell(5, 4), QStringLiteral("Büro ISDN")); // read as Windows-1252
    // The damaged line has no fields: the whole line stands in the Begin column, and the other
    // columns are empty.
    QCOMPARE(cell(6, 0), QStringLiteral("08.05.2000 Leitung gestört"));
    QCOMPARE(cell(6, 1), QString());
    QCOMPARE(viewer->windowTitle(), "Protokoll");
    // ExtendedSelection allows several rows to be marked for deletion.
    QCOMPARE(list(*viewer)->selectionMode(), QAbstractItemView::ExtendedSelection);
}

void TestLogViewer::missingLog()
{
    // No log is written, and the lists of connections and users are empty.
    Form4 viewer(logPath(), m_clock, {}, {});
    // exec() returns Rejected without showing the window when the log is missing.
    QCOMPARE(viewer.exec(), int(QDialog::Rejected));
    QCOMPARE(shownTexts(), QStringList{"Es existiert noch kein Protokoll!"});
    QVERIFY(!viewer.isVisible());
    // Opening the viewer does not create the log.
    QVERIFY(!QFile::exists(logPath()));
}

// Each row names a menu action, Label2's text, the fixture rows it lists and the totals of those
// rows.
void TestLogViewer::quickFilterMenus_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("viewText");
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QStringList>("totals");
    // Sunday 07.05.2000.
    QTest::newRow("today") << "Allevonheute"
                           << "Heutige Verbindungen" << QList<int>{3, 4}
                           << QStringList{"2", "01:58:01", "119", "15,90 DM"};
    QTest::newRow("week") << "AllevondieserWoche"
                          << "Verbindungen dieser Woche" << QList<int>{1, 2, 3, 4}
                          << QStringList{"4", "03:48:31", "230", "24,78 DM"};
    QTest::newRow("month") << "AllevondiesemMonat"
                           << "Verbindungen dieses Monats" << QList<int>{1, 2, 3, 4}
                           << QStringList{"4", "03:48:31", "230", "24,78 DM"};
}

void TestLogViewer::quickFilterMenus()
{
    QFETCH(QString, menu);
    QFETCH(QString, viewText);
    QFETCH(QList<int>, rows);
    QFETCH(QStringList, totals);
    // Today is Sunday 07.05.2000 here, not the default Monday.
    const auto viewer = openViewer(fixture::log(), QDate(2000, 5, 7));
    // Each filter selects from the whole log, whatever was listed before.
    withFilterDialog(*viewer, [](Form5& dialog) {
        dialog.findChild<QCheckBox*>("Check1(5)")->setChecked(true);
        dialog.findChild<QComboBox*>("Combo2")->setCurrentText("bernd");
        // With the default date range from the first of the month to today and the user bernd,
        // fixture rows 1 and 3 remain; row 5 is dated after today.
        dialog.findChild<QPushButton*>("Command1")->click();
    });
    QCOMPARE(text(*viewer, "Label2"), "Erweitert gefiltert");
    QCOMPARE(listed(*viewer), beginsOf({1, 3}));

    action(*viewer, menu)->trigger();
    QCOMPARE(listed(*viewer), beginsOf(rows));
    QCOMPARE(text(*viewer, "Label2"), viewText);
    QVERIFY(action(*viewer, "Filterentfernen")->isEnabled());
    QCOMPARE(::totals(*viewer), totals);
    QCOMPARE(text(*viewer, "Label3"), QString::number(rows.size()));
    // The progress bar is back at zero once filtering is done.
    QCOMPARE(viewer->findChild<QProgressBar*>("ProgressBar1")->value(), 0);
}

void TestLogViewer::filterDialogDefaults()
{
    // Dated 14.12.1999, the date fields show that day and the first of its month.
    Form5 dialog({"T-Online", QStringLiteral("Büro ISDN")}, {"anna", "bernd"}, QDate(1999, 12, 14));
    QCOMPARE(dialog.windowTitle(), "Filter definieren");
    QStringList marks;
    // Six criteria; each mark is prefixed "x " when checked, so one comparison shows both the
    // labels and which are checked.
    for (int i = 0; i < 6; ++i) {
        const auto* box = dialog.findChild<QCheckBox*>(QStringLiteral("Check1(%1)").arg(i));
        marks << (box->isChecked() ? "x " : "  ") + box->text();
    }
    QCOMPARE(marks,
             (QStringList{"x Verbindungsbeginn", "  Dauer (im Format hh:mm:ss)", "  Einheiten",
                          "  Kosten (in DM)", "  Tarif", "  Systembenutzer"}));
    QStringList bounds;
    // Eight bound fields, two per criterion: the even ones after "und", the odd ones after
    // "Zwischen".
    for (int i = 0; i < 8; ++i)
        bounds << dialog.findChild<QLineEdit*>(QStringLiteral("Text1(%1)").arg(i))->text();
    QCOMPARE(bounds, (QStringList{"14.12.1999", "01.12.1999", "00:59:00", "00:00:00", "59", "0",
                                  "3,60", "0,00"}));
    // The items of a combo box and its current index, as one comparable pair.
    const auto items = [&](const char* name) {
        const auto* combo = dialog.findChild<QComboBox*>(name);
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
        return std::make_pair(texts, combo->currentIndex());
    };
    // Combo1 lists "<Standardtarif>" first, then the connection names in the order given.
    QCOMPARE(
        items("Combo1"),
        std::make_pair(QStringList{"<Standardtarif>", "T-Online", QStringLiteral("Büro ISDN")}, 0));
    QCOMPARE(items("Combo2"), std::make_pair(QStringList{"anna", "bernd"}, 0));
    QVERIFY(dialog.findChild<QPushButton*>("Command1")->isDefault());

    // With no connections or users, Combo2 is empty while Combo1 still offers "<Standardtarif>".
    Form5 withoutUsers({}, {}, QDate(1999, 12, 14));
    QCOMPARE(withoutUsers.findChild<QComboBox*>("Combo2")->count(), 0);
    QCOMPARE(withoutUsers.findChild<QComboBox*>("Combo1")->currentText(), "<Standardtarif>");
}

void TestLogViewer::filterDialog_data()
{
    // Each row gives whether the date criterion is unchecked, which bound field to fill and with
    // what, the button to click, the boxes expected, then Label2 and the fixture rows listed
    // afterwards.
    QTest::addColumn<bool>("unmarkDate");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("fieldText");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("viewText");
    QTest::addColumn<QList<int>>("rows");
    // The viewer starts with today's records (Monday 08.05.2000: rows 5 and 6).
    const QString today = "Heutige Verbindungen";
    // Text1(0) is the date after "und": from the default first of the month to 07.05.2000 lists
    // rows 1 to 4.
    QTest::newRow("criteria met") << false << 0 << "07.05.2000"
                                  << "Command1" << QStringList() << "Erweitert gefiltert"
                                  << QList<int>{1, 2, 3, 4};
    QTest::newRow("no criterion marked")
        << true << 0 << "07.05.2000"
        << "Command1" << QStringList{"Sie müssen mindestens ein Kriterium markieren!"} << today
        << QList<int>{5, 6};
    QTest::newRow("no valid date")
        << false << 0 << "32.05.2000"
        << "Command1"
        << QStringList{QStringLiteral("Fehler beim Filtern!\n\nIm Feld nach „und“ bei "
                                      "„Verbindungsbeginn“ steht kein gültiges Datum (zum "
                                      "Beispiel 13.12.1999).")}
        << today << QList<int>{5, 6};
    // Text1(7) is the lower cost bound; "3" is refused since a valid amount looks like 3,60.
    QTest::newRow("no valid amount")
        << false << 7 << "3"
        << "Command1"
        << QStringList{QStringLiteral("Fehler beim Filtern!\n\nIm Feld nach „Zwischen“ bei "
                                      "„Kosten“ steht kein gültiger Betrag (zum Beispiel 3,60).")}
        << today << QList<int>{5, 6};
    // Command2 closes the dialog without filtering, so today's list stays.
    QTest::newRow("Abbrechen") << true << 0 << "07.05.2000"
                               << "Command2" << QStringList() << today << QList<int>{5, 6};
}

void TestLogViewer::filterDialog()
{
    QFETCH(bool, unmarkDate);
    QFETCH(int, field);
    QFETCH(QString, fieldText);
    QFETCH(QString, button);
    QFETCH(QStringList, messages);
    QFETCH(QString, viewText);
    QFETCH(QList<int>, rows);
    const auto viewer = openViewer(fixture::log());
    // Today's filter first, so refused input can be seen to leave the list and totals as they
    // were.
    action(*viewer, "Allevonheute")->trigger();
    const QStringList totalsBefore = totals(*viewer);

    withFilterDialog(*viewer, [&](Form5& dialog) {
        if (unmarkDate)
            dialog.findChild<QCheckBox*>("Check1(0)")->setChecked(false);
        // A cost bound is read only when its criterion is checked.
        if (field == 7)
            dialog.findChild<QCheckBox*>("Check1(3)")->setChecked(true);
        auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("Text1(%1)").arg(field));
        edit->setText(fieldText);
        dialog.findChild<QPushButton*>(button)->click();
        QCOMPARE(shownTexts(), messages);
        // Refused: the dialog stays with what was entered, the bad field selected.
        QCOMPARE(dialog.isVisible(), !messages.isEmpty());
        QCOMPARE(edit->text(), fieldText);
        // With no criterion marked no field is at fault, so a selection is expected only for bad
        // field input.
        if (!messages.isEmpty() && !unmarkDate)
            QCOMPARE(edit->selectedText(), fieldText);
    });
    QCOMPARE(listed(*viewer), beginsOf(rows));
    QCOMPARE(text(*viewer, "Label2"), viewText);
    QVERIFY(action(*viewer, "Filterentfernen")->isEnabled());
    // Filtering by the dialog changes the totals; any other outcome keeps today's.
    if (viewText != "Erweitert gefiltert")
        QCOMPARE(totals(*viewer), totalsBefore);
    else
        QCOMPARE(totals(*viewer), (QStringList{"4", "03:48:31", "230", "24,78 DM"}));
}

// Each row gives a log, the totals after the filter is removed and the expected Label3.
void TestLogViewer::removeFilter_data()
{
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<QStringList>("totals");
    QTest::addColumn<int>("listed"); // Label3
    QTest::newRow("fixture") << fixture::log() << QStringList{"6", "03:59:31", "241", "25,70 DM"}
                             << 7;
    QTest::newRow("empty log") << QByteArray() << QStringList{"0", "00:00:00", "0", "0,00 DM"} << 0;
}

void TestLogViewer::removeFilter()
{
    QFETCH(QByteArray, log);
    QFETCH(QStringList, totals);
    const auto viewer = openViewer(log);
    action(*viewer, "AllevondiesemMonat")->trigger();
    QVERIFY(action(*viewer, "Filterentfernen")->isEnabled());
    action(*viewer, "Filterentfernen")->trigger();
    // Multiplying by the negated emptiness gives 0 for the empty log and all seven fixture lines
    // otherwise.
    QCOMPARE(listed(*viewer).size(), fixture::kLines.size() * !log.isEmpty());
    QVERIFY(viewer->model()->showsAll());
    QCOMPARE(text(*viewer, "Label2"), kUnfiltered);
    QVERIFY(!action(*viewer, "Filterentfernen")->isEnabled());
    QCOMPARE(::totals(*viewer), totals);
    // QTEST compares with the "listed" column of the current row.
    QTEST(text(*viewer, "Label3").toInt(), "listed");
}

namespace {
// A, B, C, D in file order; B and D are from Sunday 07.05.2000 (C began the evening before).
const QByteArray kA = "06.05.2000, 10:00:00|00:10:00|10|0,60 DM|T-Online|anna\r\n";
// Both fall on 07.05.2000, so the today filter with the clock on that day lists B and D as view
// rows 0 and 1.
const QByteArray kB = "07.05.2000, 09:00:00|00:20:00|20|1,20 DM|T-Online|anna\r\n";
// Begins on 06.05.2000 and runs into the next day, but counts for the day it began, so today's
// list leaves it out.
const QByteArray kC = "06.05.2000, 23:30:00|10:00:00|400|24,00 DM|T-Online|bernd\r\n";
const QByteArray kD = "07.05.2000, 12:00:00|00:30:00|30|1,80 DM|T-Online|anna\r\n";
} // namespace

// Each row gives a log, an optional menu filter, the view rows to mark, the delete command and the
// whole file expected after confirming.
void TestLogViewer::deletion_data()
{
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QList<int>>("marked"); // rows of the list
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArray>("after");
    const QString shown = "AngezeigtesLöschen";
    const QString marked = "MarkiertesLöschen";
    const QByteArray abcd = kA + kB + kC + kD;
    // With nothing marked, "shown" removes every listed line and keeps the others in their order.
    QTest::newRow("A,B,C,D: the shown B and D")
        << abcd << "Allevonheute" << QList<int>{} << shown << kA + kC;
    // View row 1 is D, so only D's line goes.
    QTest::newRow("A,B,C,D: D marked")
        << abcd << "Allevonheute" << QList<int>{1} << marked << kA + kB + kC;
    // Deleting every shown line of the unfiltered log leaves the file in place with no bytes.
    QTest::newRow("unfiltered, all shown: the file stays, empty")
        << fixture::log() << QString() << QList<int>{} << shown << QByteArray("");
    QTest::newRow("nothing marked: every line stays")
        << fixture::log() << QString() << QList<int>{} << marked << fixture::log();
    // With the clock on 08.05.2000 the month lists fixture rows 1 to 5, so view rows 0 and 4 are
    // fixture rows 1 and 5.
    QTest::newRow("filtered, two marked, lines kept byte for byte")
        << fixture::log() << "AllevondiesemMonat" << QList<int>{0, 4} << marked
        << fixture::logWithout({1, 5});
    QTest::newRow("unfiltered, the damaged line marked")
        << fixture::log() << QString() << QList<int>{6} << marked << fixture::logWithout({6});
}

void TestLogViewer::deletion()
{
    QFETCH(QByteArray, log);
    QFETCH(QString, filter);
    QFETCH(QList<int>, marked);
    QFETCH(QString, command);
    QFETCH(QByteArray, after);
    // The bool adds one day for the month filter: 08.05.2000, where row 5 falls inside the month;
    // other rows use 07.05.2000.
    const auto viewer = openViewer(log, QDate(2000, 5, 7 + (filter == "AllevondiesemMonat")));
    if (!filter.isEmpty())
        action(*viewer, filter)->trigger();
    mark(*viewer, marked);

    // Only the next box is answered Yes; any later box gets its default.
    MessageBox::setNextAnswer(QMessageBox::Yes);
    action(*viewer, command)->trigger();
    const QList<MessageBox::Shown> boxes = MessageBox::takeShown();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].text, command == "AngezeigtesLöschen"
                                ? "Möchen sie wirklich alle angezeigten Verbindungen löschen?"
                                : "Möchen sie wirklich alle markierten Verbindungen löschen?");
    QCOMPARE(boxes[0].icon, QMessageBox::Question);
    // The question defaults to No, so an unattended or hasty Enter keeps the records.
    QCOMPARE(boxes[0].defaultButton, QMessageBox::No);

    QVERIFY(QFile::exists(logPath()));
    QCOMPARE(contentOf(logPath()), after);
    // Reloaded and unfiltered, whatever was shown before.
    const LogTable remaining = LogTable::parse(after);
    QCOMPARE(qsizetype(viewer->model()->rowCount()), remaining.size());
    QCOMPARE(text(*viewer, "Label3"), QString::number(remaining.size()));
    // Every line of these logs is a record, but for the damaged one without fields.
    qsizetype records = 0;
    for (qsizetype row = 0; row < remaining.size(); ++row)
        records += remaining.line(row).count(u'|') >= 5;
    QCOMPARE(text(*viewer, "Label4"), QString::number(records));
    QCOMPARE(text(*viewer, "Label2"), kUnfiltered);
    QVERIFY(!action(*viewer, "Filterentfernen")->isEnabled());
    if (after.isEmpty())
        QCOMPARE(totals(*viewer), (QStringList{"0", "00:00:00", "0", "0,00 DM"}));
    // Reloading drops the marks, so no row refers to a deleted line.
    QVERIFY(list(*viewer)->selectionModel()->selectedRows().isEmpty());
}

void TestLogViewer::answerNo_data()
{
    // Each of the three deleting commands must do nothing when its question is answered No.
    QTest::addColumn<QString>("command");
    QTest::newRow("shown") << "AngezeigtesLöschen";
    QTest::newRow("marked") << "MarkiertesLöschen";
    QTest::newRow("whole log") << "GesamtesProtokollLöschen";
}

void TestLogViewer::answerNo()
{
    QFETCH(QString, command);
    const auto viewer = openViewer(fixture::log());
    viewer->show();
    action(*viewer, "Allevonheute")->trigger();
    mark(*viewer, {0});
    // Listed rows and totals together, to show that neither changes.
    const QStringList before = listed(*viewer) + totals(*viewer);
    QSignalSpy deleted(viewer.get(), &Form4::wholeLogDeleted);

    action(*viewer, command)->trigger(); // unattended: the default button, No
    const QList<MessageBox::Shown> boxes = MessageBox::takeShown();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].defaultButton, QMessageBox::No);
    QCOMPARE(contentOf(logPath()), fixture::log());
    QCOMPARE(listed(*viewer) + totals(*viewer), before);
    QCOMPARE(text(*viewer, "Label2"), "Heutige Verbindungen");
    // The mark survives a refused deletion.
    QCOMPARE(list(*viewer)->selectionModel()->selectedRows().size(), 1);
    QCOMPARE(deleted.count(), 0);
    QVERIFY(viewer->isVisible());
}

void TestLogViewer::deleteKeys_data()
{
    // Each row gives the modifiers pressed with Delete and the question it must raise.
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("question");
    QTest::newRow("Del") << Qt::KeyboardModifiers()
                         << "Möchen sie wirklich alle markierten Verbindungen löschen?";
    QTest::newRow("Shift+Del") << Qt::KeyboardModifiers(Qt::ShiftModifier)
                               << "Möchen sie wirklich alle angezeigten Verbindungen löschen?";
}

void TestLogViewer::deleteKeys()
{
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, question);
    const auto viewer = openViewer(fixture::log());
    viewer->show();
    viewer->activateWindow();
    // Keys reach a widget only once the window is active.
    QVERIFY(QTest::qWaitForWindowActive(viewer.get()));
    // The key works with the focus on the list and on a button alike; each press raises its
    // question, answered by the default No.
    for (QWidget* target : {static_cast<QWidget*>(list(*viewer)),
                            static_cast<QWidget*>(viewer->findChild<QPushButton*>("Command1"))}) {
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Delete, modifiers);
        QCOMPARE(shownTexts(), QStringList{question});
    }
    // Both questions were answered No, so the log is untouched.
    QCOMPARE(contentOf(logPath()), fixture::log());
}

// A connection that ends while the viewer is open is appended to the log; a deletion keeps it.
void TestLogViewer::recordAppendedMeanwhileSurvives()
{
    const auto viewer = openViewer(fixture::log({0, 1, 2}));
    const LogRecord appended{
        "08.05.2000, 11:00:00", "00:02:00", "2", "0,24 DM", "T-Online", "anna"};
    // Written to the file after the viewer loaded, so the viewer's rows do not contain it.
    QCOMPARE(appendLogRecord(logPath(), appended), AppendResult::Appended);
    mark(*viewer, {1});
    MessageBox::setNextAnswer(QMessageBox::Yes);
    action(*viewer, "MarkiertesLöschen")->trigger();
    QCOMPARE(shownTexts().size(), 1);
    // Only the marked line is removed; the line written in the meantime stays at the end.
    QCOMPARE(contentOf(logPath()), fixture::log({0, 2}) + appended.toFileLine());
    // The list is reloaded and now shows the appended record too.
    QCOMPARE(listed(*viewer), beginsOf({0, 2}) << appended.begin);
}

// Records are told apart by their place in the log, not by their begin text alone.
void TestLogViewer::recordsSharingABeginText()
{
    // Same begin text, different other fields: the marked line must be found by position, not by
    // its begin.
    const QByteArray first = "29.10.2000, 02:30:00|00:10:00|10|0,60 DM|T-Online|anna\r\n";
    const QByteArray second = "29.10.2000, 02:30:00|00:05:00|5|0,30 DM|T-Online|bernd\r\n";
    const QByteArray other = fixture::kLines[0];
    const auto viewer = openViewer(first + other + second);
    // View row 2 is the second line of this begin text; the first stays.
    mark(*viewer, {2});
    MessageBox::setNextAnswer(QMessageBox::Yes);
    action(*viewer, "MarkiertesLöschen")->trigger();
    QCOMPARE(contentOf(logPath()), first + other);

    // After the reload the list has two rows; row 1 is now the other record.
    mark(*viewer, {1});
    MessageBox::setNextAnswer(QMessageBox::Yes);
    action(*viewer, "MarkiertesLöschen")->trigger();
    QCOMPARE(contentOf(logPath()), first);
    QCOMPARE(shownTexts().size(), 2);
}

void TestLogViewer::failedRewriteLeavesEverything()
{
    const auto viewer = openViewer(fixture::log());
    action(*viewer, "Allevonheute")->trigger();
    const QStringList before = listed(*viewer) + totals(*viewer);
    {
        // While `limit` exists the rewrite of the log fails, as the second box shows; its scope
        // ends before the checks.
        const FileSizeLimit limit(10);
        MessageBox::setNextAnswer(QMessageBox::Yes);
        action(*viewer, "AngezeigtesLöschen")->trigger();
    }
    QCOMPARE(shownTexts(),
             (QStringList{"Möchen sie wirklich alle angezeigten Verbindungen löschen?",
                          "Das Protokoll konnte nicht geändert werden."}));
    QCOMPARE(contentOf(logPath()), fixture::log());
    // No temporary or backup file is left beside the log after the failed rewrite.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{"protokoll.dbx"});
    QCOMPARE(listed(*viewer) + totals(*viewer), before);
    // The filter stays as it was, unlike after a deletion that succeeds.
    QCOMPARE(text(*viewer, "Label2"), "Heutige Verbindungen");
}

// Something else rewrote the log: nothing is deleted, and the list shows the log as it now is.
void TestLogViewer::logChangedOutside()
{
    const auto viewer = openViewer(fixture::log());
    action(*viewer, "Allevonheute")->trigger();
    // Written after loading: fixture rows 2 and 3 only, so the viewer's rows no longer match the
    // file.
    const QByteArray changed = fixture::log({2, 3});
    QVERIFY(writeFile(logPath(), changed));
    MessageBox::setNextAnswer(QMessageBox::Yes);
    action(*viewer, "AngezeigtesLöschen")->trigger();
    const QStringList texts = shownTexts();
    QCOMPARE(texts.size(), 2);
    // The second box reports that nothing was deleted.
    QVERIFY2(texts[1].contains("nichts gelöscht"), qPrintable(texts[1]));
    QCOMPARE(contentOf(logPath()), changed);
    // The list is reloaded unfiltered from the file as it now is.
    QCOMPARE(listed(*viewer), beginsOf({2, 3}));
    QCOMPARE(text(*viewer, "Label2"), kUnfiltered);
}

void TestLogViewer::wholeLog()
{
    const auto viewer = openViewer(fixture::log());
    viewer->show();
    // Counts emissions of the signal for the whole log being deleted.
    QSignalSpy deleted(viewer.get(), &Form4::wholeLogDeleted);
    MessageBox::setNextAnswer(QMessageBox::Yes);
    action(*viewer, "GesamtesProtokollLöschen")->trigger();
    const QList<MessageBox::Shown> boxes = MessageBox::takeShown();
    // The question and then the success message.
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes[0].text, "Möchen sie wirklich das gesamte Verbindungsprotokoll löschen?");
    QCOMPARE(boxes[0].defaultButton, QMessageBox::No);
    QCOMPARE(boxes[1].text, "Das Protokoll wurde erfolgreich gelöscht.");
    QCOMPARE(boxes[1].icon, QMessageBox::Information);
    QVERIFY(!QFile::exists(logPath()));
    QCOMPARE(deleted.count(), 1);
    // After the whole log is deleted the viewer closes.
    QVERIFY(!viewer->isVisible());
}

void TestLogViewer::wholeLogCannotBeDeleted()
{
    const auto viewer = openViewer(fixture::log());
    viewer->show();
    // In place of the log now stands a directory that is not empty.
    QVERIFY(QFile::remove(logPath()));
    // A non-empty directory under the log's name cannot be removed as the log file.
    QVERIFY(QDir().mkpath(logPath() + "/darin"));
    QSignalSpy deleted(viewer.get(), &Form4::wholeLogDeleted);
    MessageBox::setNextAnswer(QMessageBox::Yes);
    action(*viewer, "GesamtesProtokollLöschen")->trigger();
    QCOMPARE(shownTexts(),
             (QStringList{"Möchen sie wirklich das gesamte Verbindungsprotokoll löschen?",
                          "Das Protokoll konnte nicht gelöscht werden."}));
    // The directory and its content are left as they were.
    QVERIFY(QFileInfo(logPath() + "/darin").isDir());
    QCOMPARE(deleted.count(), 0);
    QVERIFY(viewer->isVisible());
    // The viewer stays open with its seven rows from before.
    QCOMPARE(listed(*viewer).size(), 7);
}

// "Empfangen" and "Gesendet": the volume as the connection page shows it, an empty cell where it is
// unknown; the band sums the known ones, and the criterion filters on them.
void TestLogViewer::volumeColumnsAndTotals()
{
    // Row 0 has both volumes, row 1 none, row 2 a zero sent volume, row 3 a non-numeric sent
    // field.
    const QByteArray log = "08.05.2000, 08:00:00|00:10:00|10|0,60 DM|x|anna|1048576|524288\r\n"
                           "08.05.2000, 09:00:00|00:10:00|10|0,60 DM|x|bernd\r\n"
                           "08.05.2000, 10:00:00|00:10:00|10|0,60 DM|x|anna|12400000|0\r\n"
                           "08.05.2000, 11:00:00|00:10:00|10|0,60 DM|x|anna|1|x\r\n";
    const auto viewer = openViewer(log);
    const LogModel* model = viewer->model();
    const auto cell = [&](int row, LogField column) {
        return model->index(row, int(column)).data().toString();
    };
    // Shown in decimal units: 1048576 bytes = 1,048576 MB, shown as 1,05 MB; 524288 bytes as 524
    // kB.
    QCOMPARE(cell(0, LogField::Received), QString("1,05 MB"));
    QCOMPARE(cell(0, LogField::Sent), QString("524 kB"));
    // The tooltip gives the exact byte count.
    QCOMPARE(model->index(0, int(LogField::Received)).data(Qt::ToolTipRole).toString(),
             QString("1048576 Bytes"));
    QCOMPARE(cell(0, LogField::User), QString("anna"));
    QCOMPARE(cell(1, LogField::Received), QString());
    // A known zero shows as 0 B, not as an empty cell.
    QCOMPARE(cell(2, LogField::Sent), QString("0 B"));
    QCOMPARE(cell(3, LogField::Received), QString()); // not a number: no volume
    // When the volumes cannot be read, the extra fields stay part of the user text.
    QCOMPARE(cell(3, LogField::User), QString("anna|1|x"));
    // Received: 1048576 + 12400000 = 13448576 bytes, shown as 13,4 MB; sent: 524288 + 0, shown as
    // 524 kB.
    QCOMPARE(text(*viewer, "Label13"), QString("13,4 MB"));
    QCOMPARE(text(*viewer, "Label15"), QString("524 kB"));
    // The tooltip says how many rows the volume total covers when some rows have no known volume.
    QCOMPARE(viewer->findChild<QLabel*>("Label13")->toolTip(),
             QString("Summe der 2 von 4 Verbindungen mit bekanntem Datenvolumen"));

    // Received volume between 0 and 2 MB, without the date criterion: only row 0 with 1,05 MB
    // qualifies; rows of unknown volume are left out.
    withFilterDialog(*viewer, [&](Form5& dialog) {
        dialog.findChild<QCheckBox*>("Check1(0)")->setChecked(false);
        dialog.findChild<QCheckBox*>("Check1(6)")->setChecked(true);
        QCOMPARE(dialog.findChild<QLineEdit*>("Text1(13)")->text(), QString("0"));
        dialog.findChild<QLineEdit*>("Text1(12)")->setText("2 MB");
        dialog.findChild<QPushButton*>("Command1")->click();
    });
    QCOMPARE(listed(*viewer), QStringList{"08.05.2000, 08:00:00"});
    QCOMPARE(text(*viewer, "Label13"), QString("1,05 MB"));
    // All listed rows have a known volume, so the tooltip is empty.
    QCOMPARE(viewer->findChild<QLabel*>("Label13")->toolTip(), QString());

    withFilterDialog(*viewer, [&](Form5& dialog) {
        dialog.findChild<QCheckBox*>("Check1(0)")->setChecked(false);
        dialog.findChild<QCheckBox*>("Check1(5)")->setChecked(true);
        dialog.findChild<QComboBox*>("Combo2")->setCurrentText("bernd");
        dialog.findChild<QPushButton*>("Command1")->click();
    });
    QCOMPARE(listed(*viewer), QStringList{"08.05.2000, 09:00:00"});
    // The only listed row has no volume, so the total is unknown, not zero.
    QCOMPARE(text(*viewer, "Label13"), QString("unbekannt")); // not 0 B

    withFilterDialog(*viewer, [&](Form5& dialog) {
        dialog.findChild<QCheckBox*>("Check1(6)")->setChecked(true);
        // "viel" is no volume and is refused with a message.
        dialog.findChild<QLineEdit*>("Text1(12)")->setText("viel");
        dialog.findChild<QPushButton*>("Command1")->click();
        QCOMPARE(shownTexts(),
                 QStringList{QStringLiteral("Fehler beim Filtern!\n\nIm Feld nach „und“ bei "
                                            "„Datenvolumen“ steht kein gültiges Volumen (zum "
                                            "Beispiel 12,4 MB oder 500 kB).")});
    });
}

namespace {

// Chooses `file` in the export's file dialog, in the format at `choice`, once it is open, and
// triggers the export from the menu.
void exportVia(Form4& viewer, const QString& file, int choice)
{
    // Set once the file was chosen; still false if no dialog or no type list was found.
    bool chosen = false;
    // Queued before the menu opens the modal file dialog, so the callback runs inside its event
    // loop.
    QTimer::singleShot(0, &viewer, [&] {
        auto* dialog = viewer.findChild<QFileDialog*>("Exportdialog");
        if (!dialog)
            return;
        // Lets the dialog take a name that exists, as in failedExportLeavesNothing, without
        // asking.
        dialog->setOption(QFileDialog::DontConfirmOverwrite);
        // As a user picks the type: the dialog's own list, which makes the name's suffix follow.
        auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
        if (!types)
            return;
        // Starting from the first type, each Down key moves one entry, so `choice` presses select
        // that entry.
        types->setCurrentIndex(0);
        for (int i = 0; i < choice; ++i)
            QTest::keyClick(types, Qt::Key_Down);
        // The chosen name filter must be the one of exportChoices at the same index.
        QCOMPARE(dialog->selectedNameFilter(), exportChoices()[size_t(choice)].nameFilter);
        dialog->selectFile(file);
        static_cast<QDialog*>(dialog)->accept(); // QFileDialog's own, which reads the name

        chosen = true;
    });
    action(viewer, "Exportieren")->trigger();
    QVERIFY(chosen);
}

} // namespace

// The records listed, with the filter applied, in each format; the damaged line is no record.
void TestLogViewer::exportShown_data()
{
    // Each row gives whether this week's filter is applied, the index of the export format and the
    // file's expected bytes.
    QTest::addColumn<bool>("filtered");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QByteArray>("content");
    // Semicolon-separated with German numbers, costs split from the currency, empty volume fields;
    // the damaged line is left out.
    QTest::newRow("spreadsheet CSV, unfiltered")
        << false << 0
        << QByteArray("\xEF\xBB\xBF") +
               QStringLiteral(
                   "Beginn;Dauer;Einheiten;Kosten;Währung;Verbindung;Benutzer;Empfangen (Bytes);"
                   "Gesendet (Bytes)\r\n"
                   "30.04.2000 22:00:00;00:10:00;10;0,80;DM;T-Online;anna;;\r\n"
                   "01.05.2000 09:00:00;00:45:30;46;3,68;DM;T-Online;bernd;;\r\n"
                   "03.05.2000 14:00:00;01:05:00;65;5,20;DM;Büro ISDN;anna;;\r\n"
                   "07.05.2000 20:00:00;00:59:00;59;3,60;DM;<Standardtarif>;bernd;;\r\n"
                   "07.05.2000 21:00:00;00:59:01;60;12,30;DM;t-online;anna|büro;;\r\n"
                   "08.05.2000 08:00:00;00:01:00;1;0,12;DM;Büro ISDN;bernd;;\r\n")
                   .toUtf8();
    // With the clock on Monday 08.05.2000 this week holds only fixture row 5: 00:01:00 = 60
    // seconds and 0,12 DM = 12 cents.
    QTest::newRow("RFC 4180 CSV, this week")
        << true << 1
        << QStringLiteral("begin,duration_seconds,units,cost_cents,currency,connection,user,"
                          "received_bytes,sent_bytes\r\n"
                          "2000-05-08T08:00:00,60,1,12,DM,Büro ISDN,bernd,,\r\n")
               .toUtf8();
    // The same single record as JSON, with unknown volumes as null.
    QTest::newRow("JSON, this week")
        << true << 2
        << QStringLiteral("[\n{\"begin\":\"2000-05-08T08:00:00\",\"duration_seconds\":60,"
                          "\"units\":1,\"cost_cents\":12,\"currency\":\"DM\",\"connection\":"
                          "\"Büro ISDN\",\"user\":\"bernd\",\"received_bytes\":null,"
                          "\"sent_bytes\":null}\n]\n")
               .toUtf8();
}

void TestLogViewer::exportShown()
{
    QFETCH(bool, filtered);
    QFETCH(int, choice);
    QFETCH(QByteArray, content);
    const auto viewer = openViewer(fixture::log());
    if (filtered)
        action(*viewer, "AllevondieserWoche")->trigger();
    const QString file = m_dir->filePath("export");
    exportVia(*viewer, file, choice);
    // The dialog adds the format's suffix to the chosen name.
    const QString written = file + u'.' + exportChoices()[size_t(choice)].suffix;
    QCOMPARE(contentOf(written), content);
    const QStringList boxes = shownTexts();
    QCOMPARE(boxes.size(), 1);
    // Six records unfiltered, one with the week's filter, singular and plural as the text gives
    // them.
    QVERIFY2(boxes[0].contains(filtered ? "1 Verbindung wurde" : "6 Verbindungen wurden"),
             qPrintable(boxes[0]));
    // Unfiltered, the box also counts the one listed line that was not exported, the damaged line.
    QVERIFY2(filtered || boxes[0].contains("1 angezeigte Zeilen"), qPrintable(boxes[0]));
    // Only the file: no temporary one left beside it.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{QFileInfo(written).fileName(), "protokoll.dbx"}));
}

// Each row fails the export one way: a full filesystem or a read-only directory.
void TestLogViewer::failedExportLeavesNothing_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("disk full") << false;
    QTest::newRow("read-only directory") << true;
}

// An older file of the chosen name stays as it was, and no temporary file is left.
void TestLogViewer::failedExportLeavesNothing()
{
    QFETCH(bool, readOnly);
    QByteArray log;
    // 3000 lines cycling through fixture rows 0 to 5, so the export is too large for the small
    // filesystem.
    for (int i = 0; i < 3000; ++i)
        log += fixture::kLines[i % 6];
    const auto viewer = openViewer(log);
    const QString directory = m_dir->filePath("klein");
    const TinyFilesystem tiny(directory);
    // When the small filesystem could not be mounted, the row is skipped rather than failed.
    if (!tiny.mounted())
        QSKIP("a tmpfs can only be mounted as root");
    const QString file = directory + "/export.json";
    // A file of that name exists before the export, so it can be seen to stay unchanged.
    QVERIFY(writeFile(file, "alt"));
    if (readOnly)
        QVERIFY(const_cast<TinyFilesystem&>(tiny).setReadOnly());
    exportVia(*viewer, file, 2);
    const QStringList boxes = shownTexts();
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes[0].contains("nicht nach") && boxes[0].contains("Es wurde nichts geschrieben"),
             qPrintable(boxes[0]));
    QCOMPARE(contentOf(file), QByteArray("alt"));
    // Only the old file remains in the directory, without a temporary file.
    QCOMPARE(QDir(directory).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"export.json"});
    // The progress bar is reset after the failure too.
    QCOMPARE(viewer->findChild<QProgressBar*>("ProgressBar1")->value(), 0);
}

// With EUR chosen: the totals of a log in both currencies in EUR, each row as written, the filter
// dialog's amounts in EUR.
void TestLogViewer::inEuro()
{
    // Two DM records, one EUR record and one USD record; the USD one is not counted.
    const QByteArray log = "07.05.2000, 10:00:00|00:10:00|10|0,80 DM|T-Online|anna\r\n"
                           "07.05.2000, 11:00:00|00:45:30|46|3,68 DM|T-Online|bernd\r\n"
                           "08.05.2000, 09:00:00|00:05:00|5|0,40 EUR|T-Online|anna\r\n"
                           "08.05.2000, 10:00:00|00:20:00|20|5,00 USD|T-Online|anna\r\n";
    QVERIFY(writeFile(logPath(), log));
    m_clock.setNow(QDateTime(QDate(2000, 5, 8), QTime(12, 0)));
    // The last argument makes the viewer show amounts in EUR.
    Form4 viewer(logPath(), m_clock, {"T-Online"}, {"anna", "bernd"}, nullptr, Currency::EUR);
    // Before Load() the cost total is already in the chosen currency.
    QCOMPARE(text(viewer, "Label11"), QString("0,00 EUR"));
    QVERIFY(viewer.Load());
    // 4,48 DM = 2,2905467 EUR, and 0,40 EUR.
    QCOMPARE(totals(viewer), QStringList({"3", "01:00:30", "61", "2,69 EUR"}));
    // Cells keep the amount and currency as written, without conversion.
    QCOMPARE(viewer.model()->index(0, 3).data().toString(), QString("0,80 DM"));
    QCOMPARE(viewer.model()->index(2, 3).data().toString(), QString("0,40 EUR"));

    withFilterDialog(viewer, [&](Form5& dialog) {
        QCOMPARE(dialog.findChild<QCheckBox*>("Check1(3)")->text(), QString("Kosten (in EUR)"));
        dialog.findChild<QCheckBox*>("Check1(0)")->setChecked(false);
        dialog.findChild<QCheckBox*>("Check1(3)")->setChecked(true);
        // 0,80 DM are 0,41 EUR.
        dialog.findChild<QLineEdit*>("Text1(7)")->setText("0,40");
        // Upper bound 0,41 EUR; 3,68 DM lies above it and the USD row is not counted, so two rows
        // remain.
        dialog.findChild<QLineEdit*>("Text1(6)")->setText("0,41");
        dialog.findChild<QPushButton*>("Command1")->click();
    });
    QCOMPARE(listed(viewer), QStringList({"07.05.2000, 10:00:00", "08.05.2000, 09:00:00"}));
    // 0,41 + 0,40 = 0,81 EUR, 00:10:00 + 00:05:00, 10 + 5 units.
    QCOMPARE(totals(viewer), QStringList({"2", "00:15:00", "15", "0,81 EUR"}));
}

void TestLogViewer::longNamesShownCut_data()
{
    // Each row gives one name past 256 characters, as connection or as user.
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("user");
    QTest::newRow("an entry of 257 characters") << QString(257, u'e') << "anna";
    QTest::newRow("a user of 3000 characters") << "T-Online" << QString(3000, u'u');
}

// Names longer than 256 characters are listed as their first 256 and "…", in the list and in
// the filter dialog's lists; filtering by one still finds its records by the whole name.
void TestLogViewer::longNamesShownCut()
{
    QFETCH(QString, entry);
    QFETCH(QString, user);
    const auto shown = [](const QString& name) {
        // 257 characters become the first 256 plus "…"; names of at most 256 stay whole.
        return name.size() <= 256 ? name : name.left(256) + u'…';
    };
    m_clock.setNow(QDateTime(QDate(2000, 5, 8), QTime(12, 0)));
    QVERIFY(
        writeFile(logPath(), "08.05.2000, 08:00:00|00:01:00|1|0,06 DM|" + entry.toUtf8() + '|' +
                                 user.toUtf8() +
                                 "\r\n08.05.2000, 09:00:00|00:02:00|2|0,12 DM|T-Online|anna\r\n"));
    // The long name is also passed to the dialog's lists.
    Form4 viewer(logPath(), m_clock, {"T-Online", entry}, {"anna", user});
    QVERIFY(viewer.Load());
    const LogModel* model = viewer.model();
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(model->index(0, 4).data().toString(), shown(entry));
    QCOMPARE(model->index(0, 5).data().toString(), shown(user));

    withFilterDialog(viewer, [&](Form5& dialog) {
        auto* entries = dialog.findChild<QComboBox*>("Combo1");
        auto* users = dialog.findChild<QComboBox*>("Combo2");
        // The combo item shows the cut name too.
        QCOMPARE(entries->itemText(2), shown(entry)); // after "<Standardtarif>" and "T-Online"
        QCOMPARE(users->itemText(1), shown(user));
        // Index 2 of the connections and index 1 of the users are the long names; selecting them
        // filters by the whole names.
        entries->setCurrentIndex(2);
        users->setCurrentIndex(1);
        dialog.findChild<QCheckBox*>("Check1(0)")->setChecked(false);
        dialog.findChild<QCheckBox*>("Check1(4)")->setChecked(true);
        dialog.findChild<QCheckBox*>("Check1(5)")->setChecked(true);
        dialog.findChild<QPushButton*>("Command1")->click();
    });
    QCOMPARE(text(viewer, "Label2"), "Erweitert gefiltert");
    // Only the record with the long name is found, though the list shows its name cut.
    QCOMPARE(listed(viewer), QStringList{"08.05.2000, 08:00:00"});
}

// Creates the application that the widgets in these tests need and runs every slot.
QTEST_MAIN(TestLogViewer)
#include "test_log_viewer.moc"
