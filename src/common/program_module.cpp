// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/program_module.h"

#include "common/language.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QStringList programModuleCandidates(const char* fileName)
{
    const QDir programDir(QCoreApplication::applicationDirPath());
    const QString name = QString::fromLatin1(fileName);
    // Candidates are tried in this order; cleanPath normalises each, so that removeDuplicates can
    // drop paths that name the same file.
    QStringList candidates{
        QDir::cleanPath(programDir.filePath(QStringLiteral(TARIFWACHT_MODULE_FROM_BIN "/") + name)),
        QDir::cleanPath(
            programDir.filePath(QStringLiteral(TARIFWACHT_MODULE_FROM_INSTALLED_BIN "/") + name)),
        QDir::cleanPath(QStringLiteral(TARIFWACHT_MODULE_INSTALL_DIR "/") + name),
        programDir.filePath(name),
    };
    candidates.removeDuplicates();
    return candidates;
}

QStringList loadProgramModule(const QStringList& candidates, const char* symbol,
                              const std::function<bool(QFunctionPointer)>& make)
{
    QStringList problems;
    for (const QString& path : candidates) {
        // Missing candidates add no problem; only files that exist but fail report one.
        if (!QFileInfo(path).isFile())
            continue;
        QLibrary library(path);
        const QFunctionPointer function = library.resolve(symbol);
        if (!function) {
            problems.append(library.errorString());
            continue;
        }
        // make returns false for a function it cannot use, recorded as belonging to another
        // program version; an empty list means success.
        if (make(function))
            return {};
        problems.append(path + Tarifwacht::tr(": gehört zu einer anderen Programmversion"));
    }
    // Problems are empty here only when no candidate existed, so the message lists every place
    // searched.
    if (problems.isEmpty())
        problems.append(Tarifwacht::tr("nicht gefunden, gesucht: ") + candidates.join(u", "));
    return problems;
}
