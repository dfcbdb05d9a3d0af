// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/private_file.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PrivateFile {

namespace {

// Mode for a file created where no regular file stood; fchmod sets it explicitly, so the umask
// does not matter.
constexpr mode_t kPrivateFile = 0600;

} // namespace

FileDescriptor::~FileDescriptor()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool FileDescriptor::close()
{
    // m_fd becomes -1 before closing, so the destructor never closes the descriptor a second time,
    // even when close fails.
    const int fd = std::exchange(m_fd, -1);
    return ::close(fd) == 0;
}

bool writeAll(int fd, QByteArrayView data)
{
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, size_t(data.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        // A write that takes zero bytes counts as failure; retrying it would loop forever.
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
        // End of file stops the loop early, leaving got below size; that is not an error.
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

std::optional<QByteArray> readWholeFile(const QString& path, Links links)
{
    const QByteArray name = QFile::encodeName(path);
    const FileDescriptor fd(
        ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK |
                                     (links == Links::Refuse ? O_NOFOLLOW : 0)));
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
        // A short read means end of file. A full buffer may mean the file grew, so the buffer
        // grows by 64 KiB and reading goes on: a 100-byte file fills 100, grows to 65636, the next
        // read returns 0, size stays 100 and the loop ends.
        if (size < content.size())
            break;
        content.resize(size + 64 * 1024);
    }
    content.truncate(size);
    return content;
}

bool replaceFile(const QString& path, QByteArrayView content, DirectorySync directorySync)
{
    return replaceFile(path, std::span<const QByteArrayView>(&content, 1), directorySync);
}

bool replaceFile(const QString& path, std::span<const QByteArrayView> pieces,
                 DirectorySync directorySync)
{
    return replaceFile(
        path,
        [pieces](const PieceWriter& write) {
            for (const QByteArrayView piece : pieces) {
                if (!write(piece))
                    return false;
            }
            return true;
        },
        directorySync);
}

bool replaceFile(const QString& path, const std::function<bool(const PieceWriter& write)>& content,
                 DirectorySync directorySync)
{
    const QByteArray name = QFile::encodeName(path);
    // The permissions of the file it replaces; a link's are not the file's.
    struct stat status {};
    // lstat, not stat, so a link's target lends no permissions; 07777 keeps the permission,
    // setuid, setgid and sticky bits.
    const mode_t mode = ::lstat(name.constData(), &status) == 0 && S_ISREG(status.st_mode)
                            ? status.st_mode & 07777
                            : kPrivateFile;

    const QFileInfo info(path);
    // The temporary lies in the same directory so that rename replaces path in one step on the
    // same file system; mkostemp rewrites the XXXXXX in place, hence the non-const buffer.
    QByteArray temporary =
        QFile::encodeName(info.absolutePath() + u"/." + info.fileName() + u".neu-XXXXXX");
    FileDescriptor fd(::mkostemp(temporary.data(), O_CLOEXEC)); // made 0600
    if (!fd.isOpen())
        return false;
    bool written = ::fchmod(fd.get(), mode) == 0 &&
                   content([&fd](QByteArrayView piece) { return writeAll(fd.get(), piece); });
    // The data is synced and the close checked before the rename, so path never names a file whose
    // contents failed to reach the disk.
    written = written && ::fsync(fd.get()) == 0 && fd.close();
    if (!written || ::rename(temporary.constData(), name.constData()) != 0) {
        ::unlink(temporary.constData());
        return false;
    }
    if (directorySync == DirectorySync::Yes)
        syncDirectoryOf(name);
    return true;
}

} // namespace PrivateFile
