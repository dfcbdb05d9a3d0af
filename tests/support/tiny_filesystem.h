// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A real filesystem of 64 KiB mounted on a directory, full or read-only on demand, for the faults
// a user meets with a full or read-only disk; unmounted at the end of the test. Mounting needs
// root: a test QSKIPs when mounted() is false.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cerrno>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

class TinyFilesystem {
public:
    explicit TinyFilesystem(const QString& directory)
        : m_directory(QFile::encodeName(directory))
    {
        QDir().mkpath(directory);
        m_mounted =
            ::mount("tmpfs", m_directory.constData(), "tmpfs", 0, "size=64k,mode=0700") == 0;
    }
    ~TinyFilesystem()
    {
        if (m_mounted)
            ::umount2(m_directory.constData(), MNT_DETACH);
    }
    TinyFilesystem(const TinyFilesystem&) = delete;
    TinyFilesystem& operator=(const TinyFilesystem&) = delete;

    bool mounted() const { return m_mounted; }
    bool setReadOnly(bool readOnly = true)
    {
        return ::mount(nullptr, m_directory.constData(), nullptr,
                       MS_REMOUNT | (readOnly ? MS_RDONLY : 0), "size=64k") == 0;
    }
    // Fills every byte left; free() gives them back.
    bool fill()
    {
        const QByteArray filler = m_directory + "/fueller";
        const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0)
            return false;
        const QByteArray block(512, 'x');
        while (::write(fd, block.constData(), size_t(block.size())) > 0) {
        }
        for (char byte = 'x'; ::write(fd, &byte, 1) == 1;) {
        }
        const bool full = errno == ENOSPC;
        ::close(fd);
        return full;
    }
    void free() { ::unlink(QByteArray(m_directory + "/fueller").constData()); }

private:
    QByteArray m_directory;
    bool m_mounted = false;
};
