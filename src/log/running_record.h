// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The running-record file beside the log ("protokoll.dbx.laufend"). While a connection is metered
// its record is kept there, so that a program that is killed or loses power still logs it at the
// next start. The file holds, in this order, the records of ended connections that are not in the
// log yet (the log and the pending file could not be written) and the running connection's record;
// it is rewritten as a whole and never without a record that is not in the log yet. When to save
// it is the watcher's matter; how it is kept is the log's.

#include <QByteArray>
#include <QList>
#include <QString>

namespace RunningRecord {

// "protokoll.dbx.laufend" beside "protokoll.dbx".
QString path(const QString& logPath);

// Replaces the file with `lines` (file lines, each ended by CR LF); removes it when there are none.
// A failed save leaves the file as it was: it still holds every record it held. The data directory
// is made when needed.
bool save(const QString& logPath, QByteArrayView lines);

// Appends the records of the file, left when the program last ended without its offline
// transition (or could not write them), then removes the file, and removes the temporary files a
// killed rewrite left beside the log. Records the log already holds are not appended again.
// Returns the records that cannot be written now (the file then stays); they go into the log with
// the next append. Call once, before the first tick, while holding the data directory's lock.
QList<QByteArray> recover(const QString& logPath);

} // namespace RunningRecord
