// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/report_command.h"

#include "common/file_tools.h"
#include "common/options.h"
#include "common/settings_store.h"
#include "common/text_formats.h"
#include "log/log_table.h"
#include "reports/billing.h"
#include "reports/budget_warnings.h"

#include <QDate>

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

QString periodLine(const BillingPeriod& period)
{
    return QStringLiteral("Abrechnungszeitraum: %1 – %2")
        .arg(period.first.toString(QStringLiteral("dd.MM.yyyy")),
             period.last.toString(QStringLiteral("dd.MM.yyyy")));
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
    ReportRequest request = commandLine.report;
    if (!request.exportRecords) {
        // Totals in the currency the windows show; reading the settings writes nothing.
        const SettingsStore store(commandLine.paths.configDir);
        const Currency currency = chosenCurrency(store);
        QByteArray report;
        if (request.currentPeriod) {
            const BillingPeriod period =
                periodContaining(QDate::currentDate(), readBillingSettings(store).startDay);
            request.selection.from = period.first;
            request.selection.to = period.last;
            if (request.reportFormat == ReportFormat::Text)
                report = periodLine(period).toUtf8() + "\n\n";
        }
        report += formatReport(aggregate(*table, request.selection, request.grouping, currency),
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

int runCheckBudget(const CommandLine& commandLine)
{
    const QString logPath = commandLine.paths.logFile();
    std::optional<LogTable> table;
    if (QFile::exists(logPath)) {
        table = LogTable::read(logPath);
        if (!table) {
            say(QStringLiteral("Das Protokoll %1 konnte nicht gelesen werden.").arg(logPath));
            return 1;
        }
    }
    const SettingsStore store(commandLine.paths.configDir);
    const BillingSettings settings = readBillingSettings(store);
    const Currency currency = chosenCurrency(store);
    const Bill bill = computeBill(table ? &*table : nullptr, store, settings,
                                  QDate::currentDate(), currency);
    const BudgetState state = budgetState(bill, settings);

    QStringList lines{periodLine(bill.period) +
                          QStringLiteral(" (noch %1 Tage)").arg(bill.daysLeft()),
                      QStringLiteral("Rechnung bisher: %1")
                          .arg(formatMoneyGrouped(bill.totalCents(), currency))};
    if (bill.hasVolume)
        lines << QStringLiteral("Volumen bisher: %1").arg(formatMegabytes(bill.volumeBytes));
    for (const auto& [kind, limit] : {std::pair{LimitKind::Cost, &state.cost},
                                      std::pair{LimitKind::Volume, &state.volume}}) {
        if (limit->set)
            lines << limitLine(kind, *limit, currency);
    }
    int exitCode = 0;
    if (!state.cost.set && !state.volume.set) {
        lines << QStringLiteral("Stand: kein Limit gesetzt");
    } else if (state.level() == BudgetLevel::Over) {
        lines << QStringLiteral("Stand: Limit erreicht");
        exitCode = 3;
    } else if (state.level() == BudgetLevel::Warning) {
        lines << QStringLiteral("Stand: Warnschwelle (%1 %) erreicht").arg(settings.warningPercent);
        exitCode = 4;
    } else {
        lines << QStringLiteral("Stand: unter der Warnschwelle (%1 %)")
                     .arg(settings.warningPercent);
    }
    const QByteArray text = lines.join(u'\n').toUtf8() + '\n';
    if (std::fwrite(text.constData(), 1, size_t(text.size()), stdout) != size_t(text.size()) ||
        std::fflush(stdout) != 0) {
        say(notWritten());
        return 1;
    }
    return exitCode;
}
