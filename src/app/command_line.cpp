// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include "common/app_info.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>

namespace {

QString absoluteDir(const QString& dir)
{
    return QDir::cleanPath(QDir(dir).absolutePath());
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
    parser.addOptions({configDir, dataDir, dialUp, help, version});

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
        result.text = parser.helpText();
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
