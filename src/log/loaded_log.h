// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main window's copy of the log: read when the "Protokoll" section is opened and again after
// the viewer closed. The section's overview and report and the viewer's user list all read this
// one copy.

#include "log/log_table.h"

#include <QString>

class LoadedLog {
public:
    // Reads the log at `logPath`; false when there is none or it cannot be read, and the copy
    // loaded before stays.
    bool load(const QString& logPath);

    const LogTable& table() const { return m_table; }

private:
    LogTable m_table;
};
