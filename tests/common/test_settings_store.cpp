// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/options.h"
#include "common/settings_store.h"
#include "unwritable_settings.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

// init() gives each test function a fresh directory and store. The private helpers write and read
// raw bytes beside the store, so the file contents can be checked directly.
class TestSettingsStore : public QObject {
    Q_OBJECT
private slots:
    void init();
    void missingReadsDefault();
    void roundTrip_data();
    void roundTrip();
    void applicationNames_data();
    void applicationNames();
    void sectionsStayApart();
    void severalValuesAtOnce();
    void removeSection();
    void removeKey();
    void optionDefaults();
    void badFiles_data();
    void badFiles();
    void unreadableFileIsNotOverwritten();
    void commentsAreCopiedOnce();
    void writeFailures_data();
    void writeFailures();
    void linksAreReplacedNotFollowed_data();
    void linksAreReplacedNotFollowed();

private:
    void writeFile(const QString& path, const QByteArray& content);
    static QByteArray readFile(const QString& path);
    QStringList filesIn() const;

    // Replacing this in init() destroys the previous QTemporaryDir, which removes the previous
    // test's files.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Rebuilt in init() over a path inside m_dir.
    std::unique_ptr<SettingsStore> m_store;
};

namespace {
// The application name most tests use. optionDefaults shows that readOption and writeOption
// without a name use this same file.
const QString app = QStringLiteral("Tarifwacht 2000");
}

// QtTest calls init() before every test function, so each one starts with an empty directory and a
// store that has read nothing.
void TestSettingsStore::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // A directory that does not exist yet: the first write creates it.
    m_store = std::make_unique<SettingsStore>(m_dir->filePath("config/Tarifwacht 2000"));
}

// Bypasses the store to plant exact bytes, creating the parent directories first because the
// store's directory may not exist yet. A failed QVERIFY here records the failure but returns only
// from this helper.
void TestSettingsStore::writeFile(const QString& path, const QByteArray& content)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Returns "(unreadable)" when the file cannot be opened, so a missing file never compares equal to
// empty expected content.
QByteArray TestSettingsStore::readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// Lists only plain files, sorted by name, so the copies a rewrite keeps can be picked out with a
// filter.
QStringList TestSettingsStore::filesIn() const
{
    return QDir(m_store->directory()).entryList(QDir::Files, QDir::Name);
}

void TestSettingsStore::missingReadsDefault()
{
    QCOMPARE(m_store->value(app, "Options", "Start", "0"), QString("0"));
    QCOMPARE(m_store->find(app, "Options", "Start"), std::nullopt);
    QVERIFY(!QDir(m_store->directory()).exists()); // reading creates nothing
}

// Each row stores a name or value with characters that INI syntax or QSettings treat specially:
// path separators, brackets, "=", ";", ",", "%", quotes, "#", surrounding blanks, an "@Variant("
// prefix, line breaks and the section name "General".
void TestSettingsStore::roundTrip_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("plain") << "Options"
                           << "Check1"
                           << "1";
    QTest::newRow("decimal comma") << "<Standardtarif>1"
                                   << "08:00P"
                                   << "0,06";
    QTest::newRow("slash") << "T-Online/ISDN1"
                           << "00:00D"
                           << "60";
    QTest::newRow("backslash") << "Firma\\Büro2"
                               << "23:00P"
                               << "0,12";
    QTest::newRow("brackets") << "[Modem]1"
                              << "00:00D"
                              << "90";
    QTest::newRow("equals semicolon comma") << "a=b;c,d1"
                                            << "x=y"
                                            << "1;2,3=4";
    QTest::newRow("angle brackets") << "<Standardtarif>2"
                                    << "Grundgebühr"
                                    << "8,00";
    QTest::newRow("umlauts and blanks") << "Mein Büro-Zugang Öffentlich1"
                                        << "Freiminuten"
                                        << "120";
    QTest::newRow("percent") << "100%ig1"
                             << "%2F"
                             << "%25";
    QTest::newRow("General") << "General"
                             << "General"
                             << "General";
    QTest::newRow("empty value") << "Leer1"
                                 << "07:00D"
                                 << "";
    QTest::newRow("quotes and hash") << "\"Zitat\" #11"
                                     << "# Kommentar"
                                     << "\"a\" ; b";
    QTest::newRow("value with blanks around") << "Blanks1"
                                              << "key"
                                              << "  a b  ";
    QTest::newRow("value like a variant") << "Variant1"
                                          << "key"
                                          << "@Variant(abc)";
    QTest::newRow("line breaks") << "Zeile\nZwei1"
                                 << "key"
                                 << "a\r\nb";
    QTest::newRow("slash at both ends") << "/T-Online/1"
                                        << "/k/"
                                        << "v";
}

