// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/viewer_deletion.h"

#include "common/language.h"
#include "common/message_box.h"
#include "log/log_file.h"
#include "log/log_model.h"

// Asks before each deletion from the log, runs it, and tells the user when it fails.
// deleteRecordsAsked removes a chosen set of rows through rewriteLog, and deleteWholeLogAsked
// removes the whole file through deleteWholeLog. Each returns whether the caller should read the
// log anew, so a refused or failed deletion leaves the list as it was.
bool deleteRecordsAsked(QWidget* parent, const QString& logPath, const LogModel& model,
                        const QItemSelection& marked, bool markedOnly)
{
    const QString question =
        markedOnly ? Tarifwacht::tr("Möchen sie wirklich alle markierten Verbindungen löschen?")
                   : Tarifwacht::tr("Möchen sie wirklich alle angezeigten Verbindungen löschen?");
    // Any answer but Yes, closing the box included, returns before the log is touched.
    if (MessageBox::question(parent, question) != QMessageBox::Yes)
        return false;
    // The rows to remove are either those of the selection or every row the model lists under its
    // filter.
    const std::vector<qsizetype> rows = markedOnly ? model.tableRows(marked) : model.shownRows();
    switch (rewriteLog(logPath, model.table(), rows)) {
    case RewriteResult::Rewritten:
        break;
    // No reload on failure, so the list keeps showing the rows that are still in the log.
    case RewriteResult::Failed:
        MessageBox::information(parent,
                                Tarifwacht::tr("Das Protokoll konnte nicht geändert werden."));
        return false;
    case RewriteResult::LogChanged:
        // Something other than the program's own appends changed the log: rather delete
        // nothing than guess which lines were meant.
        MessageBox::information(parent, Tarifwacht::tr("Das Protokoll wurde inzwischen außerhalb "
                                                       "des Programms geändert. Es wurde nichts "
                                                       "gelöscht; die Liste zeigt nun das "
                                                       "Protokoll, wie es jetzt ist."));
        // Leads on to true: the list must be read again to show the log as it now stands.
        break;
    }
    return true;
}

bool deleteWholeLogAsked(QWidget* parent, const QString& logPath)
{
    if (MessageBox::question(
            parent,
            Tarifwacht::tr("Möchen sie wirklich das gesamte Verbindungsprotokoll löschen?")) !=
        QMessageBox::Yes)
        return false;
    // On failure the viewer is told not to reload, so it keeps its rows.
    if (!deleteWholeLog(logPath)) {
        MessageBox::information(parent,
                                Tarifwacht::tr("Das Protokoll konnte nicht gelöscht werden."));
        return false;
    }
    MessageBox::information(parent, Tarifwacht::tr("Das Protokoll wurde erfolgreich gelöscht."));
    return true;
}
