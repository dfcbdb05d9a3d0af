// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialup/file_dialup.h"
#include "test_printing.h"
#include "tiny_filesystem.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Registers DialUpState as a metatype, which QTest::addColumn needs to use it as a column type.
Q_DECLARE_METATYPE(DialUpState)

class TestFileDialUp : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void followsTheFile();
    void messagesOnce();
    void propertiesAsTheWatcherReadsThem();
    void byteCounters_data();
    void byteCounters();
    void hangUp_data();
    void hangUp();
};

// Lines are key=value; each entry= appends in order, a '#' line is ignored, and the value after
// the first '=' is kept verbatim, blanks and further '=' included, with only a line-end CR
// removed.
void TestFileDialUp::parse_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<DialUpState>("state");
    QTest::addColumn<int>("messages");
    QTest::newRow("empty") << QByteArray() << DialUpState{} << 0;
    QTest::newRow("connected")
        << QByteArray("# Demo\nentry=T-Online\nentry=Arcor\nconnected=1\nactive=1\ndevice=ttyS0\n")
        << DialUpState{{"T-Online", "Arcor"}, true, 1, "ttyS0"} << 0;
    QTest::newRow("names pass unchanged")
        << QByteArray("entry=Büro/ISDN | privat \r\nentry= mit Blank\r\nentry=a=b\r\n")
        << DialUpState{{"Büro/ISDN | privat ", " mit Blank", "a=b"}, false, -1, ""} << 0;
    // Skipped here: a line without '=', non-numeric values, an unknown key and an empty key. Only
    // message lines with a numeric code count, so of the three messages just the "691 …" one is
    // kept.
    QTest::newRow("bad lines skipped")
        << QByteArray("entry\nconnected=ja\nactive=eins\nfoo=bar\n=x\nconnected=1\n"
                      "message=\nmessage=abc Text\nmessage=691 Zugriff verweigert\n")
        << DialUpState{{}, true, -1, ""} << 1;
    // The active index is not checked against the number of entries.
    QTest::newRow("active outside the list")
        << QByteArray("entry=A\nconnected=1\nactive=7\n") << DialUpState{{"A"}, true, 7, ""} << 0;
    QTest::newRow("later line wins") << QByteArray("connected=1\nconnected=0\ndevice=a\ndevice=b\n")
                                     << DialUpState{{}, false, -1, "b"} << 0;
    // A byte that is not valid UTF-8 decodes to the replacement character; the rest of the line
    // stays.
    QTest::newRow("not UTF-8")
        << QByteArray("entry=B\xfcro\n")
        << DialUpState{{QString("B") + QChar::ReplacementCharacter + "ro"}, false, -1, ""} << 0;
    // The UTF-8 byte order mark is dropped, so the first key still reads as "entry".
    QTest::newRow("byte order mark before the first line")
        << QByteArray("\xEF\xBB\xBF"
                      "entry=T-Online\r\nconnected=1\r\nactive=0\r\n")
        << DialUpState{{"T-Online"}, true, 0, ""} << 0;
}

void TestFileDialUp::parse()
{
    QFETCH(QByteArray, content);
    QFETCH(DialUpState, state);
    QFETCH(int, messages);
    const DialUpFileContent parsed = parseDialUpFile(content);
    // Comparing field by field makes a failure point at the field that differs.
    QCOMPARE(parsed.state.entries, state.entries);
    QCOMPARE(parsed.state.connected, state.connected);
    QCOMPARE(parsed.state.activeIndex, state.activeIndex);
    QCOMPARE(parsed.state.device, state.device);
    QCOMPARE(parsed.messages.size(), messages);
}

namespace {
// Each write gets a later modification time, as edits seconds apart would.
void write(const QString& path, const QByteArray& content)
{
    // One static stamp is shared by every call in the process and advances a second each time, so
    // successive writes always get strictly later times, whichever test makes them.
    static QDateTime stamp = QDateTime::currentDateTime();
    stamp = stamp.addSecs(1);
    QFile file(path);
    // A failing QVERIFY returns from this helper only; the calling test records the failure and
    // goes on.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
    file.flush();
    // Setting the time explicitly makes a rewrite of the same size differ from the last one, even
    // within the filesystem's time resolution.
    QVERIFY(file.setFileTime(stamp, QFileDevice::FileModificationTime));
}
} // namespace