void TestSettingsStore::roundTrip()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    m_store->setValue(app, section, key, value);
    QCOMPARE(m_store->value(app, section, key, "default"), value);
    // A second store over the same directory (a later run) reads the same.
    QCOMPARE(SettingsStore(m_store->directory()).find(app, section, key), value);
}

void TestSettingsStore::applicationNames_data()
{
    QTest::addColumn<QString>("application");
    QTest::newRow("title") << "Tarifwacht 2000";
    QTest::newRow("program directory") << "/opt/Tarifwacht 2000/bin";
    // "../../etc/passwd" and "." check that a name cannot climb out of the directory or name the
    // directory itself. The 600-character row is longer than the 255-byte name limit checked
    // below.
    QTest::newRow("relative dots") << "../../etc/passwd";
    QTest::newRow("dot") << ".";
    QTest::newRow("percent") << "a%2Fb";
    QTest::newRow("very long path") << "/" + QString(600, 'x') + "/bin";
}

// Every name lands in one file directly inside the store's directory, and distinct names in
// distinct files.
void TestSettingsStore::applicationNames()
{
    QFETCH(QString, application);
    m_store->setValue(application, "Options", "Left", "1200");
    // "a/b" is written after the row's name, so the first value surviving shows the two names did
    // not share a file; this matters most for the "a%2Fb" row.
    m_store->setValue("a/b", "Options", "Left", "other");
    QCOMPARE(m_store->value(application, "Options", "Left", "0"), QString("1200"));
    const QFileInfo file(m_store->filePath(application));
    QCOMPARE(file.absolutePath(), QDir(m_store->directory()).absolutePath());
    QVERIFY(file.exists());
    // Measured in UTF-8 bytes, so the 600-character row cannot be stored under its plain name.
    QVERIFY(file.fileName().toUtf8().size() < 255);
    // Only the shorter names must decode back to the original; a shortened name need not.
    if (application.size() < 100) {
        QCOMPARE(SettingsStore::decodeFileName(file.completeBaseName()), application);
    }
}

void TestSettingsStore::sectionsStayApart()
{
    // Names that QSettings would fold or nest must not meet.
    const QStringList sections = {"T-Online/ISDN1", "T-Online1",        "T-Online\\ISDN1",
                                  "T-Online",       "T-Online%2FISDN1", "t-online/isdn1"};
    // Each section stores its own name as its value, so any two sections sharing storage show up
    // as a wrong value. The list includes a case-only difference and a percent-encoded slash.
    for (const QString& s : sections)
        m_store->setValue(app, s, "00:00D", s);
    for (const QString& s : sections)
        QCOMPARE(m_store->value(app, s, "00:00D", "missing"), s);
}

void TestSettingsStore::severalValuesAtOnce()
{
    m_store->setValue(app, "A/1", "07:00D", "old");
    m_store->setValue(app, "A/1", "08:00D", "kept");
    // The batch writes A/1 07:00D twice, and the result shows the entries are applied in order.
    m_store->setValues(app,
                       {{"A/1", "07:00D", "60"}, {"A/2", "07:00D", "90"}, {"A/1", "07:00D", "30"}});
    QCOMPARE(m_store->value(app, "A/1", "07:00D", ""), QString("30")); // the later one wins
    QCOMPARE(m_store->value(app, "A/2", "07:00D", ""), QString("90"));
    QCOMPARE(m_store->value(app, "A/1", "08:00D", ""), QString("kept"));
    m_store->setValues(app, {}); // nothing to write: no error
}

