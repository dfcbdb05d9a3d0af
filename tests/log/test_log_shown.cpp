// SPDX-License-Identifier: GPL-3.0-or-later
// The log viewer's cells in the interface's language: the log's German dates and amounts and its
// name for the standard tariff shown in English forms, what does not read as the log holds it.
#include "common/language.h"
#include "log/log_model.h"

#include <QAbstractItemModelTester>
#include <QTest>

class TestLogShown : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void cells_data();
    void cells();
};

// Runs after every data row and puts the language back to German, so a row that switched to
// English cannot leave the next row or test in English.
void TestLogShown::cleanup()
{
    useLanguage(Language::German);
}

void TestLogShown::cells_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    // One line with eight fields: the six record fields, then 12400000 received and 400 sent
    // bytes. The received cell shows 12400000 as 12.4 MB, with the decimal mark of the chosen
    // language.
    const QByteArray line = "13.12.1999, 14:05:33|00:10:00|10|1234,50 DM|<Standardtarif>|anna|"
                            "12400000|400\r\n";
    const int begin = int(LogField::Begin);
    const int cost = int(LogField::Cost);
    // The standard tariff's name is in the connection field, so its rows read the Connection
    // column.
    const int entry = int(LogField::Connection);
    const int received = int(LogField::Received);
    QTest::newRow("German begin") << false << line << begin << "13.12.1999, 14:05:33";
    QTest::newRow("English begin") << true << line << begin << "1999-12-13 14:05:33";
    QTest::newRow("German cost") << false << line << cost << "1234,50 DM";
    QTest::newRow("English cost") << true << line << cost << "1234.50 DM";
    QTest::newRow("German standard tariff") << false << line << entry << "<Standardtarif>";
    QTest::newRow("English standard tariff") << true << line << entry << "<Standard tariff>";
    QTest::newRow("German volume") << false << line << received << "12,4 MB";
    QTest::newRow("English volume") << true << line << received << "12.4 MB";
    // A cost that is not in DM keeps the log's own text in English, German decimal comma included.
    QTest::newRow("English, a cost in no currency stays")
        << true << QByteArray("13.12.1999, 14:05:33|00:10:00|10|0,78 USD|AOL|anna\r\n") << cost
        << "0,78 USD";
    // 31 February is not a date, so the begin cell keeps the raw German text instead of being
    // turned into the English form.
    QTest::newRow("English, a date that does not read stays")
        << true << QByteArray("31.02.1999, 14:05:33|00:10:00|10|0,78 DM|AOL|anna\r\n") << begin
        << "31.02.1999, 14:05:33";
}

void TestLogShown::cells()
{
    QFETCH(bool, english);
    QFETCH(QByteArray, line);
    QFETCH(int, column);
    QFETCH(QString, text);
    // A row fails at once if the language cannot be switched.
    QVERIFY(useLanguage(english ? Language::English : Language::German));
    LogModel model;
    // The tester watches the model for broken item-model rules while the table below is set.
    QAbstractItemModelTester tester(&model);
    model.setTable(LogTable::parse(line));
    // The single line becomes row 0.
    QCOMPARE(model.index(0, column).data().toString(), text);
}

QTEST_MAIN(TestLogShown)
#include "test_log_shown.moc"
