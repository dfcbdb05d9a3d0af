// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The bits of the Desktop Entry format the autostart entry needs: quoting one program path into
// an Exec line and reading it back.

#include <QString>

#include <optional>

// The Exec value (as it stands in the file, string escapes included) that runs `program` with no
// arguments, whatever blanks, quotes, backslashes, "$" or "%" its path holds.
QString execLineForProgram(const QString& program);

// The command line of an Exec value: the program when it is the only argument, unquoted;
// otherwise the whole value with only its string escapes undone. nullopt when the quoting is
// broken.
std::optional<QString> programOfExecLine(const QString& execValue);

// The value of `key` in the [Desktop Entry] group of a desktop file's text.
std::optional<QString> desktopEntryValue(const QString& fileText, const QString& key);
