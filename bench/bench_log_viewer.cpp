// SPDX-License-Identifier: GPL-3.0-or-later
// How the log viewer copes with a long log, each figure against awk summing durations, units and
// costs of the same log in the same run:
//
//   opening the viewer (read, model, totals; nothing painted)   goal: at most 0.3 x awk
//   "Alle von diesem &Monat" with its totals                     goal: at most 0.3 x awk
//   deleting every tenth record (rewrite and reload)             goal: at most 0.8 x awk
//   peak memory of a fresh process with the viewer open          goal: at most 1.5 x the log's size
//   peak memory of a fresh process deleting every tenth record   goal: at most 2 x the log's size
//
//   bench_log_viewer [records]     (default 1,000,000)
//
// The figures per record (time and memory) compare runs of different lengths: 10,000,000
// records should cost within a tenth of what 1,000,000 do.
//
// Prints the figures and their ratios; asserts no time. Exits non-zero only when a result is
// wrong (awk and the viewer count different records, a deletion leaves the wrong number).

#include "common/clock.h"
#include "common/message_box.h"
#include "common/text_formats.h"
#include "log/log_model.h"
#include "log/log_viewer.h"
#include "log_generator.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

const char* const kPeakMemoryOption = "--peak-memory";
const char* const kPeakMemoryDeletingOption = "--peak-memory-deleting";

// "Today" is the day of the log's last record, so the month filter finds the records of a month.
class LastDayClock final : public Clock {
public:
    explicit LastDayClock(QDate today)
        : m_today(today)
    {
        m_elapsed.start();
    }
    QDateTime now() const override { return QDateTime(m_today, QTime(23, 59)); }
    qint64 monotonicMs() const override { return m_elapsed.elapsed(); }

private:
    QDate m_today;
    QElapsedTimer m_elapsed;
};

double msSince(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// A figure of this process's memory from /proc/self/status, in bytes: "VmHWM" the high-water
// mark of its resident memory, "VmRSS" what is resident now, "RssFile" the part of that which
// are pages of files (the mapped log among them).
qint64 statusBytes(const char* name)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(name) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}

qint64 peakResidentBytes()
{
    return statusBytes("VmHWM");
}

// What is resident of the mappings of the file at `path` (the log, when the table maps it).
qint64 residentOfFile(const QString& path)
{
    QFile maps(QStringLiteral("/proc/self/smaps"));
    if (!maps.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray name = QFile::encodeName(path);
    qint64 bytes = 0;
    bool inFile = false;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        // A mapping's first line is "start-end perms offset dev inode path", then "Key: value".
        const QList<QByteArray> words = line.simplified().split(' ');
        if (words.size() >= 5 && !words[0].endsWith(':'))
            inFile = words.size() >= 6 && words[5] == name;
        else if (inFile && line.startsWith("Rss:"))
            bytes += words.value(1).toLongLong() * 1024;
    }
    return bytes;
}

QDate lastDay(const QString& path)
{
    const std::optional<LogTable> table = LogTable::read(path);
    if (!table || table->isEmpty())
        return QDate::currentDate();
    return recordDate(table->field(table->size() - 1, LogField::Begin))
        .value_or(QDate::currentDate());
}

std::unique_ptr<Form4> openViewer(const QString& path, const Clock& clock)
{
    auto viewer = std::make_unique<Form4>(path, clock, QStringList(), QStringList());
    if (!viewer->Load())
        return nullptr;
    return viewer;
}

void trigger(Form4& viewer, const char* action)
{
    if (auto* found = viewer.findChild<QAction*>(QString::fromUtf8(action)))
        found->trigger();
}

// Marks every tenth row, as clicking whole rows does.
void markEveryTenthRow(Form4& viewer)
{
    // Whole rows, as clicking them marks them; the flag Rows would merge range by range.
    const LogModel& model = *viewer.model();
    QItemSelection everyTenth;
    for (int row = 0; row < model.rowCount(); row += 10)
        everyTenth.select(model.index(row, 0), model.index(row, kLogFieldCount - 1));
    viewer.findChild<QTableView*>(QStringLiteral("ListView1"))
        ->selectionModel()
        ->select(everyTenth, QItemSelectionModel::Select);
}

