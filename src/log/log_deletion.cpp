// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/log_deletion.h"

#include <QFile>
#include <QFileInfo>

bool deleteWholeLog(const QString& logPath)
{
    QFile::remove(logPath);
    const QFileInfo info(logPath);
    // exists() follows links, so isSymLink() catches a dangling link still left at the path.
    return !info.exists() && !info.isSymLink();
}
