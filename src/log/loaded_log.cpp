// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/loaded_log.h"

#include "common/file_tools.h"

bool LoadedLog::load(const QString& logPath)
{
    // Checking FileExists first means a missing log never reaches LogTable::read and simply counts
    // as a failed load.
    std::optional<LogTable> table = FileExists(logPath) ? LogTable::read(logPath) : std::nullopt;
    if (!table)
        return false;
    m_table = std::move(*table);
    return true;
}
