// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The whole log in memory, as every reader holds it: one row per line, in file order, with as
// many rows as the file has lines (64-bit counts, no fixed number of slots and no end marker).
//
// The text of the log is kept once; a row is where its line and its six fields lie in that text,
// so loading a long log costs a few allocations, not six per record. Fields are views into the
// table and live as long as it does; record() copies one row out.
//
// Lines that are not well-formed records (fewer than five "|", no CR LF at the end, empty, very
// long) are rows too, split as far as they go, with the rest of their fields empty: nothing is
// dropped, and rewriteLog() writes them back byte for byte.

#include "log/log_record.h"

#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>
#include <vector>

// The values of a line that counts as a record.
struct RecordValues {
    QDate date;         // of the begin field
    qint64 seconds = 0; // duration
    qint64 units = 0;   // never negative
    qint64 pfennig = 0; // cost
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
};

struct RecordReading {
    RecordFault fault = RecordFault::None;
    RecordValues values; // when the line counts
    bool counts() const { return fault == RecordFault::None; }
};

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

    qsizetype size() const { return qsizetype(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty(); }

    // Row numbers run from 0 to size() - 1.
    QStringView field(qsizetype row, LogField which) const;
    LogRecord record(qsizetype row) const;
    QStringView line(qsizetype row) const; // the line without its line end
    LineEnd lineEnd(qsizetype row) const { return m_rows[size_t(row)].lineEnd; }
    quint8 flaws(qsizetype row) const { return m_rows[size_t(row)].flaws; }
    bool isWellFormed(qsizetype row) const { return flaws(row) == NoFlaw; }
    // The one rule by which every total counts a line as a record: the viewer's totals, the
    // statistics, the user report and its list of users. A record has its six fields, a date, a
    // duration "hh:mm:ss", a whole number of units and an amount (parseMoney) that read back, and
    // ends with CR LF, except the log's last line, which may lack its line end: a log cut off by
    // a crash or carried over loses only that, and the next append completes it.
    RecordReading readRecord(qsizetype row) const;
    bool countsAsRecord(qsizetype row) const { return readRecord(row).counts(); }
    // The line was not valid UTF-8 and was read as Windows-1252 (a log from a Windows system).
    bool isWindows1252(qsizetype row) const { return m_rows[size_t(row)].windows1252; }

    qsizetype byteSize() const { return m_byteSize; } // of the file as read

private:
    friend class LogTableBuilder;

    // 40 bytes a line. Separators are counted from the line's start; in a line of more than 4 GiB
    // of text one beyond that reach counts as missing.
    struct Row {
        qsizetype start = 0; // in m_text
        qsizetype length = 0;
        std::array<quint32, kLogSeparatorCount> separators{};
        quint8 found = 0; // separators present
        LineEnd lineEnd = LineEnd::CrLf;
        quint8 flaws = NoFlaw;
        bool windows1252 = false;
    };
    LogSeparators separatorsOf(const Row& row) const;
    static LogTable parseLineByLine(QByteArrayView bytes);

    QString m_text;
    std::vector<Row> m_rows;
    qsizetype m_byteSize = 0;
};
