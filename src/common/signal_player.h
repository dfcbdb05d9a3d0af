// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Plays the acoustic signals: one at a time, asynchronously. A new signal stops the one still
// playing. A file that is missing or cannot be played gives the default beep instead.
//
// The sound system comes from the sound module, loaded at the first signal (see sound_effect.h).
// Without the module the program runs on, silent, and says so once on stderr.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class SoundEffect;

class SignalPlayer : public QObject {
    Q_OBJECT
public:
    explicit SignalPlayer(QObject* parent = nullptr);
    ~SignalPlayer() override;

    void PlaySignal(const QString& path);

    // With the sound module at `modulePath` rather than where the program looks for it.
    explicit SignalPlayer(const QString& modulePath, QObject* parent = nullptr);
    // Where the program looks for the sound module, in this order: where the build and the
    // installation put it beside the program's bin directory, then beside the program itself.
    static QStringList soundModuleCandidates();
    // False once loading the sound module failed; the signals are then silent.
    bool soundAvailable() const { return !m_moduleFailed; }

signals:
    // The default beep was played in place of the given file.
    void beeped(const QString& path);

private:
    void beepFor(const QString& path);
    QString beepFile();
    SoundEffect* effect();
    std::unique_ptr<SoundEffect> loadEffect();
    void effectStatusChanged();

    std::unique_ptr<SoundEffect> m_effect;
    QString m_requested; // the file the current signal was asked for
    QTemporaryDir m_beepDir;
    QString m_modulePath; // empty: the candidates
    bool m_moduleFailed = false;
};
