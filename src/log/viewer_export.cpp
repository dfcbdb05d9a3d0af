// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/viewer_export.h"

#include "common/clock.h"
#include "common/language.h"
#include "common/message_box.h"
#include "log/log_model.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QProgressBar>
#include <QSaveFile>

#include <limits>

namespace {

// Writes the records the log viewer lists into a file chosen in a save dialog, in one of the three
// formats of exportChoices. exportShownRecords runs the dialog, finds the format from the chosen
// filter's index in exportChoices, and calls writeExport with a progress callback. writeExport
// writes through a QSaveFile and turns the outcome into the message for the user. The dialog's
// name filters are built from exportChoices in the same order, since only their indices link a
// filter to its format and suffix. Repaints of the progress bar come at least this many
// milliseconds apart.
constexpr qint64 kProgressIntervalMs = 100;

// QProgressBar takes int ranges, so larger counts are clamped and pin the bar at its maximum.
int progressLimit(qsizetype value)
{
    return int(std::min<qsizetype>(value, std::numeric_limits<int>::max()));
}

} // namespace

const std::array<ExportChoice, 3>& exportChoices()
{
    // A function-local static is built on the first call, so its texts are translated in the
    // language active at that moment.
    static const std::array<ExportChoice, 3> choices = {
        {{Tarifwacht::tr("CSV für Tabellenkalkulationen (*.csv)"), QStringLiteral("csv"),
          ExportFormat::SpreadsheetCsv},
         {Tarifwacht::tr("CSV nach RFC 4180 (*.csv)"), QStringLiteral("csv"), ExportFormat::Csv},
         {Tarifwacht::tr("JSON (*.json)"), QStringLiteral("json"), ExportFormat::Json}}};
    return choices;
}

ExportResult writeExport(const QString& path, const LogModel& model, ExportFormat format,
                         const ExportProgress& progress)
{
    const QString shownPath = QDir::toNativeSeparators(path);
    QSaveFile file(path);
    ExportOutcome outcome;
    // Unbuffered: every piece goes to the disk as it is written and its result is looked at,
    // so a full disk is noticed before the file could take its name.
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        // Without a filter, an empty vector and a null row pointer make exportRecords take the
        // whole table; with one, only the listed rows.
        const std::vector<qsizetype> rows =
            model.showsAll() ? std::vector<qsizetype>() : model.shownRows();
        outcome = exportRecords(model.table(), model.showsAll() ? nullptr : &rows, {}, format, file,
                                progress);
    }
    // commit is not tried once writing has failed; cancelWriting then drops the temporary file, so
    // an older file of that name stays as it was.
    if (!outcome.written || !file.commit()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return {false, Tarifwacht::tr("Das Protokoll konnte nicht nach „%1“ exportiert werden "
                                      "(%2). Es wurde nichts geschrieben.")
                           .arg(shownPath, reason)};
    }
    // One record gets its own singular text; any other count, 0 included, uses the plural one.
    QString message =
        outcome.records == 1
            ? Tarifwacht::tr("1 Verbindung wurde nach „%1“ exportiert.").arg(shownPath)
            : Tarifwacht::tr("%1 Verbindungen wurden nach „%2“ exportiert.")
                  .arg(outcome.records)
                  .arg(shownPath);
    // Listed rows that are not connection records are counted by the export and named in the
    // message.
    if (outcome.skippedLines > 0)
        message += Tarifwacht::tr(" %1 angezeigte Zeilen sind keine Verbindung und fehlen darin.")
                       .arg(outcome.skippedLines);
    return {true, message};
}

void exportShownRecords(QWidget* parent, const LogModel& model, const Clock& clock,
                        QProgressBar* progress)
{
    QFileDialog dialog(parent, Tarifwacht::tr("Protokoll exportieren"));
    dialog.setObjectName(QStringLiteral("Exportdialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    QStringList filters;
    for (const ExportChoice& choice : exportChoices())
        filters << choice.nameFilter;
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(exportChoices()[0].suffix);
    dialog.setDirectory(QDir::homePath());
    // A file name in the user's language ("protokoll.csv", "log.csv").
    dialog.selectFile(Tarifwacht::tr("protokoll") + QStringLiteral(".csv"));
    // The name follows the format chosen: "protokoll.csv" becomes "protokoll.json".
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& f) {
        // A filter's index in the dialog's list is its index in exportChoices; a filter not found
        // there leaves the suffix alone.
        const qsizetype index = dialog.nameFilters().indexOf(f);
        if (index < 0)
            return;
        const QString suffix = exportChoices()[size_t(index)].suffix;
        dialog.setDefaultSuffix(suffix);
        const QStringList files = dialog.selectedFiles();
        // Only a single file that is not a directory is renamed, and only when it ends in csv or
        // json, so a name typed with another suffix stays as typed.
        if (files.size() == 1 && !QFileInfo(files.front()).isDir()) {
            const QFileInfo file(files.front());
            if (file.suffix() == u"csv" || file.suffix() == u"json")
                dialog.selectFile(file.completeBaseName() + u'.' + suffix);
        }
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // A filter that is not found (-1) falls back to the first choice, spreadsheet CSV.
    const qsizetype choice = dialog.nameFilters().indexOf(dialog.selectedNameFilter());
    const ExportFormat format = exportChoices()[size_t(std::max<qsizetype>(choice, 0))].format;

    // Writing runs to its end without taking input; only the progress is repainted now and then.
    const qsizetype total = model.showsAll() ? model.table().size() : qsizetype(model.rowCount());
    // One more than the row count, and the callback shows rowsDone + 1, so an empty list still
    // gets the range 0 to 1 rather than 0 to 0, which Qt shows as a busy bar.
    progress->setRange(0, progressLimit(total + 1));
    progress->setValue(0);
    qint64 lastMs = clock.monotonicMs();
    const ExportResult result =
        writeExport(dialog.selectedFiles().front(), model, format, [&](qsizetype rowsDone) {
            const qint64 nowMs = clock.monotonicMs();
            // Calls less than 100 ms after the last repaint return at once, so painting does not
            // slow a long export.
            if (nowMs - lastMs < kProgressIntervalMs)
                return;
            lastMs = nowMs;
            progress->setValue(progressLimit(rowsDone + 1));
            // repaint paints at once, since no events are handled while the export writes.
            progress->repaint();
        });
    progress->setValue(0);
    if (result.written)
        MessageBox::information(parent, result.message);
    else
        MessageBox::error(parent, result.message);
}
