// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/running_record.h"

#include "common/file_tools.h"
#include "log/log_file.h"
#include "log/log_file_io.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <unistd.h>

namespace RunningRecord {

QString path(const QString& logPath)
{
    return logPath + QStringLiteral(".laufend");
}

bool save(const QString& logPath, QByteArrayView lines)
{
    const QString file = path(logPath);
    // With no lines, the file is removed; a file that is already gone counts as success.
    if (lines.isEmpty())
        return ::unlink(QFile::encodeName(file).constData()) == 0 || errno == ENOENT;
    // The data directory is made before the replacement file is written into it.
    makePrivateDirectory(QFileInfo(logPath).path());
    return LogFileIo::replaceFile(file, lines, LogFileIo::DirectorySync::No);
}

QList<QByteArray> recover(const QString& logPath)
{
    // Temporary files from a killed rewrite are removed first, even when there is nothing to
    // recover.
    removeLeftoverLogFiles(logPath);
    const QString file = path(logPath);
    // A link planted there is not the program's file: never read through it.
    const std::optional<QByteArray> bytes =
        LogFileIo::readWholeFile(file, LogFileIo::Links::Refuse);
    if (!bytes)
        return {};
    QList<QByteArray> lines;
    // Each line loses its trailing CRs and gets CR LF back; blank lines are dropped.
    for (QByteArray line : bytes->split('\n')) {
        while (line.endsWith('\r'))
            line.chop(1);
        if (!line.trimmed().isEmpty())
            lines.append(line + "\r\n");
    }
    // Only an append that returns `Lost` keeps the file. For any other result, the file is
    // removed.
    if (!lines.isEmpty() && appendLogLines(logPath, lines.join()) == AppendResult::Lost)
        return lines; // the file stays; they are written with the next append
    ::unlink(QFile::encodeName(file).constData());
    return {};
}

} // namespace RunningRecord
