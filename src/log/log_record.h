// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One line of the log: six text fields joined by "|", with no quoting. A "|" inside a field
// would shift the fields after it when the line is read back, so the writer puts "¦" in its place
// in the two name fields (the others never hold one).

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <array>

// The fields in line order; also the columns of every log table view.
enum class LogField { Begin, Duration, Units, Cost, Connection, User };
inline constexpr int kLogFieldCount = 6;
inline constexpr int kLogSeparatorCount = kLogFieldCount - 1;

struct LogRecord {
    QString begin;      // "13.12.1999, 14:05:33", always this German form (formatLogTimestamp)
    QString duration;   // "00:12:40"
    QString units;      // "13"
    QString cost;       // "0,78 DM"
    QString connection; // the dial-up entry's name
    QString user;       // the logon name

    const QString& field(LogField which) const;
    QString& field(LogField which);

    QString toLine() const; // the six fields joined by "|", without the line end
    // The line as the log stores it: UTF-8, ended by CR LF. A line break inside a field would
    // split the record, so CR and LF in fields are written as blanks; "|" in the connection and
    // user names is written as "¦" (U+00A6, also in Windows-1252). A line longer than the readers
    // take (kMaxFileLineBytes with its CR LF) has its longest fields shortened, at a character
    // boundary, each ending in "…" so that the cut shows.
    QByteArray toFileLine() const;
    static constexpr qsizetype kMaxFileLineBytes = 4096;
    // Splits one line (without its line end) as every reader does; missing fields are empty.
    static LogRecord fromLine(QStringView line);

    friend bool operator==(const LogRecord&, const LogRecord&) = default;
};

// Where the first five "|" of a line are, each search starting after the previous hit; a
// separator that is missing stands at line.size(). `found` counts the ones present.
struct LogSeparators {
    std::array<qsizetype, kLogSeparatorCount> at{};
    int found = 0;
};
LogSeparators findLogSeparators(QStringView line);
// Field `which` of a line whose separators are known.
QStringView logFieldOf(QStringView line, const LogSeparators& separators, LogField which);
