// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/signal_player.h"

#include "common/wave.h"

#include <QFile>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

SignalPlayer::SignalPlayer(QObject* parent)
    : QObject(parent)
{
}

SignalPlayer::~SignalPlayer() = default;

// Made at the first signal: the sound system it connects to costs start-up time and memory that
// a program never asked to play anything need not spend.
QSoundEffect* SignalPlayer::effect()
{
    if (!m_effect) {
        m_effect = new QSoundEffect(this);
        // Loading is asynchronous: a file that turns out to be unplayable falls back to the beep
        // here.
        connect(m_effect, &QSoundEffect::statusChanged, this, [this] {
            if (m_effect->status() == QSoundEffect::Error && !m_requested.isEmpty())
                beepFor(std::exchange(m_requested, {}));
        });
    }
    return m_effect;
}

void SignalPlayer::PlaySignal(const QString& path)
{
    effect()->stop();
    if (!QFileInfo(path).isFile()) {
        beepFor(path);
        return;
    }
    const QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    m_requested = path;
    if (m_effect->source() == url) {
        if (m_effect->status() == QSoundEffect::Error) {
            beepFor(std::exchange(m_requested, {}));
            return;
        }
    } else {
        m_effect->setSource(url);
    }
    m_effect->play(); // plays once loaded
}

void SignalPlayer::beepFor(const QString& path)
{
    m_requested.clear();
    const QString beep = beepFile();
    effect();
    if (!beep.isEmpty()) {
        const QUrl url = QUrl::fromLocalFile(beep);
        if (m_effect->source() != url)
            m_effect->setSource(url);
        m_effect->play();
    }
    emit beeped(path);
}

// The beep is made in code and written once per run, so it plays even when no signal file was
// installed.
QString SignalPlayer::beepFile()
{
    if (!m_beepDir.isValid())
        return {};
    const QString path = m_beepDir.filePath(QStringLiteral("beep.wav"));
    if (!QFileInfo::exists(path)) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(makeToneWave({{1000, 120}})) <= 0)
            return {};
    }
    return path;
}
