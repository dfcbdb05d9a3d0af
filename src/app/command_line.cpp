// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include "common/app_info.h"
#include "common/language.h"
#include "common/text_formats.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <tuple>

namespace {

// Makes a relative path absolute against the working directory and cleans it, so "conf/../x"
// started in /home/a becomes "/home/a/x"; nonDefaultOptions uses the same form, so both sides of
// its comparison match.
QString absoluteDir(const QString& dir)
{
    return QDir::cleanPath(QDir(dir).absolutePath());
}

// Why the directory `path`, given with `option` to a command that only reads, cannot serve; empty
// when it can. A path mistyped must not read as settings without limits or as an empty log, so it
// is not a directory, and with `mustExist` it exists too.
QString readOnlyDirectoryProblem(const char* option, const QString& path, bool mustExist)
{
    struct stat status {};
    // errno is read right after stat, before any other call can overwrite it; 0 means stat
    // succeeded and `status` is filled.
    const int error = ::stat(QFile::encodeName(path).constData(), &status) == 0 ? 0 : errno;
    const QLatin1StringView name(option);
    // ENOTDIR covers a file used as a parent, such as "log.dbx/sub"; an existing file named as the
    // directory itself is caught by the S_ISDIR test.
    if ((error == 0 && !S_ISDIR(status.st_mode)) || error == ENOTDIR)
        return Tarifwacht::tr("%1: „%2“ ist kein Verzeichnis.").arg(name, path);
    // A missing directory is refused only with `mustExist`; without it, ENOENT falls through to
    // the empty result, and a read-only command then simply finds no files there.
    if (error == ENOENT && mustExist)
        return Tarifwacht::tr("%1: Das Verzeichnis „%2“ gibt es nicht.").arg(name, path);
    // Any other failure, such as EACCES on a parent, is reported with the system's text for the
    // error.
    if (error != 0 && error != ENOENT)
        return Tarifwacht::tr("%1: „%2“ ist nicht zugänglich (%3).")
            .arg(name, path, QString::fromLocal8Bit(std::strerror(error)));
    return {};
}

// "13.12.1999" (as the program shows dates) or "1999-12-13".
std::optional<QDate> readDateOption(const QString& text)
{
    // Static, so the expression is compiled once; anchored, so only exactly four, two and two
    // digits take the ISO path.
    static const QRegularExpression iso(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    if (iso.match(text).hasMatch()) {
        const QDate date = QDate::fromString(text, Qt::ISODate);
        // A text of ISO shape that names no day, such as "1999-02-30", gives nullopt here and is
        // not tried again as a German date.
        return date.isValid() ? std::optional(date) : std::nullopt;
    }
    return parseGermanDate(text);
}

struct GroupingName {
    const char* name;
    Grouping grouping;
};
// The names --by accepts, compared exactly and case-sensitively at the lookup below; a name added
// here also belongs in the error text that lists them.
constexpr GroupingName kGroupings[] = {
    {"day", Grouping::Day},
    {"week", Grouping::Week},
    {"month", Grouping::Month},
    {"year", Grouping::Year},
    {"hour", Grouping::Hour},
    {"weekday", Grouping::Weekday},
    {"connection", Grouping::Connection},
    {"user", Grouping::User},
};

// The names are char16_t literals (u"json"), so they compare with a QString through QStringView
// without a conversion.
template <typename Format> struct FormatName {
    const char16_t* name;
    Format format;
};

// The format that `name` names among `known`; nullopt when it is none of them.
template <typename Format> std::optional<Format>
formatNamed(const QString& name, std::initializer_list<FormatName<Format>> known)
{
    // Linear search in the order given; the comparison is exact, so "JSON" or "Csv" is not
    // accepted.
    for (const FormatName<Format>& entry : known) {
        if (name == QStringView(entry.name))
            return entry.format;
    }
    return std::nullopt;
}

// The first of `options` that is given; null when none is.
const QCommandLineOption* firstSet(const QCommandLineParser& parser,
                                   std::initializer_list<const QCommandLineOption*> options)
{
    // Returns in list order, not command-line order: with --user and --from both given, the
    // message names whichever comes first in `options`.
    const auto found = std::find_if(options.begin(), options.end(),
                                    [&](const QCommandLineOption* o) { return parser.isSet(*o); });
    return found == options.end() ? nullptr : *found;
}

QString onlyWithReportOrExport(const QCommandLineOption& option)
{
    // names().front() is the long name without dashes, which is why the text adds "--".
    return Tarifwacht::tr("--%1 gilt nur mit --report oder --export.").arg(option.names().front());
}

// The options of --report and --export; empty when they are fine, else what is wrong.
QString readReportOptions(const QCommandLineParser& parser, const QCommandLineOption& report,
                          const QCommandLineOption& exportOption,
                          const std::array<const QCommandLineOption*, 4>& filters,
                          const QCommandLineOption& by, const QCommandLineOption& format,
                          const QCommandLineOption& status, ReportRequest& request)
{
    // Both flags are read first because every later rule depends on which of the two, if either,
    // was given.
    const bool wantsReport = parser.isSet(report);
    const bool wantsExport = parser.isSet(exportOption);
    if (wantsReport && wantsExport)
        return Tarifwacht::tr("--report und --export gehen nicht zusammen.");
    // An unset option gives an empty value; it is read once and is used only in the branches that
    // have checked isSet(format).
    const QString formatName = parser.value(format);
    // --status takes nothing from this function but its format: text or json, text when --format
    // is absent. csv is refused here, although --report accepts it.
    if (parser.isSet(status)) {
        if (wantsReport || wantsExport)
            return Tarifwacht::tr("--status geht nicht mit --report oder --export zusammen.");
        // `filters` holds --from, --to, --user and --connection in that order, as parseCommandLine
        // passes them.
        if (const auto* option = firstSet(parser, {filters[0], filters[1], filters[2], filters[3]}))
            return onlyWithReportOrExport(*option);
        if (parser.isSet(by))
            return Tarifwacht::tr("--by gilt nur mit --report.");
        const auto chosen =
            parser.isSet(format)
                ? formatNamed<ReportFormat>(
                      formatName, {{u"text", ReportFormat::Text}, {u"json", ReportFormat::Json}})
                : ReportFormat::Text;
        if (!chosen)
            return Tarifwacht::tr("Unbekanntes Format für --status: \"%1\" (möglich sind text "
                                  "und json).")
                .arg(formatName);
        request.reportFormat = *chosen;
        return {};
    }
    // Without --report or --export, no filter, --by or --format may appear; --period is checked by
    // the caller.
    if (!wantsReport && !wantsExport) {
        if (const auto* option =
                firstSet(parser, {filters[0], filters[1], filters[2], filters[3], &by, &format}))
            return onlyWithReportOrExport(*option);
        return {};
    }
    // From here on exactly one of --report and --export is set.
    request.exportRecords = wantsExport;
    RecordSelection& selection = request.selection;
    // Each pair ties an option to the optional date it fills, so --from and --to share one reading
    // and one error text.
    for (const auto& [option, date] :
         {std::pair{filters[0], &selection.from}, std::pair{filters[1], &selection.to}}) {
        if (!parser.isSet(*option))
            continue;
        const QString value = parser.value(*option);
        *date = readDateOption(value);
        // An unreadable date ends the whole parse at once; the other filters are not read.
        if (!*date)
            return Tarifwacht::tr("Ungültiges Datum für --%1: \"%2\" (möglich sind z. B. "
                                  "13.12.1999 und 1999-12-13).")
                .arg(option->names().front(), value);
    }
    // User and entry names are taken exactly as written, without trimming, matching the help's
    // "genau so geschrieben".
    if (parser.isSet(*filters[2]))
        selection.user = parser.value(*filters[2]);
    if (parser.isSet(*filters[3]))
        selection.connection = parser.value(*filters[3]);

    // --by groups the sums of a report, so it is refused with --export even when its value would
    // be valid.
    if (parser.isSet(by)) {
        if (wantsExport)
            return Tarifwacht::tr("--by gilt nur mit --report.");
        const QString value = parser.value(by);
        const auto* found =
            std::find_if(std::begin(kGroupings), std::end(kGroupings),
                         [&](const GroupingName& g) { return value == QLatin1StringView(g.name); });
        if (found == std::end(kGroupings))
            return Tarifwacht::tr("Unbekannte Gruppierung für --by: \"%1\" (möglich sind day, "
                                  "week, month, year, hour, weekday, connection und user).")
                .arg(value);
        request.grouping = found->grouping;
    }

    // An export has no default format here: --format must name csv or json, and text is refused.
    if (wantsExport) {
        if (!parser.isSet(format))
            return Tarifwacht::tr("--export braucht --format csv oder --format json.");
        const auto chosen = formatNamed<ExportFormat>(
            formatName, {{u"csv", ExportFormat::Csv}, {u"json", ExportFormat::Json}});
        if (!chosen)
            return Tarifwacht::tr("Unbekanntes Format für --export: \"%1\" (möglich sind csv "
                                  "und json).")
                .arg(formatName);
        request.exportFormat = *chosen;
    } else if (parser.isSet(format)) {
        const auto chosen = formatNamed<ReportFormat>(formatName, {{u"text", ReportFormat::Text},
                                                                   {u"csv", ReportFormat::Csv},
                                                                   {u"json", ReportFormat::Json}});
        if (!chosen)
            return Tarifwacht::tr("Unbekanntes Format für --format: \"%1\" (möglich sind "
                                  "text, csv und json).")
                .arg(formatName);
        request.reportFormat = *chosen;
    }
    return {};
}

} // namespace

CommandLine parseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        Tarifwacht::tr("Tarifwacht 2000 überwacht Wähl- und getaktete Verbindungen und zeigt ihre "
                       "Kosten an."));
    const QCommandLineOption configDir(
        QStringLiteral("config-dir"),
        Tarifwacht::tr("Verzeichnis der Einstellungen (Standard: %1).")
            .arg(AppPaths::defaultConfigDir()),
        Tarifwacht::tr("VERZEICHNIS"));
    const QCommandLineOption dataDir(
        QStringLiteral("data-dir"),
        Tarifwacht::tr("Verzeichnis für protokoll.dbx, Sound1.wav und Sound2.wav (Standard: %1).")
            .arg(AppPaths::defaultDataDir()),
        Tarifwacht::tr("VERZEICHNIS"));
    // The default value "auto" makes parser.value(dialUp) give "auto" when --dialup is absent, so
    // parseDialUpChoice below always sees a value.
    const QCommandLineOption dialUp(
        QStringLiteral("dialup"),
        Tarifwacht::tr("Woher die Verbindungen kommen: auto (NetworkManager, wenn er läuft, sonst "
                       "pppd), networkmanager, ppp oder file:DATEI (Standard: auto)."),
        Tarifwacht::tr("QUELLE"), QStringLiteral("auto"));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  Tarifwacht::tr("Zeigt diese Hilfe an."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     Tarifwacht::tr("Zeigt die Version an."));
    const QCommandLineOption report(
        QStringLiteral("report"),
        Tarifwacht::tr("Gibt die Summen der Verbindungen im Protokoll aus (Verbindungen, Dauer, "
                       "Einheiten, Kosten, erste und letzte, Durchschnitt pro Tag, häufigste "
                       "Verbindung und häufigster Benutzer), ohne Fenster, und endet."));
    const QCommandLineOption exportOption(
        QStringLiteral("export"),
        Tarifwacht::tr("Gibt die Verbindungen des Protokolls selbst aus, in der Reihenfolge der "
                       "Datei (mit --format csv oder json), und endet."));
    const QCommandLineOption from(
        QStringLiteral("from"),
        Tarifwacht::tr("Nur Verbindungen ab diesem Tag (eingeschlossen; 13.12.1999 oder "
                       "1999-12-13)."),
        Tarifwacht::tr("DATUM"));
    const QCommandLineOption to(QStringLiteral("to"),
                                Tarifwacht::tr("Nur Verbindungen bis zu diesem Tag "
                                               "(eingeschlossen)."),
                                Tarifwacht::tr("DATUM"));
    const QCommandLineOption user(
        QStringLiteral("user"),
        Tarifwacht::tr("Nur Verbindungen dieses Benutzers (genau so geschrieben)."),
        QStringLiteral("NAME"));
    const QCommandLineOption connection(
        QStringLiteral("connection"),
        Tarifwacht::tr("Nur Verbindungen dieses Eintrags (genau so geschrieben)."),
        QStringLiteral("NAME"));
    const QCommandLineOption by(
        QStringLiteral("by"),
        Tarifwacht::tr("Summen je Gruppe: day, week (ISO-Woche), month, year, hour (Stunde des "
                       "Beginns), weekday (ab Montag), connection oder user."),
        Tarifwacht::tr("GRUPPE"));
    const QCommandLineOption format(
        QStringLiteral("format"),
        Tarifwacht::tr("Ausgabe: text (Standard bei --report und --status, in der Sprache der "
                       "Oberfläche), csv (RFC 4180, nicht bei --status) oder json."),
        QStringLiteral("FORMAT"));
    const QCommandLineOption period(
        QStringLiteral("period"),
        Tarifwacht::tr("Mit --report: nur der laufende Abrechnungszeitraum des ersten Vertrags "
                       "(oder des mit --contract gewählten): sein Stichtag, seine Verbindungen "
                       "und seine Rechnung bisher."));
    const QCommandLineOption checkBudget(
        QStringLiteral("check-budget"),
        Tarifwacht::tr("Gibt den Stand des Abrechnungszeitraums gegenüber den Limits aus und "
                       "endet mit 0 (unter der Warnschwelle), 4 (Warnschwelle erreicht) oder 3 "
                       "(Limit erreicht)."));
    const QCommandLineOption contract(
        QStringLiteral("contract"),
        Tarifwacht::tr("Mit --check-budget: nur dieser Vertrag (sonst alle, Ende mit dem Code des "
                       "schlechtesten); mit --report --period: der Zeitraum dieses Vertrags (sonst "
                       "der des ersten)."),
        QStringLiteral("NAME"));
    const QCommandLineOption language(
        QStringLiteral("language"),
        Tarifwacht::tr("Sprache der Oberfläche und der Ausgaben: de oder en "
                       "(Standard: nach LANGUAGE, LC_ALL, LC_MESSAGES und LANG)."),
        Tarifwacht::tr("SPRACHE"));
    const QCommandLineOption status(
        QStringLiteral("status"),
        Tarifwacht::tr("Fragt das laufende Programm nach der laufenden Verbindung und dem Stand "
                       "der Abrechnung (mit --format text oder json) und endet mit 0 (online), "
                       "5 (offline) oder 1 (das Programm läuft nicht)."));
    // Options not registered here make parse() fail, and the parser's own text is reported.
    parser.addOptions({configDir, dataDir, dialUp, help, version, report, exportOption, from, to,
                       user, connection, by, format, period, checkBudget, contract, status,
                       language});

    // `fail` sets action and text on `result` and returns a copy of it, so every error path
    // returns in one line.
    CommandLine result;
    // What was wrong, to be shown and ended with.
    const auto fail = [&result](const QString& problem) {
        result.action = CommandLine::Action::Fail;
        result.text = problem;
        return result;
    };
    // The order of the checks decides what wins: a parse error, a stray argument or an unknown
    // --language fails even beside --help, while --help or --version shows its text before any
    // later rule is tested, so "--help --report --export" prints the help.
    if (!parser.parse(arguments))
        return fail(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return fail(
            Tarifwacht::tr("Unbekanntes Argument: %1").arg(parser.positionalArguments().front()));
    // The value is checked here only so that it is reported; the language itself was chosen before
    // parsing.
    if (parser.isSet(language) && !languageFromName(parser.value(language)))
        return fail(unknownLanguageMessage(parser.value(language)));
    if (parser.isSet(help)) {
        result.action = CommandLine::Action::ShowText;
        result.text =
            parser.helpText() +
            Tarifwacht::tr(
                "\nBeispiele:\n"
                "  tarifwacht --report\n"
                "  tarifwacht --report --from 01.12.1999 --to 1999-12-31 --by day\n"
                "  tarifwacht --report --user anna --by month --format json\n"
                "  tarifwacht --export --connection T-Online --format csv > verbindungen.csv\n"
                "  tarifwacht --report --period\n"
                "  tarifwacht --check-budget || echo \"Limit beachten\"\n"
                "  tarifwacht --status --format json\n"
                "\n--report und --export lesen nur das Protokoll (auch während das Programm "
                "läuft)\nund enden mit 0 (erledigt), 1 (kein lesbares Protokoll) oder 2 "
                "(falsche Optionen).\n");
        return result;
    }
    if (parser.isSet(version)) {
        result.action = CommandLine::Action::ShowText;
        result.text = applicationTitle() + u' ' + QString::fromLatin1(kVersionText) + u'\n' +
                      QStringLiteral("Copyright (C) 2000-2026 Tarifwacht Software\n") +
                      Tarifwacht::tr("Lizenz GPLv3+: GNU GPL Version 3 oder später "
                                     "<https://gnu.org/licenses/gpl.html>.\n"
                                     "Dies ist freie Software: Sie dürfen sie ändern und "
                                     "weitergeben.\n"
                                     "Es gibt KEINE GARANTIE, soweit das Gesetz es zulässt.\n");
        return result;
    }
    // An empty value is refused outright; absoluteDir("") would otherwise turn it into the working
    // directory.
    for (const auto& [option, name] :
         {std::pair{&configDir, "--config-dir"}, {&dataDir, "--data-dir"}}) {
        if (parser.isSet(*option) && parser.value(*option).isEmpty())
            return fail(Tarifwacht::tr("%1 braucht ein Verzeichnis.").arg(QLatin1StringView(name)));
    }
    // The braced list builds the array of four filters in the order readReportOptions expects.
    if (const QString problem =
            readReportOptions(parser, report, exportOption, {&from, &to, &user, &connection}, by,
                              format, status, result.report);
        !problem.isEmpty())
        return fail(problem);
    // --period brings its own dates, so it needs --report (not --export) and excludes --from and
    // --to.
    if (parser.isSet(period)) {
        QString problem;
        if (!parser.isSet(report))
            problem = Tarifwacht::tr("--period gilt nur mit --report.");
        else if (parser.isSet(from) || parser.isSet(to))
            problem = Tarifwacht::tr("--period geht nicht mit --from oder --to zusammen.");
        if (!problem.isEmpty())
            return fail(problem);
        // currentPeriod is set before the --contract check, which accepts it in place of
        // --check-budget.
        result.report.currentPeriod = true;
    }
    // Report is set before --check-budget is read, so combining the two is caught by the action
    // and not by a second isSet test.
    if (parser.isSet(report) || parser.isSet(exportOption))
        result.action = CommandLine::Action::Report;
    if (parser.isSet(checkBudget)) {
        if (result.action == CommandLine::Action::Report)
            return fail(
                Tarifwacht::tr("--check-budget geht nicht mit --report oder --export zusammen."));
        result.action = CommandLine::Action::CheckBudget;
    }
    // --contract is checked after the action is final; its value is trimmed, unlike --user and
    // --connection.
    if (parser.isSet(contract)) {
        if (result.action != CommandLine::Action::CheckBudget && !result.report.currentPeriod)
            return fail(Tarifwacht::tr("--contract gilt nur mit --check-budget oder mit --report "
                                       "--period."));
        result.contract = parser.value(contract).trimmed();
    }
    // --status is decided last, since --check-budget would already have set the action; its
    // conflicts with --report and --export were refused in readReportOptions.
    if (parser.isSet(status)) {
        if (result.action == CommandLine::Action::CheckBudget || parser.isSet(period))
            return fail(Tarifwacht::tr("--status geht nicht mit --check-budget oder --period "
                                       "zusammen."));
        result.action = CommandLine::Action::Status;
    }
    // --dialup is read for every action, so a wrong value fails even with --report, which reads no
    // connections.
    const auto choice = parseDialUpChoice(parser.value(dialUp));
    if (!choice)
        return fail(Tarifwacht::tr("Unbekannte Quelle für --dialup: \"%1\" (möglich sind auto, "
                                   "networkmanager, ppp und file:DATEI).")
                        .arg(parser.value(dialUp)));
    result.dialUp = *choice;
    // Paths given are made absolute; the defaults are taken as AppPaths gives them.
    result.paths.configDir = parser.isSet(configDir) ? absoluteDir(parser.value(configDir))
                                                     : AppPaths::defaultConfigDir();
    result.paths.dataDir =
        parser.isSet(dataDir) ? absoluteDir(parser.value(dataDir)) : AppPaths::defaultDataDir();
    // The directory of the running executable, taken from Qt, not from the arguments.
    result.paths.programDir = QCoreApplication::applicationDirPath();
    // The window reports a directory it cannot use itself, in a box; a script gets exit code 2.
    if (result.action == CommandLine::Action::Report ||
        result.action == CommandLine::Action::CheckBudget) {
        // --check-budget without its settings has no limit to check.
        const bool settingsNeeded = result.action == CommandLine::Action::CheckBudget;
        // Only directories given on the command line are checked; the defaults are not. Only
        // --config-dir with --check-budget must exist: "--report --data-dir /nope" passes, while
        // "--check-budget --config-dir /nope" fails.
        for (const auto& [option, name, path, mustExist] :
             {std::tuple{&configDir, "--config-dir", result.paths.configDir, settingsNeeded},
              std::tuple{&dataDir, "--data-dir", result.paths.dataDir, false}}) {
            if (!parser.isSet(*option))
                continue;
            if (QString problem = readOnlyDirectoryProblem(name, path, mustExist);
                !problem.isEmpty())
                return fail(problem);
        }
    }
    return result;
}

