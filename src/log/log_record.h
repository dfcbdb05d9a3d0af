// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One line of the log: six text fields joined by "|", with no quoting. A "|" inside a field
// would shift the fields after it when the line is read back, so the writer puts "¦" in its place
// in the two name fields (the others never hold one).
//
// A connection whose data volume is known has two more fields after the user: the bytes received
// and sent, decimal integers. A line is read with them only when its last two fields are both
// 1 to 18 digits and come after the user field; otherwise the user field runs to the line end as
// ever, so a line without volume, or with a volume that is not a number, reads as it always did.

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>

// The fields in line order; also the columns of every log table view. Received and Sent are the
// volume fields, empty for a line without them.
enum class LogField { Begin, Duration, Units, Cost, Connection, User, Received, Sent };
inline constexpr int kLogFieldCount = 6; // the fields every line has
inline constexpr int kLogSeparatorCount = kLogFieldCount - 1;
inline constexpr int kLogColumnCount = 8; // with the two volume fields

// LogRecord: one line of the log, its fields as written.
struct LogRecord {
    QString begin;         // "13.12.1999, 14:05:33", always this German form (formatLogTimestamp)
    QString duration;      // "00:12:40"
    QString units;         // "13"
    QString cost;          // "0,78 DM"
    QString connection;    // the dial-up entry's name
    QString user;          // the logon name
    QString received = {}; // "1048576": bytes received; empty when the volume is unknown
    QString sent = {};     // "524288": bytes sent; empty when the volume is unknown

    // Both volume fields hold a number (isVolumeText), so the line carries them.
    bool hasVolume() const;
    void setVolume(std::optional<qint64> receivedBytes, std::optional<qint64> sentBytes);

    const QString& field(LogField which) const;
    QString& field(LogField which);

    QString toLine() const; // the fields joined by "|", without the line end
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

// A connection or user name as a log line keeps it (CR, LF and "|" replaced, as toFileLine
// writes them, not shortened): a name from the dial-up service matches its logged records so.
QString loggedName(QString name);

// Where the first five "|" of a line are, each search starting after the previous hit; a
// separator that is missing stands at line.size(). `found` counts the ones present.
struct LogSeparators {
    std::array<qsizetype, kLogSeparatorCount> at{};
    int found = 0;
};
LogSeparators findLogSeparators(QStringView line);
// Field `which` of a line whose separators are known (the six of every line; the user field runs
// to the line end here).
QStringView logFieldOf(QStringView line, const LogSeparators& separators, LogField which);

inline char16_t logCodeUnit(QChar c)
{
    return c.unicode();
}
inline char16_t logCodeUnit(char c)
{
    return static_cast<unsigned char>(c);
}

// A volume field: 1 to 18 ASCII digits, so that every one fits into 64 bits.
template <typename View> bool isVolumeText(View text)
{
    if (text.isEmpty() || text.size() > 18)
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (logCodeUnit(text[i]) < u'0' || logCodeUnit(text[i]) > u'9')
            return false;
    }
    return true;
}
std::optional<qint64> readVolumeText(QStringView text);
std::optional<qint64> readVolumeText(QByteArrayView text);

// Where the volume fields begin in the user field of a line (the rest after the fifth "|"): the
// position of the "|" that ends the user, or -1 when the rest does not end in two volume fields.
template <typename View> qsizetype volumeStartIn(View rest)
{
    const auto isDigit = [](auto c) { return logCodeUnit(c) >= u'0' && logCodeUnit(c) <= u'9'; };
    qsizetype at = rest.size();
    for (int field = 0; field < 2; ++field) {
        const qsizetype end = at;
        while (at > 0 && isDigit(rest[at - 1]))
            --at;
        if (at == end || end - at > 18 || at == 0 || logCodeUnit(rest[at - 1]) != u'|')
            return -1;
        --at; // the "|" before the field
    }
    return at;
}
