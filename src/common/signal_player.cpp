// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/signal_player.h"

#include "common/language.h"
#include "common/program_module.h"
#include "common/sound_effect.h"
#include "common/wave.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace {

const char* const kModuleName = "tarifwacht-sound.so";

} // namespace

SignalPlayer::SignalPlayer(QObject* parent)
    : SignalPlayer(QString(), parent)
{
}

SignalPlayer::SignalPlayer(const QString& modulePath, QObject* parent)
    : QObject(parent)
    , m_modulePath(modulePath)
{
}

SignalPlayer::~SignalPlayer() = default;

QStringList SignalPlayer::soundModuleCandidates()
{
    return programModuleCandidates(kModuleName);
}

// Loaded at the first signal: the sound system costs start-up time and memory that a program
// never asked to play anything need not spend.
SoundEffect* SignalPlayer::effect()
{
    if (!m_effect && !m_moduleFailed) {
        m_effect = loadEffect();
        m_moduleFailed = !m_effect;
    }
    return m_effect.get();
}

std::unique_ptr<SoundEffect> SignalPlayer::loadEffect()
{
    const QStringList candidates =
        m_modulePath.isEmpty() ? soundModuleCandidates() : QStringList{m_modulePath};
    std::unique_ptr<SoundEffect> effect;
    const QStringList problems =
        loadProgramModule(candidates, kCreateSoundEffectSymbol, [&](QFunctionPointer function) {
            const auto create = reinterpret_cast<CreateSoundEffectFunction>(function);
            const auto statusChanged = [](void* player) {
                static_cast<SignalPlayer*>(player)->effectStatusChanged();
            };
            effect.reset(create(kSoundEffectInterfaceVersion, statusChanged, this));
            return effect != nullptr;
        });
    if (!effect)
        qWarning("%s", qPrintable(Tarifwacht::tr("Tarifwacht 2000: Das Tonmodul %1 fehlt oder ist "
                                                 "unbrauchbar (%2); die Signale bleiben stumm.")
                                      .arg(QString::fromUtf8(kModuleName), problems.join(u"; "))));
    return effect;
}

// Loading is asynchronous: a file that turns out to be unplayable falls back to the beep here.
void SignalPlayer::effectStatusChanged()
{
    if (m_effect && m_effect->status() == SoundEffect::Status::Error && !m_requested.isEmpty())
        beepFor(std::exchange(m_requested, {}));
}

void SignalPlayer::PlaySignal(const QString& path)
{
    if (!effect())
        return; // said once when loading the module failed
    m_effect->stop();
    if (!QFileInfo(path).isFile()) {
        beepFor(path);
        return;
    }
    const QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    m_requested = path;
    if (m_effect->source() == url) {
        if (m_effect->status() == SoundEffect::Status::Error) {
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
    if (!beep.isEmpty() && effect()) {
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
