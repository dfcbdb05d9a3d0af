// SPDX-License-Identifier: GPL-3.0-or-later
// How long the "Verlauf" page takes on a long log, against awk summing the same log in the same
// run: choosing its tab (reading the log, grouping it, drawing the chart; goal: at most awk's
// time) and switching the view or the measure on the figures read (drawing again; goal: at most
// 0.1 of awk's time, the slowest view counts). The chart is drawn into a picture, so painting is
// counted too.
//
//   bench_history [records]     (default 1,000,000)
//
// Prints the times and the ratios; asserts no time. Exits non-zero only when the page's totals
// and awk's disagree.

#include "app/connection_section.h"
#include "common/clock.h"
#include "log_generator.h"
#include "reports/history_page.h"

#include <QApplication>
#include <QComboBox>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

// The chart lays itself out on posted events: those are delivered before it is drawn, so that the
// figure holds what a user waits for.
void draw(QWidget* chart)
{
    QCoreApplication::sendPostedEvents();
    chart->grab();
}

// Records and seconds with every digit, to check the page against.
const char* const kAwkExact =
    R"(awk -F'|' '{split($2,d,":"); s+=d[1]*3600+d[2]*60+d[3]} END{printf "%d %.0f\n", NR, s}')";

// The day the last record was made on, so that the day views show days with records.
class FixedClock final : public Clock {
public:
    explicit FixedClock(QDate day)
        : m_now(day, QTime(12, 0))
    {
    }
    QDateTime now() const override { return m_now; }
    qint64 monotonicMs() const override { return 0; }

private:
    QDateTime m_now;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const qsizetype records = argc > 1 ? std::atoll(argv[1]) : 1'000'000;
    QTemporaryDir dir;
    const QString logPath = dir.filePath("protokoll.dbx");
    if (!writeWholeFile(logPath, generateLog(records))) {
        std::printf("cannot write the log into %s\n", qPrintable(dir.path()));
        return 1;
    }
    const std::optional<LogTable> table = LogTable::read(logPath);
    if (!table) {
        std::printf("the log cannot be read\n");
        return 1;
    }
    const Totals totals = aggregate(*table).totals;
    const FixedClock clock(totals.last);

    QByteArray awk;
    const double awkMs = bestMs(3, [&] { awk = runAwk(kAwkTotals, logPath); });

    const SettingsStore store(dir.filePath("config"));
    ConnectionSection section(logPath, store, clock);
    section.resize(420, 330);
    section.show();
    HistoryPage* page = section.historyPage();
    QTabWidget* tabs = section.TabStrip1();
    // The first showing also loads the chart module.
    QElapsedTimer firstTimer;
    firstTimer.start();
    tabs->setCurrentWidget(page);
    if (!page->chartWidget()) {
        std::printf("the chart module is missing\n");
        return 1;
    }
    draw(page->chartWidget());
    const double firstMs = double(firstTimer.nsecsElapsed()) / 1e6;

    const double tabMs = bestMs(3, [&] {
        tabs->setCurrentIndex(0);
        tabs->setCurrentWidget(page);
        draw(page->chartWidget());
    });

    double slowestMs = 0;
    QString slowest;
    for (int measure = 0; measure < kHistoryMeasureCount; ++measure) {
        for (int view = 0; view < kHistoryViewCount; ++view) {
            // From another view to this one, so that each round redraws.
            const double ms =
                bestMs(3,
                       [&] {
                           page->viewBox()->setCurrentIndex((view + 1) % kHistoryViewCount);
                           page->measureBox()->setCurrentIndex(measure);
                           page->viewBox()->setCurrentIndex(view);
                           draw(page->chartWidget());
                       }) /
                2; // two redraws per round
            if (ms > slowestMs) {
                slowestMs = ms;
                slowest = page->viewBox()->currentText() + QStringLiteral(", ") +
                          page->measureBox()->currentText();
            }
        }
    }

    std::printf("%lld records\n", qlonglong(records));
    std::printf("  awk totals over the file:               %9.1f ms\n", awkMs);
    std::printf("  first showing (with the chart module):  %9.1f ms\n", firstMs);
    std::printf("  choosing the tab (read, group, draw):   %9.1f ms\n", tabMs);
    std::printf("  switching the view, slowest (%s): %9.2f ms\n", qPrintable(slowest), slowestMs);
    std::printf("  ratio tab / awk:                        %9.2f   (goal: at most 1.0)\n",
                tabMs / awkMs);
    std::printf("  ratio view switch / awk:                %9.3f   (goal: at most 0.1)\n",
                slowestMs / awkMs);

    // The page's bars over all hours of the whole log hold every record; awk counts the lines.
    page->viewBox()->setCurrentIndex(int(HistoryView::Hours));
    page->rangeBox()->setCurrentIndex(int(HistoryRange::WholeLog));
    page->measureBox()->setCurrentIndex(int(HistoryMeasure::OnlineTime));
    double seconds = 0;
    for (const double value : page->shownData().values)
        seconds += value;
    page->measureBox()->setCurrentIndex(int(HistoryMeasure::Connections));
    double counted = 0;
    for (const double value : page->shownData().values)
        counted += value;
    const QByteArray exact = runAwk(kAwkExact, logPath);
    const QList<QByteArray> fields = exact.split(' ');
    std::printf("  page: %.0f records %.0f s; awk: %s\n", counted, seconds, exact.constData());
    const bool same =
        fields.value(0).toDouble() == counted && fields.value(1).toDouble() == seconds;
    if (!same)
        std::printf("  the page's totals and awk's disagree\n");
    return same ? 0 : 1;
}
