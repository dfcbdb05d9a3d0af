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

// Where each line of `bytes` begins, with the end of the bytes as the last entry.
std::vector<qsizetype> lineStarts(QByteArrayView bytes)
{
    std::vector<qsizetype> starts;
    qsizetype pos = 0;
    starts.push_back(pos);
    while (pos < bytes.size()) {
        const void* lf = std::memchr(bytes.data() + pos, '\n', size_t(bytes.size() - pos));
        pos = lf ? static_cast<const char*>(lf) - bytes.data() + 1 : bytes.size();
        starts.push_back(pos);
    }
    return starts;
}

// True when `current` (the log as it is now) still begins with the lines `loaded` was read from.
// Only the last loaded line may have grown, when it lacked its line end: an append completes it.
bool stillBegins(const LogTable& current, const LogTable& loaded)
{
    if (current.size() < loaded.size())
        return false;
    for (qsizetype row = 0; row < loaded.size(); ++row) {
        const bool last = row == loaded.size() - 1;
        if (last && loaded.lineEnd(row) == LogTable::LineEnd::None) {
            if (!current.line(row).startsWith(loaded.line(row)))
                return false;
        } else if (current.line(row) != loaded.line(row) ||
                   current.lineEnd(row) != loaded.lineEnd(row)) {
            return false;
        }
    }
    return true;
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
    const std::optional<QByteArray> bytes = LogFileIo::readWholeFile(logPath);
    if (!bytes)
        return RewriteResult::Failed;
    if (!stillBegins(LogTable::parse(*bytes), loaded))
        return RewriteResult::LogChanged;

    std::vector<bool> deleted(size_t(loaded.size()), false);
    for (const qsizetype row : deletedRows) {
        if (row >= 0 && row < loaded.size())
            deleted[size_t(row)] = true;
    }
    // Lines and table rows correspond one to one; a log that is nothing but a byte order mark
    // has one line and no row, and that line is kept.
    const std::vector<qsizetype> starts = lineStarts(*bytes);
    QByteArray kept;
    kept.reserve(bytes->size());
    for (size_t line = 0; line + 1 < starts.size(); ++line) {
        if (line < deleted.size() && deleted[line])
            continue;
        kept.append(QByteArrayView(*bytes).sliced(starts[line], starts[line + 1] - starts[line]));
    }
    if (kept == *bytes)
        return RewriteResult::Rewritten; // nothing to delete: the log stays as it is
    return LogFileIo::replaceFile(logPath, kept) ? RewriteResult::Rewritten : RewriteResult::Failed;
}
