// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the two default signals that are installed with the program.
// Usage: tw_make_default_sounds DIRECTORY

#include "common/wave.h"

#include <QDir>
#include <QFile>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(dir.path()))
        return 1;
    // Sound1: a short tick at every unit; Sound2: a rising pair after every fifth unit.
    const QList<std::pair<QString, QList<Tone>>> sounds = {
        {QStringLiteral("Sound1.wav"), {{880, 90}}},
        {QStringLiteral("Sound2.wav"), {{660, 110}, {990, 160}}},
    };
    for (const auto& [name, tones] : sounds) {
        QFile file(dir.filePath(name));
        const QByteArray wav = makeToneWave(tones);
        if (!file.open(QIODevice::WriteOnly) || file.write(wav) != wav.size())
            return 1;
    }
    return 0;
}
