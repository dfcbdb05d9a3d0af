// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/wave.h"

#include <QtEndian>

#include <cmath>
#include <numbers>

namespace {

void appendLe32(QByteArray& out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

void appendLe16(QByteArray& out, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

} // namespace

QByteArray makeToneWave(const QList<Tone>& tones, int sampleRate)
{
    QByteArray samples;
    for (const Tone& tone : tones) {
        // Widened to 64 bits before the multiply. 22050 Hz for 200 ms gives 4410 samples.
        const int count = int(qint64(sampleRate) * tone.durationMs / 1000);
        // sampleRate / 200 is 5 ms (110 samples at 22050 Hz). A quarter of the tone caps it, so
        // the two ramps never overlap.
        const int fade = std::min(count / 4, sampleRate / 200); // 5 ms ramps
        for (int i = 0; i < count; ++i) {
            double envelope = 1.0;
            // The envelope rises linearly from 0 and falls to exactly 0 at the tone's last sample.
            if (fade > 0 && i < fade)
                envelope = double(i) / fade;
            else if (fade > 0 && i >= count - fade)
                envelope = double(count - 1 - i) / fade;
            const double s = std::sin(2 * std::numbers::pi * tone.frequencyHz * i / sampleRate);
            // Half of full scale leaves headroom. The signed sample is stored as its 16-bit
            // pattern, little-endian as WAV needs.
            appendLe16(samples, quint16(qint16(std::lround(s * envelope * 0.5 * 32767))));
        }
    }

    QByteArray wav;
    wav.append("RIFF");
    // The RIFF size counts all that follows this field: 36 header bytes from "WAVE" to the data
    // size, plus the samples.
    appendLe32(wav, quint32(36 + samples.size()));
    wav.append("WAVEfmt ");
    appendLe32(wav, 16);                  // fmt chunk size
    appendLe16(wav, 1);                   // PCM
    appendLe16(wav, 1);                   // mono
    appendLe32(wav, quint32(sampleRate)); // sample rate
    // Byte rate: two bytes per mono 16-bit sample.
    appendLe32(wav, quint32(sampleRate * 2));
    appendLe16(wav, 2);  // block align
    appendLe16(wav, 16); // bits per sample
    wav.append("data");
    appendLe32(wav, quint32(samples.size()));
    wav.append(samples);
    return wav;
}
