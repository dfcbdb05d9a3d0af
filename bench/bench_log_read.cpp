// SPDX-License-Identifier: GPL-3.0-or-later
// How long reading the whole log into a LogTable takes, against awk summing the same log in the
// same run: the readers (viewer, statistics, report) load the whole log every time they open.
// The goal is at most 0.15 of awk's time.
//
//   bench_log_read [records]     (default 1,000,000)
//
// Prints the times, the ratio, and the totals both computed; asserts no time. Exits non-zero only
// when the table and awk disagree on the number of records.

#include "common/text_formats.h"
#include "log/log_filter.h"
#include "log/log_table.h"
#include "log_generator.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

// The viewer's totals: every line that counts as a record (LogTable::readRecord).
LogTotals totalsOfTable(const LogTable& table)
{
    return totalsOf(table);
}

// Returns false when the table and awk count different records.
bool compare(const char* title, const QString& path)
{
    std::optional<LogTable> table;
    double readMs = 1e300;
    for (int round = 0; round < 5; ++round) {
        table.reset(); // freeing the last table is not part of reading
        QElapsedTimer timer;
        timer.start();
        table = LogTable::read(path);
        readMs = std::min(readMs, double(timer.nsecsElapsed()) / 1e6);
    }
    if (!table) {
        std::printf("%s: the log cannot be read\n", title);
        return false;
    }
    LogTotals totals;
    const double totalsMs = bestMs(3, [&] { totals = totalsOfTable(*table); });
    QByteArray awk;
    const double awkMs = bestMs(3, [&] { awk = runAwk(kAwkTotals, path); });

    std::printf("%s\n", title);
    std::printf("  read into a LogTable:      %9.1f ms\n", readMs);
    std::printf("  totals over the table:     %9.1f ms\n", totalsMs);
    std::printf("  awk over the file:         %9.1f ms\n", awkMs);
    std::printf("  table:  %lld %lld s %lld units %lld,%02lld DM\n", qlonglong(totals.count),
                qlonglong(totals.seconds), qlonglong(totals.units), qlonglong(totals.pfennig / 100),
                qlonglong(totals.pfennig % 100));
    std::printf("  awk:    %s\n", awk.constData());
    std::printf("  ratio read / awk:          %9.2f   (goal: at most 0.15)\n", readMs / awkMs);
    std::printf("  ratio read + totals / awk: %9.2f\n", (readMs + totalsMs) / awkMs);
    return awk.split(' ').value(0).toLongLong() == totals.count;
}

} // namespace

int main(int argc, char** argv)
{
    const qsizetype records = argc > 1 ? std::atoll(argv[1]) : 1'000'000;
    QTemporaryDir dir;
    const QString utf8Log = dir.filePath("protokoll.dbx");
    const QString carriedOver = dir.filePath("von-windows.dbx");
    const bool volume = volumeWanted(argc, argv);
    if (!writeWholeFile(utf8Log, generateLog(records, 0, 2000, volume)) ||
        !writeWholeFile(carriedOver, generateLog(records, records / 10, 2000, volume))) {
        std::printf("cannot write the logs into %s\n", qPrintable(dir.path()));
        return 1;
    }
    std::printf("%lld records%s\n", qlonglong(records),
                volume ? ", every one with its volume" : "");
    bool same = compare("UTF-8 log", utf8Log);
    same =
        compare("log carried over from Windows (first tenth in Windows-1252)", carriedOver) && same;
    return same ? 0 : 1;
}
