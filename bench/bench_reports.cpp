// SPDX-License-Identifier: GPL-3.0-or-later
// How long the "Statistik" page and the user report take on a long log, each against awk summing
// the same log in the same run. The statistics read the whole log every time their tab is chosen
// (reading is counted); the report runs on the table loaded with the "Protokoll" section at every
// change of user or date (only the report is counted). Goals: statistics at most awk's time, a
// report at most 0.3 of it.
//
//   bench_reports [records]     (default 1,000,000)
//
// Prints the times, the ratios and the figures both computed; asserts no time. Exits non-zero only
// when the figures and awk's disagree.

#include "common/text_formats.h"
#include "log/log_table.h"
#include "log_generator.h"
#include "reports/statistics.h"
#include "reports/user_report.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// The same totals with every digit, to check the statistics against.
const char* const kAwkTotalsExact =
    R"(awk -F'|' '{split($2,d,":"); s+=d[1]*3600+d[2]*60+d[3]; c=$4; sub(/ DM/,"",c); )"
    R"(sub(/,/,".",c); k+=c} END{printf "%d %.0f %.2f\n", NR, s, k}')";
// The sums of one user over the whole log, to check the report against.
const char* const kAwkUser =
    R"(awk -F'|' -v user=anna '{n=$6; sub(/\r$/,"",n)} n == user {u+=$3; c=$4; sub(/ DM/,"",c); )"
    R"(sub(/,/,".",c); k+=c} )"
    R"(END{printf "%d %.2f\n", u, k}')";

QString pfennigAsDecimal(qint64 pfennig)
{
    return QString::asprintf("%lld.%02lld", qlonglong(pfennig / 100), qlonglong(pfennig % 100));
}

} // namespace

int main(int argc, char** argv)
{
    const qsizetype records = argc > 1 ? std::atoll(argv[1]) : 1'000'000;
    QTemporaryDir dir;
    const QString logPath = dir.filePath("protokoll.dbx");
    if (!writeWholeFile(logPath, generateLog(records, 0, 2000, volumeWanted(argc, argv)))) {
        std::printf("cannot write the log into %s\n", qPrintable(dir.path()));
        return 1;
    }

    QByteArray awk;
    const double awkMs = bestMs(3, [&] { awk = runAwk(kAwkTotals, logPath); });

    std::optional<LogStatistics> statistics;
    const double statisticsMs = bestMs(3, [&] {
        statistics.reset();
        statistics = computeStatistics(logPath);
    });

    std::optional<LogTable> table;
    const double readMs = bestMs(3, [&] {
        table.reset();
        table = LogTable::read(logPath);
    });
    if (!statistics || !table) {
        std::printf("the log cannot be read\n");
        return 1;
    }
    const double computeMs = bestMs(3, [&] { statistics = computeStatistics(*table); });
    // The whole log as the period: every record of the user is summed.
    const QDate first = statistics->firstDate;
    const QDate last = statistics->lastDate;
    UserReport report;
    const double reportMs =
        bestMs(5, [&] { report = computeUserReport(*table, QStringLiteral("anna"), first, last); });
    const QByteArray awkUser = runAwk(kAwkUser, logPath);

    const StatisticsTexts texts = statisticsTexts(*statistics);
    std::printf("%lld records, %s to %s (%lld days)\n", qlonglong(records),
                qPrintable(first.toString("dd.MM.yyyy")), qPrintable(last.toString("dd.MM.yyyy")),
                qlonglong(statistics->dayCount()));
    std::printf("  awk totals over the file:           %9.1f ms\n", awkMs);
    std::printf("  statistics, reading the log:        %9.1f ms\n", statisticsMs);
    std::printf("    of which reading into a LogTable: %9.1f ms\n", readMs);
    std::printf("    and computing over the table:     %9.1f ms\n", computeMs);
    std::printf("  report of one user over the table:  %9.1f ms\n", reportMs);
    std::printf("  ratio statistics / awk:             %9.2f   (goal: at most 0.4)\n",
                statisticsMs / awkMs);
    std::printf("  ratio report / awk:                 %9.2f   (goal: at most 0.3)\n",
                reportMs / awkMs);
    std::printf("  statistics: %lld %lld s %s DM; per day %s, %s, %s; most: %s, %s\n",
                qlonglong(statistics->records), qlonglong(statistics->totalSeconds),
                qPrintable(pfennigAsDecimal(statistics->totalPfennig)),
                qPrintable(texts[1].value_or("-")), qPrintable(texts[2].value_or("-")),
                qPrintable(texts[3].value_or("-")), qPrintable(*texts[0]), qPrintable(*texts[4]));
    std::printf("  awk:        %s\n", awk.constData());
    std::printf("  report anna: %lld units %s DM\n", qlonglong(report.units),
                qPrintable(pfennigAsDecimal(report.pfennig)));
    std::printf("  awk anna:    %s\n", awkUser.constData());

    // awk sums DM in double precision: agreement is within a Pfennig per thousand records.
    const auto sameMoney = [&](const QByteArray& dm, qint64 pfennig) {
        return std::abs(dm.toDouble() * 100 - double(pfennig)) <= 1 + double(records) / 1000;
    };
    const QList<QByteArray> exact = runAwk(kAwkTotalsExact, logPath).split(' ');
    const bool sameStatistics = exact.value(0).toLongLong() == statistics->records &&
                                exact.value(1).toLongLong() == statistics->totalSeconds &&
                                sameMoney(exact.value(2), statistics->totalPfennig);
    const QList<QByteArray> anna = awkUser.split(' ');
    const bool sameReport =
        anna.value(0).toLongLong() == report.units && sameMoney(anna.value(1), report.pfennig);
    if (!sameStatistics || !sameReport)
        std::printf("  the figures and awk's disagree\n");
    return sameStatistics && sameReport ? 0 : 1;
}
