// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/user_report.h"

#include "common/language.h"
#include "common/text_formats.h"
#include "common/volume_text.h"
#include "reports/report_record.h"

#include <QCoreApplication>
#include <QSet>

#include <limits>

QString UserReport::costText(Currency currency) const
{
    return shownMoney(cost.total(currency), currency, false);
}

QString UserReport::volumeText() const
{
    // With no record summed this test and the next both fail, so an empty report shows the
    // formatted 0 bytes.
    if (records > 0 && withVolume == 0)
        return Tarifwacht::tr("unbekannt");
    if (withVolume < records)
        return Tarifwacht::tr("%1 (%2 von %3 Verbindungen)")
            .arg(formatVolume(volumeBytes))
            .arg(withVolume)
            .arg(records);
    return formatVolume(volumeBytes);
}

namespace {

// A record counts for volume only when both byte counts are known; one missing count leaves it out
// of withVolume and volumeBytes.
void addVolume(UserReport& report, const ReportRecord& record)
{
    if (!record.receivedBytes || !record.sentBytes)
        return;
    ++report.withVolume;
    // Beyond 64 bits the sum stays at the largest value; no log gets near it.
    for (const qint64 bytes : {*record.receivedBytes, *record.sentBytes})
        report.volumeBytes =
            checkedSum(report.volumeBytes, bytes).value_or(std::numeric_limits<qint64>::max());
}

} // namespace

UserReport computeUserReport(const LogTable& table, const std::optional<QString>& user, QDate first,
                             QDate last)
{
    UserReport report;
    // No user, an invalid date or a reversed range returns the zeroed report without walking the
    // table.
    if (!user || !first.isValid() || !last.isValid() || first > last)
        return report;
    const LogTable::FieldText name(*user);
    LogTable::RowWalk walk(table);
    for (qsizetype row = 0; row < table.size(); ++row) {
        walk.reached(row);
        // The name first: it rules out most lines before any field is read as a number.
        if (!table.fieldIs(row, LogField::User, name))
            continue;
        const std::optional<ReportRecord> record = reportRecord(table, row);
        if (!record || record->date < first || record->date > last)
            continue;
        // Units are checked first and stored only after cost.add succeeds, so a record that would
        // overflow either adds no units, no count and no volume.
        const auto units = checkedSum(report.units, record->units);
        if (!units || !report.cost.add(record->cents, record->currency))
            continue;
        report.units = *units;
        ++report.records;
        addVolume(report, *record);
    }
    // Derived once after the loop from the collected MoneySum.
    report.pfennig = report.cost.total(Currency::DM);
    return report;
}

QStringList distinctUsers(const LogTable& table)
{
    QStringList users;
    // The set answers "seen already?" quickly; the list keeps the order of first occurrence.
    QSet<QString> seen;
    LogTable::RowWalk walk(table);
    for (qsizetype row = 0; row < table.size(); ++row) {
        walk.reached(row);
        // Only users whose records the report can count: any other would always sum to 0.
        if (!table.countsAsRecord(row))
            continue;
        // Letter case is kept, so "Anna" and "anna" are listed as two users.
        const QString user = table.field(row, LogField::User);
        if (!seen.contains(user)) {
            seen.insert(user);
            users.append(user);
        }
    }
    return users;
}
