// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/log_file_io.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace LogFileIo {

namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd)
        : m_fd(fd)
    {
    }
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }
    // Closing can report a delayed write error, so it is checked where data was written.
    bool close()
    {
        const int fd = std::exchange(m_fd, -1);
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

bool writeAll(int fd, QByteArrayView data)
{
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, size_t(data.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

bool readAll(int fd, char* into, qsizetype size, qsizetype& got)
{
    got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, into + got, size_t(size - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        got += n;
    }
    return true;
}

void syncDirectoryOf(const QByteArray& path)
{
    const QByteArray directory =
        QFile::encodeName(QFileInfo(QFile::decodeName(path)).absolutePath());
    const FileDescriptor fd(::open(directory.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.isOpen())
        ::fsync(fd.get());
}

} // namespace

std::optional<QByteArray> readWholeFile(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    const FileDescriptor fd(::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    struct stat status {};
    if (!fd.isOpen() || ::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    // One read of the size the file has now, then on until the end in case it grew meanwhile.
    QByteArray content(qsizetype(status.st_size), Qt::Uninitialized);
    qsizetype size = 0;
    for (;;) {
        qsizetype got = 0;
        if (!readAll(fd.get(), content.data() + size, content.size() - size, got))
            return std::nullopt;
        size += got;
        if (size < content.size())
            break;
        content.resize(size + 64 * 1024);
    }
    content.truncate(size);
    return content;
}

bool appendLines(const QString& path, QByteArrayView lines)
{
    const QByteArray name = QFile::encodeName(path);
    FileDescriptor fd(::open(
        name.constData(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666));
    struct stat status {};
    if (!fd.isOpen() || ::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    const off_t oldSize = status.st_size;

    // A last line without its line end (a log edited by hand, or cut short) is completed first,
    // so the new line does not run into it. A bare LF already ends a line.
    QByteArray data;
    if (oldSize > 0) {
        char last = 0;
        ssize_t n;
        do {
            n = ::pread(fd.get(), &last, 1, oldSize - 1);
        } while (n < 0 && errno == EINTR);
        if (n != 1)
            return false;
        if (last == '\r')
            data = "\n";
        else if (last != '\n')
            data = "\r\n";
    }
    data.append(lines);

    if (!writeAll(fd.get(), data) || ::fsync(fd.get()) != 0) {
        // Take back whatever part of the new bytes reached the file.
        if (::ftruncate(fd.get(), oldSize) == 0)
            ::fsync(fd.get());
        return false;
    }
    fd.close(); // the bytes are on disk already; a late close error changes nothing
    if (oldSize == 0)
        syncDirectoryOf(name); // the file may be new: make its name durable too
    return true;
}

bool replaceFile(const QString& path, QByteArrayView content)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    const mode_t mode = ::stat(name.constData(), &status) == 0 ? status.st_mode & 07777 : 0644;

    const QFileInfo info(path);
    QByteArray temporary =
        QFile::encodeName(info.absolutePath() + u"/." + info.fileName() + u".neu-XXXXXX");
    FileDescriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!fd.isOpen())
        return false;
    const bool written = ::fchmod(fd.get(), mode) == 0 && writeAll(fd.get(), content) &&
                         ::fsync(fd.get()) == 0 && fd.close();
    if (!written || ::rename(temporary.constData(), name.constData()) != 0) {
        ::unlink(temporary.constData());
        return false;
    }
    syncDirectoryOf(name);
    return true;
}

} // namespace LogFileIo