void TestSettingsStore::removeSection()
{
    m_store->setValue(app, "T-Online/ISDN1", "00:00D", "60");
    m_store->setValue(app, "T-Online/ISDN1", "00:00P", "0,06");
    m_store->setValue(app, "T-Online/ISDN2", "00:00D", "90");
    m_store->setValue(app, "T-Online", "00:00D", "30");
    // Removing T-Online/ISDN1 leaves T-Online/ISDN2 and T-Online in place, so a slash in a section
    // name does not nest it under "T-Online".
    m_store->removeSection(app, "T-Online/ISDN1");
    QCOMPARE(m_store->value(app, "T-Online/ISDN1", "00:00D", "xxx"), QString("xxx"));
    QCOMPARE(m_store->value(app, "T-Online/ISDN1", "00:00P", "xxx"), QString("xxx"));
    QCOMPARE(m_store->value(app, "T-Online/ISDN2", "00:00D", "xxx"), QString("90"));
    QCOMPARE(m_store->value(app, "T-Online", "00:00D", "xxx"), QString("30"));
    // Deleting what is not there is no error and writes nothing.
    m_store->removeSection(app, "gibt es nicht");
    m_store->removeSection("Unbekannt", "Options");
    QVERIFY(!QFileInfo::exists(m_store->filePath("Unbekannt")));
}

void TestSettingsStore::removeKey()
{
    m_store->setValue(app, "Options", "Left", "10");
    m_store->setValue(app, "Options", "Top", "20");
    m_store->removeKey(app, "Options", "Left");
    QCOMPARE(m_store->find(app, "Options", "Left"), std::nullopt);
    QCOMPARE(m_store->find(app, "Options", "Top"), QString("20"));
}

void TestSettingsStore::optionDefaults()
{
    // Read with no file present, so each value is the option's default, compared as the text
    // readOption returns.
    const std::pair<OptionKey, const char*> defaults[] = {
        {Options::Start, "0"},  {Options::Check1, "1"},   {Options::Check2, "0"},
        {Options::Check3, "1"}, {Options::Startart, "0"}, {Options::Left, "0"},
        {Options::Top, "0"}};
    for (const auto& [key, value] : defaults)
        QCOMPARE(readOption(*m_store, key), QString(value));
    // Without an application name the write goes to app's file, as the raw read two lines down
    // shows.
    writeOption(*m_store, Options::Check2, "1");
    QCOMPARE(readOption(*m_store, Options::Check2), QString("1"));
    QCOMPARE(m_store->value(app, "Options", "Check2", ""), QString("1"));
    // The position lives under another application name.
    writeOption(*m_store, "/opt/tw/bin", Options::Left, "300");
    QCOMPARE(readOption(*m_store, "/opt/tw/bin", Options::Left), QString("300"));
    QCOMPARE(readOption(*m_store, Options::Left), QString("0"));
}

// Each row plants a file and gives what Check1 and the price key read as, plus which copy the
// first write keeps. "kommentare" is kept for files with comments, "unlesbar" for files with lines
// the parser rejects, and no copy otherwise.
void TestSettingsStore::badFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("check1"); // what "Check1" (default "1") reads as
    QTest::addColumn<QString>("price");  // what "<Standardtarif>1" "08:00P" reads as
    QTest::addColumn<QString>("copy");   // the suffix of the copy a write keeps of the old file
    QTest::newRow("empty") << QByteArray() << "1"
                           << "xxx"
                           << "";
    QTest::newRow("hand-edited") << QByteArray(
                                        "; von Hand\n[Options]\nCheck1 = 0\n\n[<Standardtarif>1]\n"
                                        "08:00P=0,12\n")
                                 << "0"
                                 << "0,12"
                                 << "kommentare";
    QTest::newRow("hash comment") << QByteArray("# von Hand\n[Options]\nCheck1=0\n") << "0"
                                  << "xxx"
                                  << "kommentare";
    QTest::newRow("comment after a value") << QByteArray("[Options]\nCheck1=0 ; aus\n") << "0"
                                           << "xxx"
                                           << "kommentare";
    // A ";" inside quotes is part of the value, not a comment, so no copy is needed.
    QTest::newRow("semicolon inside quotes") << QByteArray("[Options]\nCheck1=\"0;1\"\n") << "0;1"
                                             << "xxx"
                                             << "";
    // Names escaped the way QSettings writes them read back unescaped, so "<Standardtarif>1" /
    // "08:00P" finds 0,12.
    QTest::newRow("as the program escapes it")
        << QByteArray("[%3CStandardtarif%3E1]\n08%3A00P=\"0,12\"\n") << "1"
        << "0,12"
        << "";
    QTest::newRow("Windows line ends") << QByteArray("[Options]\r\nCheck1=0\r\n") << "0"
                                       << "xxx"
                                       << "";
    // The broken line is skipped, but the valid line after it still reads.
    QTest::newRow("line without equals sign")
        << QByteArray("[Options]\nKaputte Zeile\nCheck1=0\n") << "0"
        << "xxx"
        << "unlesbar";
    QTest::newRow("section never closed") << QByteArray("[Options\nCheck1=0\n") << "0"
                                          << "xxx"
                                          << "unlesbar";
    QTest::newRow("not a number") << QByteArray("[Options]\nCheck1=ja\n") << "ja"
                                  << "xxx"
                                  << "";
    // The length 24 covers the whole literal. It is given explicitly because a plain C string
    // would end at the first NUL byte.
    QTest::newRow("binary garbage")
        << QByteArray("\x00\xff\xfe[Opt\x00ions]\nCheck1\x01=\x80\x81", 24) << "1"
        << "xxx"
        << "unlesbar";
    // Read as UTF-8, the byte that is not is dropped; the first write keeps the original.
    QTest::newRow("Latin-1 text") << QByteArray("[Options]\nCheck1=\xe4\n") << ""
                                  << "xxx"
                                  << "unlesbar";
}

