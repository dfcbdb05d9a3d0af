// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/file_tools.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

// Checks the file helpers from common/file_tools.h, each against fixtures built in its own
// temporary directory. StripQuotes trims surrounding spaces and at most one enclosing pair of
// double quotes. FileExists accepts only a readable regular file, after stripping, and rejects
// directories, missing paths and a path with an embedded NUL. foreignDirectoryProblem returns an
// empty message for a directory the user owns that no one else may write, and a message naming the
// path otherwise. makePrivateDirectory creates every missing level with mode 0700 and leaves
// existing levels as they are.
class TestFileTools : public QObject {
    Q_OBJECT
private slots:
    void stripQuotes_data();
    void stripQuotes();
    void fileExists_data();
    void fileExists();
    void unreadableFile();
    void foreignDirectory_data();
    void foreignDirectory();
    void privateDirectory();
};

void TestFileTools::stripQuotes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stripped");
    QTest::newRow("plain") << "abc"
                           << "abc";
    // Only spaces count as blanks; the tab row below stays untouched.
    QTest::newRow("blanks") << "  abc  "
                            << "abc";
    QTest::newRow("quoted") << "\"a b\""
                            << "a b";
    QTest::newRow("quoted with blanks outside") << "  \"a b\" "
                                                << "a b";
    QTest::newRow("blanks inside quotes stay") << "\" a \""
                                               << " a ";
    // Just the outermost pair goes; inner quotes are kept.
    QTest::newRow("only one pair") << "\"\"a\"\""
                                   << "\"a\"";
    // A single quote is not a pair, so nothing is removed.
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
    // A trailing slash after a regular file is still accepted.
    QTest::newRow("trailing slash") << "$/protokoll.dbx/" << true;
    QTest::newRow("missing") << "$/fehlt.dbx" << false;
    // A directory is never reported as an existing file, with or without a slash.
    QTest::newRow("directory") << "$/ordner" << false;
    QTest::newRow("directory with slash") << "$/ordner/" << false;
    QTest::newRow("empty path") << "" << false;
    QTest::newRow("only quotes") << "\"\"" << false;
    QTest::newRow("root") << "/" << false;
    QTest::newRow("missing directory") << "$/fehlt/protokoll.dbx" << false;
    // The NUL must not cut the path short, or it would name the existing protokoll.dbx.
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
        // Both named files get content; leer.dbx is created empty to show that size does not
        // matter.
        file.write("13.12.1999, 14:05:33|00:12:40|13|0,78 DM|Einwahl|anna\r\n");
    }
    QFile empty(dir.filePath("leer.dbx"));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    QVERIFY(QDir(dir.path()).mkdir("ordner"));
    // replace changes path in place, turning every "$" into the directory path.
    QCOMPARE(FileExists(path.replace('$', dir.path())), exists);
}

void TestFileTools::unreadableFile()
{
    // Root bypasses the permission bits, so the unreadable file would still be read.
    if (geteuid() == 0)
        QSKIP("root reads every file");
    QTemporaryDir dir;
    QFile file(dir.filePath("protokoll.dbx"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // Only the owner's write bit is left, so the file exists but cannot be read.
    QVERIFY(file.setPermissions(QFileDevice::WriteOwner));
    QVERIFY(!FileExists(file.fileName()));
}

void TestFileTools::foreignDirectory_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("problem"); // the start of the message, empty for none
    QTest::newRow("own, private") << "dir" << 0700 << "";
    QTest::newRow("own, others may read") << "dir" << 0755 << "";
    // A directory that does not exist yet raises no problem.
    QTest::newRow("missing: made private later") << "missing" << 0 << "";
    QTest::newRow("group may write") << "dir" << 0770 << "In das Verzeichnis";
    // The sticky bit does not make a world-writable directory acceptable.
    QTest::newRow("everyone may write, like /tmp") << "dir" << 01777 << "In das Verzeichnis";
    QTest::newRow("another user's") << "foreign" << 0700 << "Das Verzeichnis";
    QTest::newRow("another user's, others may write") << "foreign" << 0777 << "Das Verzeichnis";
    // For a plain file the message starts with the German opening quote.
    QTest::newRow("a file") << "file" << 0600 << "„";
}

// A directory another user owns or may write is refused with a message that names it.
void TestFileTools::foreignDirectory()
{
    QFETCH(QString, kind);
    QFETCH(int, mode);
    QFETCH(QString, problem);
    QTemporaryDir dir;
    const QString path = dir.filePath("daten");
    const QByteArray name = QFile::encodeName(path);
    if (kind == "file") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else if (kind != "missing") {
        QVERIFY(QDir().mkdir(path));
        // chmod after mkdir, so the umask cannot trim the mode under test.
        QCOMPARE(::chmod(name.constData(), mode_t(mode)), 0);
    }
    if (kind == "foreign") {
        // Handing a directory to another user needs root.
        if (::geteuid() != 0)
            QSKIP("only root can give a directory to another user");
        QCOMPARE(::chown(name.constData(), 65534, 65534), 0);
    }
    const QString message = foreignDirectoryProblem(path);
    if (problem.isEmpty()) {
        // An empty QString means no problem.
        QCOMPARE(message, QString());
    } else {
        QVERIFY2(message.startsWith(problem), qPrintable(message));
        QVERIFY2(message.contains(path), qPrintable(message));
    }
}

void TestFileTools::privateDirectory()
{
    QTemporaryDir dir;
    // With the mask at 0, the modes checked below are those makePrivateDirectory chooses itself;
    // the old mask is restored at once.
    const mode_t oldMask = ::umask(0);
    const bool made = makePrivateDirectory(dir.filePath("a/b/c"));
    ::umask(oldMask);
    QVERIFY(made);
    for (const char* sub : {"a", "a/b", "a/b/c"}) {
        struct stat status {};
        QCOMPARE(::stat(QFile::encodeName(dir.filePath(sub)).constData(), &status), 0);
        // 07777 also takes in the setuid, setgid and sticky bits, which must all be clear.
        QCOMPARE(status.st_mode & 07777, mode_t(0700));
    }
    // An existing directory keeps its mode.
    QVERIFY(QFile::setPermissions(dir.filePath("a"), QFile::ReadOwner | QFile::WriteOwner |
                                                         QFile::ExeOwner | QFile::ReadOther |
                                                         QFile::ExeOther));
    QVERIFY(makePrivateDirectory(dir.filePath("a/b")));
    // The call for a/b left the existing a readable by others.
    QVERIFY(QFileInfo(dir.filePath("a")).permission(QFile::ReadOther));
    QFile file(dir.filePath("a/datei"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A path through a regular file cannot be created.
    QVERIFY(!makePrivateDirectory(dir.filePath("a/datei/x")));
}

// No application object is needed for these helpers.
QTEST_APPLESS_MAIN(TestFileTools)
#include "test_file_tools.moc"
