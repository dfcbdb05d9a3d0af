// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/report_command.h"

#include "common/language.h"
#include "common/options.h"
#include "common/settings_store.h"
#include "common/text_formats.h"
#include "common/volume_text.h"
#include "log/log_table.h"
#include "log/record_export.h"
#include "reports/billing.h"
#include "reports/budget_warnings.h"
#include "reports/contracts.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Every message in this file reaches stderr through here, so stdout holds only the report. The
// text is shaped by commandLineError and written as UTF-8 bytes.
void say(const QString& message)
{
    const QByteArray text = commandLineError(message).toUtf8();
    std::fwrite(text.constData(), 1, size_t(text.size()), stderr);
}

// The one message for any failure to open or write the output descriptor, used by both commands.
QString notWritten()
{
    return Tarifwacht::tr("Die Ausgabe konnte nicht geschrieben werden.");
}

// The first and last day of the billing period, in the interface's date format. runCheckBudget
// appends the days left to it.
QString periodLine(const BillingPeriod& period)
{
    return Tarifwacht::tr("Abrechnungszeitraum: %1 – %2")
        .arg(shownDate(period.first), shownDate(period.last));
}

// What keeps the log at `path` from being read, as a message; none when it can be read. A path
// that is no regular file is never opened for reading, so a named pipe cannot make it wait.
struct LogPathCheck {
    // Set only when stat reports ENOENT. runCheckBudget takes that as an empty log.
    // runReportCommand looks only at `problem`, which is also filled then, so there it is a
    // failure.
    bool missing = false;
    // Empty only when every check passed; callers test this field, not `missing`, for failure.
    QString problem;
};

// Checks in three steps: stat for existence and permission on the path, the file type for a
// regular file, and an open that only probes read permission. Nothing is read here; LogTable::read
// does the reading afterwards.
LogPathCheck checkLogPath(const QString& path)
{
    // Shared by the EACCES case of stat and by the EACCES or EPERM case of open, so both give the
    // same wording.
    const auto notAllowed = [&path] {
        return Tarifwacht::tr("Das Protokoll %1 darf nicht gelesen werden (keine Berechtigung).")
            .arg(path);
    };
    const auto unreadable = [&path](int error) {
        return Tarifwacht::tr("Das Protokoll %1 kann nicht gelesen werden (%2).")
            .arg(path, QString::fromLocal8Bit(std::strerror(error)));
    };
    // Converted to the local 8-bit file name encoding that the POSIX calls below expect.
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    // stat follows symbolic links. A link to a regular log passes, and a dangling link gives
    // ENOENT, so it counts as missing.
    if (::stat(name.constData(), &status) != 0) {
        switch (errno) {
        case ENOENT:
            return {true, Tarifwacht::tr("Es existiert noch kein Protokoll (%1).").arg(path)};
        case ENOTDIR:
            return {false,
                    Tarifwacht::tr("%1 kann kein Protokoll sein: ein Teil des Pfades ist kein "
                                   "Verzeichnis.")
                        .arg(path)};
        case EACCES:
            return {false, notAllowed()};
        default:
            return {false, unreadable(errno)};
        }
    }
    // Tested before the general non-regular case so that a directory gets its own message.
    if (S_ISDIR(status.st_mode))
        return {false, Tarifwacht::tr("%1 ist ein Verzeichnis, kein Protokoll.").arg(path)};
    if (!S_ISREG(status.st_mode)) {
        // A FIFO or socket is named as such. Any other non-regular type stat can report (character
        // or block device) is called a device.
        const QString kind = S_ISFIFO(status.st_mode)   ? Tarifwacht::tr("eine benannte Pipe")
                             : S_ISSOCK(status.st_mode) ? Tarifwacht::tr("ein Socket")
                                                        : Tarifwacht::tr("ein Gerät");
        return {false,
                Tarifwacht::tr("%1 ist keine Datei, sondern %2; das Protokoll ist eine gewöhnliche "
                               "Datei.")
                    .arg(path, kind)};
    }
    // The descriptor only shows that reading is permitted and is closed at once. O_NOCTTY keeps a
    // terminal from becoming the controlling terminal, and O_CLOEXEC keeps the descriptor out of
    // child processes.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    // errno here still comes from open, since nothing runs in between.
    if (fd < 0)
        return {false, errno == EACCES || errno == EPERM ? notAllowed() : unreadable(errno)};
    ::close(fd);
    // Default members: not missing and no problem, which means readable.
    return {};
}

// The contracts of the store that `name` names, in their order; all of them for no name.
std::vector<std::size_t> contractsNamed(const std::vector<Contract>& contracts, const QString& name)
{
    // Indices rather than copies, so callers can index `contracts` and compare with what
    // contractOf returns.
    std::vector<std::size_t> named;
    for (std::size_t at = 0; at < contracts.size(); ++at) {
        // An empty name matches every contract. A name shared by several contracts yields all of
        // them, in store order.
        if (name.isEmpty() || contracts[at].name == name)
            named.push_back(at);
    }
    // The message is said here, so callers only need to return exit code 2 on an empty result.
    if (named.empty())
        say(Tarifwacht::tr("Einen Vertrag „%1“ gibt es nicht.").arg(name));
    return named;
}

