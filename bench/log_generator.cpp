// SPDX-License-Identifier: GPL-3.0-or-later
#include "log_generator.h"

#include "common/text_formats.h"
#include "log/log_record.h"

#include <QFile>
#include <QRandomGenerator>
#include <QStringList>

#include <array>
#include <cstdio>
#include <unistd.h>

// The same seed gives the same bytes, so every run measures the same log. The times are fixed: the
// first begin is 1 January 1999 at 08:00, and each next begin is the previous one plus the
// duration and a pause of 60 to 2459 seconds.
QByteArray generateLog(qsizetype records, qsizetype windows1252Records, quint32 seed,
                       bool withVolume)
{
    static const std::array<const char16_t*, 7> entries = {
        u"T-Online",     u"AOL",       u"Arcor Internet-by-call",
        u"Uni Köln",     u"Büro ISDN", u"Mobilcom City-Call",
        u"Freenet Super"};
    static const std::array<const char16_t*, 5> users = {u"anna", u"bernd", u"jürgen",
                                                         u"Jörg Müller", u"sabine"};
    QRandomGenerator random(seed);
    QByteArray log;
    log.reserve(records * 64);
    QDateTime begin(QDate(1999, 1, 1), QTime(8, 0));
    for (qsizetype i = 0; i < records; ++i) {
        // Mostly short sessions, now and then one of some hours.
        const double r = random.generateDouble();
        // Cubing r favours short sessions. For example, r = 0.5 gives 10 + 0.125 × 10800 = 1360
        // seconds, and the longest possible is just under 10810 seconds.
        const qint64 seconds = 10 + qint64(r * r * r * 3 * 3600);
        const int hour = begin.time().hour();
        const bool daytime = hour >= 9 && hour < 18;
        // The unit length follows only the hour the connection begins: 9 to 17 o'clock gives 60 s,
        // 0 and 1 o'clock give 240 s, and every other hour gives 90 s.
        const qint64 unitLength = daytime ? 60 : hour < 2 ? 240 : 90;
        // Rounds up, so a started unit is charged in full. For example, 1360 s at 90 s gives (1360
        // + 89) / 90 = 16 units, which costs 16 × 6 = 96 Pfennig at night.
        const qint64 units = (seconds + unitLength - 1) / unitLength;
        const qint64 pricePfennig = daytime ? 12 : 6;
        LogRecord record{formatLogTimestamp(begin),
                         formatDuration(seconds),
                         QString::number(units),
                         formatMoney(units * pricePfennig),
                         QString::fromUtf16(entries[random.bounded(int(entries.size()))]),
                         QString::fromUtf16(users[random.bounded(int(users.size()))])};
        if (withVolume) {
            // Some kB per minute of browsing, now and then a download; far less sent.
            const qint64 received = seconds * (2'000 + random.bounded(60'000));
            // The bytes sent are the bytes received divided by a random 5 to 24.
            record.setVolume(received, received / (5 + random.bounded(20)));
        }
        // Latin-1 bytes are the same as Windows-1252 for every name in the lists. These lines get
        // their CR LF appended here, and the rest get the writer's file form.
        if (i < windows1252Records)
            log += record.toLine().toLatin1() + "\r\n"; // the names need nothing beyond Latin-1
        else
            log += record.toFileLine();
        begin = begin.addSecs(seconds + 60 + random.bounded(40 * 60));
    }
    return log;
}

bool volumeWanted(int argc, char** argv)
{
    // Only an exact second argument "volume" counts; a third or later argument is never looked at.
    return argc > 2 && qstrcmp(argv[2], "volume") == 0;
}

bool writeWholeFile(const QString& path, const QByteArray& bytes)
{
    // Synced, so that flushing it is not counted against the first measurement on it.
    QFile file(path);
    // Each step runs only if the one before it succeeded, so any failure returns false.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush() &&
           ::fsync(file.handle()) == 0;
}

QByteArray runAwk(const char* program, const QString& path)
{
    // The path is appended to the awk program as one single-quoted shell word.
    const QByteArray command = QByteArray(program) + " '" + path.toLocal8Bit() + "'";
    FILE* pipe = popen(command.constData(), "r");
    if (!pipe)
        return {};
    QByteArray output;
    char buffer[256];
    // The loop reads until fread returns 0, at end of output or on a read error.
    while (const size_t n = fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, qsizetype(n));
    pclose(pipe);
    // Trimming drops awk's final newline, so callers can split the figures on blanks.
    return output.trimmed();
}
