// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/log_file.h"

#include "common/file_tools.h"
#include "log/log_file_io.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The lines of the pending file, each with its line end, or nothing when there is none.
QByteArray pendingLines(const QString& pendingPath)
{
    QByteArray lines =
        LogFileIo::readWholeFile(pendingPath, LogFileIo::Links::Refuse).value_or(QByteArray());
    if (!lines.isEmpty() && !lines.endsWith('\n'))
        lines += lines.endsWith('\r') ? "\n" : "\r\n";
    return lines;
}

void removePendingFile(const QString& pendingPath)
{
    // Its records are in the log now. Should removing fail, an empty file does as well.
    const QByteArray name = QFile::encodeName(pendingPath);
    if (::unlink(name.constData()) != 0) {
        const int fd = ::open(name.constData(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0)
            ::close(fd);
    }
}

} // namespace

QString pendingLogPath(const QString& logPath)
{
    return logPath + QStringLiteral(".ausstehend");
}

AppendResult appendLogRecord(const QString& logPath, const LogRecord& record)
{
    return appendLogLines(logPath, record.toFileLine());
}

AppendResult appendLogLines(const QString& logPath, QByteArrayView lines)
{
    const QString pendingPath = pendingLogPath(logPath);
    makePrivateDirectory(QFileInfo(logPath).absolutePath());

    // Every step leaves each record in the log, the pending file or the caller's copy, and
    // appending skips what the file holds already: a kill between two steps neither loses a
    // record nor logs it twice.
    const QByteArray pending = pendingLines(pendingPath);
    if (LogFileIo::appendNewLines(logPath, QByteArray(pending + lines))) {
        LogFileIo::exitPointForTests("log-appended");
        if (!pending.isEmpty())
            removePendingFile(pendingPath);
        return AppendResult::Appended;
    }
    if (LogFileIo::appendNewLines(pendingPath, lines)) {
        LogFileIo::exitPointForTests("kept-aside");
        return AppendResult::KeptAside;
    }
    return AppendResult::Lost;
}

int removeLeftoverLogFiles(const QString& logPath)
{
    const QFileInfo info(logPath);
    return LogFileIo::removeLeftoverTemporaryFiles(info.absolutePath(), info.fileName());
}

bool deleteWholeLog(const QString& logPath)
{
    QFile::remove(logPath);
    const QFileInfo info(logPath);
    return !info.exists() && !info.isSymLink();
}

RewriteResult rewriteLog(const QString& logPath, const LogTable& loaded,
                         std::span<const qsizetype> deletedRows)
{
    // A log reached through a symbolic link is read through it, but the rewrite replaces the
    // link with the new log: the program never writes to a link's target.
    if (!QFileInfo(logPath).isFile())
        return RewriteResult::LogChanged;
    // The log must still begin with the bytes the table was read from; what follows them are
    // lines appended since. Compared piece by piece, so the log is not held a second time.
    const std::optional<LogFileIo::TailAfterPrefix> current = LogFileIo::readTailAfter(
        logPath, loaded.byteSize(), LogTable::kComparedPiece,
        [&loaded](qsizetype at, QByteArrayView piece) { return loaded.sameBytesAt(at, piece); });
    if (!current)
        return RewriteResult::Failed;
    if (current->differs)
        return RewriteResult::LogChanged;

    std::vector<bool> deleted(size_t(loaded.size()), false);
    bool anyDeleted = false;
    for (const qsizetype row : deletedRows) {
        if (row >= 0 && row < loaded.size())
            deleted[size_t(row)] = anyDeleted = true;
    }
    if (!anyDeleted)
        return RewriteResult::Rewritten; // nothing to delete: the log stays as it is

    // The kept lines go into the new log straight from the table's bytes, each with its own line
    // end; the first line includes what stands before the first row (a byte order mark).
    const QByteArrayView bytes = loaded.bytes();
    QByteArrayView tail = current->tail;
    if (!loaded.isEmpty() && deleted.back() && !bytes.endsWith('\n')) {
        // Lines end with LF: a last line the log did not end with one has grown by what was
        // appended since, up to the first LF there, and all of it goes.
        const qsizetype lf = tail.indexOf('\n');
        tail = lf < 0 ? QByteArrayView() : tail.sliced(lf + 1);
    }
    const auto content = [&](const LogFileIo::PieceWriter& write) {
        // Short runs of kept lines are gathered and written together; what is written is let go
        // of, so that the pass keeps little of a mapped log resident.
        constexpr qsizetype kGathered = qsizetype(1) << 20;
        QByteArray gathered;
        gathered.reserve(kGathered);
        qsizetype released = 0;
        const auto put = [&](QByteArrayView run) {
            if (gathered.size() + run.size() > kGathered) {
                if (!write(gathered))
                    return false;
                gathered.truncate(0);
                const qsizetype done = run.data() - bytes.data();
                loaded.letGo(released, done);
                released = done;
            }
            if (run.size() >= kGathered)
                return write(run);
            gathered.append(run);
            return true;
        };
        qsizetype runFrom = 0; // the run of neighbouring kept lines, written as one piece
        qsizetype runTo = 0;
        for (qsizetype row = 0; row < loaded.size(); ++row) {
            if (deleted[size_t(row)])
                continue;
            const qsizetype from = row == 0 ? 0 : loaded.lineStart(row);
            const qsizetype to = row + 1 < loaded.size() ? loaded.lineStart(row + 1) : bytes.size();
            if (from != runTo) {
                if (!put(bytes.sliced(runFrom, runTo - runFrom)))
                    return false;
                runFrom = from;
            }
            runTo = to;
        }
        // A file cut short under a mapped table reads as zeros: nothing of it may be written.
        const bool written = put(bytes.sliced(runFrom, runTo - runFrom)) && write(gathered) &&
                             write(tail) && loaded.isIntact();
        loaded.letGo(released, bytes.size());
        return written;
    };
    return LogFileIo::replaceFile(logPath, content) ? RewriteResult::Rewritten
                                                    : RewriteResult::Failed;
}
