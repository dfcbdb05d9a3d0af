// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Realistic logs for the benchmarks: records in the order connections end, with begin times that
// move on by the connection's length and a pause, durations from seconds to hours, units and cost
// from per-hour tariffs, and a handful of entry and user names with umlauts.

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>

#include <algorithm>

// `records` lines, each ended by CR LF. The first `windows1252Records` are written in
// Windows-1252, as a log carried over from a Windows system would be; the rest in UTF-8. With
// `withVolume` every record carries the bytes received and sent (a few kB to some hundred MB).
QByteArray generateLog(qsizetype records, qsizetype windows1252Records = 0, quint32 seed = 2000,
                       bool withVolume = false);

// The benchmarks' optional second argument "volume": the generated log's records all carry a
// volume.
bool volumeWanted(int argc, char** argv);

// Writes the bytes to `path` and syncs them to disk; false on failure.
bool writeWholeFile(const QString& path, const QByteArray& bytes);

// The awk command every log benchmark measures against: records, seconds, units, DM.
inline constexpr const char* kAwkTotals =
    R"(awk -F'|' '{split($2,d,":"); s+=d[1]*3600+d[2]*60+d[3]; u+=$3; c=$4; sub(/ DM/,"",c); )"
    R"(sub(/,/,".",c); k+=c} END{print NR, s, u, k}')";

// Runs an awk command line on the file at `path` and returns what it printed, trimmed.
QByteArray runAwk(const char* program, const QString& path);

// The best of `rounds` runs, in milliseconds.
template <typename F> double bestMs(int rounds, F&& run)
{
    double best = 1e300;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        best = std::min(best, double(timer.nsecsElapsed()) / 1e6);
    }
    return best;
}
