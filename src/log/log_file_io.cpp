// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/log_file_io.h"

#include "log/log_record.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace LogFileIo {

namespace {

// Never through a link, never handed on to a child process.
constexpr int kOpenFlags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW;
constexpr mode_t kPrivateFile = 0600;

using PrivateFile::FileDescriptor;
using PrivateFile::readAll;
using PrivateFile::syncDirectoryOf;
using PrivateFile::writeAll;

} // namespace

std::optional<TailAfterPrefix> readTailAfter(const QString& path, QByteArrayView prefix)
{
    constexpr qsizetype kPiece = qsizetype(1) << 20;
    return readTailAfter(path, prefix.size(), kPiece, [prefix](qsizetype at, QByteArrayView piece) {
        return prefix.sliced(at, piece.size()) == piece;
    });
}

std::optional<TailAfterPrefix> readTailAfter(const QString& path, qsizetype prefixSize,
                                             qsizetype pieceSize, const PieceTest& samePiece)
{
    const QByteArray name = QFile::encodeName(path);
    const FileDescriptor fd(::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    struct stat status {};
    if (!fd.isOpen() || ::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    TailAfterPrefix result;
    if (qsizetype(status.st_size) < prefixSize) {
        result.differs = true;
        return result;
    }
    // The prefix a piece at a time, so the log is never held twice.
    QByteArray piece(pieceSize, Qt::Uninitialized);
    for (qsizetype done = 0; done < prefixSize;) {
        const qsizetype want = std::min(piece.size(), prefixSize - done);
        qsizetype got = 0;
        if (!readAll(fd.get(), piece.data(), want, got))
            return std::nullopt;
        if (got < want || !samePiece(done, QByteArrayView(piece.constData(), got))) {
            result.differs = true;
            return result;
        }
        done += got;
    }
    // The rest: lines appended since the prefix was read, usually none or a few.
    for (;;) {
        qsizetype got = 0;
        if (!readAll(fd.get(), piece.data(), piece.size(), got))
            return std::nullopt;
        result.tail.append(piece.constData(), got);
        if (got < piece.size())
            break;
    }
    return result;
}

namespace {

// Opens `name` for appending, creating it private to the user when it is missing.
int openForAppend(const QByteArray& name)
{
    const int fd =
        ::open(name.constData(), O_RDWR | O_APPEND | O_CREAT | O_EXCL | kOpenFlags, kPrivateFile);
    if (fd >= 0) {
        ::fchmod(fd, kPrivateFile); // whatever the umask took away or let through
        return fd;
    }
    if (errno != EEXIST)
        return -1;
    return ::open(name.constData(), O_RDWR | O_APPEND | kOpenFlags);
}

// The keys of the complete lines in the last `bytes` bytes of the file of `size` bytes.
std::optional<QSet<QByteArray>> keysInTail(int fd, off_t size, qsizetype bytes)
{
    const off_t from = std::max<off_t>(0, size - off_t(bytes));
    QByteArray tail(qsizetype(size - from), Qt::Uninitialized);
    qsizetype got = 0;
    while (got < tail.size()) {
        const ssize_t n = ::pread(fd, tail.data() + got, size_t(tail.size() - got), from + got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return std::nullopt;
        got += n;
    }
    QSet<QByteArray> keys;
    qsizetype pos = 0;
    if (from > 0) { // the first line may be cut: start after it
        pos = tail.indexOf('\n');
        pos = pos < 0 ? tail.size() : pos + 1;
    }
    while (pos < tail.size()) {
        qsizetype end = tail.indexOf('\n', pos);
        end = end < 0 ? tail.size() : end + 1;
        keys.insert(recordKey(QByteArrayView(tail).sliced(pos, end - pos)));
        pos = end;
    }
    return keys;
}

bool append(const QString& path, QByteArrayView lines)
{
    const QByteArray name = QFile::encodeName(path);
    FileDescriptor fd(openForAppend(name));
    struct stat status {};
    if (!fd.isOpen() || ::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    const off_t oldSize = status.st_size;

    // A last line without its line end (a log edited by hand, or cut short) is completed first,
    // so the new line does not run into it. A bare LF already ends a line.
    QByteArray data;
    if (oldSize > 0) {
        char last = 0;
        ssize_t n;
        do {
            n = ::pread(fd.get(), &last, 1, oldSize - 1);
        } while (n < 0 && errno == EINTR);
        if (n != 1)
            return false;
        if (last == '\r')
            data = "\n";
        else if (last != '\n')
            data = "\r\n";
    }
    data.append(lines);

    if (!writeAll(fd.get(), data) || ::fsync(fd.get()) != 0) {
        // Take back whatever part of the new bytes reached the file.
        if (::ftruncate(fd.get(), oldSize) == 0)
            ::fsync(fd.get());
        return false;
    }
    fd.close(); // the bytes are on disk already; a late close error changes nothing
    if (oldSize == 0)
        syncDirectoryOf(name); // the file may be new: make its name durable too
    return true;
}

} // namespace

bool appendLines(const QString& path, QByteArrayView lines)
{
    return append(path, lines);
}

std::optional<QList<QByteArray>> withoutRecordsInTail(const QString& path,
                                                      const QList<QByteArray>& lines)
{
    if (lines.isEmpty())
        return lines;
    const QByteArray name = QFile::encodeName(path);
    FileDescriptor fd(::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    struct stat status {};
    QSet<QByteArray> keys;
    if (fd.isOpen()) {
        if (::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode))
            return std::nullopt;
        qsizetype bytes = 16 * 1024;
        for (const QByteArray& line : lines)
            bytes += 2 * line.size();
        // Enough of the tail to hold these lines twice over, however a kill fell.
        const auto known = keysInTail(fd.get(), status.st_size, bytes);
        if (!known)
            return std::nullopt;
        keys = *known;
    } else if (errno != ENOENT) {
        return std::nullopt;
    }
    QList<QByteArray> fresh;
    for (const QByteArray& line : lines) {
        const QByteArray key = recordKey(line);
        if (!key.isEmpty() && !keys.contains(key)) {
            keys.insert(key);
            fresh.append(line);
        }
    }
    return fresh;
}

std::optional<QByteArray> readRange(const QString& path, qint64 from, qsizetype size)
{
    const QByteArray name = QFile::encodeName(path);
    FileDescriptor fd(::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!fd.isOpen())
        return std::nullopt;
    QByteArray bytes(size, Qt::Uninitialized);
    qsizetype got = 0;
    while (got < size) {
        const ssize_t n = ::pread(fd.get(), bytes.data() + got, size_t(size - got), from + got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        got += n;
    }
    bytes.truncate(got);
    return bytes;
}

QByteArray recordKey(QByteArrayView line)
{
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    const qsizetype first = line.indexOf('|');
    qsizetype fourth = first;
    for (int i = 1; i < 4 && fourth >= 0; ++i)
        fourth = line.indexOf('|', fourth + 1);
    if (first < 0 || fourth < 0)
        return line.toByteArray();
    // The volume grows while the connection runs, as the duration does.
    const qsizetype fifth = line.indexOf('|', fourth + 1);
    if (fifth >= 0) {
        const qsizetype volumeAt = volumeStartIn(line.sliced(fifth + 1));
        if (volumeAt >= 0)
            line.truncate(fifth + 1 + volumeAt);
    }
    return line.first(first).toByteArray() + line.sliced(fourth).toByteArray();
}

int removeLeftoverTemporaryFiles(const QString& directory, const QString& baseName)
{
    const QByteArray prefix = "." + QFile::encodeName(baseName);
    const QByteArray marker = ".neu-";
    const QByteArray dirName = QFile::encodeName(directory);
    const int dirFd = ::open(dirName.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        return 0;
    DIR* dir = ::fdopendir(dirFd);
    if (!dir) {
        ::close(dirFd);
        return 0;
    }
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArrayView entryName(entry->d_name);
        // ".protokoll.dbx.neu-XXXXXX", ".protokoll.dbx.laufend.neu-XXXXXX", ...
        const qsizetype at = entryName.size() - marker.size() - 6;
        if (!entryName.startsWith(prefix) || at < prefix.size() ||
            entryName.sliced(at, marker.size()) != marker)
            continue;
        struct stat status {};
        if (::fstatat(dirFd, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0 ||
            !(S_ISREG(status.st_mode) || S_ISLNK(status.st_mode)))
            continue;
        if (::unlinkat(dirFd, entry->d_name, 0) == 0)
            ++removed;
    }
    ::closedir(dir);
    return removed;
}

void exitPointForTests(const char* step)
{
    // Read each time: a test sets it in a forked child.
    const QByteArray chosen = qgetenv("TARIFWACHT_EXIT_AT");
    if (!chosen.isEmpty() && chosen == step)
        ::_exit(86);
}

} // namespace LogFileIo
