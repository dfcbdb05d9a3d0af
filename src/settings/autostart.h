// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The entry that starts the program when the user logs on: the Run key's value "Tarifwacht",
// whose text is the program's full path.

#include "settings/module11.h"

inline QString autostartValueName()
{
    return QStringLiteral("Tarifwacht");
}

// Both give true when the entry is as asked afterwards.
bool RegisterAutostart(const Module11& registry, const QString& programPath);
bool RemoveAutostart(const Module11& registry);
// Present when the value's text equals the program's path, ignoring case.
bool IsAutostartRegistered(const Module11& registry, const QString& programPath);
