// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where the program keeps its files. The data directory holds what the user's work makes and
// chooses, the log and the user's own signal files; it lies apart from the executable's
// directory, which a user cannot write to once the program is installed.

#include <QString>

struct AppPaths {
    QString configDir;  // the settings store's INI files
    QString dataDir;    // protokoll.dbx, Sound1.wav, Sound2.wav
    QString programDir; // the executable's directory; names the status window's position

    static QString defaultConfigDir(); // ~/.config/Tarifwacht 2000 (XDG_CONFIG_HOME honoured)
    static QString defaultDataDir();   // ~/.local/share/Tarifwacht 2000 (XDG_DATA_HOME honoured)
    static QString defaultSoundDir();  // the signals installed with the program

    QString logFile() const;
    // The user's own signal in the data directory if there is one, else the installed default.
    QString signalFile(const QString& name) const;
    // Creates the data directory (and what is missing above it) private to the user if it is
    // missing; false when that fails.
    bool ensureDataDir() const;
};