void TestSettingsStore::badFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, check1);
    QFETCH(QString, price);
    QFETCH(QString, copy);
    const QString path = m_store->filePath(app);
    writeFile(path, content);
    QCOMPARE(m_store->value(app, "Options", "Check1", "1"), check1);
    QCOMPARE(m_store->value(app, "<Standardtarif>1", "08:00P", "xxx"), price);

    // A write must succeed on every one of these files, and the old Check1 reading must survive
    // it.
    QVERIFY(m_store->setValue(app, "Options", "Check2", "1"));
    QCOMPARE(m_store->value(app, "Options", "Check2", "0"), QString("1"));
    QCOMPARE(m_store->value(app, "Options", "Check1", "1"), check1); // the rewrite kept it
    const QStringList copies = filesIn().filter(QRegularExpression("\\.ini\\.[a-z]+-"));
    QCOMPARE(copies.size(), copy.isEmpty() ? 0 : 1);
    if (!copy.isEmpty()) {
        QVERIFY2(copies.front().startsWith("Tarifwacht 2000.ini." + copy + "-"),
                 qPrintable(copies.front()));
        // The copy holds the planted bytes exactly, not a reparsed version of them.
        QCOMPARE(readFile(QDir(m_store->directory()).filePath(copies.front())), content);
        // Once rewritten the file is clean: the next write keeps no further copy.
        QVERIFY(m_store->setValue(app, "Options", "Check3", "0"));
        QCOMPARE(filesIn().filter(QRegularExpression("\\.ini\\.[a-z]+-")).size(), 1);
    }
}

// The file is made write-only, so it exists but cannot be read. The store must then read defaults
// and must not replace the file with one holding only the new value.
void TestSettingsStore::unreadableFileIsNotOverwritten()
{
    // File permissions do not stop root, so this situation cannot be built.
    if (geteuid() == 0)
        QSKIP("root reads every file");
    const QString path = m_store->filePath(app);
    writeFile(path, "[Options]\nCheck1=0\n");
    QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
    QCOMPARE(m_store->value(app, "Options", "Check1", "1"), QString("1"));
    // The result is not checked; only the survival of the file's bytes matters here.
    m_store->setValue(app, "Options", "Check2", "1");
    // Read permission is restored so the test itself can open the file.
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("[Options]\nCheck1=0\n"));
}

// A file whose rewrite fails keeps its comments; the copy made before the attempt is not made again
// for the same file at the next attempt.
void TestSettingsStore::commentsAreCopiedOnce()
{
    const QString path = m_store->filePath(app);
    const QByteArray content("; Tarif vom Januar\n[Options]\nCheck1=0\n");
    writeFile(path, content);
    {
        // While this object is in scope the file is read-only, so both writes must fail and leave
        // the bytes unchanged. Once it is gone the same write succeeds, and exactly one
        // ".kommentare-" copy holds the original text.
        UnwritableSettings failure(WriteFailure::ReadOnlyFile, m_store->directory(),
                                   QFileInfo(path).fileName());
        // If the failure cannot be set up on this system, the test is skipped rather than failed.
        if (!failure.ok())
            QSKIP(qPrintable(failure.error()));
        QVERIFY(!m_store->setValue(app, "Options", "Check2", "1"));
        QVERIFY(!m_store->setValue(app, "Options", "Check2", "1"));
        QCOMPARE(readFile(path), content);
    }
    QVERIFY(m_store->setValue(app, "Options", "Check2", "1"));
    const QStringList copies = filesIn().filter(".kommentare-");
    QCOMPARE(copies.size(), 1);
    QCOMPARE(readFile(QDir(m_store->directory()).filePath(copies.front())), content);
}

