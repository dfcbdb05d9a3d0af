// SPDX-License-Identifier: GPL-3.0-or-later
// The sound module: SoundEffect with Qt Multimedia's QSoundEffect. Built as a library of its own
// and loaded by SignalPlayer at the first signal.

#include "common/sound_effect.h"

#include <QSoundEffect>

namespace {

class MultimediaSoundEffect final : public SoundEffect {
public:
    MultimediaSoundEffect(void (*statusChanged)(void*), void* context)
    {
        QObject::connect(&m_effect, &QSoundEffect::statusChanged, &m_effect,
                         [statusChanged, context] { statusChanged(context); });
    }

    void setSource(const QUrl& url) override { m_effect.setSource(url); }
    QUrl source() const override { return m_effect.source(); }
    Status status() const override
    {
        switch (m_effect.status()) {
        case QSoundEffect::Null:
            return Status::Null;
        case QSoundEffect::Loading:
            return Status::Loading;
        case QSoundEffect::Ready:
            return Status::Ready;
        case QSoundEffect::Error:
            break;
        }
        return Status::Error;
    }
    void play() override { m_effect.play(); }
    void stop() override { m_effect.stop(); }

private:
    QSoundEffect m_effect;
};

} // namespace

extern "C" Q_DECL_EXPORT SoundEffect*
tarifwachtCreateSoundEffect(int interfaceVersion, void (*statusChanged)(void*), void* context)
{
    if (interfaceVersion != kSoundEffectInterfaceVersion || !statusChanged)
        return nullptr;
    return new MultimediaSoundEffect(statusChanged, context);
}
