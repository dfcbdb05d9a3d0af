// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Plays the acoustic signals: one at a time, asynchronously. A new signal stops the one still
// playing. A file that is missing or cannot be played gives the default beep instead.

#include <QObject>
#include <QString>
#include <QTemporaryDir>

class QSoundEffect;

class SignalPlayer : public QObject {
    Q_OBJECT
public:
    explicit SignalPlayer(QObject* parent = nullptr);
    ~SignalPlayer() override;

    void PlaySignal(const QString& path);

signals:
    // The default beep was played in place of the given file.
    void beeped(const QString& path);

private:
    void beepFor(const QString& path);
    QString beepFile();
    QSoundEffect* effect();

    QSoundEffect* m_effect = nullptr;
    QString m_requested; // the file the current signal was asked for
    QTemporaryDir m_beepDir;
};
