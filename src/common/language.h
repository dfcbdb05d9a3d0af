// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The language of the interface: German (the texts as written in the code) or English (the
// translation compiled into the program). Qt's own dialogs follow the same choice.

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

enum class Language { German, English };

// The language the locale asks for, by gettext's rule: the messages' locale is the first of
// LC_ALL, LC_MESSAGES and LANG that is set and not empty; unless that is the C locale ("C",
// "POSIX", or none set), LANGUAGE comes first, a colon list whose first entry that names German or
// English counts. "de..." is German, everything else (also C, C.UTF-8 and POSIX) English.
Language languageFromEnvironment(const std::function<QString(const char*)>& variable =
                                     [](const char* name) { return qEnvironmentVariable(name); });

// "de" or "en", as --language takes them; nothing for any other value.
std::optional<Language> languageFromName(const QString& name);

// What --language says among `arguments` (program name first): nothing when it is absent, an
// empty string when it has no value.
std::optional<QString> languageArgument(const QStringList& arguments);

// The message for a --language value that is neither "de" nor "en".
QString unknownLanguageMessage(const QString& value);

// Installs the translators of `language` into the running QCoreApplication (replacing earlier
// ones): the program's own from `programTranslation` and Qt's. A translation that cannot be
// loaded leaves the German texts; false then.
bool useLanguage(Language language,
                 const QString& programTranslation = QStringLiteral(":/i18n/tarifwacht_en.qm"));

// The language useLanguage() installed last (German before any call).
Language currentLanguage();

// The one translation context of the program's texts: Tarifwacht::tr("Text") everywhere, and
// Tarifwacht::tr("%n Tage", nullptr, n) for a text with a count.
class Tarifwacht {
    Q_DECLARE_TR_FUNCTIONS(Tarifwacht)
};

// The translation of a text marked with QT_TRANSLATE_NOOP("Tarifwacht", ...).
inline QString translated(const char* source)
{
    return Tarifwacht::tr(source);
}
