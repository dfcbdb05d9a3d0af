// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The whole log in memory, as every reader holds it: one row per line, in file order, with as
// many rows as the file has lines (64-bit counts, no fixed number of slots and no end marker).
//
// The log's bytes are mapped from its file (see MappedLog; kept as read where it cannot be
// mapped), and a row is where its line starts (four bytes) and what was found out about it while
// reading (one byte): a long log costs the process little more than its row index.
// A line's text is decoded when it is asked for (line(), field(), record()), from UTF-8 or, for
// a line that is not valid UTF-8, from Windows-1252; the totals read the numbers of a line
// without decoding the rest of it.
//
// Lines that are not well-formed records (fewer than five "|", no CR LF at the end, empty, very
// long) are rows too, split as far as they go, with the rest of their fields empty: nothing is
// dropped, and rewriteLog() writes them back byte for byte.

#include "common/money.h"
#include "log/log_record.h"

#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <vector>

class MappedLog;

// The values of a line that counts as a record.
struct RecordValues {
    QDate date;         // of the begin field
    qint64 seconds = 0; // duration
    qint64 units = 0;   // never negative
    qint64 cents = 0;   // cost, in whole cents of `currency` (Pfennig for DM)
    Currency currency = Currency::DM;
    // The volume fields; nullopt for a line without them (an unknown volume, never 0).
    std::optional<qint64> receivedBytes = {};
    std::optional<qint64> sentBytes = {};
};

// Why a line does not count as a record: the first fault found, in this order.
enum class RecordFault : quint8 {
    None,
    EmptyLine,
    MissingSeparators,
    LongLine,
    LineEnd, // a bare LF (or CR) inside the log
    Date,
    Duration,
    Units,
    Cost,
    UnknownCurrency, // an amount followed by a word that names no currency ("0,78 USD")
};

struct RecordReading {
    RecordFault fault = RecordFault::None;
    RecordValues values; // when the line counts
    bool counts() const { return fault == RecordFault::None; }
};

// LogTable: the whole log as read, one row per line.
class LogTable {
public:
    enum class LineEnd : quint8 { CrLf, Lf, None };
    // What keeps a line from being a well-formed record; several may apply.
    enum Flaw : quint8 {
        NoFlaw = 0,
        MissingSeparators = 0x1, // fewer than five "|"
        NoCrLf = 0x2,            // ended by a bare LF, or the last line without any line end
        EmptyLine = 0x4,
        LongLine = 0x8, // longer than kLongLine characters
    };
    // Far beyond any real record (two dates, three numbers and two names).
    static constexpr qsizetype kLongLine = 4096;

    LogTable() = default;

    // The log at `path`; nullopt when FileExists() says it cannot be read, or reading fails.
    static std::optional<LogTable> read(const QString& path);
    // The table of a log's bytes.
    static LogTable parse(QByteArrayView bytes);

    qsizetype size() const { return qsizetype(m_info.size()); }
    bool isEmpty() const { return m_info.empty(); }

    // Row numbers run from 0 to size() - 1.
    QString field(qsizetype row, LogField which) const;
    // At most the first `units` UTF-16 units of the field, decoding no more of it than that needs.
    QString fieldStart(qsizetype row, LogField which, qsizetype units) const;
    LogRecord record(qsizetype row) const;
    QString line(qsizetype row) const; // the line without its line end
    // The same, as the bytes in the file (UTF-8, or Windows-1252 where isWindows1252()).
    QByteArrayView lineBytes(qsizetype row) const;
    QByteArrayView fieldBytes(qsizetype row, LogField which) const;
    // Whether field `which` of the row reads `text`, without decoding the field.
    class FieldText {
    public:
        explicit FieldText(QStringView text);

    private:
        friend class LogTable;
        std::optional<QByteArray> m_utf8;        // when some UTF-8 reads as the text
        std::optional<QByteArray> m_windows1252; // when some Windows-1252 does
    };
    bool fieldIs(qsizetype row, LogField which, const FieldText& text) const;
    // The text of bytes from this table (lineBytes, fieldBytes) of a row read as `windows1252`.
    static QString decode(QByteArrayView bytes, bool windows1252);

