// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Writing the log: appending the record of an ended connection, rewriting the log without some
// of its records, and deleting it (the deletion commands).
//
// An append never rewrites old bytes: it opens the log for appending, completes a last line that
// lacks its line end, writes the one new line and syncs it to disk. Should the program die half
// way, every earlier record is still intact. A record that cannot be appended (the log cannot be
// written, the disk is full) is kept in a pending file beside the log and goes into the log, ahead
// of the new record, at the next append that succeeds.

#include "log/log_record.h"
#include "log/log_table.h"

#include <QString>

#include <span>

enum class AppendResult {
    Appended,  // the record (and any pending ones) is in the log
    KeptAside, // the log could not be written; the record is in the pending file
    Lost,      // neither could be written
};

// Failures are not reported to the user; the result is for the tests and a later look.
AppendResult appendLogRecord(const QString& logPath, const LogRecord& record);

// Appends records given as file lines (each ended by CR LF), in order, after the pending ones.
// The same lines may be appended again after a kill at any step: a record is written once.
//
// What tells one connection's record from another's is its connection id, which the side files
// (the running record, the pending file) keep before each line (withConnectionId); the log's
// lines carry none. Before it appends, the program notes in the append journal
// ("protokoll.dbx.anhang") where in the log the lines go and which ids they are; an append after a
// kill first looks there, and leaves out the ids that the log holds at that place. So two
// connections begun in the same second, of one name and user, are two records. Lines without an
// id (side files of an older version) count as written when the log's last lines hold a record of
// the same begin, connection and user, as they always did. The log, the pending file and the
// journal are never written through a symbolic link; they are created 0600.
AppendResult appendLogLines(const QString& logPath, QByteArrayView lines);

// A file line with its connection id before it: "#0123456789abcdef " followed by the line.
QByteArray withConnectionId(quint64 id, QByteArrayView fileLine);

// "protokoll.dbx.anhang" beside "protokoll.dbx".
QString appendJournalPath(const QString& logPath);

// Removes what a kill in the middle of a rewrite leaves beside the log (hidden temporary files).
// Only while this program alone works on the data directory. The number removed.
int removeLeftoverLogFiles(const QString& logPath);

// "protokoll.dbx.ausstehend" beside "protokoll.dbx".
QString pendingLogPath(const QString& logPath);

// Removes the log file (a symbolic link is removed, not its target). True when nothing is left at
// the path afterwards, also when the log was gone already; false when it is still there.
bool deleteWholeLog(const QString& logPath);

// The deletion commands tell records apart by their row in the viewer's table, not by their begin
// text alone: two records may share a begin text (the hour that repeats when summer time ends, or
// damaged lines), and deleting one of them must neither take the other along nor drop it.
enum class RewriteResult {
    Rewritten,  // the log now holds every line except the deleted rows
    LogChanged, // the log is no longer the one the table was read from; nothing was written
    Failed,     // the new log could not be written; the old one is untouched
};

// Writes the log anew without the rows `deletedRows` of `loaded`, the table read from it earlier.
// Every other line is written back byte for byte in its order, well-formed or not, with its own
// line end. Lines appended to the log since the table was read (a connection that ended while the
// viewer was open) are kept at the end. The new log goes to a temporary file beside the old one
// and replaces it by rename only once it is on disk, so a failure at any point leaves the old log
// as it was. Row numbers outside the table are ignored. A log that is a symbolic link is read
// through it and replaced by the new log; the link's target stays as it was.
RewriteResult rewriteLog(const QString& logPath, const LogTable& loaded,
                         std::span<const qsizetype> deletedRows);