// Builds 21 rows: each of three failures with each of five writers, the nearly full disk with each
// writer, and one read-only file that starts with a "#" line.
void TestSettingsStore::writeFailures_data()
{
    QTest::addColumn<WriteFailure>("failure");
    QTest::addColumn<QString>("writer");
    QTest::addColumn<QByteArray>("content");
    // As QSettings writes it, so that a rewrite with the old values gives the same bytes.
    const QByteArray plain("[Options]\nCheck1=0\n\n[T-Online1]\n00%3A00D=60\n00%3A00P=\"0,06\"\n");
    const std::pair<const char*, WriteFailure> failures[] = {
        {"read-only file", WriteFailure::ReadOnlyFile},
        {"read-only directory", WriteFailure::ReadOnlyDirectory},
        {"full disk", WriteFailure::FullDisk}};
    for (const auto& [failureName, failure] : failures) {
        for (const char* writer :
             {"setValue", "setValues", "removeSection", "removeKey", "replaceValues"}) {
            QTest::addRow("%s, %s", failureName, writer) << failure << writer << plain;
        }
    }
    // Room for the start of the new file only: QSettings must not put a cut-off file in place.
    QByteArray large = plain + "\n[Gross]\n";
    // Each added line is "k<i>=" plus 40 x's and a newline, 44 bytes for i = 0. Lines are appended
    // until the content reaches 12 KiB.
    for (int i = 0; large.size() < 12 * 1024; ++i)
        large += "k" + QByteArray::number(i) + "=" + QByteArray(40, 'x') + "\n";
    for (const char* writer :
         {"setValue", "setValues", "removeSection", "removeKey", "replaceValues"})
        QTest::addRow("nearly full disk, %s", writer)
            << WriteFailure::NearlyFullDisk << writer << large;
    // QSettings reports a "#" line as a format error, and keeps only the first error it meets.
    QTest::newRow("read-only file, hand comment")
        << WriteFailure::ReadOnlyFile << "setValue" << QByteArray("# von Hand\n") + plain;
}

// A write that cannot reach the file says so, leaves the file as it was, and later reads give
// what the file holds: never the values that were not stored.
void TestSettingsStore::writeFailures()
{
    QFETCH(WriteFailure, failure);
    QFETCH(QString, writer);
    QFETCH(QByteArray, content);
    const QString path = m_store->filePath(app);
    writeFile(path, content);
    // Dispatches on the row's writer name, and any unlisted name falls through to removeKey. Every
    // writer changes at least one value that readsAsBefore checks, which the final check relies
    // on. removeSection and replaceValues drop 00:00P, removeKey drops Check1, and the others set
    // Check1 to 1.
    const auto write = [&] {
        if (writer == "setValue")
            return m_store->setValue(app, "Options", "Check1", "1");
        if (writer == "setValues")
            return m_store->setValues(app,
                                      {{"Options", "Check1", "1"}, {"T-Online1", "00:00D", "90"}});
        if (writer == "removeSection")
            return m_store->removeSection(app, "T-Online1");
        if (writer == "replaceValues") {
            // A section taken away and written anew, as contracts are renumbered.
            return m_store->replaceValues(
                app, {{"T-Online1", {}, {}}},
                {{"Options", "Check1", "1"}, {"T-Online1", "00:00D", "90"}});
        }
        return m_store->removeKey(app, "Options", "Check1");
    };
    // True only while all three values read as the planted file holds them; a missing value reads
    // "x".
    const auto readsAsBefore = [&](const SettingsStore& store) {
        return store.value(app, "Options", "Check1", "x") == "0" &&
               store.value(app, "T-Online1", "00:00D", "x") == "60" &&
               store.value(app, "T-Online1", "00:00P", "x") == "0,06";
    };
    QVERIFY(readsAsBefore(*m_store)); // the file is read, as a running program has it
    {
        UnwritableSettings unwritable(failure, m_store->directory(), QFileInfo(path).fileName());
        if (!unwritable.ok())
            QSKIP(qPrintable(unwritable.error()));
        // The same store that read the file must report the failure and still read the old values.
        QVERIFY(!write());
        QCOMPARE(readFile(path), content);
        QVERIFY(readsAsBefore(*m_store));
        // A fresh store reads from disk, so it shows the failed write left nothing in the file.
        QVERIFY(readsAsBefore(SettingsStore(m_store->directory())));
    }
    // Writable again: reading writes nothing of the failed write, and the write itself succeeds.
    QVERIFY(readsAsBefore(*m_store));
    // Reading with the file writable again must not flush the failed values to disk.
    QVERIFY(!readFile(path).contains("Check1=1"));
    QVERIFY(!readFile(path).contains("00%3A00D=90"));
    QVERIFY(write());
    // A fresh store confirms that the successful write reached the file.
    QVERIFY(!readsAsBefore(SettingsStore(m_store->directory())));
}

