// SPDX-License-Identifier: GPL-3.0-or-later
// The command-line report and export as a script runs them, the whole process from start to end,
// each against awk's totals one-liner on the same log in the same run. Goals: `--report` at most
// 1.0 times awk, `--report --by day` at most 1.5 times, `--export --format json` into /dev/null
// at most 2 times.
//
//   bench_report_command [records] [volume]     (default 1,000,000; "volume": every record
//                                                carries its data volume, which is checked too)
//
// Prints the times and ratios; asserts no time. Exits non-zero only when the program fails or its
// totals and awk's disagree.

#include "log_generator.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// The same totals with every digit, to check the report against.
const char* const kAwkTotalsExact =
    R"(awk -F'|' '{split($2,d,":"); s+=d[1]*3600+d[2]*60+d[3]; u+=$3; c=$4; sub(/ DM/,"",c); )"
    R"(sub(/,/,".",c); k+=c} END{printf "%d %.0f %.0f %.2f\n", NR, s, u, k}')";
// The bytes received and sent of a log whose records all carry a volume; exact in a double up
// to 2^53, far beyond what the generated logs hold.
const char* const kAwkVolume = R"(awk -F'|' '{r+=$7; t+=$8} END{printf "%.0f %.0f\n", r, t}')";

// Runs the program to its end with its output into /dev/null, or into `output` when given.
bool run(const QString& program, const QStringList& arguments, QByteArray* output = nullptr)
{
    QProcess process;
    if (!output)
        process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForFinished(600'000))
        return false;
    if (output)
        *output = process.readAllStandardOutput();
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace

int main(int argc, char** argv)
{
    const qsizetype records = argc > 1 ? std::atoll(argv[1]) : 1'000'000;
    QTemporaryDir dir;
    const QString logPath = dir.filePath("protokoll.dbx");
    const bool withVolume = volumeWanted(argc, argv);
    if (!writeWholeFile(logPath, generateLog(records, 0, 2000, withVolume))) {
        std::printf("cannot write the log into %s\n", qPrintable(dir.path()));
        return 1;
    }
    const QString program = QStringLiteral(TARIFWACHT_EXECUTABLE);
    const QStringList data{QStringLiteral("--data-dir"), dir.path()};
    const QString awk = QString::fromLatin1(kAwkTotals) + QStringLiteral(" '") + logPath + u'\'';

    bool ok = true;
    const auto time = [&](const QString& what, const QStringList& arguments) {
        return bestMs(3, [&] { ok = run(what, arguments) && ok; });
    };
    const double awkMs = time(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), awk});
    const double reportMs = time(program, data + QStringList{QStringLiteral("--report")});
    const double byDayMs =
        time(program, data + QStringList{QStringLiteral("--report"), QStringLiteral("--by"),
                                         QStringLiteral("day")});
    const double exportMs =
        time(program, data + QStringList{QStringLiteral("--export"), QStringLiteral("--format"),
                                         QStringLiteral("json")});

    QByteArray json;
    ok = run(program, data + QStringList{"--report", "--format", "json"}, &json) && ok;
    const QJsonObject report = QJsonDocument::fromJson(json).object();
    const QByteArray exact = runAwk(kAwkTotalsExact, logPath);
    const QList<QByteArray> totals = exact.split(' ');
    // awk sums DM in double precision: agreement is within a Pfennig per thousand records.
    bool same =
        totals.size() == 4 && report.value("records").toInteger() == totals[0].toLongLong() &&
        report.value("duration_seconds").toInteger() == totals[1].toLongLong() &&
        report.value("units").toInteger() == totals[2].toLongLong() &&
        std::abs(totals[3].toDouble() * 100 - double(report.value("cost_cents").toInteger())) <=
            1 + double(records) / 1000;
    QByteArray volume;
    if (withVolume) {
        volume = runAwk(kAwkVolume, logPath).trimmed();
        const QList<QByteArray> bytes = volume.split(' ');
        same = same && bytes.size() == 2 &&
               report.value("received_bytes").toInteger(-1) == bytes[0].toLongLong() &&
               report.value("sent_bytes").toInteger(-1) == bytes[1].toLongLong();
    }

    std::printf("%lld records\n", qlonglong(records));
    std::printf("  awk totals one-liner:               %9.1f ms\n", awkMs);
    std::printf(
        "  tarifwacht --report:                %9.1f ms   ratio %5.2f (goal: at most 1.0)\n",
        reportMs, reportMs / awkMs);
    std::printf(
        "  tarifwacht --report --by day:       %9.1f ms   ratio %5.2f (goal: at most 1.5)\n",
        byDayMs, byDayMs / awkMs);
    std::printf(
        "  tarifwacht --export --format json:  %9.1f ms   ratio %5.2f (goal: at most 2.0)\n",
        exportMs, exportMs / awkMs);
    std::printf("  report: %lld records, %lld s, %lld units, %lld cents; awk: %s\n",
                qlonglong(report.value("records").toInteger()),
                qlonglong(report.value("duration_seconds").toInteger()),
                qlonglong(report.value("units").toInteger()),
                qlonglong(report.value("cost_cents").toInteger()), exact.constData());
    if (withVolume)
        std::printf("  report: %lld bytes received, %lld sent; awk: %s\n",
                    qlonglong(report.value("received_bytes").toInteger(-1)),
                    qlonglong(report.value("sent_bytes").toInteger(-1)), volume.constData());
    if (!ok)
        std::printf("  the program failed\n");
    if (!same)
        std::printf("  the totals and awk's disagree\n");
    return ok && same ? 0 : 1;
}
