// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The per-user settings store: per application name one INI file in the config directory,
// addressed by section and key; all values are text and every read names its default.
//
// Names are mapped so that nothing the user typed can change where a value lands: an application
// name becomes a file name without "/" (the status window uses a directory path as its name),
// and "/" and "\" in section names are encoded so that QSettings keeps them in one section
// ("T-Online/ISDN1" stays one section instead of a group "T-Online" with a subgroup).
//
// Every write is one rewrite of the file and says whether it reached the file. A write that fails
// (read-only file or directory, full disk) leaves the file as it was, and later reads give what
// the file holds, never the values that could not be written.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One value to write: section, key and text.
struct SettingsValue {
    QString section;
    QString key;
    QString value;
};

// SettingsStore: the user's settings, one INI file per application name.
class SettingsStore {
public:
    explicit SettingsStore(QString directory);

    const QString& directory() const { return m_directory; }
    QString filePath(const QString& application) const;

    QString value(const QString& application, const QString& section, const QString& key,
                  const QString& defaultValue) const;
    std::optional<QString> find(const QString& application, const QString& section,
                                const QString& key) const;
    // The sections of the file, and the keys of one section, by the names value() takes.
    QStringList sections(const QString& application) const;
    QStringList keys(const QString& application, const QString& section) const;
    // True when the file holds the new values (writing nothing is a success too).
    bool setValue(const QString& application, const QString& section, const QString& key,
                  const QString& value) const;
    // Several values in one rewrite of the file, in list order (a later one wins).
    bool setValues(const QString& application, const QList<SettingsValue>& values) const;
    // Deleting a section or key that does not exist is no error and writes nothing.
    bool removeSection(const QString& application, const QString& section) const;
    // Several sections in one rewrite.
    bool removeSections(const QString& application, const QStringList& sections) const;
    bool removeKey(const QString& application, const QString& section, const QString& key) const;
    // Removes each of `removed` (its whole section where the key is empty), then writes `values`,
    // in one rewrite: a renumbering of sections is whole in the file or not there at all.
    bool replaceValues(const QString& application, const QList<SettingsValue>& removed,
                       const QList<SettingsValue>& values) const;

    // Reversible name mappings, public for the tests.
    static QString encodeFileName(const QString& application);
    static QString decodeFileName(const QString& fileBaseName);
    static QString encodeSectionName(const QString& section);
    static QString decodeSectionName(const QString& encoded);

private:
    bool makeWritable(const QString& path) const;
    bool remove(const QString& path, const QStringList& settingsKeys) const;

    QString m_directory;
};
