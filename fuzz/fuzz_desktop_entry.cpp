// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary text to the autostart entry reader (the entry's groups and keys, the Exec
// value's escapes and quoting) and to the Exec writer. Nothing may crash; every command the
// reader finds, and the input taken as one program path, must come back unchanged through an
// entry the writer makes.

#include "settings/desktop_entry.h"

#include <cstdint>

namespace {

void check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// The command that an autostart entry written for `command` runs, as the reader finds it.
std::optional<QStringList> throughEntry(const QStringList& command)
{
    const QString entry = QStringLiteral("[Desktop Entry]\nType=Application\nExec=") +
                          execLineForText(commandLineText(command)) +
                          QStringLiteral("\nX-GNOME-Autostart-enabled=true\n");
    const auto exec = enabledAutostartExec(entry);
    if (!exec)
        return std::nullopt;
    const auto text = programOfExecLine(*exec);
    if (!text)
        return std::nullopt;
    return commandOfText(*text);
}

void checkCommand(const QStringList& command)
{
    check(argumentsOfExecLine(execLineForCommand(command)) == command);
    check(throughEntry(command) == command);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));

    // The input as a whole entry.
    if (const auto exec = enabledAutostartExec(text)) {
        if (const auto args = argumentsOfExecLine(*exec); args && !args->isEmpty())
            checkCommand(*args);
        programOfExecLine(*exec);
    }
    desktopEntryValue(text, QStringLiteral("Hidden"));

    // The input as an Exec value, and as one program path.
    if (const auto args = argumentsOfExecLine(text); args && !args->isEmpty())
        checkCommand(*args);
    if (const auto program = programOfExecLine(text))
        commandOfText(*program);
    if (!text.isEmpty()) {
        const auto program = programOfExecLine(execLineForProgram(text));
        check(program && commandOfText(*program) == QStringList{text});
        checkCommand({text});
        checkCommand({text, text});
    }
    return 0;
}
