// SPDX-License-Identifier: GPL-3.0-or-later
// The "Benutzerprotokoll" page of the "Protokoll" section: the sums follow every change of user
// and period, and the period starts over when the tab is chosen.

#include "../reports/fixture_log.h"
#include "app/protocol_section.h"
#include "common/message_box.h"
#include "manual_clock.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

class TestProtocolSection : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { MessageBox::setUnattended(true); }
    void init();
    void everyChangeRecomputes();
    void choosingTheTabResetsThePeriod();
    void shorterLogAfterALongerOne();
    void userList_data();
    void userList();
    void countShownInFull();

private:
    void load(const QByteArray& log);
    void chooseUser(const QString& name);
    QStringList sums() const;
    QDateEdit* picker(const char* name) const { return m_section->findChild<QDateEdit*>(name); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ManualClock> m_clock;
    std::unique_ptr<SettingsStore> m_store;
    LoadedLog m_log;
    std::unique_ptr<ProtocolSection> m_section;
};

void TestProtocolSection::init()
{
    // The section holds references to the store and the clock, so it is destroyed before either is
    // replaced; otherwise it would briefly refer to freed objects. m_log is not reset, so every
    // test starts from whatever the last load left in it.
    m_section.reset(); // before the store and the clock it holds
    m_dir = std::make_unique<QTemporaryDir>();
    // Every test starts at 20.10.1999, 12:00, so the period page opens on 01.10. to 20.10.
    m_clock = std::make_unique<ManualClock>(QDateTime(QDate(1999, 10, 20), QTime(12, 0)));
    m_store = std::make_unique<SettingsStore>(m_dir->filePath("config"));
    m_section = std::make_unique<ProtocolSection>(m_log, *m_store, *m_clock);
    m_section->show();
}

void TestProtocolSection::load(const QByteArray& log)
{
    const QString path = m_dir->filePath("protokoll.dbx");
    // QVERIFY returns from this helper only, so a failed write or load ends the calling test just
    // by being recorded; the caller goes on unless it checks.
    QVERIFY(writeLog(path, log));
    QVERIFY(m_section->load(path));
}