void TestFileDialUp::followsTheFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("dialup.txt");
    // The file does not exist yet when the control is built.
    FileRASControl control(path);
    QVERIFY(!control.IsConnected()); // missing file: no entries, not connected
    QCOMPARE(control.EntryCount(), 0);

    QSignalSpy changed(&control, &RASControl::stateChanged);
    write(path, "entry=T-Online\nconnected=1\nactive=0\ndevice=ppp0\n");
    // The QTRY_ macros spin the event loop until the condition holds or the timeout passes, so the
    // control notices the change without an explicit refresh.
    QTRY_VERIFY(control.IsConnected());
    QCOMPARE(control.DeviceName(), QString("ppp0"));

    // A change of the same size is seen through the modification time.
    write(path, "entry=T-Online\nconnected=0\nactive=0\ndevice=ppp0\n");
    QTRY_VERIFY(!control.IsConnected());

    QVERIFY(QFile::remove(path));
    QTRY_COMPARE(control.EntryCount(), 0);
    // Three observed changes: connected, disconnected, file removed.
    QCOMPARE(changed.count(), 3);
}

void TestFileDialUp::messagesOnce()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("dialup.txt");
    write(path, "message=691 Zugriff verweigert\n");
    FileRASControl control(path); // messages already in the file at start are new too
    // The spy is attached after construction, so anything emitted while constructing is not
    // counted; refreshing the same content then emits nothing.
    QSignalSpy messages(&control, &RASControl::ControlMessage);
    control.refresh();
    QCOMPARE(messages.count(), 0);

    // The 691 line was already seen; only the added 619 line is emitted, its code and text split
    // at the first blank.
    write(path, "message=691 Zugriff verweigert\nconnected=1\nmessage=619 Port getrennt\n");
    control.refresh();
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages[0][0].toInt(), 619);
    QCOMPARE(messages[0][1].toString(), QString("Port getrennt"));
    control.refresh(); // unchanged file: nothing
    QCOMPARE(messages.count(), 1);

    // Overwritten with one other message: that one is new.
    write(path, "message=678 Keine Antwort\n");
    control.refresh();
    QCOMPARE(messages.count(), 2);
    QCOMPARE(messages[1][0].toInt(), 678);
}

void TestFileDialUp::propertiesAsTheWatcherReadsThem()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("dialup.txt");
    write(path, "entry=A\nentry=B\nconnected=1\nactive=5\ndevice=ttyUSB0\n");
    FileRASControl control(path);
    QCOMPARE(listEntries(control), QStringList({"A", "B"}));
    // Indexes 2 and -1 are both outside the two entries, so both give no name.
    control.setEntryIndex(2);
    QCOMPARE(control.EntryName(), std::nullopt);
    control.setEntryIndex(-1);
    QCOMPARE(control.EntryName(), std::nullopt);
    QCOMPARE(control.ActiveEntryIndex(), 5); // outside the list: the watcher's name is empty
    write(path, "entry=A\n");
    // refresh() rereads the file at once instead of waiting for the control to notice the change.
    control.refresh();
    QCOMPARE(control.ActiveEntryIndex(), std::nullopt);
    QCOMPARE(control.DeviceName(), std::nullopt);
}

// Counters need connected=1 and both keys holding non-negative numbers that fit 64 bits. An
// invalid line is skipped without clearing an earlier valid value, so received=5 survives a later
// received=-1.
void TestFileDialUp::byteCounters_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<qint64>("received"); // -1: no counters
    QTest::addColumn<qint64>("sent");
    const QByteArray up = "entry=A\nconnected=1\nactive=0\ndevice=ttyS0\n";
    QTest::newRow("both") << up + "received=1048576\nsent=524288\n"
                          << qint64(1048576) << qint64(524288);
    QTest::newRow("blanks around the number") << up + "received= 12 \r\nsent=0\r\n"
                                              << qint64(12) << qint64(0);
    QTest::newRow("later line wins") << up + "received=1\nsent=2\nreceived=3\n"
                                     << qint64(3) << qint64(2);
    QTest::newRow("none: unknown, not zero") << up << qint64(-1) << qint64(-1);
    QTest::newRow("only one of them") << up + "received=100\n" << qint64(-1) << qint64(-1);
    QTest::newRow("not a number") << up + "received=viel\nsent=2\n" << qint64(-1) << qint64(-1);
    QTest::newRow("a bad line leaves the good one before")
        << up + "received=5\nsent=2\nreceived=-1\n"
        << qint64(5) << qint64(2);
    QTest::newRow("negative") << up + "received=-5\nsent=2\n" << qint64(-1) << qint64(-1);
    // Twenty nines exceed the qint64 range.
    QTest::newRow("beyond 64 bits") << up + "received=99999999999999999999\nsent=2\n"
                                    << qint64(-1) << qint64(-1);
    QTest::newRow("not connected")
        << QByteArray("connected=0\nreceived=1\nsent=2\n") << qint64(-1) << qint64(-1);
}