// In a process of its own: the memory before and with the viewer open and painted, or after
// deleting every tenth record in it as well. Also what is resident once it is painted (and how
// much of it the log's mapped pages), or the peak once the rows are marked, before deleting.
int measurePeakMemory(const QString& path, bool deleting)
{
    const qint64 before = peakResidentBytes();
    LastDayClock clock(QDate::currentDate());
    const std::unique_ptr<Form4> viewer = openViewer(path, clock);
    if (!viewer)
        return 1;
    viewer->show();
    qint64 resident = -1;
    qint64 residentFile = -1;
    if (deleting) {
        QTimer::singleShot(0, viewer.get(), [&] {
            markEveryTenthRow(*viewer);
            resident = peakResidentBytes();
            MessageBox::setNextAnswer(QMessageBox::Yes);
            trigger(*viewer, "MarkiertesLöschen");
        });
    } else {
        QTimer::singleShot(200, viewer.get(), [&] {
            resident = statusBytes("VmRSS");
            residentFile = residentOfFile(path);
        });
    }
    QTimer::singleShot(300, qApp, &QCoreApplication::quit);
    QApplication::exec();
    std::printf("%lld %lld %lld %lld\n", qlonglong(before), qlonglong(peakResidentBytes()),
                qlonglong(resident), qlonglong(residentFile));
    return 0;
}

struct PeakMemory {
    qint64 before = -1;
    qint64 open = -1;
    qint64 resident = -1;     // painted; or the peak once marked, when deleting
    qint64 residentFile = -1; // of which pages of the log
};

