// SPDX-License-Identifier: GPL-3.0-or-later
// The "Statistik" page of the "Verbindung" section: computed when its tab is chosen, with the
// message and the way back to the first tab when there is nothing to compute from.

#include "../reports/fixture_log.h"
#include "app/connection_section.h"
#include "common/message_box.h"
#include "connection_figures.h"
#include "manual_clock.h"
#include "monitor/connection_model.h"

#include <QHelpEvent>
#include <QLabel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

namespace {

// The five statistics labels hold these digits until the figures are computed.
const QStringList kPlaceholders{"0", "1", "2", "3", "4"};
// The four records total 90 minutes and 4,50 DM over 01.10. to 03.10.1999, and the expected
// duration and cost are one third of each.
const QStringList kExampleTexts{"T-Online", "00:30:00", "1,50 DM", "1", "anna"};

// The log has two providers and two users, spread over two dates with a day without records
// between them.
QByteArray exampleLog()
{
    return logOf({record("01.10.1999", "00:20:00", "10", "1,20 DM", "T-Online", "anna"),
                  record("01.10.1999", "00:40:00", "20", "2,40 DM", "AOL", "bernd"),
                  record("01.10.1999", "00:10:00", "5", "0,30 DM", "T-Online", "bernd"),
                  record("03.10.1999", "00:20:00", "10", "0,60 DM", "T-Online", "anna")});
}

// The labels are read in index order 0 to 4, the same order as kPlaceholders and kExampleTexts.
QStringList labelTexts(const ConnectionSection& section)
{
    QStringList texts;
    for (int i = 0; i < 5; ++i)
        texts << section.lblMonatr(i)->text();
    return texts;
}

} // namespace

class TestConnectionSection : public QObject {
    Q_OBJECT
private slots:
    // The tests read shown message boxes through takeShown. init empties that list, so each row
    // sees only its own boxes.
    void initTestCase() { MessageBox::setUnattended(true); }
    void init() { MessageBox::takeShown(); }
    void choosingStatistik_data();
    void choosingStatistik();
    void longNamesElided_data();
    void longNamesElided();
    void followsTheConnection();

private:
    // m_config is declared before m_store, so the temporary directory exists when the store is
    // constructed from its path.
    QTemporaryDir m_config;
    const SettingsStore m_store{m_config.path()};
    const ManualClock m_clock;
};

// What a row does after first choosing the Statistik tab: nothing more, choose it again, or delete
// the log and then choose it again.
enum class Then { Nothing, ChooseAgain, DeleteLogAndChooseAgain };
Q_DECLARE_METATYPE(Then)

void TestConnectionSection::choosingStatistik_data()
{
    QTest::addColumn<bool>("logExists");
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<QString>("firstTabCaption");
    QTest::addColumn<Then>("then");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("message"); // "Es existiert noch kein Protokoll!", then the first tab

    const QString last = QStringLiteral("Letzte Verbindung");
    // The first tab's caption is set by the row, and the test checks at the end that choosing tabs
    // leaves it as it was.
    QTest::newRow("a log") << true << exampleLog() << last << Then::Nothing << kExampleTexts
                           << false;
    QTest::newRow("while a connection runs")
        << true << exampleLog() << QStringLiteral("Aktuelle Verbindung") << Then::Nothing
        << kExampleTexts << false;
    QTest::newRow("chosen twice: the same figures")
        << true << exampleLog() << last << Then::ChooseAgain << kExampleTexts << false;
    // Choosing the tab again after the log is gone shows the message and returns to the first tab,
    // while the labels keep the figures computed before.
    QTest::newRow("log deleted meanwhile: the figures stay")
        << true << exampleLog() << last << Then::DeleteLogAndChooseAgain << kExampleTexts << true;
    QTest::newRow("no log") << false << QByteArray() << last << Then::Nothing << kPlaceholders
                            << true;
    // An existing but empty log is treated like a missing one: placeholders, the message and a
    // return to the first tab.
    QTest::newRow("empty log") << true << QByteArray() << last << Then::Nothing << kPlaceholders
                               << true;
    // Names are shown with at most 256 characters, then "…", as the README says.
    QTest::newRow("names of 300 characters")
        << true
        << logOf({record("01.10.1999", "00:20:00", "10", "1,20 DM", QString(300, u'e'),
                         QString(300, u'u'))})
        << last << Then::Nothing
        << QStringList{QString(256, u'e') + u'…', "00:20:00", "1,20 DM", "1",
                       QString(256, u'u') + u'…'}
        << false;
    // A log in which no line is read as a record also counts as no log.
    QTest::newRow("no line is a record")
        << true << logOf({"kaputte Zeile", "01.10.1999, 10:00:00|00:01:00|1|0,06 DM|anna"}) << last
        << Then::Nothing << kPlaceholders << true;
}

