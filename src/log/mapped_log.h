// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A log file mapped read-only into memory, so that a long log costs the process little more than
// its row index: its pages come from the system's file cache when touched, and a pass over the
// whole log lets go of them behind it (letGo), so they do not stay with the process.
//
// Another program may cut the file short (or empty it) while it is mapped. Touching a page that
// no longer has a file behind it would end the process with SIGBUS; instead such pages read as
// zero bytes from then on and the mapping counts as no longer intact, so that nothing is ever
// written back from it (see LogTable::sameBytesAt).

#include <QByteArrayView>

#include <memory>

class MappedLog {
public:
    // The first `size` bytes (more than 0) of the open regular file `fd`; nullptr where the file
    // cannot be mapped (the caller then reads it). The descriptor may be closed afterwards.
    static std::shared_ptr<const MappedLog> map(int fd, qsizetype size);
    ~MappedLog();
    MappedLog(const MappedLog&) = delete;
    MappedLog& operator=(const MappedLog&) = delete;

    QByteArrayView bytes() const { return {m_data, m_size}; }
    // False once some of the file vanished under the mapping (its pages read as zeros now).
    bool intact() const;
    // Gives the pages wholly inside [from, to) back to the file cache; the next touch brings them
    // back. Unchanged content, only less of it resident.
    void letGo(qsizetype from, qsizetype to) const;
    // Asks the system to read [from, to) ahead, for a pass that comes there soon.
    void willNeed(qsizetype from, qsizetype to) const;

    // A checksum of bytes, to tell whether the file still holds what was mapped: two pieces of
    // the same length that differ in one eight-byte word never have the same sum.
    static quint64 checksum(QByteArrayView bytes);

private:
    MappedLog(const char* data, qsizetype size, int slot);

    const char* m_data;
    qsizetype m_size;
    int m_slot; // in the table the SIGBUS handler searches
};
