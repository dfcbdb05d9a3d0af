// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/autostart.h"

bool RegisterAutostart(const Module11& registry, const QString& programPath)
{
    return registry.WriteRegString(RegistryRoot::LocalMachine, runKeyPath(), autostartValueName(),
                                   programPath);
}

bool RemoveAutostart(const Module11& registry)
{
    return registry.DeleteRegValue(RegistryRoot::LocalMachine, runKeyPath(), autostartValueName());
}

bool IsAutostartRegistered(const Module11& registry, const QString& programPath)
{
    QString text;
    return registry.ReadRegValue(RegistryRoot::LocalMachine, runKeyPath(), autostartValueName(),
                                 text) &&
           text.compare(programPath, Qt::CaseInsensitive) == 0;
}
