// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Deleting the whole log. Deleting single records goes through rewriteLog() (log_file.h), which
// writes every other line back byte for byte and keeps lines appended since the table was read.
//
// The deletion commands tell records apart by their row in the viewer's table, not by their begin
// text alone: two records may share a begin text (the hour that repeats when summer time ends, or
// damaged lines), and deleting one of them must neither take the other along nor drop it.

#include <QString>

// Removes the log file (a symbolic link is removed, not its target). True when nothing is left at
// the path afterwards, also when the log was gone already; false when it is still there.
bool deleteWholeLog(const QString& logPath);
