// SPDX-License-Identifier: GPL-3.0-or-later
// What appending one record costs on a log of 1,000,000 records, against the same appends to a
// log that starts empty: an append opens the log for appending and syncs one line, so its cost
// must not grow with the log. For contrast, the cost of rewriting the whole log for every record
// is measured too.
//
//   bench_log_append [records] [appends]     (default 1,000,000 and 200)
//
// Prints microseconds per append and the ratio; asserts no time.

#include "log/log_file.h"
#include "log_generator.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

LogRecord sampleRecord(int n)
{
    return {QStringLiteral("13.12.1999, 14:05:33"),
            QStringLiteral("00:12:40"),
            QString::number(n),
            QStringLiteral("0,78 DM"),
            QStringLiteral("Uni Köln"),
            QStringLiteral("jürgen")};
}

double microsPerAppend(const QString& path, int appends)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < appends; ++i)
        appendLogRecord(path, sampleRecord(i));
    return double(timer.nsecsElapsed()) / 1e3 / appends;
}

// Read all, write all back with the new line, sync: one append in the manner of old.
double microsPerRewrite(const QString& path, int appends)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < appends; ++i) {
        QFile in(path);
        if (!in.open(QIODevice::ReadOnly))
            return -1;
        const QByteArray old = in.readAll();
        in.close();
        QSaveFile out(path);
        if (!out.open(QIODevice::WriteOnly))
            return -1;
        out.write(old);
        out.write(sampleRecord(i).toFileLine());
        if (!out.commit())
            return -1;
    }
    return double(timer.nsecsElapsed()) / 1e3 / appends;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    const qsizetype records = argc > 1 ? std::atoll(argv[1]) : 1'000'000;
    const int appends = argc > 2 ? std::atoi(argv[2]) : 200;
    QTemporaryDir dir;
    const QString bigLog = dir.filePath("protokoll.dbx");
    const QString newLog = dir.filePath("neu.dbx");
    if (!writeWholeFile(bigLog, generateLog(records))) {
        std::printf("cannot write the log into %s\n", qPrintable(dir.path()));
        return 1;
    }
    // Turns alternate, so both see the same noise of the machine.
    std::vector<double> onBig;
    std::vector<double> onNew;
    for (int round = 0; round < 5; ++round) {
        QFile::remove(newLog);
        onNew.push_back(microsPerAppend(newLog, appends));
        onBig.push_back(microsPerAppend(bigLog, appends));
    }
    const double rewrite = microsPerRewrite(bigLog, 3);
    std::printf("%lld records, %d appends per round, median of 5 rounds\n", qlonglong(records),
                appends);
    std::printf("  append to the long log:          %10.1f us\n", median(onBig));
    std::printf("  append to a new log:             %10.1f us\n", median(onNew));
    std::printf("  ratio long / new:                %10.2f   (goal: about 1)\n",
                median(onBig) / median(onNew));
    std::printf("  rewriting the whole log instead: %10.1f us per record\n", rewrite);
    return 0;
}
