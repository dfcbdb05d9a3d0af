// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/text_formats.h"
#include "file_size_limit.h"
#include "log/log_file.h"
#include "log/log_file_io.h"
#include "log/log_filter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <csignal>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Checks appending, setting records aside, and rewriting the log on disk, each test in a directory
// of its own.
class TestLogFile : public QObject {
    Q_OBJECT
private slots:
    void init();
    void append_data();
    void append();
    void appendCreatesTheDirectory();
    void appendReadsBack();
    void logThatIsNoFile();
    void readOnlyLog();
    void diskFullMidLine();
    void nothingWritable();
    void rewrite_data();
    void rewrite();
    void rewriteKeepsLinesAppendedMeanwhile();
    void rewriteAfterACutOffLastLine_data();
    void rewriteAfterACutOffLastLine();
    void rewriteRefusesAChangedLog_data();
    void rewriteRefusesAChangedLog();
    void logChangedUnderItsTable_data();
    void logChangedUnderItsTable();
    void rewriteFailureLeavesTheOldLog();
    void rewriteKeepsPermissionsAndLinks();
    void killedWhileAppending();
    void appendSkipsWhatTheLogHolds_data();
    void appendSkipsWhatTheLogHolds();
    void privateFiles_data();
    void privateFiles();
    void plantedLinks_data();
    void plantedLinks();
    void leftoverTemporaryFiles();

private:
    // The log sits directly in the test directory, and its pending file's path is derived from it
    // by pendingLogPath.
    QString logPath() const { return m_dir->filePath("protokoll.dbx"); }
    QString pendingPath() const { return pendingLogPath(logPath()); }

    // Replaced in init before each test function; the previous QTemporaryDir is destroyed and
    // removes its directory.
    std::unique_ptr<QTemporaryDir> m_dir;
};

namespace {

// Returns a marker instead of an empty array, so a file that cannot be read (missing, or a
// directory) never compares equal to an empty file.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<cannot read>";
    return file.readAll();
}

// The records of the pending file without the connection id before each ("#0123456789abcdef ").
QByteArray recordsAside(const QString& path)
{
    // Splitting on LF keeps each line's CR, so adding the LF back restores CR LF. Empty pieces,
    // such as the one after the final LF, are skipped.
    QByteArray records;
    for (const QByteArray& line : contentOf(path).split('\n')) {
        if (line.isEmpty())
            continue;
        // An id is "#" plus 16 characters and a space at index 17; the record starts at 18. Lines
        // without that shape are kept whole.
        const bool id = line.startsWith('#') && line.size() > 18 && line[17] == ' ';
        records += (id ? line.mid(18) : line) + '\n';
    }
    return records;
}

// Succeeds only if the file opens and every byte is written. WriteOnly truncates an existing file.
bool writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// The n-th record begins n hours after 13.12.1999 14:05:33, lasts n minutes and costs
// formatMoney(6 * n). Different n therefore always give different begins.
LogRecord record(int n, const QString& connection = QStringLiteral("Einwahl"))
{
    const QDateTime begin = QDateTime(QDate(1999, 12, 13), QTime(14, 5, 33)).addSecs(n * 3600);
    return {formatLogTimestamp(begin),
            formatDuration(60 * n),
            QString::number(n),
            formatMoney(6 * n),
            connection,
            QStringLiteral("anna")};
}

// The raw file bytes of records 1 to 3, compared byte for byte against what is on disk.
const QByteArray line1 = record(1).toFileLine();
const QByteArray line2 = record(2).toFileLine();
const QByteArray line3 = record(3).toFileLine();

// Lists files, hidden entries and directories alike, sorted by name, so a test can assert that no
// temporary or pending file was left behind.
QStringList filesIn(const QString& directory)
{
    return QDir(directory).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot,
                                     QDir::Name);
}

} // namespace

// Runs before every test function, so each starts with an empty directory.
void TestLogFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// Old bytes stay exactly as they were, undecodable ones included. An unended last line is given CR
// LF before the new record, a line cut after its CR only gets the LF, and an LF-ended line gets
// nothing added.
void TestLogFile::append_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("missing file") << false << QByteArray() << line3;
    QTest::newRow("empty file") << true << QByteArray() << line3;
    QTest::newRow("three old lines stay byte for byte")
        << true << line1 + "kaputt|\xFC\r\n" + line2 << line1 + "kaputt|\xFC\r\n" + line2 + line3;
    QTest::newRow("last line without CR LF is completed")
        << true << line1 + "13.12.1999, 14:0" << line1 + "13.12.1999, 14:0\r\n" + line3;
    QTest::newRow("last line cut after its CR gets its LF")
        << true << line1 + "x\r" << line1 + "x\r\n" + line3;
    QTest::newRow("LF-only log gets no empty line")
        << true << QByteArray("a|b\n") << "a|b\n" + line3;
    QTest::newRow("single byte") << true << QByteArray("x") << "x\r\n" + line3;
}

