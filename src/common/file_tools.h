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
