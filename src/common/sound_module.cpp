// SPDX-License-Identifier: GPL-3.0-or-later
// The sound module: SoundEffect with libcanberra, the desktop's event-sound library, which plays a
// file by its path through PulseAudio, PipeWire or ALSA. Built as a library of its own and loaded
// by SignalPlayer at the first signal.

#include "common/sound_effect.h"

#include <QFile>
#include <QMetaObject>
#include <QObject>
#include <QtEndian>

#include <canberra.h>

namespace {

quint32 littleEndian32(const char* bytes)
{
    return qFromLittleEndian<quint32>(bytes);
}

// What libcanberra can read: PCM WAV of 8 or 16 bits and Ogg Vorbis. Checked when the source is
// set, so that a file that cannot play gives the beep also where no sound server runs.
bool isPlayableFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(12);
    if (head.startsWith("OggS"))
        return true;
    if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE")
        return false;
    bool formatUsable = false;
    for (;;) {
        const QByteArray chunk = file.read(8);
        if (chunk.size() < 8)
            return false;
        const quint32 size = littleEndian32(chunk.constData() + 4);
        const qint64 body = file.pos();
        if (chunk.startsWith("fmt ")) {
            const QByteArray format = file.read(16);
            if (size < 16 || format.size() < 16)
                return false;
            const auto tag = qFromLittleEndian<quint16>(format.constData());
            const auto channels = qFromLittleEndian<quint16>(format.constData() + 2);
            const quint32 rate = littleEndian32(format.constData() + 4);
            const auto bits = qFromLittleEndian<quint16>(format.constData() + 14);
            formatUsable = tag == 1 && channels >= 1 && rate > 0 && (bits == 8 || bits == 16);
            if (!formatUsable)
                return false;
        } else if (chunk.startsWith("data")) {
            return formatUsable && size > 0;
        }
        // Chunks are padded to an even length.
        const qint64 next = body + qint64(size) + (size & 1);
        if (next > file.size() || !file.seek(next))
            return false;
    }
}

class CanberraSoundEffect final : public SoundEffect {
public:
    CanberraSoundEffect(void (*statusChanged)(void*), void* context)
        : m_statusChanged(statusChanged)
        , m_context(context)
    {
        if (ca_context_create(&m_canberra) != CA_SUCCESS) {
            m_canberra = nullptr;
            return;
        }
        ca_context_change_props(m_canberra, CA_PROP_APPLICATION_NAME, "Tarifwacht 2000",
                                CA_PROP_APPLICATION_ID, "de.tarifwacht.Tarifwacht2000",
                                CA_PROP_APPLICATION_ICON_NAME, "de.tarifwacht.Tarifwacht2000",
                                nullptr);
    }

    ~CanberraSoundEffect() override
    {
        // After this no callback comes; those already posted die with m_receiver.
        if (m_canberra)
            ca_context_destroy(m_canberra);
    }

    void setSource(const QUrl& url) override
    {
        stop();
        m_source = url;
        setStatus(url.isEmpty()                       ? Status::Null
                  : isPlayableFile(url.toLocalFile()) ? Status::Ready
                                                      : Status::Error);
    }
    QUrl source() const override { return m_source; }
    Status status() const override { return m_status; }

    void play() override
    {
        if (m_status != Status::Ready || !m_canberra)
            return;
        stop();
        m_playing = m_nextId++;
        const QByteArray path = QFile::encodeName(m_source.toLocalFile());
        ca_proplist* properties = nullptr;
        if (ca_proplist_create(&properties) != CA_SUCCESS)
            return;
        ca_proplist_sets(properties, CA_PROP_MEDIA_FILENAME, path.constData());
        ca_proplist_sets(properties, CA_PROP_EVENT_DESCRIPTION, "Tarifwacht 2000");
        // The user may replace the file at any time: never play a cached copy.
        ca_proplist_sets(properties, CA_PROP_CANBERRA_CACHE_CONTROL, "never");
        const int result = ca_context_play_full(m_canberra, m_playing, properties,
                                                &CanberraSoundEffect::finished, this);
        ca_proplist_destroy(properties);
        if (result != CA_SUCCESS)
            fileRefused(m_playing, result);
    }

    void stop() override
    {
        if (m_canberra && m_playing != 0)
            ca_context_cancel(m_canberra, m_playing);
        m_playing = 0;
    }

private:
    // Called on libcanberra's thread.
    static void finished(ca_context*, uint32_t id, int error, void* effect)
    {
        auto* self = static_cast<CanberraSoundEffect*>(effect);
        QMetaObject::invokeMethod(
            &self->m_receiver, [self, id, error] { self->fileRefused(id, error); },
            Qt::QueuedConnection);
    }

    // A file libcanberra cannot read is an error like one the check above refused; no sound
    // server or device leaves the signals silent, as a muted desktop does.
    void fileRefused(uint32_t id, int error)
    {
        if (id == m_playing && (error == CA_ERROR_CORRUPT || error == CA_ERROR_NOTSUPPORTED ||
                                error == CA_ERROR_IO || error == CA_ERROR_ACCESS))
            setStatus(Status::Error);
    }

    // Told later, from the event loop, as a sound system that loads asynchronously does.
    void setStatus(Status status)
    {
        if (status == m_status)
            return;
        m_status = status;
        QMetaObject::invokeMethod(
            &m_receiver, [this] { m_statusChanged(m_context); }, Qt::QueuedConnection);
    }

    void (*m_statusChanged)(void*);
    void* m_context;
    ca_context* m_canberra = nullptr;
    QUrl m_source;
    Status m_status = Status::Null;
    uint32_t m_nextId = 1;
    uint32_t m_playing = 0; // the id of the sound playing now, 0 for none
    QObject m_receiver;     // lives in the program's thread
};

} // namespace

extern "C" Q_DECL_EXPORT SoundEffect*
tarifwachtCreateSoundEffect(int interfaceVersion, void (*statusChanged)(void*), void* context)
{
    if (interfaceVersion != kSoundEffectInterfaceVersion || !statusChanged)
        return nullptr;
    return new CanberraSoundEffect(statusChanged, context);
}
