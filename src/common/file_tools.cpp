// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/file_tools.h"

#include "common/language.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

QString StripQuotes(const QString& text)
{
    QString result = text;
    qsizetype begin = 0;
    qsizetype end = result.size();
    // Only spaces are trimmed, not tabs or newlines. A single '"' stays, because removing a pair
    // needs at least two characters.
    while (begin < end && result[begin] == u' ')
        ++begin;
    while (end > begin && result[end - 1] == u' ')
        --end;
    result = result.mid(begin, end - begin);
    if (result.size() >= 2 && result.front() == u'"' && result.back() == u'"')
        result = result.mid(1, result.size() - 2);
    return result;
}

bool FileExists(const QString& path)
{
    QString name = StripQuotes(path);
    // A path of just "/" becomes empty here and gives false.
    if (name.endsWith(u'/'))
        name.chop(1);
    if (name.isEmpty())
        return false;
    // QFile would happily "open" a directory; readers need a regular file they can read.
    if (!QFileInfo(name).isFile())
        return false;
    QFile file(name);
    // Opening the file is the readability test, and the QFile closes when it goes out of scope.
    return file.open(QIODevice::ReadOnly);
}

bool makePrivateDirectory(const QString& path)
{
    // A relative path is made absolute against the current directory, so the recursion ends at
    // "/", whose parent path is itself.
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (QFileInfo(absolute).isDir())
        return true;
    // From the first missing directory downwards; "/" always exists.
    const QString parent = QFileInfo(absolute).path();
    if (parent != absolute && !makePrivateDirectory(parent))
        return false;
    const QByteArray name = QFile::encodeName(absolute);
    // EEXIST is tolerated, for instance when the directory appears between the check and mkdir.
    // The final isDir check then decides, so an existing file of that name gives false.
    if (::mkdir(name.constData(), 0700) == 0)
        ::chmod(name.constData(), 0700); // whatever the umask took away
    else if (errno != EEXIST)
        return false;
    return QFileInfo(absolute).isDir();
}

QString foreignDirectoryProblem(const QString& directory)
{
    struct stat status {};
    // A path that stat cannot reach gives an empty answer, which is treated as a missing
    // directory.
    if (::stat(QFile::encodeName(directory).constData(), &status) != 0)
        return {};
    const QString shown = QDir::toNativeSeparators(directory);
    if (!S_ISDIR(status.st_mode))
        return Tarifwacht::tr("„%1“ ist kein Verzeichnis. Bitte wählen Sie ein Verzeichnis für "
                              "die Dateien von Tarifwacht 2000.")
            .arg(shown);
    if (status.st_uid != ::geteuid())
        return Tarifwacht::tr("Das Verzeichnis „%1“ gehört einem anderen Benutzer. Tarifwacht "
                              "2000 legt seine Dateien nur in Ihren eigenen Verzeichnissen ab; "
                              "bitte wählen Sie ein anderes.")
            .arg(shown);
    // Any write bit for the group or others is refused, so 0775 or 0757 fails while 0755 passes.
    if (status.st_mode & (S_IWGRP | S_IWOTH))
        return Tarifwacht::tr("In das Verzeichnis „%1“ dürfen auch andere Benutzer schreiben. "
                              "Tarifwacht 2000 legt seine Dateien nur in Verzeichnissen ab, in "
                              "die nur Sie schreiben dürfen; bitte wählen Sie ein anderes oder "
                              "entziehen Sie den anderen das Schreibrecht (chmod go-w).")
            .arg(shown);
    return {};
}
