#pragma once

// One line of the log: six text fields joined by "|", with no quoting.

#include <QString>

struct LogRecord {
    QString begin;      // "13.12.1999, 14:05:33"
    QString duration;   // "00:12:40"
    QString units;      // "13"
    QString cost;       // "0,78 DM"
    QString connection; // the dial-up entry's name
    QString user;       // the logon name

    QString toLine() const; // without the line end
    friend bool operator==(const LogRecord&, const LogRecord&) = default;
};
