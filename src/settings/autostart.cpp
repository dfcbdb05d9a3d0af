// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/autostart.h"

#include "settings/desktop_entry.h"

#include <algorithm>

// The command is stored as one string under the machine-wide Run key: commandLineText leaves a
// lone path bare and quotes a command with options, so commandOfText can split it back.
bool RegisterAutostart(const Module11& registry, const QStringList& command)
{
    return registry.WriteRegString(RegistryRoot::LocalMachine, runKeyPath(), autostartValueName(),
                                   commandLineText(command));
}

bool RegisterAutostart(const Module11& registry, const QString& programPath)
{
    return RegisterAutostart(registry, QStringList{programPath});
}

bool RemoveAutostart(const Module11& registry)
{
    return registry.deleteRegValue(RegistryRoot::LocalMachine, runKeyPath(), autostartValueName());
}

bool isAutostartRegistered(const Module11& registry, const QStringList& command)
{
    QString text;
    // An empty command never matches, and an absent or unreadable value reads as not registered.
    if (command.isEmpty() || !registry.ReadRegValue(RegistryRoot::LocalMachine, runKeyPath(),
                                                    autostartValueName(), text))
        return false;
    const auto registered = commandOfText(text);
    // The sizes are compared first, so std::equal never reads past either list. For example, a
    // stored "C:\T.exe" matches c:\t.exe, but an option "D:\Data" does not match "d:\data".
    return registered && registered->size() == command.size() &&
           registered->front().compare(command.front(), Qt::CaseInsensitive) == 0 &&
           std::equal(registered->begin() + 1, registered->end(), command.begin() + 1);
}

bool isAutostartRegistered(const Module11& registry, const QString& programPath)
{
    return isAutostartRegistered(registry, QStringList{programPath});
}
