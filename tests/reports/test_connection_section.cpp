// SPDX-License-Identifier: GPL-3.0-or-later
// The "Statistik" page of the "Verbindung" section: computed when its tab is chosen, with the
// message and the way back to the first tab when there is nothing to compute from.

#include "common/message_box.h"
#include "fixture_log.h"
#include "reports/connection_section.h"

#include <QLabel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The labels show these texts before anything is computed, and they still show them when no log
// can be read.
const QStringList kPlaceholders{"0", "1", "2", "3", "4"};
// T-Online has three of the four records; together the records come to 1:30:00 and 4,50 DM, or
// 00:30:00 and 1,50 DM for each of the three days 01.10. to 03.10.
const QStringList kExampleTexts{"T-Online", "00:30:00", "1,50 DM", "1", "anna"};

QByteArray exampleLog()
{
    return logOf({record("01.10.1999", "00:20:00", "10", "1,20 DM", "T-Online", "anna"),
                  record("01.10.1999", "00:40:00", "20", "2,40 DM", "AOL", "bernd"),
                  record("01.10.1999", "00:10:00", "5", "0,30 DM", "T-Online", "bernd"),
                  record("03.10.1999", "00:20:00", "10", "0,60 DM", "T-Online", "anna")});
}

// The five labels are read in index order, so the list compares directly with the expected texts.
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
    // Unattended message boxes are recorded instead of waiting for a click, so the test can see
    // which ones appeared.
    void initTestCase() { MessageBox::setUnattended(true); }
    // Anything an earlier row left is taken and discarded, so the count at the end covers only
    // this row.
    void init() { MessageBox::takeShown(); }
    void choosingStatistik_data();
    void choosingStatistik();
};

// Says what happens after the statistics tab is first chosen: nothing more, a second choice, or a
// second choice after the log file is deleted.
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
    QTest::newRow("a log") << true << exampleLog() << last << Then::Nothing << kExampleTexts
                           << false;
    QTest::newRow("while a connection runs")
        << true << exampleLog() << QStringLiteral("Aktuelle Verbindung") << Then::Nothing
        << kExampleTexts << false;
    QTest::newRow("chosen twice: the same figures")
        << true << exampleLog() << last << Then::ChooseAgain << kExampleTexts << false;
    // The second choice finds no log, so the message appears and the first tab returns, but the
    // labels keep the figures from the first choice.
    QTest::newRow("log deleted meanwhile: the figures stay")
        << true << exampleLog() << last << Then::DeleteLogAndChooseAgain << kExampleTexts << true;
    QTest::newRow("no log") << false << QByteArray() << last << Then::Nothing << kPlaceholders
                            << true;
    QTest::newRow("empty log") << true << QByteArray() << last << Then::Nothing << kPlaceholders
                               << true;
    // Neither line is read as a record, so the result is the same as for an empty log.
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

    // The log path is inside a temporary directory; without logExists no file is written there, so
    // the section finds none.
    QTemporaryDir dir;
    const QString logPath = dir.filePath("protokoll.dbx");
    if (logExists)
        QVERIFY(writeLog(logPath, log));
    ConnectionSection section;
    section.setLogPath(logPath);
    // The section is shown so that the isVisible checks on the two pages mean something.
    section.show();
    QTabWidget* tabs = section.TabStrip1();
    // The first tab's caption is set here and checked at the end, so it must come through the tab
    // changes unchanged.
    tabs->setTabText(0, firstTabCaption);
    QCOMPARE(labelTexts(section), kPlaceholders);

    // Choosing the second tab starts the computation; the figures are not computed until then.
    tabs->setCurrentIndex(1);
    if (then != Then::Nothing) {
        QCOMPARE(labelTexts(section), texts);
        // Going back to the first tab and choosing the second again makes the computation run a
        // second time.
        tabs->setCurrentIndex(0);
        if (then == Then::DeleteLogAndChooseAgain)
            QVERIFY(QFile::remove(logPath));
        tabs->setCurrentIndex(1);
    }

    QCOMPARE(labelTexts(section), texts);
    const QList<MessageBox::Shown> shown = MessageBox::takeShown();
    auto* statisticsPage = section.findChild<QWidget*>("Frame4");
    auto* connectionPage = section.findChild<QWidget*>("Frame3");
    if (message) {
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].text, QString("Es existiert noch kein Protokoll!"));
        QCOMPARE(shown[0].icon, QMessageBox::Information);
        // When there is nothing to compute from, the section switches back to the first tab, so
        // its page is visible and the statistics page is not.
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

QTEST_MAIN(TestConnectionSection)
#include "test_connection_section.moc"
