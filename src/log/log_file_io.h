// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The few POSIX file operations the log needs that Qt does not offer: fsync, appending with
// O_APPEND, reading the last bytes, and a temporary file beside the log for an atomic rewrite.

#include <QByteArray>
#include <QString>

#include <optional>

namespace LogFileIo {

// The whole file, read in as few calls as possible. nullopt when it cannot be opened or read, or
// is no regular file.
std::optional<QByteArray> readWholeFile(const QString& path);

// Appends `lines` with O_APPEND, after completing the last line of the file with its line end if
// it lacks one, and syncs the file to disk. Creates the file if missing. On any failure the file
// is cut back to its old length, so it is left as it was, and false is returned.
bool appendLines(const QString& path, QByteArrayView lines);

// Writes `content` to a new temporary file in the directory of `path` with the permissions of
// `path`, syncs it and renames it over `path`, then syncs the directory. On any failure the
// temporary file is removed, `path` is untouched, and false is returned.
bool replaceFile(const QString& path, QByteArrayView content);

} // namespace LogFileIo
