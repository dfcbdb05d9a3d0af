// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The registry routines. There is no registry on Linux: the Run key, which starts programs at
// log-on, is the XDG autostart directory (one desktop entry per value, its Exec line holding the
// value's text: a program path, or a quoted command line as commandLineText() makes it; an entry
// the desktop has switched off reads as missing); every other key lives in a small INI file in the
// config directory. All of it is per user.

#include "common/settings_store.h"

#include <QString>

enum class RegistryRoot : quint32 {
    CurrentUser = 0x80000001,
    LocalMachine = 0x80000002,
};

inline QString runKeyPath()
{
    return QStringLiteral(R"(Software\Microsoft\Windows\CurrentVersion\Run)");
}

// Longest value the reader takes, in bytes with its terminating zero.
inline constexpr qsizetype kRegistryBufferSize = 1024;

// Module11: the registry routines, the Run key as autostart entries and other keys as INI files.
class Module11 {
public:
    // autostartDir: where the Run key's values live ($XDG_CONFIG_HOME/autostart);
    // configDir: the settings store's directory, for the other keys.
    Module11(QString autostartDir, QString configDir);
    static QString defaultAutostartDir();

    // True with the value's text in `text`; false with `text` emptied when the key or value is
    // missing, unreadable, or too long for the 1024-byte buffer.
    bool ReadRegValue(RegistryRoot root, const QString& keyPath, const QString& valueName,
                      QString& text) const;
    // Sets the value to the text (REG_SZ). A failure leaves everything as it was and gives false.
    bool WriteRegString(RegistryRoot root, const QString& keyPath, const QString& valueName,
                        const QString& text) const;
    // Deleting a value that is not there is no failure.
    bool deleteRegValue(RegistryRoot root, const QString& keyPath, const QString& valueName) const;

    QString autostartEntryPath(const QString& valueName) const;

private:
    static bool isRunKey(const QString& keyPath);
    static QString iniSection(RegistryRoot root, const QString& keyPath);

    QString m_autostartDir;
    SettingsStore m_store;
};
