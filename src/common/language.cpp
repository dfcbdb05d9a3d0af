// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace {

std::optional<Language> languageOfLocale(const QString& locale)
{
    if (locale.startsWith(u"de"))
        return Language::German;
    if (locale.startsWith(u"en"))
        return Language::English;
    return std::nullopt;
}

// The translators live as long as the program, across the short-lived QCoreApplication that
// reads the command line and the QApplication after it.
std::unique_ptr<QTranslator>& programTranslator()
{
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

std::unique_ptr<QTranslator>& qtTranslator()
{
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

Language g_current = Language::German;

} // namespace

Language languageFromEnvironment(const std::function<QString(const char*)>& variable)
{
    QString locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = variable(name);
        if (!locale.isEmpty())
            break;
    }
    // As gettext does: the C locale's plain ASCII would garble the translations, and a user who
    // sets LC_ALL=C asks for the program's untranslated words; C.UTF-8 is no C locale here.
    const bool cLocale = locale.isEmpty() || locale == u"C" || locale == u"POSIX";
    if (const QString list = variable("LANGUAGE"); !cLocale && !list.isEmpty()) {
        for (const QString& entry : list.split(u':', Qt::SkipEmptyParts)) {
            if (const auto language = languageOfLocale(entry))
                return *language;
        }
        return Language::English;
    }
    return languageOfLocale(locale).value_or(Language::English);
}

std::optional<Language> languageFromName(const QString& name)
{
    if (name == u"de")
        return Language::German;
    if (name == u"en")
        return Language::English;
    return std::nullopt;
}

std::optional<QString> languageArgument(const QStringList& arguments)
{
    std::optional<QString> found;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == u"--")
            break;
        if (argument == u"--language")
            found = i + 1 < arguments.size() ? arguments.at(i + 1) : QString();
        else if (argument.startsWith(u"--language="))
            found = argument.mid(qsizetype(sizeof("--language=") - 1));
    }
    return found;
}

QString unknownLanguageMessage(const QString& value)
{
    return Tarifwacht::tr("Unbekannte Sprache für --language: \"%1\" (möglich sind de und en).")
        .arg(value);
}

bool useLanguage(Language language, const QString& programTranslation)
{
    for (auto* slot : {&programTranslator(), &qtTranslator()}) {
        if (*slot) {
            QCoreApplication::removeTranslator(slot->get());
            slot->reset();
        }
    }

    // German is the language the texts are written in; without the English translation the
    // whole interface, Qt's dialogs too, stays German rather than half and half.
    bool loaded = true;
    if (language == Language::English) {
        auto own = std::make_unique<QTranslator>();
        if (own->load(programTranslation)) {
            QCoreApplication::installTranslator(own.get());
            programTranslator() = std::move(own);
        } else {
            language = Language::German;
            loaded = false;
        }
    }
    if (language == Language::German) {
        // The code's texts with a count are written in one form; this file gives "1 Tag".
        auto own = std::make_unique<QTranslator>();
        if (own->load(QStringLiteral(":/i18n/tarifwacht_de.qm"))) {
            QCoreApplication::installTranslator(own.get());
            programTranslator() = std::move(own);
        }
    }
    g_current = language;

    // Qt's locale stays German: the log and the settings are read and written in German forms,
    // and the screen's forms come from the program's own formatters (common/text_formats.h).
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QLocale qtLocale(language == Language::German ? QLocale::German : QLocale::English);
    auto qt = std::make_unique<QTranslator>();
    if (qt->load(qtLocale, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qt.get());
        qtTranslator() = std::move(qt);
    }
    return loaded;
}

Language currentLanguage()
{
    return g_current;
}
