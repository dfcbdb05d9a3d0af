// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The per-user settings store: per application name one INI file in the config directory,
// addressed by section and key; all values are text and every read names its default.
//
// Names are mapped so that nothing the user typed can change where a value lands: an application
// name becomes a file name without "/" (the status window uses a directory path as its name),
// and "/" and "\" in section names are encoded so that QSettings keeps them in one section
// ("T-Online/ISDN1" stays one section instead of a group "T-Online" with a subgroup).

#include <QList>
#include <QString>

#include <optional>

// One value to write: section, key and text.
struct SettingsValue {
    QString section;
    QString key;
    QString value;
};

class SettingsStore {
public:
    explicit SettingsStore(QString directory);

    const QString& directory() const { return m_directory; }
    QString filePath(const QString& application) const;

    QString value(const QString& application, const QString& section, const QString& key,
                  const QString& defaultValue) const;
    std::optional<QString> find(const QString& application, const QString& section,
                                const QString& key) const;
    void setValue(const QString& application, const QString& section, const QString& key,
                  const QString& value) const;
    // Several values in one rewrite of the file, in list order (a later one wins).
    void setValues(const QString& application, const QList<SettingsValue>& values) const;
    // Deleting a section or key that does not exist is no error.
    void removeSection(const QString& application, const QString& section) const;
    void removeKey(const QString& application, const QString& section, const QString& key) const;

    // Reversible name mappings, public for the tests.
    static QString encodeFileName(const QString& application);
    static QString decodeFileName(const QString& fileBaseName);
    static QString encodeSectionName(const QString& section);
    static QString decodeSectionName(const QString& encoded);

private:
    bool makeWritable(const QString& path) const;
    void remove(const QString& path, const QString& settingsKey) const;

    QString m_directory;
};