    LineEnd lineEnd(qsizetype row) const { return LineEnd(m_info[size_t(row)] & kLineEndMask); }
    quint8 flaws(qsizetype row) const { return quint8((m_info[size_t(row)] >> 2) & 0xF); }
    bool isWellFormed(qsizetype row) const { return flaws(row) == NoFlaw; }
    // The one rule by which every total counts a line as a record: the viewer's totals, the
    // statistics, the user report and its list of users. A record has its six fields, a date, a
    // duration "hh:mm:ss", a whole number of units and an amount (parseMoney) that read back, and
    // ends with CR LF, except the log's last line, which may lack its line end: a log cut off by
    // a crash or carried over loses only that, and the next append completes it.
    RecordReading readRecord(qsizetype row) const { return readRecord(row, nullptr); }
    // The same, also giving the bytes of the fields (as fieldBytes()) when the line counts.
    using FieldBytes = std::array<QByteArrayView, kLogColumnCount>;
    RecordReading readRecord(qsizetype row, FieldBytes* fields) const;
    bool countsAsRecord(qsizetype row) const { return readRecord(row).counts(); }
    // recordDate() of the begin field, for any line.
    std::optional<QDate> beginDate(qsizetype row) const;
    // The line was not valid UTF-8 and was read as Windows-1252 (a log from a Windows system).
    bool isWindows1252(qsizetype row) const { return m_info[size_t(row)] & kWindows1252; }

    qsizetype byteSize() const { return m_bytes.size(); } // of the file as read
    QByteArrayView bytes() const { return m_bytes; }      // the file as read
    // Where the row's line begins in bytes(); its line end is part of the line.
    qsizetype lineStart(qsizetype row) const { return start(row); }

    // Whether `bytes`, read from the log at `at`, are the bytes this table was read from there.
    // The log is compared in pieces of kComparedPiece bytes from its start (the last one
    // shorter); any other piece counts as different for a table that maps its file. A table
    // whose file was cut short under it never matches again, so nothing is written from it.
    static constexpr qsizetype kComparedPiece = qsizetype(1) << 20;
    bool sameBytesAt(qsizetype at, QByteArrayView bytes) const;
    // The log is mapped from its file rather than read into memory (see MappedLog).
    bool isMapped() const { return m_mapping != nullptr; }
    // False once some of the mapped file vanished under the table (another program cut it short):
    // its bytes read as zeros there, and nothing may be written from them.
    bool isIntact() const;
    // Gives back to the file cache what a pass over bytes [from, to) touched; for a table read
    // into memory nothing. The bytes stay as they are.
    void letGo(qsizetype from, qsizetype to) const;
    // For a pass over the rows in file order: lets go of the log's pages behind it now and then,
    // so that a pass over a long log keeps only a little of it resident.
    class RowWalk {
    public:
        explicit RowWalk(const LogTable& table)
            : m_table(table)
        {
        }
        void reached(qsizetype row)
        {
            if ((row & kRowsBetweenLooks) == 0 && m_table.m_mapping)
                letGoBefore(m_table.start(row));
        }

    private:
        static constexpr qsizetype kRowsBetweenLooks = 0x3FFF;
        void letGoBefore(qsizetype at);
        const LogTable& m_table;
        qsizetype m_from = 0;
    };

private:
    friend class LogTableBuilder;

    // A row's byte: its line end, its flaws, and how its text is decoded.
    static constexpr quint8 kLineEndMask = 0x3;
    static constexpr quint8 kWindows1252 = 0x40;
    static constexpr quint8 kNonAscii = 0x80; // some byte above 0x7F

    qsizetype start(qsizetype row) const
    {
        const size_t high =
            m_wraps.empty()
                ? 0
                : size_t(std::upper_bound(m_wraps.begin(), m_wraps.end(), row) - m_wraps.begin());
        return qsizetype((quint64(high) << 32) | m_startLow[size_t(row)]);
    }
    qsizetype contentEnd(qsizetype row) const; // where the line ends, before its line end
    static LogTable mapped(std::shared_ptr<const MappedLog> mapping);
    static std::optional<LogTable> readWhole(int fd, qsizetype size); // closes fd

    QByteArray m_bytes;
    std::vector<quint32> m_startLow; // the low 32 bits of where each line starts in m_bytes
    std::vector<qsizetype> m_wraps;  // the rows at which the high bits grow by one, ascending
    std::vector<quint8> m_info;
    // The file the bytes are mapped from, when they are (m_bytes then points into it), and the
    // checksum of each piece of kComparedPiece bytes as read.
    std::shared_ptr<const MappedLog> m_mapping;
    std::vector<quint64> m_checksums;
};