PeakMemory peakMemoryInFreshProcess(const QString& path, bool deleting)
{
    QProcess child;
    child.start(
        QCoreApplication::applicationFilePath(),
        {QString::fromLatin1(deleting ? kPeakMemoryDeletingOption : kPeakMemoryOption), path});
    if (!child.waitForFinished(600'000) || child.exitCode() != 0)
        return {};
    const QList<QByteArray> numbers = child.readAllStandardOutput().trimmed().split(' ');
    return {numbers.value(0).toLongLong(), numbers.value(1).toLongLong(),
            numbers.value(2).toLongLong(), numbers.value(3).toLongLong()};
}

double mib(qint64 bytes)
{
    return double(bytes) / (1024.0 * 1024.0);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc > 2 && qstrcmp(argv[1], kPeakMemoryOption) == 0)
        return measurePeakMemory(QString::fromLocal8Bit(argv[2]), false);
    if (argc > 2 && qstrcmp(argv[1], kPeakMemoryDeletingOption) == 0)
        return measurePeakMemory(QString::fromLocal8Bit(argv[2]), true);

    const qsizetype records = argc > 1 ? std::atoll(argv[1]) : 1'000'000;
    QTemporaryDir dir;
    const QString logPath = dir.filePath(QStringLiteral("protokoll.dbx"));
    const QByteArray log = generateLog(records, 0, 2000, volumeWanted(argc, argv));
    if (!writeWholeFile(logPath, log)) {
        std::printf("cannot write the log into %s\n", qPrintable(dir.path()));
        return 1;
    }
    std::printf("%lld records%s, %.1f MiB\n", qlonglong(records),
                volumeWanted(argc, argv) ? " with volume" : "", mib(log.size()));
    bool right = true;

    QByteArray awk;
    const double awkMs = bestMs(3, [&] { awk = runAwk(kAwkTotals, logPath); });
    const LastDayClock clock(lastDay(logPath));

    // Opening: the viewer as the main window makes it, loaded, not yet shown.
    std::unique_ptr<Form4> viewer;
    const double openMs = bestMs(3, [&] {
        viewer.reset(); // closing the last one is not part of opening
        viewer = openViewer(logPath, clock);
    });
    if (!viewer)
        return 1;
    right = awk.split(' ').value(0).toLongLong() == viewer->model()->rowCount() && right;

    const double monthMs = bestMs(3, [&] { trigger(*viewer, "AllevondiesemMonat"); });
    const qsizetype monthRows = viewer->model()->rowCount();
    double allMs = 1e300;
    for (int round = 0; round < 3; ++round) {
        trigger(*viewer, "AllevondiesemMonat");
        QElapsedTimer timer;
        timer.start();
        trigger(*viewer, "Filterentfernen");
        allMs = std::min(allMs, msSince(timer));
    }
    viewer.reset();

    // Deleting every tenth record: each round on a fresh copy of the log.
    double markMs = 1e300;
    double deleteMs = 1e300;
    for (int round = 0; round < 3; ++round) {
        viewer.reset();
        if (!writeWholeFile(logPath, log) || !(viewer = openViewer(logPath, clock)))
            return 1;
        QElapsedTimer timer;
        timer.start();
        markEveryTenthRow(*viewer);
        markMs = std::min(markMs, msSince(timer));
        MessageBox::setNextAnswer(QMessageBox::Yes);
        timer.restart();
        trigger(*viewer, "MarkiertesLöschen");
        deleteMs = std::min(deleteMs, msSince(timer));
        right = viewer->model()->rowCount() == records - (records + 9) / 10 &&
                MessageBox::takeShown().size() == 1 && right;
    }
    viewer.reset();

    if (!writeWholeFile(logPath, log))
        return 1;
    const PeakMemory memory = peakMemoryInFreshProcess(logPath, false);
    const PeakMemory deletingMemory = peakMemoryInFreshProcess(logPath, true);
    const double perRecord = 1e6 / double(std::max<qsizetype>(1, records)); // ns per record

    std::printf("awk over the file:                     %9.1f ms   (%s)\n", awkMs, awk.constData());
    std::printf(
        "opening the viewer:                    %9.1f ms   ratio %5.2f   (goal: at most 0.3)"
        "   %.0f ns a record\n",
        openMs, openMs / awkMs, openMs * perRecord);
    std::printf(
        "\"Alle von diesem Monat\" (%lld rows):    %9.1f ms   ratio %5.2f   (goal: at most 0.3)\n",
        qlonglong(monthRows), monthMs, monthMs / awkMs);
    std::printf("\"Filter entfernen\" (every row):        %9.1f ms   ratio %5.2f\n", allMs,
                allMs / awkMs);
    std::printf("marking every tenth row:               %9.1f ms\n", markMs);
    std::printf(
        "deleting every tenth record:           %9.1f ms   ratio %5.2f   (goal: at most 0.8)"
        "   %.0f ns a record\n",
        deleteMs, deleteMs / awkMs, deleteMs * perRecord);
    if (memory.open < 0) {
        std::printf("peak memory: cannot be measured\n");
    } else {
        std::printf("peak memory, viewer open:              %9.1f MiB  ratio %5.2f   (goal: at "
                    "most 1.5 x the log)   %.1f bytes a record\n",
                    mib(memory.open), double(memory.open) / double(log.size()),
                    double(memory.open) / double(std::max<qsizetype>(1, records)));
        std::printf(
            "  of which the process before opening: %9.1f MiB; the viewer alone: ratio %5.2f\n",
            mib(memory.before), double(memory.open - memory.before) / double(log.size()));
        std::printf("  resident once painted:               %9.1f MiB, of it the log's pages "
                    "%.1f MiB (%.3f of the log)\n",
                    mib(memory.resident), mib(memory.residentFile),
                    double(memory.residentFile) / double(log.size()));
    }
    if (deletingMemory.open < 0) {
        std::printf("peak memory while deleting: cannot be measured\n");
    } else {
        std::printf("peak memory, deleting every tenth:     %9.1f MiB  ratio %5.2f   (goal: at "
                    "most 2 x the log)   %.1f bytes a record\n",
                    mib(deletingMemory.open), double(deletingMemory.open) / double(log.size()),
                    double(deletingMemory.open) / double(std::max<qsizetype>(1, records)));
        std::printf("  of which the peak once marked:       %9.1f MiB  ratio %5.2f\n",
                    mib(deletingMemory.resident),
                    double(deletingMemory.resident) / double(log.size()));
    }
    if (!right)
        std::printf("WRONG RESULT: record counts differ\n");
    return right ? 0 : 1;
}
