// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/log_file.h"

#include "common/file_tools.h"
#include "log/log_file_io.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>

#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One record of a side file: the line with its line end, and its connection id ("" for a line
// written before ids).
struct SideLine {
    QByteArray id;
    QByteArray line;
};

constexpr char kIdMark = '#';
constexpr qsizetype kIdDigits = 16;

QList<SideLine> sideLines(QByteArrayView bytes)
{
    QList<SideLine> lines;
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', pos);
        end = end < 0 ? bytes.size() : end + 1;
        QByteArrayView line = bytes.sliced(pos, end - pos);
        pos = end;
        SideLine side;
        if (line.size() > kIdDigits + 1 && line[0] == kIdMark && line[kIdDigits + 1] == ' ') {
            side.id = line.sliced(1, kIdDigits).toByteArray();
            line = line.sliced(kIdDigits + 2);
        }
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        side.line = line.toByteArray() + "\r\n";
        lines.append(side);
    }
    return lines;
}

QByteArray tagged(const SideLine& side)
{
    return side.id.isEmpty() ? side.line : kIdMark + side.id + ' ' + side.line;
}

QByteArray plainLines(const QList<SideLine>& lines)
{
    QByteArray bytes;
    for (const SideLine& side : lines)
        bytes += side.line;
    return bytes;
}

QByteArray taggedLines(const QList<SideLine>& lines)
{
    QByteArray bytes;
    for (const SideLine& side : lines)
        bytes += tagged(side);
    return bytes;
}

QByteArray newId()
{
    return QByteArray::number(QRandomGenerator::system()->generate64(), 16)
        .rightJustified(kIdDigits, '0');
}

// Lines without an id are told apart as they always were; those not in the log yet get an id for
// the journal. nullopt when the log cannot be read.
std::optional<QList<SideLine>> withIds(const QString& logPath, const QList<SideLine>& lines)
{
    QList<QByteArray> untagged;
    for (const SideLine& side : lines) {
        if (side.id.isEmpty())
            untagged.append(side.line);
    }
    const auto fresh = LogFileIo::withoutRecordsInTail(logPath, untagged);
    if (!fresh)
        return std::nullopt;
    QList<SideLine> result;
    qsizetype next = 0;
    for (const SideLine& side : lines) {
        if (!side.id.isEmpty())
            result.append(side);
        else if (next < fresh->size() && (*fresh)[next] == side.line)
            result.append({newId(), (*fresh)[next++]});
    }
    return result;
}

// The ids of the last append noted in the journal, when the log holds its lines where the journal
// says (after the line end an append adds to a last line that lacked one); then the journal has
// served and goes. An empty set when there is no journal or its append did not happen; nullopt
// when the log cannot be read to tell.
std::optional<QSet<QByteArray>> idsOfFinishedAppend(const QString& logPath)
{
    const QString journalPath = appendJournalPath(logPath);
    const std::optional<QByteArray> journal =
        LogFileIo::readWholeFile(journalPath, LogFileIo::Links::Refuse);
    if (!journal)
        return QSet<QByteArray>();
    const qsizetype firstEnd = journal->indexOf('\n');
    bool sizeRead = false;
    const qint64 at =
        journal->first(std::max<qsizetype>(firstEnd, 0)).trimmed().toLongLong(&sizeRead);
    const QList<SideLine> lines = sideLines(QByteArrayView(*journal).sliced(firstEnd + 1));
    const QByteArray expected = plainLines(lines);
    QSet<QByteArray> ids;
    if (sizeRead && at >= 0 && firstEnd >= 0) {
        QFileInfo log(logPath);
        if (log.exists()) {
            const std::optional<QByteArray> found =
                LogFileIo::readRange(logPath, at, expected.size() + 2);
            if (!found)
                return std::nullopt;
            const QByteArrayView there(*found);
            if (there.startsWith(expected) ||
                (there.startsWith("\n") && there.sliced(1).startsWith(expected)) ||
                (there.startsWith("\r\n") && there.sliced(2).startsWith(expected))) {
                for (const SideLine& side : lines)
                    ids.insert(side.id);
            }
        }
    }
    ::unlink(QFile::encodeName(journalPath).constData());
    return ids;
}

QList<SideLine> without(const QList<SideLine>& lines, const QSet<QByteArray>& ids)
{
    QList<SideLine> kept;
    for (const SideLine& side : lines) {
        if (side.id.isEmpty() || !ids.contains(side.id))
            kept.append(side);
    }
    return kept;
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

QString appendJournalPath(const QString& logPath)
{
    return logPath + QStringLiteral(".anhang");
}

QByteArray withConnectionId(quint64 id, QByteArrayView fileLine)
{
    return kIdMark + QByteArray::number(id, 16).rightJustified(kIdDigits, '0') + ' ' +
           fileLine.toByteArray();
}

AppendResult appendLogRecord(const QString& logPath, const LogRecord& record)
{
    return appendLogLines(
        logPath, withConnectionId(QRandomGenerator::system()->generate64(), record.toFileLine()));
}

AppendResult appendLogLines(const QString& logPath, QByteArrayView lines)
{
    const QString pendingPath = pendingLogPath(logPath);
    makePrivateDirectory(QFileInfo(logPath).absolutePath());

    // Every step leaves each record in the log, the pending file or the caller's copy, and the
    // journal tells an append after a kill which of them the log holds already: a kill between
    // two steps neither loses a record nor logs it twice.
    const std::optional<QSet<QByteArray>> logged = idsOfFinishedAppend(logPath);
    const QList<SideLine> pendingBefore = sideLines(
        LogFileIo::readWholeFile(pendingPath, LogFileIo::Links::Refuse).value_or(QByteArray()));
    QList<SideLine> pending = without(pendingBefore, logged.value_or(QSet<QByteArray>()));
    QSet<QByteArray> waiting;
    for (const SideLine& side : pending)
        waiting.insert(side.id);
    QList<SideLine> fresh = without(sideLines(lines), logged.value_or(QSet<QByteArray>()));
    fresh = without(fresh, waiting); // kept aside already

    if (logged) {
        const auto toWrite = withIds(logPath, pending + fresh);
        if (toWrite && toWrite->isEmpty()) {
            if (!pendingBefore.isEmpty())
                removePendingFile(pendingPath);
            return AppendResult::Appended;
        }
        struct stat status {};
        const QByteArray name = QFile::encodeName(logPath);
        const bool logThere = ::stat(name.constData(), &status) == 0;
        if (toWrite && (logThere ? S_ISREG(status.st_mode) : errno == ENOENT)) {
            const QByteArray journal = QByteArray::number(qint64(logThere ? status.st_size : 0)) +
                                       "\r\n" + taggedLines(*toWrite);
            if (LogFileIo::replaceFile(appendJournalPath(logPath), journal)) {
                if (LogFileIo::appendLines(logPath, plainLines(*toWrite))) {
                    LogFileIo::exitPointForTests("log-appended");
                    if (!pendingBefore.isEmpty())
                        removePendingFile(pendingPath);
                    // The journal stays until the next append: the caller's copies of these lines
                    // (the running record) go only after this returns.
                    return AppendResult::Appended;
                }
                ::unlink(QFile::encodeName(appendJournalPath(logPath)).constData());
            }
        }
    }
    if (fresh.isEmpty() && pending.size() == pendingBefore.size())
        return AppendResult::KeptAside;
    // The log cannot take them: the new records wait in the pending file, with their ids.
    if (LogFileIo::replaceFile(pendingPath, taggedLines(pending + fresh))) {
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
