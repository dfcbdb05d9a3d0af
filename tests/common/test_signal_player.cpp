// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/app_paths.h"
#include "common/signal_player.h"
#include "common/wave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class TestSignalPlayer : public QObject {
    Q_OBJECT
private slots:
    // First: it sees the process before any signal was played.
    void soundSystemLoadedAtFirstSignal();
    void fallsBackToBeep_data();
    void fallsBackToBeep();
    void defaultSignalsPlay();
    void withoutSoundModule_data();
    void withoutSoundModule();
};

namespace {

// Whether a library whose file name starts with `name` is mapped into this process.
bool isLoaded(const QByteArray& name)
{
    QFile maps("/proc/self/maps");
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    return maps.readAll().contains(QByteArray("/" + name));
}

} // namespace

void TestSignalPlayer::fallsBackToBeep_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: no file at all
    QTest::addColumn<bool>("beeps");
    QTest::newRow("valid wave") << makeToneWave({{880, 50}}) << false;
    QTest::newRow("missing file") << QByteArray() << true;
    QTest::newRow("not a wave") << QByteArray("RIFF\x10\0\0\0garbage garbage", 24) << true;
}

void TestSignalPlayer::fallsBackToBeep()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, beeps);
    QTemporaryDir dir;
    const QString path = dir.filePath("Sound1.wav");
    if (!content.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    SignalPlayer player;
    QSignalSpy beeped(&player, &SignalPlayer::beeped);
    player.PlaySignal(path);
    // Loading is asynchronous; give it time to decide.
    if (beeps) {
        QVERIFY(beeped.count() == 1 || beeped.wait(5000));
        QCOMPARE(beeped.front().front().toString(), path);
    } else {
        QTest::qWait(500); // no beep should come: a short wait lets a wrong one happen
        QCOMPARE(beeped.count(), 0);
    }
    // A second signal right away is fine too (it stops the first).
    player.PlaySignal(path);
    QTest::qWait(50); // the second one starts while the first may still be loading: nothing breaks
}

// Without a file of the user's the installed default plays; it is a wave the player accepts.
void TestSignalPlayer::defaultSignalsPlay()
{
    QTemporaryDir dataDir;
    AppPaths paths;
    paths.dataDir = dataDir.path();
    for (const QString name : {"Sound1.wav", "Sound2.wav"}) {
        const QString path = paths.signalFile(name);
        QCOMPARE(QFileInfo(path).dir(), QDir(AppPaths::defaultSoundDir()));
        SignalPlayer player;
        QSignalSpy beeped(&player, &SignalPlayer::beeped);
        player.PlaySignal(path);
        QTest::qWait(300); // no beep should come: a short wait lets a wrong one happen
        QCOMPARE(beeped.count(), 0);
    }
    // A file of the user's comes first.
    QFile own(dataDir.filePath("Sound1.wav"));
    QVERIFY(own.open(QIODevice::WriteOnly));
    own.write(makeToneWave({{440, 20}}));
    QCOMPARE(paths.signalFile("Sound1.wav"), own.fileName());
}

// The program does not load the sound system until a signal is played; it comes with the module.
void TestSignalPlayer::soundSystemLoadedAtFirstSignal()
{
    QVERIFY(!isLoaded("libQt6Multimedia.so"));
    SignalPlayer player;
    QVERIFY(!isLoaded("libQt6Multimedia.so"));
    player.PlaySignal(AppPaths().signalFile("Sound1.wav"));
    QVERIFY(player.soundAvailable());
    QVERIFY(isLoaded("libQt6Multimedia.so"));
    QVERIFY(isLoaded("tarifwacht-sound.so"));
}

void TestSignalPlayer::withoutSoundModule_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: no file at all
    QTest::newRow("no module") << QByteArray();
    QTest::newRow("not a module") << QByteArray("\x7f"
                                                "ELF garbage, not a library");
}

// A missing or broken module is said once on stderr; the signals are silent and nothing breaks.
void TestSignalPlayer::withoutSoundModule()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString module = dir.filePath("tarifwacht-sound.so");
    if (!content.isEmpty()) {
        QFile file(module);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    SignalPlayer player(module);
    QSignalSpy beeped(&player, &SignalPlayer::beeped);
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("^Tarifwacht 2000: Das Tonmodul tarifwacht-sound.so "
                                            "fehlt oder ist unbrauchbar .*; die Signale bleiben "
                                            "stumm.$"));
    QTest::failOnWarning(QRegularExpression("Tonmodul")); // only once
    player.PlaySignal(AppPaths().signalFile("Sound1.wav"));
    player.PlaySignal(dir.filePath("missing.wav"));
    QVERIFY(!player.soundAvailable());
    QCOMPARE(beeped.count(), 0);
}

QTEST_GUILESS_MAIN(TestSignalPlayer)
#include "test_signal_player.moc"