void TestConnectionSection::choosingStatistik()
{
    QFETCH(bool, logExists);
    QFETCH(QByteArray, log);
    QFETCH(QString, firstTabCaption);
    QFETCH(Then, then);
    QFETCH(QStringList, texts);
    QFETCH(bool, message);

    QTemporaryDir dir;
    const QString logPath = dir.filePath("protokoll.dbx");
    if (logExists)
        QVERIFY(writeLog(logPath, log));
    // Creating the section computes nothing yet, as the placeholder check below shows.
    ConnectionSection section(logPath, m_store, m_clock);
    section.show();
    QTabWidget* tabs = section.TabStrip1();
    tabs->setTabText(0, firstTabCaption);
    QCOMPARE(labelTexts(section), kPlaceholders);

    // Switching to the second tab is what triggers the computation.
    tabs->setCurrentIndex(1);
    if (then != Then::Nothing) {
        QCOMPARE(labelTexts(section), texts);
        // Going back to the first tab and choosing the second again computes a second time, and a
        // deleted log is removed in between.
        tabs->setCurrentIndex(0);
        if (then == Then::DeleteLogAndChooseAgain)
            QVERIFY(QFile::remove(logPath));
        tabs->setCurrentIndex(1);
    }

    QCOMPARE(labelTexts(section), texts);
    const QList<MessageBox::Shown> shown = MessageBox::takeShown();
    auto* statisticsPage = section.findChild<QWidget*>("Frame4");
    auto* connectionPage = section.findChild<QWidget*>("Frame3");
    // When the message is shown, the section switches back to the first tab by itself, so the
    // connection page is visible and the statistics page hidden.
    if (message) {
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].text, QString("Es existiert noch kein Protokoll!"));
        QCOMPARE(shown[0].icon, QMessageBox::Information);
        QCOMPARE(tabs->currentIndex(), 0);
        QVERIFY(connectionPage->isVisible());
        QVERIFY(!statisticsPage->isVisible());
    } else {
        QVERIFY(shown.isEmpty());
        QCOMPARE(tabs->currentIndex(), 1);
        QVERIFY(statisticsPage->isVisible());
        QVERIFY(!connectionPage->isVisible());
    }
    QCOMPARE(tabs->tabText(0), firstTabCaption);
}

void TestConnectionSection::longNamesElided_data()
{
    // Indices 4, 5 and 6 of lblCurrent are used for the entry name, the device path and the user
    // name.
    QTest::addColumn<int>("index"); // of lblCurrent
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("elided");
    const QString entry = QStringLiteral("Telekom MagentaMobil Prepaid Max 5G");
    const QString device = QStringLiteral("/dev/serial/by-id/usb-Huawei_Technologies_HUAWEI_Mobile-"
                                          "if00-port0");
    QTest::newRow("entry name") << 4 << entry << true;
    QTest::newRow("device path") << 5 << device << true;
    QTest::newRow("user name") << 6 << QStringLiteral("Karl-Theodor Maria Nikolaus Johann") << true;
    QTest::newRow("short entry name") << 4 << QStringLiteral("T-Online") << false;
}

// The page has the main window's fixed width; a longer text ends in "…" and the tool tip shows it
// whole. The label keeps the whole text.
void TestConnectionSection::longNamesElided()
{
    QFETCH(int, index);
    QFETCH(QString, text);
    QFETCH(bool, elided);
    ConnectionSection section(QString(), m_store, m_clock);
    // At 260 pixels wide the three long texts do not fit their labels, but "T-Online" does.
    section.setFixedSize(260, 250);
    section.show();
    // Waiting for the window to be exposed makes the layout give the labels their real widths
    // before anything is measured.
    QVERIFY(QTest::qWaitForWindowExposed(&section));
    QLabel* label = section.lblCurrent(index);
    label->setText(text);
    QCOMPARE(label->text(), text);
    auto* page = section.findChild<QWidget*>("Frame3");
    // QTRY waits until the layout has placed the label inside the page.
    QTRY_VERIFY(label->geometry().right() < page->width());

    // The lambda hides any earlier tool tip, sends the label a synthetic ToolTip help event, and
    // returns the tip's text, or an empty string when no tip appears.
    const auto toolTip = [&] {
        QToolTip::hideText();
        QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), label->mapToGlobal(QPoint(2, 2)));
        QCoreApplication::sendEvent(label, &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    QCOMPARE(toolTip(), elided ? text : QString());
    const auto* shown = qobject_cast<ElidedLabel*>(label);
    QVERIFY(shown);
    if (elided) {
        QVERIFY2(shown->shownText().endsWith(u'…'), qPrintable(shown->shownText()));
        // Without the trailing "…", the shown text must be the start of the whole text, and it
        // must fit inside the label's contents rectangle.
        QVERIFY(text.startsWith(shown->shownText().chopped(1)));
        QVERIFY(label->fontMetrics().horizontalAdvance(shown->shownText()) <=
                label->contentsRect().width());
    } else {
        QCOMPARE(shown->shownText(), text);
    }

    // Room enough, or a short text: nothing to cut, no tool tip.
    section.setFixedSize(1200, 250);
    QTRY_COMPARE(toolTip(), QString());
    QCOMPARE(shown->shownText(), text);
    section.setFixedSize(260, 250);
    // A short text at the narrow width is likewise shown whole, without a tool tip.
    label->setText(QStringLiteral("AOL"));
    QTRY_COMPARE(toolTip(), QString());
    QToolTip::hideText();
}

void TestConnectionSection::followsTheConnection()
{
    // The page shows what the connection already holds, then every change.
    ConnectionModel connection;
    connection.setName(ConnectionModel::Entry, "T-Online");
    ConnectionSection section(QString(), m_store, m_clock);
    // The entry name is set before showConnection, so the label must pick up what the connection
    // already holds.
    section.showConnection(connection);
    QCOMPARE(section.lblCurrent(ConnectionModel::Entry)->text(), QString("T-Online"));
    ConnectionFigures::setCost(connection, "0,12 DM");
    // A change made after the connection is shown reaches the label too.
    QCOMPARE(section.lblCurrent(ConnectionModel::Cost)->text(), QString("0,12 DM"));
    // The units label stays empty because only the cost was set.
    QCOMPARE(section.lblCurrent(ConnectionModel::Units)->text(), QString());
}

QTEST_MAIN(TestConnectionSection)
#include "test_connection_section.moc"
