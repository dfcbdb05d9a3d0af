// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Which records a report or an export takes: a period of days and a connection and a user name,
// each left out when not given. The same predicates as the viewer's criteria (LogCriteria): dates
// are the record dates, both bounds included, and names compare exactly, letter case included.
// Also what a record holds beyond the four numbers every total reads.

#include "log/log_table.h"

#include <QByteArrayView>
#include <QDate>
#include <QHash>
#include <QLatin1StringView>
#include <QString>
#include <QTime>

#include <functional>
#include <optional>

struct RecordSelection {
    std::optional<QDate> from;
    std::optional<QDate> to;
    std::optional<QString> connection;
    std::optional<QString> user;
    // Only the connections this takes, by their name as the log holds it (a contract's entries).
    std::function<bool(const QString& connection)> connectionTaken;
};

class SelectionMatcher {
public:
    explicit SelectionMatcher(const RecordSelection& selection);

    // `values` are those readRecord() gave for the row.
    bool matches(const LogTable& table, qsizetype row, const RecordValues& values) const
    {
        if ((m_from && values.date < *m_from) || (m_to && values.date > *m_to))
            return false;
        if (m_connection && !table.fieldIs(row, LogField::Connection, *m_connection))
            return false;
        if (m_connectionTaken && !connectionTaken(table, row))
            return false;
        return !m_user || table.fieldIs(row, LogField::User, *m_user);
    }

private:
    bool connectionTaken(const LogTable& table, qsizetype row) const;

    std::optional<QDate> m_from;
    std::optional<QDate> m_to;
    std::optional<LogTable::FieldText> m_connection;
    std::optional<LogTable::FieldText> m_user;
    std::function<bool(const QString&)> m_connectionTaken;
    // A log holds few names: each is decided once, by its bytes and how they read.
    mutable QHash<QByteArray, bool> m_taken;
};

struct RecordVolume {
    std::optional<qint64> received;
    std::optional<qint64> sent;
};
RecordVolume volumeOf(const RecordValues& values);
QLatin1StringView currencyOf(const RecordValues& values);

// The begin of a record, from its begin field's bytes ("13.12.1999, 14:05:33"); nullopt when the
// field holds a date but no time of day that reads. Local time as written, no time zone.
struct RecordBegin {
    QDate date;
    QTime time;
};
std::optional<RecordBegin> recordBegin(QByteArrayView beginField, bool windows1252);
