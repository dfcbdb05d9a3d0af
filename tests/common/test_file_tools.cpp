// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/file_tools.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

class TestFileTools : public QObject {
    Q_OBJECT
private slots:
    void stripQuotes_data();
    void stripQuotes();
    void fileExists_data();
    void fileExists();
    void unreadableFile();
};

void TestFileTools::stripQuotes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stripped");
    QTest::newRow("plain") << "abc"
                           << "abc";
    QTest::newRow("blanks") << "  abc  "
                            << "abc";
    QTest::newRow("quoted") << "\"a b\""
                            << "a b";
    QTest::newRow("quoted with blanks outside") << "  \"a b\" "
                                                << "a b";
    QTest::newRow("blanks inside quotes stay") << "\" a \""
                                               << " a ";
    QTest::newRow("only one pair") << "\"\"a\"\""
                                   << "\"a\"";
    QTest::newRow("lone quote") << "\""
                                << "\"";
    QTest::newRow("opening quote only") << "\"abc"
                                        << "\"abc";
    QTest::newRow("empty quotes") << "\"\""
                                  << "";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("tab is no blank") << "\tabc"
                                     << "\tabc";
}

void TestFileTools::stripQuotes()
{
    QFETCH(QString, text);
    QFETCH(QString, stripped);
    QCOMPARE(StripQuotes(text), stripped);
}

void TestFileTools::fileExists_data()
{
    QTest::addColumn<QString>("path"); // "$" stands for the temporary directory
    QTest::addColumn<bool>("exists");
    QTest::newRow("file") << "$/protokoll.dbx" << true;
    QTest::newRow("empty file") << "$/leer.dbx" << true;
    QTest::newRow("quoted with blanks") << "  \"$/mit Leerzeichen.dbx\" " << true;
    QTest::newRow("trailing slash") << "$/protokoll.dbx/" << true;
    QTest::newRow("missing") << "$/fehlt.dbx" << false;
    QTest::newRow("directory") << "$/ordner" << false;
    QTest::newRow("directory with slash") << "$/ordner/" << false;
    QTest::newRow("empty path") << "" << false;
    QTest::newRow("only quotes") << "\"\"" << false;
    QTest::newRow("root") << "/" << false;
    QTest::newRow("missing directory") << "$/fehlt/protokoll.dbx" << false;
    QTest::newRow("embedded zero") << QString("$/protokoll.dbx") + QChar(0) + "x" << false;
}

void TestFileTools::fileExists()
{
    QFETCH(QString, path);
    QFETCH(bool, exists);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const char* name : {"protokoll.dbx", "mit Leerzeichen.dbx"}) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("13.12.1999, 14:05:33|00:12:40|13|0,78 DM|Einwahl|anna\r\n");
    }
    QFile empty(dir.filePath("leer.dbx"));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    QVERIFY(QDir(dir.path()).mkdir("ordner"));
    QCOMPARE(FileExists(path.replace('$', dir.path())), exists);
}

void TestFileTools::unreadableFile()
{
    if (geteuid() == 0)
        QSKIP("root reads every file");
    QTemporaryDir dir;
    QFile file(dir.filePath("protokoll.dbx"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY(file.setPermissions(QFileDevice::WriteOwner));
    QVERIFY(!FileExists(file.fileName()));
}

QTEST_APPLESS_MAIN(TestFileTools)
#include "test_file_tools.moc"
