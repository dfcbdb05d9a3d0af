// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/app_paths.h"

#include "common/app_info.h"
#include "common/file_tools.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString AppPaths::defaultConfigDir()
{
    // The application title names the subdirectory inside the XDG config location.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(applicationTitle());
}

QString AppPaths::defaultDataDir()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(applicationTitle());
}

QString AppPaths::defaultSoundDir()
{
    // bin/tarifwacht next to share/tarifwacht/sounds, in the build tree and once installed.
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QStringLiteral("../share/tarifwacht/sounds"));
}

QString AppPaths::logFile() const
{
    return QDir(dataDir).filePath(QStringLiteral("protokoll.dbx"));
}

QString AppPaths::signalFile(const QString& name) const
{
    // A file of that name in the data directory is used whenever it exists. Otherwise the
    // installed path is returned without checking that it exists.
    const QString own = QDir(dataDir).filePath(name);
    if (QFileInfo::exists(own))
        return own;
    // cleanPath resolves the "..": "/usr/bin/../share/tarifwacht/sounds/x.wav" becomes
    // "/usr/share/tarifwacht/sounds/x.wav".
    return QDir::cleanPath(QDir(defaultSoundDir()).filePath(name));
}

bool AppPaths::ensureDataDir() const
{
    return makePrivateDirectory(dataDir); // ~/.local/share too, as the XDG rules ask: 0700
}
