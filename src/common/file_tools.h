// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Removes leading and trailing blanks, then one pair of double quotes that encloses the whole
// text ("\"a b\"" -> "a b"). A lone quote stays.
QString StripQuotes(const QString& text);

// True when the path names a file that can be opened for reading. Never fails: an empty path, a
// directory, a missing or unreadable file all give false. Quotes and blanks around the path and
// one trailing "/" are ignored.
bool FileExists(const QString& path);

// Creates `path` and any missing directory above it, each private to the user (0700) whatever
// the umask; directories that exist are left as they are. False when `path` is no directory
// afterwards.
bool makePrivateDirectory(const QString& path);

// Why the program must not keep its files in `directory`, as a German sentence for the user, or
// empty when it may: a directory that belongs to another user, or that the group or others may
// write, would let them replace or plant the program's files. A missing directory is fine (the
// program makes it private).
QString foreignDirectoryProblem(const QString& directory);
