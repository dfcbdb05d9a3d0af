// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The report of the "Benutzerprotokoll" page: units and cost of one user's connections over a
// period of days. Lines that are no usable record (report_record.h) are skipped.

#include "log/log_table.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

struct UserReport {
    qint64 units = 0;
    qint64 pfennig = 0; // the cost total in DM: cost.total(Currency::DM)
    // The records summed, those of them with a volume, and their bytes received and sent.
    qint64 records = 0;
    qint64 withVolume = 0;
    qint64 volumeBytes = 0;

    QString unitsText() const { return QString::number(units); } // "15"
    QString costText(Currency currency = Currency::DM) const;    // "0,90 DM"
    // "12,4 MB"; "unbekannt" when no record summed has a volume; "12,4 MB (3 von 5 Verbindungen)"
    // when only some have one: the others are not taken as 0.
    QString volumeText() const;

    MoneySum cost = {}; // the costs as written, DM and EUR apart
};

// Sums the records whose user field equals `user` exactly (letter case included) and whose date
// lies from `first` to `last`, both included; a first day after the last matches nothing. Without
// a user (none chosen) the sums are zero. Summed as every total is (RecordSum): a record that
// would carry a sum beyond 64 bits is skipped as a whole.
UserReport computeUserReport(const LogTable& table, const std::optional<QString>& user, QDate first,
                             QDate last);

// The user names of the lines that count as records (LogTable::readRecord), each once, in the
// order they first occur.
QStringList distinctUsers(const LogTable& table);
