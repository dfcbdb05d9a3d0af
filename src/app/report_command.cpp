// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/report_command.h"

#include "common/file_tools.h"
#include "common/options.h"
#include "common/settings_store.h"
#include "log/log_table.h"

#include <QFile>

#include <cstdio>
#include <unistd.h>

namespace {

void say(const QString& message)
{
    const QByteArray text = message.toUtf8() + '\n';
    std::fwrite(text.constData(), 1, size_t(text.size()), stderr);
}

QString notWritten()
{
    return QStringLiteral("Die Ausgabe konnte nicht geschrieben werden.");
}

} // namespace

int runReportCommand(const CommandLine& commandLine)
{
    const QString logPath = commandLine.paths.logFile();
    if (!FileExists(logPath)) {
        say(QStringLiteral("Es existiert noch kein Protokoll (%1).").arg(logPath));
        return 1;
    }
    const std::optional<LogTable> table = LogTable::read(logPath);
    if (!table) {
        say(QStringLiteral("Das Protokoll %1 konnte nicht gelesen werden.").arg(logPath));
        return 1;
    }

    // Straight to the descriptor in large pieces: an export of a long log is mostly writing.
    QFile out;
    if (!out.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        say(notWritten());
        return 1;
    }
    const ReportRequest& request = commandLine.report;
    if (!request.exportRecords) {
        // Totals in the currency the windows show; reading the settings writes nothing.
        const Currency currency = chosenCurrency(SettingsStore(commandLine.paths.configDir));
        const QByteArray report =
            formatReport(aggregate(*table, request.selection, request.grouping, currency),
                         request.reportFormat);
        if (out.write(report) != report.size()) {
            say(notWritten());
            return 1;
        }
        return 0;
    }
    const ExportOutcome outcome =
        exportRecords(*table, nullptr, request.selection, request.exportFormat, out);
    if (!outcome.written) {
        say(notWritten());
        return 1;
    }
    if (outcome.skippedLines == 1)
        say(QStringLiteral("1 Zeile des Protokolls ist keine Verbindung und wurde nicht "
                           "ausgegeben."));
    else if (outcome.skippedLines > 1)
        say(QStringLiteral("%1 Zeilen des Protokolls sind keine Verbindung und wurden nicht "
                           "ausgegeben.")
                .arg(outcome.skippedLines));
    return 0;
}