// The bill's total in cents, formatted in the chosen currency.
QString billLine(const Bill& bill, Currency currency)
{
    return Tarifwacht::tr("Rechnung bisher: %1").arg(shownMoney(bill.totalCents(), currency));
}

// The report's JSON object with the contract's period and bill after the totals.
QByteArray withBill(QByteArray json, const Contract& contract, const Bill& bill)
{
    // The report object is taken to end at its last closing brace.
    const qsizetype end = json.lastIndexOf('}');
    // Without a brace the report is returned unchanged, so the bill fields are simply absent.
    if (end < 0)
        return json;
    // The contract name goes through appendJsonString so it is escaped as a JSON string. Dates are
    // ISO, and the bill is given both as integer cents and as a decimal string.
    QByteArray fields = ",\n  \"contract\": ";
    appendJsonString(fields, contract.name.toUtf8());
    fields += ",\n  \"period_first\": \"" + bill.period.first.toString(Qt::ISODate).toLatin1() +
              "\",\n  \"period_last\": \"" + bill.period.last.toString(Qt::ISODate).toLatin1() +
              "\",\n  \"bill_cents\": " + QByteArray::number(bill.totalCents()) +
              ",\n  \"bill\": \"" + centsAsDecimal(bill.totalCents()) + '"';
    // The volume field appears only when the bill counts volume.
    if (bill.hasVolume)
        fields += ",\n  \"bill_volume_bytes\": " + QByteArray::number(bill.volumeBytes);
    // Inserted at the newline just before the last brace. For example, "{\n  \"a\": 1\n}" becomes
    // "{\n  \"a\": 1,\n  \"contract\": …\n}", so the fields follow the last existing one.
    json.insert(json.lastIndexOf('\n', end), fields);
    return json;
}

} // namespace

