// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's own files, in the data and in the settings directory: read whole, and replaced
// whole through a temporary file beside them and a rename, never written through a symbolic link
// (a link planted there must not make the program write elsewhere) and created private to the
// user (0600), whatever the umask. Also the few POSIX pieces the log's appends share with them.

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <span>
#include <utility>

namespace PrivateFile {

// The whole file, read in as few calls as possible. nullopt when it cannot be opened or read, or
// is no regular file. Links::Refuse for the program's own side files: a link there is not theirs.
enum class Links { Follow, Refuse };
std::optional<QByteArray> readWholeFile(const QString& path, Links links = Links::Follow);

// Writes `content` to a new temporary file in the directory of `path` (".NAME.neu-XXXXXX") with
// the permissions of the regular file at `path` (0600 when there is none), syncs it and renames
// it over `path`, then syncs the directory. A symbolic link at `path` is replaced, its target is
// never written. On any failure the temporary file is removed, `path` is untouched, and false is
// returned. DirectorySync::No leaves out the sync of the directory, for a file whose older
// version after a power loss is still good enough (the running record, saved every few seconds).
enum class DirectorySync { Yes, No };
bool replaceFile(const QString& path, QByteArrayView content,
                 DirectorySync directorySync = DirectorySync::Yes);
// The same with the new content given in pieces, written one after the other.
bool replaceFile(const QString& path, std::span<const QByteArrayView> pieces,
                 DirectorySync directorySync = DirectorySync::Yes);
// The same with the new content handed by `content` to the `write` it is given, piece after
// piece; `content` returns false (as `write` does on failure) to leave `path` as it is.
using PieceWriter = std::function<bool(QByteArrayView piece)>;
bool replaceFile(const QString& path, const std::function<bool(const PieceWriter& write)>& content,
                 DirectorySync directorySync = DirectorySync::Yes);

// A descriptor closed when it goes.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd)
        : m_fd(fd)
    {
    }
    ~FileDescriptor();
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }
    // Closing can report a delayed write error, so it is checked where data was written.
    bool close();

private:
    int m_fd;
};

// Every byte of `data`, retried after a signal; false on an error or a write that takes nothing.
bool writeAll(int fd, QByteArrayView data);
// Up to `size` bytes into `into` (fewer only at the end of the file); `got` says how many.
bool readAll(int fd, char* into, qsizetype size, qsizetype& got);
// Makes the name of the file at `path` durable (a new file, a rename).
void syncDirectoryOf(const QByteArray& path);

} // namespace PrivateFile
