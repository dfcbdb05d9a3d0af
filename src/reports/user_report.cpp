// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/user_report.h"

#include "common/language.h"
#include "common/text_formats.h"
#include "common/volume_text.h"
#include "log/record_sum.h"
#include "reports/report_record.h"

#include <QCoreApplication>
#include <QSet>

QString UserReport::costText(Currency currency) const
{
    return shownMoney(cost.total(currency), currency, false);
}

QString UserReport::volumeText() const
{
    if (records > 0 && withVolume == 0)
        return Tarifwacht::tr("unbekannt");
    if (withVolume < records)
        return Tarifwacht::tr("%1 (%2 von %3 Verbindungen)")
            .arg(formatVolume(volumeBytes))
            .arg(withVolume)
            .arg(records);
    return formatVolume(volumeBytes);
}

UserReport computeUserReport(const LogTable& table, const std::optional<QString>& user, QDate first,
                             QDate last)
{
    UserReport report;
    if (!user || !first.isValid() || !last.isValid() || first > last)
        return report;
    const LogTable::FieldText name(*user);
    RecordSum sum;
    LogTable::RowWalk walk(table);
    for (qsizetype row = 0; row < table.size(); ++row) {
        walk.reached(row);
        // The name first: it rules out most lines before any field is read as a number.
        if (!table.fieldIs(row, LogField::User, name))
            continue;
        const std::optional<ReportRecord> record = reportRecord(table, row);
        if (record && record->date >= first && record->date <= last)
            sum.add(*record);
    }
    report.units = sum.units;
    report.cost = sum.cost.sum();
    report.pfennig = report.cost.total(Currency::DM);
    report.records = sum.records;
    report.withVolume = sum.recordsWithVolume;
    report.volumeBytes = sum.volumeBytes();
    return report;
}

QStringList distinctUsers(const LogTable& table)
{
    QStringList users;
    QSet<QString> seen;
    LogTable::RowWalk walk(table);
    for (qsizetype row = 0; row < table.size(); ++row) {
        walk.reached(row);
        // Only users whose records the report can count: any other would always sum to 0.
        if (!table.countsAsRecord(row))
            continue;
        const QString user = table.field(row, LogField::User);
        if (!seen.contains(user)) {
            seen.insert(user);
            users.append(user);
        }
    }
    return users;
}
