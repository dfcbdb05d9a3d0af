// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The bits of the Desktop Entry format the autostart entry needs: quoting a command (the program
// and its options) into an Exec line, reading it back, and telling whether the desktop will start
// the entry at all.

#include <QString>
#include <QStringList>

#include <optional>

// The Exec value (as it stands in the file, string escapes included) that runs `program` with no
// arguments, whatever blanks, quotes, backslashes, "$" or "%" its path holds.
QString execLineForProgram(const QString& program);

// The Exec value that runs `command`: the program (always quoted), then its arguments, each quoted
// where the Desktop Entry rules ask for it (blanks, quotes, "$", "\", ...); "%" is doubled.
QString execLineForCommand(const QStringList& command);

// The arguments of an Exec value; nullopt when the quoting is broken.
std::optional<QStringList> argumentsOfExecLine(const QString& execValue);

// The command line of an Exec value (the registry text, as commandLineText makes it): the program
// when it is the only argument, unquoted, unless it starts with a double quote; otherwise the
// whole value with only its string escapes undone. nullopt when the quoting is
// broken.
std::optional<QString> programOfExecLine(const QString& execValue);

// The command line as the Run key's value holds it (the registry text): a program without
// arguments is its path as it is (unless it starts with a double quote), a program with arguments
// the quoted command line (an Exec value with its string escapes undone), as a Windows Run value
// quotes a program that has options.
QString commandLineText(const QStringList& command);
// The command of such a text: a text that starts with a double quote is a quoted command line
// (a program path never does), anything else one program path. nullopt when the quoting is broken.
std::optional<QStringList> commandOfText(const QString& text);
// The Exec value for such a text.
QString execLineForText(const QString& text);

// `value` as a string key holds it in the file: backslash, newline, tab and carriage return
// escaped.
QString desktopEntryString(const QString& value);

// The value of `key` in the [Desktop Entry] group of a desktop file's text.
std::optional<QString> desktopEntryValue(const QString& fileText, const QString& key);

// The Exec value of an autostart entry the desktop will start: nullopt without one, and for an
// entry the desktop has switched off (Hidden=true, X-GNOME-Autostart-enabled=false).
std::optional<QString> enabledAutostartExec(const QString& fileText);
