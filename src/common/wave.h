// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A short sine tone as a complete PCM WAV file (16 bit, mono), with a soft start and end so it
// does not click. Used for the default signals and for the beep that replaces a signal file
// that is missing or cannot be played.

#include <QByteArray>
#include <QList>

struct Tone {
    int frequencyHz;
    int durationMs;
};

QByteArray makeToneWave(const QList<Tone>& tones, int sampleRate = 22050);