// The order matters. The contract name is checked first (exit 2), then the log path and its
// reading (exit 1), then the output is opened. After that, either the totals report or the record
// export runs.
int runReportCommand(const CommandLine& commandLine, const Clock& clock, int output)
{
    // A contract that is not there is a mistake in the call, whatever the log holds.
    const SettingsStore store(commandLine.paths.configDir);
    std::vector<Contract> contracts;
    std::size_t contract = 0;
    // Contracts are read only for --period; otherwise the store supplies just the currency.
    if (commandLine.report.currentPeriod) {
        contracts = readContracts(store);
        const std::vector<std::size_t> named = contractsNamed(contracts, commandLine.contract);
        if (named.empty())
            return 2;
        // The first match: with no --contract that is the store's first contract, and with a name
        // shared by several it is the first of them.
        contract = named.front();
    }
    const QString logPath = commandLine.paths.logFile();
    // A missing log is a failure here (exit 1), unlike in runCheckBudget.
    if (const LogPathCheck check = checkLogPath(logPath); !check.problem.isEmpty()) {
        say(check.problem);
        return 1;
    }
    const std::optional<LogTable> table = LogTable::read(logPath);
    if (!table) {
        say(Tarifwacht::tr("Das Protokoll %1 konnte nicht gelesen werden.").arg(logPath));
        return 1;
    }

    // Straight to the descriptor in large pieces: an export of a long log is mostly writing.
    QFile out;
    // QFile wraps the given descriptor. Qt's default for this overload leaves the descriptor open
    // when `out` is destroyed.
    if (!out.open(output, QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        say(notWritten());
        return 1;
    }
    // A copy, because with --period its selection is replaced by the contract's period and filter.
    ReportRequest request = commandLine.report;
    if (!request.exportRecords) {
        // Totals in the currency the windows show; reading the settings writes nothing.
        const Currency currency = chosenCurrency(store);
        QByteArray report;
        std::optional<Bill> bill;
        if (request.currentPeriod) {
            // The bill's period, derived from the clock's date, replaces whatever date range the
            // command line selected.
            bill = contractBill(&*table, store, contracts, contract, clock.now().date(), currency);
            request.selection.from = bill->period.first;
            request.selection.to = bill->period.last;
            // With one contract every entry counts, as before there were several.
            if (contracts.size() > 1) {
                // The filter captures `contracts` by reference. It is safe only because aggregate
                // runs before this function returns.
                request.selection.connectionTaken = [&contracts, contract](const QString& name) {
                    return contractOf(contracts, name) == contract;
                };
            }
            // Only the text report gets the bill as a heading; for JSON the bill is inserted into
            // the object by withBill instead.
            if (request.reportFormat == ReportFormat::Text) {
                QStringList lines{periodLine(bill->period)};
                if (contracts.size() > 1)
                    lines << Tarifwacht::tr("Vertrag: %1").arg(contracts[contract].name);
                lines << billLine(*bill, currency);
                if (bill->hasVolume)
                    lines << Tarifwacht::tr("Volumen bisher: %1")
                                 .arg(formatVolume(bill->volumeBytes));
                // The blank line separates the bill heading from the totals report that follows.
                report = lines.join(u'\n').toUtf8() + "\n\n";
            }
        }
        report += formatReport(aggregate(*table, request.selection, request.grouping, currency),
                               request.reportFormat);
        if (bill && request.reportFormat == ReportFormat::Json)
            report = withBill(std::move(report), contracts[contract], *bill);
        // The whole report goes out in one write; a short write counts as failure.
        if (out.write(report) != report.size()) {
            say(notWritten());
            return 1;
        }
        return 0;
    }
    // The export has no currency and no bill. It writes the selected records straight to the
    // opened descriptor.
    const ExportOutcome outcome =
        exportRecords(*table, nullptr, request.selection, request.exportFormat, out);
    if (!outcome.written) {
        say(notWritten());
        return 1;
    }
    // Lines skipped by the export are only noted on stderr; the exit code stays 0.
    if (outcome.skippedLines == 1)
        say(Tarifwacht::tr("1 Zeile des Protokolls ist keine Verbindung und wurde nicht "
                           "ausgegeben."));
    else if (outcome.skippedLines > 1)
        say(Tarifwacht::tr("%1 Zeilen des Protokolls sind keine Verbindung und wurden nicht "
                           "ausgegeben.")
                .arg(outcome.skippedLines));
    return 0;
}

// Unlike runReportCommand, a missing log is allowed here. `table` stays empty and contractBill
// receives nullptr, so only base fees count.
int runCheckBudget(const CommandLine& commandLine, const Clock& clock, int output)
{
    const QString logPath = commandLine.paths.logFile();
    std::optional<LogTable> table;
    // A log that exists but fails the checks or the read still ends with exit code 1.
    if (const LogPathCheck check = checkLogPath(logPath); !check.missing) {
        if (!check.problem.isEmpty()) {
            say(check.problem);
            return 1;
        }
        table = LogTable::read(logPath);
        if (!table) {
            say(Tarifwacht::tr("Das Protokoll %1 konnte nicht gelesen werden.").arg(logPath));
            return 1;
        }
    }
    // The store is read after the log checks, so a log problem is reported before an unknown
    // contract name.
    const SettingsStore store(commandLine.paths.configDir);
    const Currency currency = chosenCurrency(store);
    const std::vector<Contract> contracts = readContracts(store);
    // Without --contract every contract is checked, each in its own block.
    const std::vector<std::size_t> checked = contractsNamed(contracts, commandLine.contract);
    if (checked.empty())
        return 2;
    QStringList lines;
    int exitCode = 0;
    // The exit code gathers over all contracts, and 3 wins over 4. Over then warning gives 3 and
    // stays 3; warning then over gives 4, then 3.
    for (const std::size_t at : checked) {
        const BillingSettings& settings = contracts[at].billing;
        const Bill bill = contractBill(table ? &*table : nullptr, store, contracts, at,
                                       clock.now().date(), currency);
        const BudgetState state = budgetState(bill, settings);
        // Headings and blank separator lines appear only when more than one contract is checked.
        if (checked.size() > 1) {
            if (!lines.isEmpty())
                lines << QString();
            lines << Tarifwacht::tr("Vertrag: %1").arg(contracts[at].name);
        }
        lines << periodLine(bill.period) + daysLeftText(bill.daysLeft())
              << billLine(bill, currency);
        if (bill.hasVolume)
            lines << Tarifwacht::tr("Volumen bisher: %1").arg(formatVolume(bill.volumeBytes));
        // Pointers into `state` let one loop print the line of each limit that is set, cost before
        // volume.
        for (const auto& [kind, limit] : {std::pair{LimitKind::Cost, &state.cost},
                                          std::pair{LimitKind::Volume, &state.volume}}) {
            if (limit->set)
                lines << limitLine(kind, *limit, currency);
        }
        // The worst state decides: over a limit (3) before the warning (4) before none (0).
        if (!state.cost.set && !state.volume.set) {
            // With no limit set the exit code is left as it is.
            lines << Tarifwacht::tr("Stand: kein Limit gesetzt");
        } else if (state.level() == BudgetLevel::Over) {
            lines << Tarifwacht::tr("Stand: Limit erreicht");
            // Set unconditionally, so it overrides a 4 from an earlier contract.
            exitCode = 3;
        } else if (state.level() == BudgetLevel::Warning) {
            lines << Tarifwacht::tr("Stand: Warnschwelle (%1 %) erreicht")
                         .arg(settings.warningPercent);
            // Only raised from 0, so an earlier 3 is never lowered to 4.
            if (exitCode == 0)
                exitCode = 4;
        } else {
            lines << Tarifwacht::tr("Stand: unter der Warnschwelle (%1 %)")
                         .arg(settings.warningPercent);
        }
    }
    // All contracts' lines are written in one go at the end. A failed write returns 1 even when a
    // limit was reached.
    const QByteArray text = lines.join(u'\n').toUtf8() + '\n';
    QFile out;
    if (!out.open(output, QIODevice::WriteOnly | QIODevice::Unbuffered) ||
        out.write(text) != text.size()) {
        say(notWritten());
        return 1;
    }
    return exitCode;
}
