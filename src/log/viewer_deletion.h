// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// "&Protokoll" → the deletions of the log viewer, each asked first and told when it fails.

#include <QString>

class LogModel;
class QItemSelection;
class QWidget;

// "Markiertes löschen" (`markedOnly`: the rows of `marked`) or "Angezeigtes löschen" (the rows
// listed): rewrites the log without them. True when the log is to be read anew, also when it had
// been changed meanwhile and nothing was deleted.
bool deleteRecordsAsked(QWidget* parent, const QString& logPath, const LogModel& model,
                        const QItemSelection& marked, bool markedOnly);

// "Gesamtes Protokoll löschen": true when the log is gone.
bool deleteWholeLogAsked(QWidget* parent, const QString& logPath);