// The state file's received= and sent= stand for the interface's counters.
void TestFileDialUp::byteCounters()
{
    QFETCH(QByteArray, content);
    QFETCH(qint64, received);
    QFETCH(qint64, sent);
    QTemporaryDir dir;
    const QString path = dir.filePath("dialup.txt");
    write(path, content);
    FileRASControl control(path);
    // The empty temporary directory has no interface statistics.
    control.setSysRoot(dir.path()); // nothing there: only the file counts
    const std::optional<ByteCounters> counters = control.readByteCounters();
    // The -1 marker in the row means no counters are expected.
    QCOMPARE(counters.has_value(), received >= 0);
    if (counters) {
        QCOMPARE(counters->received, received);
        QCOMPARE(counters->sent, sent);
    }
}

// HangUp rewrites connected=1 as connected=0 and keeps every other line, unless hangup=fail <text>
// refuses, which reports the text and leaves the file. "*" stands for a failure text that must
// contain the file's path.
void TestFileDialUp::hangUp_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("readOnly"); // the file lies on a read-only filesystem
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QByteArray>("after"); // the file afterwards
    const QByteArray up = "# Demo\nentry=T-Online\nentry=Arcor\nconnected=1\nactive=1\n"
                          "device=ppp0\nreceived=10\nsent=20\n";
    const QByteArray down = "# Demo\nentry=T-Online\nentry=Arcor\nconnected=0\nactive=1\n"
                            "device=ppp0\nreceived=10\nsent=20\n";
    QTest::newRow("connected: ended, the rest kept") << up << false << QString() << down;
    QTest::newRow("hangup=ok as the default")
        << QByteArray("connected=1\nhangup=ok\n") << false << QString()
        << QByteArray("connected=0\nhangup=ok\n");
    // The key is matched with blanks around '='; the rewritten line is written "connected=0" with
    // an LF, other lines keep their CRLF, and the last line gains a newline.
    QTest::newRow("CRLF lines, no final newline")
        << QByteArray("entry=A\r\nconnected = 1\r\nactive=0") << false << QString()
        << QByteArray("entry=A\r\nconnected=0\nactive=0\n");
    QTest::newRow("not connected: nothing to end")
        << QByteArray("entry=A\nconnected=0\n") << false << QString()
        << QByteArray("entry=A\nconnected=0\n");
    QTest::newRow("refused with the file's text")
        << QByteArray("connected=1\nhangup=fail Leitung belegt\n") << false
        << QString("Leitung belegt") << QByteArray("connected=1\nhangup=fail Leitung belegt\n");
    QTest::newRow("read-only disk: said, not silent")
        << QByteArray("connected=1\n") << true << QString("*") << QByteArray("connected=1\n");
}

void TestFileDialUp::hangUp()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, readOnly);
    QFETCH(QString, failure);
    QFETCH(QByteArray, after);
    QTemporaryDir dir;
    TinyFilesystem disk(dir.filePath("disk"));
    // Only the read-only row needs the mounted disk; the other rows run on the plain temporary
    // directory.
    if (readOnly && !disk.mounted())
        QSKIP("a read-only filesystem needs root (mount)");
    const QString path = dir.filePath(readOnly ? "disk/dialup.txt" : "dialup.txt");
    write(path, content);
    // Made read-only after the file is written, so it exists but cannot be rewritten.
    if (readOnly)
        QVERIFY(disk.setReadOnly());
    FileRASControl control(path);
    // Remembered so a refused hang-up can be checked to leave the state as it was.
    const bool wasConnected = control.IsConnected();

    QSignalSpy finished(&control, &RASControl::hangUpFinished);
    control.HangUp();
    // Counted right after HangUp without waiting, so the signal must be emitted before HangUp
    // returns.
    QCOMPARE(finished.count(), 1);
    // The first argument of the only emission is the failure text, empty on success.
    const QString said = finished.front().front().toString();
    if (failure == "*")
        QVERIFY2(said.contains(path), qPrintable(said));
    else
        QCOMPARE(said, failure);
    // Ended at once: the watcher sees it at its next tick, not a file check later.
    QCOMPARE(control.IsConnected(), failure.isEmpty() ? false : wasConnected);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file is compared byte for byte, so line ends and the final newline matter.
    QCOMPARE(file.readAll(), after);
}

// Provides a core application without GUI, whose event loop the QTRY_ waits and signal spies rely
// on.
QTEST_GUILESS_MAIN(TestFileDialUp)
#include "test_file_dialup.moc"
