// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Turns a settings directory into one whose files cannot be written, on a real file system, in the
// three ways a user meets it: the settings file read-only (a read-only bind mount of the file),
// the directory read-only while the file itself stays writable (a read-only bind mount of the
// directory with the file bound writable into it), or a full disk (a 64 KiB tmpfs over the
// directory, holding copies of its files and filled up). A nearly full disk leaves two pages
// free: room for a lock file and the first 4 KiB of a new file, so a larger rewrite runs out
// part way. Mounting needs root; ok() is false
// where it cannot mount, and the test skips. Everything mounted is unmounted again by end() or
// the destructor, and the directory shows what it held before.

#include <QDir>
#include <QFile>
#include <QList>
#include <QMetaType>
#include <QString>

#include <cstring>
#include <sys/mount.h>
#include <unistd.h>

enum class WriteFailure { ReadOnlyFile, ReadOnlyDirectory, FullDisk, NearlyFullDisk };
Q_DECLARE_METATYPE(WriteFailure)

class UnwritableSettings {
public:
    // `fileName`: the settings file in `directory` that must exist already for the read-only
    // kinds; the full disk copies every file of the directory onto the tmpfs.
    UnwritableSettings(WriteFailure kind, const QString& directory, const QString& fileName)
        : m_directory(QDir(directory).absolutePath())
    {
        if (geteuid() != 0) {
            m_error = QStringLiteral("mounting needs root");
            return;
        }
        QDir().mkpath(m_directory);
        const QString file = QDir(m_directory).filePath(fileName);
        switch (kind) {
        case WriteFailure::ReadOnlyFile:
            m_ok = bind(file, file) && readOnly(file);
            break;
        case WriteFailure::ReadOnlyDirectory: {
            // The file is bound from a writable place outside into the read-only directory.
            m_backing = m_directory + QStringLiteral(".writable");
            QDir().mkpath(m_backing);
            const QString backingFile = QDir(m_backing).filePath(fileName);
            QFile::remove(backingFile);
            m_ok = QFile::copy(file, backingFile) && bind(m_directory, m_directory) &&
                   readOnly(m_directory) && bind(backingFile, file);
            break;
        }
        case WriteFailure::FullDisk:
            m_ok = fillTmpfs(0);
            break;
        case WriteFailure::NearlyFullDisk:
            m_ok = fillTmpfs(2 * 4096);
            break;
        }
        if (!m_ok && m_error.isEmpty())
            m_error = QStringLiteral("cannot mount: ") + QString::fromLocal8Bit(strerror(errno));
    }
    ~UnwritableSettings() { end(); }
    UnwritableSettings(const UnwritableSettings&) = delete;
    UnwritableSettings& operator=(const UnwritableSettings&) = delete;

    bool ok() const { return m_ok; }
    const QString& error() const { return m_error; }

    // The directory is writable again, with what it held before the failure began.
    void end()
    {
        while (!m_mounts.isEmpty()) {
            const QByteArray target = QFile::encodeName(m_mounts.takeLast());
            if (umount(target.constData()) != 0)
                umount2(target.constData(), MNT_DETACH);
        }
        if (!m_backing.isEmpty())
            QDir(m_backing).removeRecursively();
        m_backing.clear();
    }

private:
    bool mountAt(const QString& source, const QString& target, const char* type,
                 unsigned long flags, const char* options)
    {
        if (mount(QFile::encodeName(source).constData(), QFile::encodeName(target).constData(),
                  type, flags, options) != 0)
            return false;
        m_mounts.append(target);
        return true;
    }
    bool bind(const QString& source, const QString& target)
    {
        return mountAt(source, target, nullptr, MS_BIND, nullptr);
    }
    bool readOnly(const QString& target)
    {
        return mount(nullptr, QFile::encodeName(target).constData(), nullptr,
                     MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
    }
    bool fillTmpfs(qint64 leaveFree)
    {
        QList<std::pair<QString, QByteArray>> files;
        for (const QString& name : QDir(m_directory).entryList(QDir::Files | QDir::Hidden)) {
            QFile file(QDir(m_directory).filePath(name));
            if (!file.open(QIODevice::ReadOnly))
                return false;
            files.append({name, file.readAll()});
        }
        if (!mountAt(QStringLiteral("tmpfs"), m_directory, "tmpfs", 0, "size=64k,mode=0755"))
            return false;
        for (const auto& [name, content] : files) {
            QFile file(QDir(m_directory).filePath(name));
            if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
                return false;
        }
        // Fill what is left, block by block, until the disk refuses.
        QFile filler(QDir(m_directory).filePath(QStringLiteral("filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {
        }
        const QByteArray byte(1, 'x');
        while (filler.write(byte) == 1) {
        }
        return leaveFree == 0 || filler.resize(filler.size() - leaveFree);
    }

    QString m_directory;
    QString m_backing;
    QList<QString> m_mounts;
    bool m_ok = false;
    QString m_error;
};
