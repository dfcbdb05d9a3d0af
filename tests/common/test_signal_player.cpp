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

// A mono wave of 100 samples written field by field, with the format tag and sample size given.
QByteArray handMadeWave(quint16 formatTag, quint16 bitsPerSample)
{
    const auto le16 = [](QByteArray& out, quint16 value) {
        out.append(char(value & 0xff)).append(char(value >> 8));
    };
    const auto le32 = [&](QByteArray& out, quint32 value) {
        le16(out, quint16(value & 0xffff));
        le16(out, quint16(value >> 16));
    };
    const quint16 bytesPerSample = bitsPerSample / 8;
    const QByteArray samples(100 * bytesPerSample,
                             formatTag == 1 && bitsPerSample == 8 ? '\x80' : 0);
    QByteArray wave("RIFF");
    le32(wave, 4 + 8 + 16 + 8 + quint32(samples.size()));
    wave += "WAVEfmt ";
    le32(wave, 16);
    le16(wave, formatTag);
    le16(wave, 1);
    le32(wave, 8000);
    le32(wave, 8000 * bytesPerSample);
    le16(wave, bytesPerSample);
    le16(wave, bitsPerSample);
    wave += "data";
    le32(wave, quint32(samples.size()));
    return wave + samples;
}

} // namespace

void TestSignalPlayer::fallsBackToBeep_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: no file at all
    QTest::addColumn<bool>("beeps");
    QTest::newRow("valid wave") << makeToneWave({{880, 50}}) << false;
    QTest::newRow("missing file") << QByteArray() << true;
    QTest::newRow("not a wave") << QByteArray("RIFF\x10\0\0\0garbage garbage", 24) << true;
    // The sound library reads PCM of 8 or 16 bits; float samples and a file cut off in its
    // header are unplayable.
    QTest::newRow("8-bit wave") << handMadeWave(1, 8) << false;
    QTest::newRow("float wave") << handMadeWave(3, 32) << true;
    QTest::newRow("wave cut in its header") << makeToneWave({{880, 50}}).left(30) << true;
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
    QVERIFY(!isLoaded("libcanberra.so"));
    SignalPlayer player;
    QVERIFY(!isLoaded("libcanberra.so"));
    player.PlaySignal(AppPaths().signalFile("Sound1.wav"));
    QVERIFY(player.soundAvailable());
    QVERIFY(isLoaded("libcanberra.so"));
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