// In the "missing file" row nothing is written first. Every row must end with Appended, the exact
// bytes, and no pending file.
void TestLogFile::append()
{
    QFETCH(bool, exists);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    if (exists)
        QVERIFY(writeFile(logPath(), before));
    QCOMPARE(appendLogRecord(logPath(), record(3)), AppendResult::Appended);
    QCOMPARE(contentOf(logPath()), after);
    QVERIFY(!QFile::exists(pendingPath()));
}

// Missing parent directories of the log are created by the append.
void TestLogFile::appendCreatesTheDirectory()
{
    const QString path = m_dir->filePath("neu/daten/protokoll.dbx");
    QCOMPARE(appendLogRecord(path, record(1)), AppendResult::Appended);
    QCOMPARE(contentOf(path), line1);
}

// A connection containing "|" is written so that the line still has six fields. The table returned
// by read is checked for presence before use.
void TestLogFile::appendReadsBack()
{
    const LogRecord shifted = record(4, QStringLiteral("Ein|wahl"));
    for (const LogRecord& r : {record(1), record(2), shifted})
        QCOMPARE(appendLogRecord(logPath(), r), AppendResult::Appended);
    const auto table = LogTable::read(logPath());
    QVERIFY(table);
    QCOMPARE(table->size(), 3);
    QCOMPARE(table->record(0), record(1));
    QCOMPARE(table->record(1), record(2));
    QVERIFY(table->isWellFormed(2));
    // The format has no escape for "|": the writer puts "¦" in its place, so no field shifts.
    QCOMPARE(table->field(2, LogField::Connection), QStringView(u"Ein\u00A6wahl"));
    // The user field is still "anna", so no field moved along.
    QCOMPARE(table->field(2, LogField::User), QStringView(u"anna"));
}

