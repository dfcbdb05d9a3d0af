// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The few POSIX file operations the log needs that Qt does not offer: fsync, appending with
// O_APPEND, reading the last bytes, and a temporary file beside the log for an atomic rewrite.
//
// Files are written without following a symbolic link (a link planted in the data directory must
// not make the program write elsewhere) and created private to the user (0600), whatever the
// umask.

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <span>

namespace LogFileIo {

// The whole file, read in as few calls as possible. nullopt when it cannot be opened or read, or
// is no regular file. Links::Refuse for the program's own side files: a link there is not theirs.
enum class Links { Follow, Refuse };
std::optional<QByteArray> readWholeFile(const QString& path, Links links = Links::Follow);

// What a file holds beyond `prefix`, when it begins with exactly those bytes; the file is compared
// piece by piece, never read whole. `differs` is set when it does not begin with them.
struct TailAfterPrefix {
    bool differs = false;
    QByteArray tail;
};
std::optional<TailAfterPrefix> readTailAfter(const QString& path, QByteArrayView prefix);
// The same for a prefix of `prefixSize` bytes that `samePiece` compares, given them in pieces of
// `pieceSize` bytes from the file's start (the last one shorter) and where each begins.
using PieceTest = std::function<bool(qsizetype at, QByteArrayView piece)>;
std::optional<TailAfterPrefix> readTailAfter(const QString& path, qsizetype prefixSize,
                                             qsizetype pieceSize, const PieceTest& samePiece);

// Appends `lines` with O_APPEND, after completing the last line of the file with its line end if
// it lacks one, and syncs the file to disk. Creates the file if missing. On any failure the file
// is cut back to its old length, so it is left as it was, and false is returned.
bool appendLines(const QString& path, QByteArrayView lines);

// Those of `lines` (records, each ended by its line end) that are not in the file yet by the rule
// of files without connection ids: a line is left out when the last lines of the file, or an
// earlier line of `lines`, hold a record of the same connection (see recordKey). Only the file's
// tail is read. A missing file holds nothing; nullopt when the file cannot be read.
std::optional<QList<QByteArray>> withoutRecordsInTail(const QString& path,
                                                      const QList<QByteArray>& lines);

// `size` bytes of the file from `from` on, fewer where it ends before; nullopt when it cannot be
// read.
std::optional<QByteArray> readRange(const QString& path, qint64 from, qsizetype size);

// What tells two records apart: the begin, the connection and the user, that is the line
// without its duration, units, cost and volume (and without its line end). A connection saved at
// different moments has one key; two connections cannot share one (same begin to the second).
QByteArray recordKey(QByteArrayView line);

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

// Removes the temporary files replaceFile leaves when the program is killed half way, for the
// files named `baseName`... in `directory` (only regular files; a link is removed, not followed).
// The number of files removed. Call only while no other instance may be writing there.
int removeLeftoverTemporaryFiles(const QString& directory, const QString& baseName);

// For tests that kill the program at each step of a multi-step write: when the environment
// variable TARIFWACHT_EXIT_AT names `step`, the process ends at once with exit code 86, as a
// kill there would end it. Inert otherwise.
void exitPointForTests(const char* step);

} // namespace LogFileIo
