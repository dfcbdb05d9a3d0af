#pragma once

// Realistic logs for the benchmarks: records in the order connections end, with begin times that
// move on by the connection's length and a pause, durations from seconds to hours, units and cost
// from per-hour tariffs, and a handful of entry and user names with umlauts.

#include <QByteArray>

// `records` lines, each ended by CR LF. The first `windows1252Records` are written in
// Windows-1252, as a log carried over from a Windows system would be; the rest in UTF-8.
QByteArray generateLog(qsizetype records, qsizetype windows1252Records = 0, quint32 seed = 2000);

// Writes the bytes to `path` and syncs them to disk; false on failure.
bool writeWholeFile(const QString& path, const QByteArray& bytes);