// A log that exists but cannot be written is left as it is; its records wait beside it and follow
// in order once it can be written again.
void TestLogFile::logThatIsNoFile()
{
    // A directory in the log's place makes it exist but unwritable. Both appends must set their
    // records aside, the directory must stay empty, and the pending file must hold both records in
    // order.
    QVERIFY(QDir(m_dir->path()).mkdir("protokoll.dbx"));
    QCOMPARE(appendLogRecord(logPath(), record(1)), AppendResult::KeptAside);
    QCOMPARE(appendLogRecord(logPath(), record(2)), AppendResult::KeptAside);
    QVERIFY(QFileInfo(logPath()).isDir());
    QCOMPARE(QDir(logPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    QCOMPARE(recordsAside(pendingPath()), line1 + line2);

    // Once a real file replaces the directory, the next append writes the waiting records before
    // the new one and removes the pending file.
    QVERIFY(QDir(m_dir->path()).rmdir("protokoll.dbx"));
    QVERIFY(writeFile(logPath(), "alt|\r\n"));
    QCOMPARE(appendLogRecord(logPath(), record(3)), AppendResult::Appended);
    QCOMPARE(contentOf(logPath()), "alt|\r\n" + line1 + line2 + line3);
    QVERIFY(!QFile::exists(pendingPath()));
}

void TestLogFile::readOnlyLog()
{
    // File permissions do not stop root, so the read-only case cannot fail there.
    if (geteuid() == 0)
        QSKIP("root writes every file; diskFullMidLine covers the failed write");
    QVERIFY(writeFile(logPath(), line1));
    // Owner read only, so opening for writing fails.
    QVERIFY(QFile::setPermissions(logPath(), QFileDevice::ReadOwner));
    QCOMPARE(appendLogRecord(logPath(), record(2)), AppendResult::KeptAside);
    QCOMPARE(contentOf(logPath()), line1);
    QCOMPARE(recordsAside(pendingPath()), line2);
}

// Nothing of a failed append may remain in the log, not even the line end or the part of the
// record that fit; the whole record waits aside. After the limit ends, the next append completes
// the old line, then writes the waiting line2 and the new line3.
void TestLogFile::diskFullMidLine()
{
    const QByteArray before = line1 + "ohne Zeilenende";
    QVERIFY(writeFile(logPath(), before));
    {
        // Room for the line end and a few bytes of the record, not for all of it.
        const FileSizeLimit limit(before.size() + 10);
        QCOMPARE(appendLogRecord(logPath(), record(2)), AppendResult::KeptAside);
    }
    QCOMPARE(contentOf(logPath()), before);
    QCOMPARE(recordsAside(pendingPath()), line2);

    QCOMPARE(appendLogRecord(logPath(), record(3)), AppendResult::Appended);
    QCOMPARE(contentOf(logPath()), before + "\r\n" + line2 + line3);
    QVERIFY(!QFile::exists(pendingPath()));
}

// With a directory in place of both the log and the pending file, the record has nowhere to go.
// The result is Lost and nothing else is created.
void TestLogFile::nothingWritable()
{
    QVERIFY(QDir(m_dir->path()).mkdir("protokoll.dbx"));
    QVERIFY(QDir(m_dir->path()).mkdir("protokoll.dbx.ausstehend"));
    QCOMPARE(appendLogRecord(logPath(), record(1)), AppendResult::Lost);
    QCOMPARE(filesIn(m_dir->path()), (QStringList{"protokoll.dbx", "protokoll.dbx.ausstehend"}));
}

namespace {
// A log with every kind of line a reader may meet.
const QByteArray wellFormed = line1;
const QByteArray lfOnly = "14.12.1999, 08:00:01|00:01:00|1|0,06 DM|T-Online|bernd\n";
const QByteArray emptyLine = "\r\n";
const QByteArray tooShort = "kaputt|1\r\n";
const QByteArray windows = "15.12.1999, 09:00:00|00:02:00|2|0,12 DM|B\xFCro|j\xFCrgen\r\n";
const QByteArray overLong = "x|" + QByteArray(5000, 'y') + "\r\n";
// line2 without its CR LF; it must stay last in mixed to be an unended final line.
const QByteArray lastUnended = line2.chopped(2);
// One line per table row, so an index into this list is also the row number used for deletion.
const QList<QByteArray> mixed = {wellFormed, lfOnly,   emptyLine,  tooShort,
                                 windows,    overLong, lastUnended};

// Concatenates the lines, skipping the indices listed in without.
QByteArray joined(const QList<QByteArray>& lines, const QList<int>& without = {})
{
    QByteArray bytes;
    for (int i = 0; i < lines.size(); ++i) {
        if (!without.contains(i))
            bytes += lines[i];
    }
    return bytes;
}
} // namespace

// Deleted rows may come unordered or twice, and indices outside the table are ignored. Every kept
// line keeps its own bytes and line end, and a byte order mark belongs to the first line.
void TestLogFile::rewrite_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QList<qsizetype>>("deleted");
    QTest::addColumn<QByteArray>("after");
    const QByteArray all = joined(mixed);
    QTest::newRow("nothing deleted") << all << QList<qsizetype>{} << all;
    QTest::newRow("a well-formed record") << all << QList<qsizetype>{0} << joined(mixed, {0});
    QTest::newRow("the broken lines the user chose")
        << all << QList<qsizetype>{1, 2, 3, 5} << joined(mixed, {1, 2, 3, 5});
    QTest::newRow("the Windows-1252 line") << all << QList<qsizetype>{4} << joined(mixed, {4});
    QTest::newRow("the last line without its end")
        << all << QList<qsizetype>{6} << joined(mixed, {6});
    QTest::newRow("every line leaves an empty log")
        << all << QList<qsizetype>{6, 5, 4, 3, 2, 1, 0, 0} << QByteArray();
    QTest::newRow("rows outside the table are ignored")
        << all << QList<qsizetype>{-1, 7, 1000} << all;
    QTest::newRow("A B C D without B and D") << line1 + line2 + line3 + record(4).toFileLine()
                                             << QList<qsizetype>{1, 3} << line1 + line3;
    QTest::newRow("byte order mark goes with its line")
        << "\xEF\xBB\xBF" + line1 + line2 << QList<qsizetype>{0} << line2;
    QTest::newRow("byte order mark stays with its line")
        << "\xEF\xBB\xBF" + line1 + line2 << QList<qsizetype>{1} << "\xEF\xBB\xBF" + line1;
}

// Each case must report Rewritten and leave exactly the expected bytes. The log must still be a
// file even when emptied, and no temporary or pending file may stay beside it.
void TestLogFile::rewrite()
{
    QFETCH(QByteArray, before);
    QFETCH(QList<qsizetype>, deleted);
    QFETCH(QByteArray, after);
    QVERIFY(writeFile(logPath(), before));
    const auto table = LogTable::read(logPath());
    QVERIFY(table);
    QCOMPARE(rewriteLog(logPath(), *table, deleted), RewriteResult::Rewritten);
    QCOMPARE(contentOf(logPath()), after);
    QVERIFY(QFileInfo(logPath()).isFile()); // an emptied log stays, with zero length
    QCOMPARE(filesIn(m_dir->path()), QStringList{"protokoll.dbx"});
}

// The table is read before line3 is appended. Deleting row 0 must still keep line3, a line the
// table never saw.
void TestLogFile::rewriteKeepsLinesAppendedMeanwhile()
{
    QVERIFY(writeFile(logPath(), line1 + line2));
    const auto table = LogTable::read(logPath());
    QVERIFY(table);
    QCOMPARE(appendLogRecord(logPath(), record(3)), AppendResult::Appended);
    QCOMPARE(rewriteLog(logPath(), *table, std::vector<qsizetype>{0}), RewriteResult::Rewritten);
    QCOMPARE(contentOf(logPath()), line2 + line3);
}

void TestLogFile::rewriteAfterACutOffLastLine_data()
{
    QTest::addColumn<qsizetype>("deleted");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("the cut-off record") << qsizetype(1) << line1 + line3;
    QTest::newRow("the first record") << qsizetype(0) << "kaputt\r\n" + line3;
}

// The viewer read a log whose last line lacked its end; an append completed it meanwhile.
void TestLogFile::rewriteAfterACutOffLastLine()
{
    QFETCH(qsizetype, deleted);
    QFETCH(QByteArray, after);
    QVERIFY(writeFile(logPath(), line1 + "kaputt"));
    const auto table = LogTable::read(logPath());
    QVERIFY(table);
    QCOMPARE(appendLogRecord(logPath(), record(3)), AppendResult::Appended);
    QCOMPARE(rewriteLog(logPath(), *table, std::vector<qsizetype>{deleted}),
             RewriteResult::Rewritten);
    QCOMPARE(contentOf(logPath()), after);
}

void TestLogFile::rewriteRefusesAChangedLog_data()
{
    // An empty array, QByteArray(""), is not null, so "emptied" writes an empty file while a null
    // array deletes the log.
    QTest::addColumn<QByteArray>("changed"); // empty: the log was deleted
    QTest::newRow("a line changed") << line1 + record(7).toFileLine() + line3;
    QTest::newRow("a line removed") << line1 + line3;
    QTest::newRow("emptied") << QByteArray("");
    QTest::newRow("deleted") << QByteArray();
    // Only the line end differs, yet the rewrite must still notice the change.
    QTest::newRow("a line end changed") << line1 + line2.chopped(2) + "\n" + line3;
}

// A rewrite from a table of the old content must return LogChanged and leave the changed file, or
// its absence, as it was.
void TestLogFile::rewriteRefusesAChangedLog()
{
    QFETCH(QByteArray, changed);
    QVERIFY(writeFile(logPath(), line1 + line2 + line3));
    const auto table = LogTable::read(logPath());
    QVERIFY(table);
    if (changed.isNull())
        QVERIFY(QFile::remove(logPath()));
    else
        QVERIFY(writeFile(logPath(), changed));
    QCOMPARE(rewriteLog(logPath(), *table, std::vector<qsizetype>{0}), RewriteResult::LogChanged);
    if (changed.isNull())
        QVERIFY(!QFile::exists(logPath()));
    else
        QCOMPARE(contentOf(logPath()), changed);
}

void TestLogFile::logChangedUnderItsTable_data()
{
    // Positions are byte offsets into a log of at least 1'700'000 bytes, so the changes fall
    // inside it or, for the longer rewrite, beyond its old end.
    QTest::addColumn<qsizetype>("cutTo");     // -1: not cut
    QTest::addColumn<qsizetype>("writtenAt"); // -1: nothing written
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("cut short in the middle") << qsizetype(700'000) << qsizetype(-1) << QByteArray();
    QTest::newRow("emptied in place") << qsizetype(0) << qsizetype(-1) << QByteArray();
    QTest::newRow("one byte overwritten in place")
        << qsizetype(-1) << qsizetype(1'500'000) << QByteArray("#");
    QTest::newRow("emptied and written anew, longer")
        << qsizetype(0) << qsizetype(0) << QByteArray(1'800'000, 'x');
}

// Another program changes the log in place while the viewer holds its table (which may map the
// file): every row still reads as something, and no deletion writes from the table.
void TestLogFile::logChangedUnderItsTable()
{
    QFETCH(qsizetype, cutTo);
    QFETCH(qsizetype, writtenAt);
    QFETCH(QByteArray, written);
    QByteArray before;
    // Appends whole records until the log is at least 1'700'000 bytes.
    for (int i = 0; before.size() < 1'700'000; ++i)
        before += record(i).toFileLine();
    QVERIFY(writeFile(logPath(), before));
    const auto table = LogTable::read(logPath());
    QVERIFY(table);
    const qsizetype rows = table->size();

    // The POSIX truncate call takes the path in the local 8-bit encoding.
    const QByteArray name = QFile::encodeName(logPath());
    if (cutTo >= 0)
        QCOMPARE(::truncate(name.constData(), off_t(cutTo)), 0);
    if (writtenAt >= 0) {
        QFile file(logPath());
        QVERIFY(file.open(QIODevice::ReadWrite)); // in place: no truncation
        QVERIFY(file.seek(writtenAt));
        QCOMPARE(file.write(written), written.size());
    }
    const QByteArray changed = contentOf(logPath());

    // The first rewrite must already detect the change. The reads that follow must not crash even
    // where the table's bytes were cut away.
    QCOMPARE(rewriteLog(logPath(), *table, std::vector<qsizetype>{0}), RewriteResult::LogChanged);
    // Reading every row, the last first (it lies in what was cut off), and the totals.
    for (qsizetype row = rows - 1; row >= 0; --row) {
        table->record(row);
        table->readRecord(row);
    }
    const LogTotals totals = totalsOf(*table);
    // Rows that no longer read as records may drop out of the totals, but the row count itself
    // stays fixed.
    QVERIFY(totals.count <= rows);
    QCOMPARE(table->size(), rows);
    // Only a mapped table whose file was cut, and not overwritten, is required to report that it
    // is no longer intact.
    if (table->isMapped() && cutTo >= 0 && writtenAt < 0)
        QVERIFY(!table->isIntact());
    // A second attempt also refuses, and the file still holds exactly the changed bytes, so
    // nothing was written from the stale table.
    QCOMPARE(rewriteLog(logPath(), *table, std::vector<qsizetype>{0}), RewriteResult::LogChanged);
    QCOMPARE(contentOf(logPath()), changed);
    QCOMPARE(filesIn(m_dir->path()), QStringList{"protokoll.dbx"});
}

// The limit of half the log's size makes writing the new copy fail partway.
void TestLogFile::rewriteFailureLeavesTheOldLog()
{
    QByteArray before;
    for (int i = 0; i < 100; ++i)
        before += record(i).toFileLine();
    QVERIFY(writeFile(logPath(), before));
    const auto table = LogTable::read(logPath());
    QVERIFY(table);
    {
        const FileSizeLimit limit(before.size() / 2);
        QCOMPARE(rewriteLog(logPath(), *table, std::vector<qsizetype>{0}), RewriteResult::Failed);
    }
    // The old log is untouched, and the partly written new copy is gone.
    QCOMPARE(contentOf(logPath()), before);
    QCOMPARE(filesIn(m_dir->path()), QStringList{"protokoll.dbx"}); // no temporary file left
}

// The log is a symbolic link to a 0640 file elsewhere. The rewrite must put a regular 0600 file in
// the link's place and leave the target's bytes unchanged.
void TestLogFile::rewriteKeepsPermissionsAndLinks()
{
    QVERIFY(QDir(m_dir->path()).mkdir("woanders"));
    const QString real = m_dir->filePath("woanders/protokoll.dbx");
    QVERIFY(writeFile(real, line1 + line2));
    QVERIFY(QFile::setPermissions(real, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ReadGroup));
    QVERIFY(QFile::link(real, logPath()));
    const auto table = LogTable::read(logPath());
    QVERIFY(table);
    QCOMPARE(rewriteLog(logPath(), *table, std::vector<qsizetype>{1}), RewriteResult::Rewritten);
    // The link is replaced by the new log; its target is never written.
    QVERIFY(!QFileInfo(logPath()).isSymLink());
    QCOMPARE(contentOf(logPath()), line1);
    QCOMPARE(contentOf(real), line1 + line2);
    struct stat status {};
    QCOMPARE(::stat(QFile::encodeName(logPath()).constData(), &status), 0);
    QCOMPARE(status.st_mode & 0777, mode_t(0600));

    // A log that is a file keeps its permissions.
    QVERIFY(QFile::setPermissions(logPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                 QFileDevice::ReadGroup));
    // Opening an existing file for writing keeps its mode, so the log is 0640 again before the
    // second rewrite, and the rewrite must keep that mode.
    QVERIFY(writeFile(logPath(), line1 + line2));
    const auto again = LogTable::read(logPath());
    QVERIFY(again);
    QCOMPARE(rewriteLog(logPath(), *again, std::vector<qsizetype>{0}), RewriteResult::Rewritten);
    QCOMPARE(contentOf(logPath()), line2);
    QCOMPARE(::stat(QFile::encodeName(logPath()).constData(), &status), 0);
    QCOMPARE(status.st_mode & 0777, mode_t(0640));
}

namespace {

// The child of killedWhileAppending: appends numbered records until it is killed.
[[noreturn]] void appendForever(const char* path, int round)
{
    // On Linux this makes the kernel send SIGKILL to the child when its parent dies.
    prctl(PR_SET_PDEATHSIG, SIGKILL); // never outlive the test
    const QString log = QFile::decodeName(path);
    const QString padding(150, u'ä'); // long lines widen the window for a torn write
    for (int n = 0; n < 1'000'000; ++n) {
        LogRecord r = record(n, QStringLiteral("Runde %1").arg(round));
        // The user field starts with the record's number, so a line can be checked against the
        // exact record expected at its place.
        r.user = QString::number(n) + padding;
        // Results are ignored; the loop only stops when the parent kills the process.
        appendLogRecord(log, r);
    }
    _exit(0);
}

// Forks and runs this same test binary again with --append-forever, so main sends the child
// straight to appendForever. If exec fails, _exit(127) ends the child without running the parent's
// exit handlers. Returns nullopt when fork fails.
std::optional<pid_t> startAppender(const QString& path, int round)
{
    const QByteArray file = QFile::encodeName(path);
    const QByteArray roundText = QByteArray::number(round);
    const pid_t pid = fork();
    if (pid == 0) {
        const char* args[] = {"test_log_file", "--append-forever", file.constData(),
                              roundText.constData(), nullptr};
        execv("/proc/self/exe", const_cast<char* const*>(args));
        _exit(127);
    }
    if (pid < 0)
        return std::nullopt;
    return pid;
}

} // namespace

// However a crash falls, every record appended before it is intact and the log reads: at most
// its last line is cut off.
void TestLogFile::killedWhileAppending()
{
    using namespace std::chrono_literals;
    // The fixed seed makes the sequence of kill delays the same on every run.
    QByteArray before;
    std::srand(4);
    for (int round = 0; round < 8; ++round) {
        const auto pid = startAppender(logPath(), round);
        QVERIFY(pid);
        // Let it append a few records, then kill it at some moment in the middle of its work.
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        // Waits until the log has grown by at least 1200 bytes past what earlier rounds left, or
        // 20 s have passed, polling every 200 µs. A random extra wait under 20 ms then places the
        // kill at varying points.
        while (QFileInfo(logPath()).size() < before.size() + 3 * 400 &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(200us);
        std::this_thread::sleep_for(std::chrono::microseconds(std::rand() % 20'000));
        QCOMPARE(kill(*pid, SIGKILL), 0);
        int status = 0;
        QCOMPARE(waitpid(*pid, &status, 0), *pid);
        // Confirms the child died from the signal and did not finish on its own.
        QVERIFY(WIFSIGNALED(status));

        const QByteArray after = contentOf(logPath());
        // Bytes left by earlier rounds must be an unchanged prefix.
        QVERIFY2(after.startsWith(before), "an earlier byte of the log changed");
        const LogTable table = LogTable::parse(after);
        QVERIFY(table.size() > 0);
        // Rounds follow each other; within a round the records are numbered from 0 without gap.
        int expectedRound = 0;
        int expectedNumber = 0;
        for (qsizetype row = 0; row < table.size(); ++row) {
            const bool last = row == table.size() - 1;
            // Only the very last row may be malformed; every earlier row must be a whole record.
            if (last && !table.isWellFormed(row))
                break; // cut off by the kill
            QVERIFY2(table.isWellFormed(row), qPrintable(table.line(row)));
            // Skips the six characters of "Runde " to get the round number. A new round must be
            // exactly one above the previous, and its numbering restarts at 0.
            const int lineRound = table.field(row, LogField::Connection).mid(6).toInt();
            if (lineRound != expectedRound) {
                QCOMPARE(lineRound, expectedRound + 1);
                expectedRound = lineRound;
                expectedNumber = 0;
            }
            // Comparing the whole record catches a gap, a duplicate or a garbled field.
            LogRecord expected = record(expectedNumber, QStringLiteral("Runde %1").arg(lineRound));
            expected.user = QString::number(expectedNumber) + QString(150, u'ä');
            QCOMPARE(table.record(row), expected);
            ++expectedNumber;
        }
        // The last whole record must belong to the current round, so this round appended at least
        // one record completely.
        QCOMPARE(expectedRound, round);
        QVERIFY(!QFile::exists(pendingPath()));
        // This round's content becomes the prefix the next round must keep.
        before = after;
    }
}

// A line counts as already logged when its begin and user match a line near the end of the log;
// duration, units, cost and volume may differ. The pending file holds records without ids.
void TestLogFile::appendSkipsWhatTheLogHolds_data()
{
    const QByteArray earlierSave = "13.12.1999, 15:05:33|00:01:55|2|0,12 DM|Einwahl|anna\r\n";
    const QByteArray otherUser = "13.12.1999, 15:05:33|00:02:00|2|0,12 DM|Einwahl|bernd\r\n";
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<QByteArray>("pending");
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("new record") << line1 << QByteArray() << line2 << line1 + line2;
    QTest::newRow("the record again") << line1 + line2 << QByteArray() << line2 << line1 + line2;
    QTest::newRow("an earlier save of it")
        << line1 + line2 << QByteArray() << earlierSave << line1 + line2;
    QTest::newRow("the same begin for another user")
        << line1 + line2 << QByteArray() << otherUser << line1 + line2 + otherUser;
    QTest::newRow("pending records already appended")
        << line1 + line2 << line1 + line2 << line3 << line1 + line2 + line3;
    QTest::newRow("pending and new, both already appended")
        << line1 + line2 << line2 << line2 << line1 + line2;
    QTest::newRow("twice in one batch") << QByteArray() << line1 << line1 + line1 << line1;
    // The volume grows while a connection runs: a save of it with another volume is the same.
    const QByteArray withVolume =
        "13.12.1999, 18:05:33|00:02:00|2|0,12 DM|Einwahl|anna|9000|800\r\n";
    const QByteArray earlierVolume =
        "13.12.1999, 18:05:33|00:01:55|2|0,12 DM|Einwahl|anna|4000|300\r\n";
    // The log's line for this begin carries a larger volume. The earlier, smaller save is skipped,
    // and the log is left as it was.
    QTest::newRow("an earlier save with a smaller volume")
        << line1 + withVolume << QByteArray() << earlierVolume << line1 + withVolume;
    QTest::newRow("a save with volume of a record logged without")
        << line1 + line2 << QByteArray()
        << QByteArray("13.12.1999, 16:05:33|00:01:55|2|0,12 DM|Einwahl|anna|4000|300\r\n")
        << line1 + line2;
    const QByteArray digitsUser = "13.12.1999, 16:05:33|00:02:00|2|0,12 DM|Einwahl|anna|2000\r\n";
    // With only one field after the user, the line is not treated as carrying a volume. It counts
    // as another user's and is appended.
    QTest::newRow("a user whose name ends in digits is another user")
        << line1 + line2 << QByteArray() << digitsUser << line1 + line2 + digitsUser;
    // The expected output shows that the check does not reach line1 once 64 KiB lie after it, so
    // line1 is appended again.
    QTest::newRow("an old line far back is no match")
        << line1 + QByteArray(64 * 1024, 'x') + "\r\n"
        << QByteArray() << line1 << line1 + QByteArray(64 * 1024, 'x') + "\r\n" + line1;
}

// The same records appended again (a kill came between the append and the removal of their
// other copy) are not logged twice.
void TestLogFile::appendSkipsWhatTheLogHolds()
{
    QFETCH(QByteArray, log);
    QFETCH(QByteArray, pending);
    QFETCH(QByteArray, lines);
    QFETCH(QByteArray, after);
    QVERIFY(writeFile(logPath(), log));
    if (!pending.isEmpty())
        QVERIFY(writeFile(pendingPath(), pending));
    QCOMPARE(appendLogLines(logPath(), lines), AppendResult::Appended);
    QCOMPARE(contentOf(logPath()), after);
    QVERIFY(!QFile::exists(pendingPath()));
}

void TestLogFile::privateFiles_data()
{
    QTest::addColumn<QString>("made");
    QTest::newRow("log") << "protokoll.dbx";
    QTest::newRow("pending file") << "protokoll.dbx.ausstehend";
    QTest::newRow("rewritten file") << "protokoll.dbx.laufend";
    QTest::newRow("data directory") << "neu/daten";
}

// Whatever the umask, what the program makes is the user's alone.
void TestLogFile::privateFiles()
{
    QFETCH(QString, made);
    const mode_t oldMask = ::umask(002);
    if (made == "protokoll.dbx") {
        appendLogRecord(logPath(), record(1));
    } else if (made == "protokoll.dbx.ausstehend") {
        // A directory in the log's place forces the record into the pending file.
        QVERIFY(QDir(m_dir->path()).mkdir("protokoll.dbx"));
        appendLogRecord(logPath(), record(1));
    } else if (made == "neu/daten") {
        appendLogRecord(m_dir->filePath("neu/daten/protokoll.dbx"), record(1));
    } else {
        // The "laufend" row: that file is made directly through replaceFile.
        LogFileIo::replaceFile(m_dir->filePath(made), line1);
    }
    ::umask(oldMask);
    struct stat status {};
    QCOMPARE(::stat(QFile::encodeName(m_dir->filePath(made)).constData(), &status), 0);
    QCOMPARE(status.st_mode & 0777, mode_t(made.startsWith("neu") ? 0700 : 0600));
    if (made.startsWith("neu")) {
        QCOMPARE(::stat(QFile::encodeName(m_dir->filePath("neu")).constData(), &status), 0);
        QCOMPARE(status.st_mode & 0777, mode_t(0700));
    }
}

// Columns are the name the link is planted under, the expected append result, the log's bytes and
// the records expected in the pending file.
void TestLogFile::plantedLinks_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<AppendResult>("result");
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<QByteArray>("pending");
    QTest::newRow("log") << "protokoll.dbx" << AppendResult::KeptAside
                         << QByteArray("<cannot read>") << line1;
    QTest::newRow("pending file, log writable")
        << "protokoll.dbx.ausstehend" << AppendResult::Appended << line1 << QByteArray("ziel\r\n");
}

// A link planted in the data directory never makes the program write to its target.
void TestLogFile::plantedLinks()
{
    QFETCH(QString, link);
    QFETCH(AppendResult, result);
    QFETCH(QByteArray, log);
    QFETCH(QByteArray, pending);
    const QString target = m_dir->filePath("ziel");
    QVERIFY(writeFile(target, "ziel\r\n"));
    QVERIFY(QFile::link(target, m_dir->filePath(link)));
    QCOMPARE(appendLogRecord(logPath(), record(1)), result);
    QCOMPARE(contentOf(target), QByteArray("ziel\r\n"));
    if (link == "protokoll.dbx")
        QVERIFY(QFileInfo(logPath()).isSymLink());
    else
        QCOMPARE(contentOf(logPath()), log);
    QCOMPARE(recordsAside(pendingPath()), pending);
}

// A kill in the middle of a rewrite leaves a hidden temporary file beside the log; the next start
// removes it, and only the program's own.
void TestLogFile::leftoverTemporaryFiles()
{
    const QStringList leftovers = {".protokoll.dbx.neu-a1B2c3",
                                   ".protokoll.dbx.laufend.neu-ZZ9zz9"};
    const QStringList others = {".protokoll.dbx.neu-kurz", "protokoll.dbx.neu-a1B2c3",
                                ".protokoll.dbx.neu-a1B2c3.txt", "notizen.txt", "protokoll.dbx"};
    for (const QString& name : leftovers + others)
        QVERIFY(writeFile(m_dir->filePath(name), line1));
    QVERIFY(QDir(m_dir->path()).mkdir(".protokoll.dbx.neu-Ordner"));
    QCOMPARE(removeLeftoverLogFiles(logPath()), 2);
    QStringList expected = others + QStringList{".protokoll.dbx.neu-Ordner"};
    expected.sort();
    QCOMPARE(filesIn(m_dir->path()), expected);
}

// Its own main lets the child started by startAppender, with exactly three arguments after the
// program name, run appendForever, which never returns. Every other run goes to the test runner.
int main(int argc, char** argv)
{
    if (argc == 4 && qstrcmp(argv[1], "--append-forever") == 0)
        appendForever(argv[2], std::atoi(argv[3]));
    TestLogFile test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_log_file.moc"
