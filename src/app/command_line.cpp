// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include "common/app_info.h"
#include "common/text_formats.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>

#include <algorithm>
#include <array>

namespace {

QString absoluteDir(const QString& dir)
{
    return QDir::cleanPath(QDir(dir).absolutePath());
}

// "13.12.1999" (as the program shows dates) or "1999-12-13".
std::optional<QDate> readDateOption(const QString& text)
{
    static const QRegularExpression iso(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    if (iso.match(text).hasMatch()) {
        const QDate date = QDate::fromString(text, Qt::ISODate);
        return date.isValid() ? std::optional(date) : std::nullopt;
    }
    return parseGermanDate(text);
}

struct GroupingName {
    const char* name;
    Grouping grouping;
};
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

// The options of --report and --export; empty when they are fine, else what is wrong.
QString readReportOptions(const QCommandLineParser& parser, const QCommandLineOption& report,
                          const QCommandLineOption& exportOption,
                          const std::array<const QCommandLineOption*, 4>& filters,
                          const QCommandLineOption& by, const QCommandLineOption& format,
                          ReportRequest& request)
{
    const bool wantsReport = parser.isSet(report);
    const bool wantsExport = parser.isSet(exportOption);
    if (wantsReport && wantsExport)
        return QStringLiteral("--report und --export gehen nicht zusammen.");
    if (!wantsReport && !wantsExport) {
        for (const QCommandLineOption* option : filters) {
            if (parser.isSet(*option))
                return QStringLiteral("--%1 gilt nur mit --report oder --export.")
                    .arg(option->names().front());
        }
        for (const QCommandLineOption* option : {&by, &format}) {
            if (parser.isSet(*option))
                return QStringLiteral("--%1 gilt nur mit --report oder --export.")
                    .arg(option->names().front());
        }
        return {};
    }
    request.exportRecords = wantsExport;
    RecordSelection& selection = request.selection;
    for (const auto& [option, date] :
         {std::pair{filters[0], &selection.from}, std::pair{filters[1], &selection.to}}) {
        if (!parser.isSet(*option))
            continue;
        const QString value = parser.value(*option);
        *date = readDateOption(value);
        if (!*date)
            return QStringLiteral("Ungültiges Datum für --%1: \"%2\" (möglich sind z. B. "
                                  "13.12.1999 und 1999-12-13).")
                .arg(option->names().front(), value);
    }
    if (parser.isSet(*filters[2]))
        selection.user = parser.value(*filters[2]);
    if (parser.isSet(*filters[3]))
        selection.connection = parser.value(*filters[3]);

    if (parser.isSet(by)) {
        if (wantsExport)
            return QStringLiteral("--by gilt nur mit --report.");
        const QString value = parser.value(by);
        const auto* found =
            std::find_if(std::begin(kGroupings), std::end(kGroupings),
                         [&](const GroupingName& g) { return value == QLatin1StringView(g.name); });
        if (found == std::end(kGroupings))
            return QStringLiteral("Unbekannte Gruppierung für --by: \"%1\" (möglich sind day, "
                                  "week, month, year, hour, weekday, connection und user).")
                .arg(value);
        request.grouping = found->grouping;
    }

    const QString formatName = parser.value(format);
    if (wantsExport) {
        if (!parser.isSet(format))
            return QStringLiteral("--export braucht --format csv oder --format json.");
        if (formatName == u"csv")
            request.exportFormat = ExportFormat::Csv;
        else if (formatName == u"json")
            request.exportFormat = ExportFormat::Json;
        else
            return QStringLiteral("Unbekanntes Format für --export: \"%1\" (möglich sind csv "
                                  "und json).")
                .arg(formatName);
    } else if (parser.isSet(format)) {
        if (formatName == u"text")
            request.reportFormat = ReportFormat::Text;
        else if (formatName == u"csv")
            request.reportFormat = ReportFormat::Csv;
        else if (formatName == u"json")
            request.reportFormat = ReportFormat::Json;
        else
            return QStringLiteral("Unbekanntes Format für --format: \"%1\" (möglich sind "
                                  "text, csv und json).")
                .arg(formatName);
    }
    return {};
}

} // namespace

CommandLine parseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Tarifwacht 2000 überwacht Wähl- und getaktete Verbindungen und zeigt ihre "
                       "Kosten an."));
    const QCommandLineOption configDir(
        QStringLiteral("config-dir"),
        QStringLiteral("Verzeichnis der Einstellungen (Standard: %1).")
            .arg(AppPaths::defaultConfigDir()),
        QStringLiteral("VERZEICHNIS"));
    const QCommandLineOption dataDir(
        QStringLiteral("data-dir"),
        QStringLiteral("Verzeichnis für protokoll.dbx, Sound1.wav und Sound2.wav (Standard: %1).")
            .arg(AppPaths::defaultDataDir()),
        QStringLiteral("VERZEICHNIS"));
    const QCommandLineOption dialUp(
        QStringLiteral("dialup"),
        QStringLiteral("Woher die Verbindungen kommen: auto (NetworkManager, wenn er läuft, sonst "
                       "pppd), networkmanager, ppp oder file:DATEI (Standard: auto)."),
        QStringLiteral("QUELLE"), QStringLiteral("auto"));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Zeigt diese Hilfe an."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Zeigt die Version an."));
    const QCommandLineOption report(
        QStringLiteral("report"),
        QStringLiteral("Gibt die Summen der Verbindungen im Protokoll aus (Verbindungen, Dauer, "
                       "Einheiten, Kosten, erste und letzte, Durchschnitt pro Tag, häufigste "
                       "Verbindung und häufigster Benutzer), ohne Fenster, und endet."));
    const QCommandLineOption exportOption(
        QStringLiteral("export"),
        QStringLiteral("Gibt die Verbindungen des Protokolls selbst aus, in der Reihenfolge der "
                       "Datei (mit --format csv oder json), und endet."));
    const QCommandLineOption from(
        QStringLiteral("from"),
        QStringLiteral("Nur Verbindungen ab diesem Tag (eingeschlossen; 13.12.1999 oder "
                       "1999-12-13)."),
        QStringLiteral("DATUM"));
    const QCommandLineOption to(QStringLiteral("to"),
                                QStringLiteral("Nur Verbindungen bis zu diesem Tag "
                                               "(eingeschlossen)."),
                                QStringLiteral("DATUM"));
    const QCommandLineOption user(
        QStringLiteral("user"),
        QStringLiteral("Nur Verbindungen dieses Benutzers (genau so geschrieben)."),
        QStringLiteral("NAME"));
    const QCommandLineOption connection(
        QStringLiteral("connection"),
        QStringLiteral("Nur Verbindungen dieses Eintrags (genau so geschrieben)."),
        QStringLiteral("NAME"));
    const QCommandLineOption by(
        QStringLiteral("by"),
        QStringLiteral("Summen je Gruppe: day, week (ISO-Woche), month, year, hour (Stunde des "
                       "Beginns), weekday (ab Montag), connection oder user."),
        QStringLiteral("GRUPPE"));
    const QCommandLineOption format(
        QStringLiteral("format"),
        QStringLiteral("Ausgabe: text (Standard bei --report, deutsch), csv (RFC 4180) oder "
                       "json."),
        QStringLiteral("FORMAT"));
    const QCommandLineOption period(
        QStringLiteral("period"),
        QStringLiteral("Mit --report: nur der laufende Abrechnungszeitraum (ab dem Stichtag der "
                       "Einstellungen)."));
    const QCommandLineOption checkBudget(
        QStringLiteral("check-budget"),
        QStringLiteral("Gibt den Stand des Abrechnungszeitraums gegenüber den Limits aus und "
                       "endet mit 0 (unter der Warnschwelle), 4 (Warnschwelle erreicht) oder 3 "
                       "(Limit erreicht)."));
    parser.addOptions({configDir, dataDir, dialUp, help, version, report, exportOption, from, to,
                       user, connection, by, format, period, checkBudget});

    CommandLine result;
    if (!parser.parse(arguments)) {
        result.action = CommandLine::Action::Fail;
        result.text = parser.errorText();
        return result;
    }
    if (!parser.positionalArguments().isEmpty()) {
        result.action = CommandLine::Action::Fail;
        result.text =
            QStringLiteral("Unbekanntes Argument: %1").arg(parser.positionalArguments().front());
        return result;
    }
    if (parser.isSet(help)) {
        result.action = CommandLine::Action::ShowText;
        result.text =
            parser.helpText() +
            QStringLiteral(
                "\nBeispiele:\n"
                "  tarifwacht --report\n"
                "  tarifwacht --report --from 01.12.1999 --to 1999-12-31 --by day\n"
                "  tarifwacht --report --user anna --by month --format json\n"
                "  tarifwacht --export --connection T-Online --format csv > verbindungen.csv\n"
                "  tarifwacht --report --period\n"
                "  tarifwacht --check-budget || echo \"Limit beachten\"\n"
                "\n--report und --export lesen nur das Protokoll (auch während das Programm "
                "läuft)\nund enden mit 0 (erledigt), 1 (kein lesbares Protokoll) oder 2 "
                "(falsche Optionen).\n");
        return result;
    }
    if (parser.isSet(version)) {
        result.action = CommandLine::Action::ShowText;
        result.text = applicationTitle() + u' ' + QString::fromLatin1(kVersionText) + u'\n';
        return result;
    }
    for (const auto& [option, name] :
         {std::pair{&configDir, "--config-dir"}, {&dataDir, "--data-dir"}}) {
        if (parser.isSet(*option) && parser.value(*option).isEmpty()) {
            result.action = CommandLine::Action::Fail;
            result.text =
                QStringLiteral("%1 braucht ein Verzeichnis.").arg(QLatin1StringView(name));
            return result;
        }
    }
    if (const QString problem =
            readReportOptions(parser, report, exportOption, {&from, &to, &user, &connection}, by,
                              format, result.report);
        !problem.isEmpty()) {
        result.action = CommandLine::Action::Fail;
        result.text = problem;
        return result;
    }
    if (parser.isSet(period)) {
        QString problem;
        if (!parser.isSet(report))
            problem = QStringLiteral("--period gilt nur mit --report.");
        else if (parser.isSet(from) || parser.isSet(to))
            problem = QStringLiteral("--period geht nicht mit --from oder --to zusammen.");
        if (!problem.isEmpty()) {
            result.action = CommandLine::Action::Fail;
            result.text = problem;
            return result;
        }
        result.report.currentPeriod = true;
    }
    if (parser.isSet(report) || parser.isSet(exportOption))
        result.action = CommandLine::Action::Report;
    if (parser.isSet(checkBudget)) {
        if (result.action == CommandLine::Action::Report) {
            result.action = CommandLine::Action::Fail;
            result.text =
                QStringLiteral("--check-budget geht nicht mit --report oder --export zusammen.");
            return result;
        }
        result.action = CommandLine::Action::CheckBudget;
    }
    const auto choice = parseDialUpChoice(parser.value(dialUp));
    if (!choice) {
        result.action = CommandLine::Action::Fail;
        result.text = QStringLiteral("Unbekannte Quelle für --dialup: \"%1\" (möglich sind auto, "
                                     "networkmanager, ppp und file:DATEI).")
                          .arg(parser.value(dialUp));
        return result;
    }
    result.dialUp = *choice;
    result.paths.configDir = parser.isSet(configDir) ? absoluteDir(parser.value(configDir))
                                                     : AppPaths::defaultConfigDir();
    result.paths.dataDir =
        parser.isSet(dataDir) ? absoluteDir(parser.value(dataDir)) : AppPaths::defaultDataDir();
    result.paths.programDir = QCoreApplication::applicationDirPath();
    return result;
}

QStringList nonDefaultOptions(const AppPaths& paths, const DialUpChoice& dialUp)
{
    QStringList options;
    if (absoluteDir(paths.configDir) != absoluteDir(AppPaths::defaultConfigDir()))
        options << QStringLiteral("--config-dir") << absoluteDir(paths.configDir);
    if (absoluteDir(paths.dataDir) != absoluteDir(AppPaths::defaultDataDir()))
        options << QStringLiteral("--data-dir") << absoluteDir(paths.dataDir);
    switch (dialUp.kind) {
    case DialUpChoice::Kind::Auto:
        break;
    case DialUpChoice::Kind::NetworkManager:
        options << QStringLiteral("--dialup") << QStringLiteral("networkmanager");
        break;
    case DialUpChoice::Kind::Ppp:
        options << QStringLiteral("--dialup") << QStringLiteral("ppp");
        break;
    case DialUpChoice::Kind::File:
        options << QStringLiteral("--dialup")
                << QStringLiteral("file:") +
                       QDir::cleanPath(QDir::current().absoluteFilePath(dialUp.path));
        break;
    }
    return options;
}