// Rows say which path is a symbolic link: "" for the settings file itself, or a suffix for a side
// file the store creates next to it. They also give what the settings hold and whether the link's
// target exists.
void TestSettingsStore::linksAreReplacedNotFollowed_data()
{
    QTest::addColumn<QString>("application");
    QTest::addColumn<QStringList>("links"); // what is a link: the file itself ("") or its suffixes
    QTest::addColumn<QByteArray>("settings"); // what the settings hold, in the file or behind it
    QTest::addColumn<bool>("targetExists");
    const QByteArray plain("[Options]\nCheck1=0\n");
    QTest::newRow("the settings file") << app << QStringList{""} << plain << true;
    QTest::newRow("the status window's file")
        << "/opt/tarifwacht/bin" << QStringList{""} << plain << true;
    QTest::newRow("the settings file, a link to nowhere")
        << app << QStringList{""} << QByteArray() << false;
    QTest::newRow("the trial file made before a rewrite")
        << app << QStringList{".platz"} << plain << true;
    // The copy is named by the second it is made: links for each second the test may take.
    QStringList copies;
    // 33 names, from two seconds before now to thirty after, cover the moment the copy is made.
    // targetExists is false for this row, so every such link dangles.
    const QDateTime now = QDateTime::currentDateTime();
    for (int second = -2; second <= 30; ++second)
        copies << ".kommentare-" + now.addSecs(second).toString("yyyyMMdd-hhmmss");
    QTest::newRow("the copy kept of a file with comments")
        << app << copies << QByteArray("; von Hand\n") + plain << false;
}

// A symbolic link planted in the settings directory is replaced by a file of the program's own,
// with what the link showed; whatever it points to is never written.
void TestSettingsStore::linksAreReplacedNotFollowed()
{
    QFETCH(QString, application);
    QFETCH(QStringList, links);
    QFETCH(QByteArray, settings);
    QFETCH(bool, targetExists);
    const QString path = m_store->filePath(application);
    // The target lies outside the store's directory.
    const QString target = m_dir->filePath("elsewhere/wichtig");
    QVERIFY(QDir().mkpath(m_store->directory()));
    QVERIFY(QDir().mkpath(m_dir->filePath("elsewhere")));
    const QByteArray precious("nicht überschreiben\n");
    // When the settings file itself is the link, its content lives in the target. Otherwise the
    // target holds bytes that must never change.
    const bool settingsBehindLink = links.contains("");
    if (targetExists)
        writeFile(target, settingsBehindLink ? settings : precious);
    // With the link on a side file, the real settings file is planted normally, unless its content
    // is empty.
    if (!settingsBehindLink && !settings.isEmpty())
        writeFile(path, settings);
    for (const QString& suffix : links)
        QVERIFY(QFile::link(target, path + suffix));
    const QByteArray targetBefore = targetExists ? readFile(target) : QByteArray();

    QVERIFY(m_store->setValue(application, "Options", "Check2", "1"));

    // The target must not be created through a dangling link, and must not change if it already
    // existed.
    QCOMPARE(QFileInfo::exists(target), targetExists);
    if (targetExists)
        QCOMPARE(readFile(target), targetBefore);
    struct stat status {};
    // lstat, unlike stat, examines the path itself, so this shows the link was replaced by a
    // regular file.
    QCOMPARE(::lstat(QFile::encodeName(path).constData(), &status), 0);
    QVERIFY(S_ISREG(status.st_mode));
    if (settingsBehindLink)
        QCOMPARE(status.st_mode & 0777, mode_t(0600)); // the user's alone, as a new file
    QCOMPARE(m_store->value(application, "Options", "Check2", "0"), QString("1"));
    // Check1 reading 0 shows that the content seen through the link was carried into the new file.
    if (!settings.isEmpty())
        QCOMPARE(m_store->value(application, "Options", "Check1", "1"), QString("0"));
}

QTEST_APPLESS_MAIN(TestSettingsStore)
#include "test_settings_store.moc"