// Both sides are compared in cleaned absolute form, so a default written with a trailing slash or
// a "." still counts as the default and is left out.
QStringList nonDefaultOptions(const AppPaths& paths, const DialUpChoice& dialUp)
{
    QStringList options;
    // Each path that differs becomes an option followed by its value, two list entries in all.
    if (absoluteDir(paths.configDir) != absoluteDir(AppPaths::defaultConfigDir()))
        options << QStringLiteral("--config-dir") << absoluteDir(paths.configDir);
    if (absoluteDir(paths.dataDir) != absoluteDir(AppPaths::defaultDataDir()))
        options << QStringLiteral("--data-dir") << absoluteDir(paths.dataDir);
    switch (dialUp.kind) {
    // Auto is the default and adds nothing.
    case DialUpChoice::Kind::Auto:
        break;
    case DialUpChoice::Kind::NetworkManager:
        options << QStringLiteral("--dialup") << QStringLiteral("networkmanager");
        break;
    case DialUpChoice::Kind::Ppp:
        options << QStringLiteral("--dialup") << QStringLiteral("ppp");
        break;
    case DialUpChoice::Kind::File:
        // The file path is made absolute against the working directory at the time of this call,
        // so a later start from elsewhere reads the same file.
        options << QStringLiteral("--dialup")
                << QStringLiteral("file:") +
                       QDir::cleanPath(QDir::current().absoluteFilePath(dialUp.path));
        break;
    }
    return options;
}

QString commandLineError(const QString& message)
{
    // The program name opens the message and a newline ends it, so it can go to stderr as it is.
    return QStringLiteral("tarifwacht: ") + message + u'\n';
}

QString usageError(const QString& message)
{
    // The hint to --help goes on its own line after the message.
    return commandLineError(message) +
           Tarifwacht::tr("„tarifwacht --help“ liefert weitere Informationen.") + u'\n';
}
