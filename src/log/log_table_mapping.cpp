// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/file_tools.h"
#include "log/log_table_builder.h"
#include "log/mapped_log.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::optional<LogTable> LogTable::read(const QString& path)
{
    if (!FileExists(path))
        return std::nullopt;
    const QByteArray name = QFile::encodeName(StripQuotes(path));
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return std::nullopt;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }

    if (status.st_size > 0 && !qEnvironmentVariableIsSet("TARIFWACHT_LOG_UNMAPPED")) {
        // A file that cannot be mapped is read as any other.
        std::shared_ptr<const MappedLog> mapping = MappedLog::map(fd, qsizetype(status.st_size));
        if (mapping) {
            LogTable table = mapped(std::move(mapping));
            // Cut short while it was being read: read what is there now instead of rows of
            // zeros that stand for nothing.
            if (table.isIntact() || ::lseek(fd, 0, SEEK_SET) != 0) {
                ::close(fd);
                return table;
            }
            return readWhole(fd, qsizetype(status.st_size));
        }
    }
    return readWhole(fd, qsizetype(status.st_size));
}

LogTable LogTable::mapped(std::shared_ptr<const MappedLog> mapping)
{
    // Each piece is cut into rows and summed while it is in the cache, then let go of: the
    // process keeps its row index, not the log. Lines appended meanwhile lie beyond the mapping;
    // they are the rewrite's to keep.
    LogTable table;
    const QByteArrayView all = mapping->bytes();
    table.m_bytes = QByteArray::fromRawData(all.data(), all.size());
    table.m_mapping = std::move(mapping);
    const MappedLog& map = *table.m_mapping;
    LogTableBuilder builder(table);
    table.m_checksums.reserve(size_t(all.size() / kComparedPiece + 1));
    qsizetype released = 0;
    for (qsizetype done = 0; done < all.size(); done += kComparedPiece) {
        const qsizetype end = std::min(all.size(), done + kComparedPiece);
        map.willNeed(end, end + kComparedPiece);
        builder.scan(end == all.size() ? end : end - 3);
        table.m_checksums.push_back(MappedLog::checksum(all.sliced(done, end - done)));
        // The piece before stays while this one is cut: a line may reach back into it.
        map.letGo(released, done);
        released = done;
    }
    builder.finish();
    map.letGo(released, all.size());
    return table;
}

std::optional<LogTable> LogTable::readWhole(int fd, qsizetype size)
{
    // Read straight into the table's bytes, each piece cut into rows while it is in the cache. A
    // log that grows meanwhile is read to its end all the same.
    constexpr qsizetype kPiece = 256 * 1024;
    LogTable table;
    QByteArray& bytes = table.m_bytes;
    bytes.resize(size + 1);
    LogTableBuilder builder(table);
    qsizetype used = 0;
    bool failed = false;
    for (;;) {
        if (used == bytes.size())
            bytes.resize(bytes.size() + std::max(kPiece, bytes.size() / 8));
        const ssize_t n =
            ::read(fd, bytes.data() + used, size_t(std::min(kPiece, bytes.size() - used)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            failed = true;
        if (n <= 0)
            break;
        used += n;
        builder.scan(std::max<qsizetype>(0, used - 3));
    }
    ::close(fd);
    if (failed)
        return std::nullopt;
    bytes.truncate(used);
    if (bytes.capacity() - used > 64 * 1024)
        bytes.squeeze();
    builder.finish();
    return table;
}

bool LogTable::sameBytesAt(qsizetype at, QByteArrayView bytes) const
{
    if (at < 0 || at > m_bytes.size() || bytes.size() > m_bytes.size() - at)
        return false;
    if (!m_mapping)
        return QByteArrayView(m_bytes).sliced(at, bytes.size()) == bytes;
    // The mapping shows what the file holds now, so comparing with it would prove nothing: the
    // bytes are compared with the sums of what was there when the rows were cut.
    const size_t piece = size_t(at / kComparedPiece);
    return m_mapping->intact() && at % kComparedPiece == 0 && piece < m_checksums.size() &&
           bytes.size() == std::min(kComparedPiece, m_bytes.size() - at) &&
           MappedLog::checksum(bytes) == m_checksums[piece];
}

bool LogTable::isIntact() const
{
    return !m_mapping || m_mapping->intact();
}

void LogTable::letGo(qsizetype from, qsizetype to) const
{
    if (m_mapping)
        m_mapping->letGo(from, to);
}

void LogTable::RowWalk::letGoBefore(qsizetype at)
{
    // A page or so behind the row, where the lines before it may still be read.
    constexpr qsizetype kPiece = 4 << 20;
    if (at - m_from < kPiece)
        return;
    m_table.letGo(m_from, at - 8192);
    m_from = at - 8192;
}