// As the user does it: from the first entry down with the keyboard.
void TestProtocolSection::chooseUser(const QString& name)
{
    auto* users = m_section->findChild<QComboBox*>("Combo2");
    // Matching is exact and case-sensitive, so "anna" and "Anna" are two separate entries.
    const int index = users->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    QVERIFY(index >= 0);
    // Home then one Down per step passes through every earlier entry, and each of them may trigger
    // its own recomputation before the wanted one is reached.
    QTest::keyClick(users, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(users, Qt::Key_Down);
    QCOMPARE(users->currentText(), name);
}

QStringList TestProtocolSection::sums() const
{
    // The first is the sum of units and the second the sum of costs, as the tests compare them.
    return {m_section->findChild<QLabel*>("Label30")->text(),
            m_section->findChild<QLabel*>("Label31")->text()};
}

void TestProtocolSection::everyChangeRecomputes()
{
    load(logOf({record("30.09.1999", "00:02:00", "2", "0,12 DM", "T-Online", "anna"),
                record("01.10.1999", "00:05:00", "5", "0,30 DM", "T-Online", "anna"),
                record("15.10.1999", "00:10:00", "10", "0,60 DM", "T-Online", "anna"),
                record("16.10.1999", "00:03:00", "3", "0,18 DM", "AOL", "Anna")}));
    m_section->TabStrip4()->setCurrentIndex(1); // 01.10. to 20.10.
    // No user is chosen yet, so nothing is summed.
    QCOMPARE(sums(), QStringList({"0", "0,00 DM"}));

    chooseUser("anna");
    // Only the 01.10. (5) and 15.10. (10) lines fall in 01.10. to 20.10.: 5 + 10 = 15 and 0,30 +
    // 0,60 = 0,90 DM. The "Anna" line stays out because case matters.
    QCOMPARE(sums(), QStringList({"15", "0,90 DM"}));
    chooseUser("Anna");
    QCOMPARE(sums(), QStringList({"3", "0,18 DM"}));
    chooseUser("anna");
    picker("DTPicker1")->setDate(QDate(1999, 9, 30));
    // Moving the start to 30.09. adds its 2 units: 15 + 2 = 17 and 0,90 + 0,12 = 1,02 DM.
    QCOMPARE(sums(), QStringList({"17", "1,02 DM"}));
    picker("DTPicker2")->setDate(QDate(1999, 10, 14));
    // Ending on 14.10. drops the 15.10. line: 2 + 5 = 7 and 0,12 + 0,30 = 0,42 DM.
    QCOMPARE(sums(), QStringList({"7", "0,42 DM"}));
    picker("DTPicker1")->setDate(QDate(1999, 10, 15)); // after the last day
    // The start now lies after the end (14.10.), so the range is empty.
    QCOMPARE(sums(), QStringList({"0", "0,00 DM"}));
}

void TestProtocolSection::choosingTheTabResetsThePeriod()
{
    // The 29.02. line checks a leap day. Over the whole year all four lines count: 2 + 5 + 10 + 3
    // = 20.
    load(logOf({record("29.02.2000", "00:02:00", "2", "0,12 DM", "T-Online", "anna"),
                record("01.03.2000", "00:05:00", "5", "0,30 DM", "T-Online", "anna"),
                record("17.03.2000", "00:10:00", "10", "0,60 DM", "T-Online", "anna"),
                record("18.03.2000", "00:03:00", "3", "0,18 DM", "T-Online", "anna")}));
    QTabWidget* tabs = m_section->TabStrip4();
    tabs->setCurrentIndex(1);
    chooseUser("anna");
    picker("DTPicker1")->setDate(QDate(2000, 1, 1));
    picker("DTPicker2")->setDate(QDate(2000, 12, 31));
    QCOMPARE(sums(), QStringList({"20", "1,20 DM"}));

    tabs->setCurrentIndex(0);
    // The clock moves while the tab is off, so reopening it must use the new day and not the day
    // the section opened.
    m_clock->setNow(QDateTime(QDate(2000, 3, 17), QTime(23, 59)));
    QSignalSpy computations(m_section.get(), &ProtocolSection::reportInputsChanged);
    // The period becomes the 1st of the current month to today: 01.03. to 17.03. That leaves out
    // 29.02. and 18.03., giving 5 + 10 = 15.
    tabs->setCurrentIndex(1);
    QCOMPARE(picker("DTPicker1")->date(), QDate(2000, 3, 1));
    QCOMPARE(picker("DTPicker2")->date(), QDate(2000, 3, 17));
    QCOMPARE(sums(), QStringList({"15", "0,90 DM"}));
    // Both pickers change together, yet only one recomputation may be announced.
    QCOMPARE(computations.size(), 1); // once for both dates
}

void TestProtocolSection::shorterLogAfterALongerOne()
{
    load(logOf({record("01.10.1999", "00:05:00", "5", "0,30 DM", "T-Online", "anna"),
                record("02.10.1999", "00:05:00", "5", "0,30 DM", "T-Online", "bernd"),
                record("03.10.1999", "00:05:00", "5", "0,30 DM", "T-Online", "anna"),
                record("04.10.1999", "00:05:00", "5", "0,30 DM", "T-Online", "anna")}));
    m_section->TabStrip4()->setCurrentIndex(1);
    chooseUser("anna");
    // bernd's line on 02.10. is not counted: 3 × 5 = 15.
    QCOMPARE(sums(), QStringList({"15", "0,90 DM"}));

    // The load keeps the sums on show and chooses no user; the next change then sums nothing.
    load(logOf({record("01.10.1999", "00:01:00", "1", "0,06 DM", "T-Online", "anna")}));
    QCOMPARE(sums(), QStringList({"15", "0,90 DM"}));
    // The user is not chosen again after the load, so this recomputation has no user to sum.
    picker("DTPicker1")->setDate(QDate(1999, 9, 1));
    QCOMPARE(sums(), QStringList({"0", "0,00 DM"}));
    chooseUser("anna");
    // Choosing the user again sums the new, shorter log: only its one line of 1 unit.
    QCOMPARE(sums(), QStringList({"1", "0,06 DM"}));
}

// The list offers the users of the lines the sums count, so a user offered never sums to 0 for
// want of a countable record.
void TestProtocolSection::userList_data()
{
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<QStringList>("users");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QStringList>("sums");
    const QByteArray anna =
        logOf({record("02.10.1999", "00:05:00", "5", "0,30 DM", "AOL", "anna")});
    // The appended record has no line ending of its own, so the last line of the log is
    // unterminated. It must still be offered and counted.
    QTest::newRow("last line without CR LF: offered and summed")
        << anna + record("15.10.1999", "00:10:00", "10", "0,60 DM", "AOL", "zuletzt").toUtf8()
        << QStringList{"anna", "zuletzt"} << "zuletzt" << QStringList{"10", "0,60 DM"};
    QTest::newRow("grouped cost: offered and summed")
        << anna + logOf({record("03.10.1999", "20:00:00", "100", "1.234,56 DM", "AOL", "gross")})
        << QStringList{"anna", "gross"} << "gross" << QStringList{"100", "1234,56 DM"};
    // Names are shown with at most 256 characters, then "…", as the README says.
    QTest::newRow("a user of 300 characters: offered cut, summed by the whole name")
        << anna +
               logOf({record("04.10.1999", "00:02:00", "2", "0,12 DM", "AOL", QString(300, u'u'))})
        << QStringList{"anna", QString(256, u'u') + u'…'} << QString(256, u'u') + u'…'
        << QStringList{"2", "0,12 DM"};
    // Misplaced separators and a line with five fields instead of six are all unreadable. No line
    // of "kaputt" counts, so it is not offered, and only anna's 5 units remain.
    QTest::newRow("cost that cannot be read: not offered")
        << anna + logOf({record("03.10.1999", "00:01:00", "1", "1.23,45 DM", "AOL", "kaputt"),
                         record("03.10.1999", "00:01:00", "1", "1234,5 DM", "AOL", "kaputt"),
                         record("03.10.1999", "00:01:00", "1", "1.2345,67 DM", "AOL", "kaputt"),
                         "03.10.1999, 10:00:00|00:01:00|1|0,06 DM|kaputt"})
        << QStringList{"anna"} << "anna" << QStringList{"5", "0,30 DM"};
}

void TestProtocolSection::userList()
{
    QFETCH(QByteArray, log);
    QFETCH(QStringList, users);
    QFETCH(QString, chosen);
    load(log);
    auto* combo = m_section->findChild<QComboBox*>("Combo2");
    QStringList offered;
    for (int i = 0; i < combo->count(); ++i)
        offered << combo->itemText(i);
    QCOMPARE(offered, users);
    // The dates 02.10. to 15.10. used in the rows all lie in this period.
    m_section->TabStrip4()->setCurrentIndex(1); // 01.10. to 20.10.
    chooseUser(chosen);
    // QTEST takes the expected value from the "sums" column of the current row.
    QTEST(sums(), "sums");
}

// In the main window's fixed width the count of a long log takes a second line, not "...".
void TestProtocolSection::countShownInFull()
{
    load(logOf({record("01.10.1999", "00:05:00", "5", "0,30 DM", "T-Online", "anna")}));
    // A narrow fixed width forces the count label to wrap its text.
    m_section->setFixedWidth(240);
    auto* count = m_section->findChild<QLabel*>("Label24");
    QCOMPARE(count->text(), "Protokoll umfasst 1 Verbindungen...");
    const auto shownInFull = [&] {
        const QRect shown = count->contentsRect();
        // The rectangle the word-wrapped text needs within the label's width. A cut or elided text
        // would need more room than is shown.
        const QRect needed =
            count->fontMetrics().boundingRect(shown, Qt::TextWordWrap, count->text());
        return shown.width() >= needed.width() && shown.height() >= needed.height();
    };
    // QTRY_VERIFY polls until the layout has settled after the width change.
    QTRY_VERIFY(shownInFull());
}

QTEST_MAIN(TestProtocolSection)
#include "test_protocol_section.moc"
