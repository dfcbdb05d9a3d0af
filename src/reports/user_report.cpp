// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/user_report.h"

#include "common/text_formats.h"
#include "reports/report_record.h"

QString UserReport::costText() const
{
    return formatMoney(pfennig);
}

UserReport computeUserReport(const LogTable& table, const std::optional<QString>& user, QDate first,
                             QDate last)
{
    UserReport report;
    if (!user || !first.isValid() || !last.isValid() || first > last)
        return report;
    const LogTable::FieldText name(*user);
    for (qsizetype row = 0; row < table.size(); ++row) {
        // The name first: it rules out most lines before any field is read as a number.
        if (!table.fieldIs(row, LogField::User, name))
            continue;
        const std::optional<ReportRecord> record = reportRecord(table, row);
        if (!record || record->date < first || record->date > last)
            continue;
        const auto units = checkedSum(report.units, record->units);
        const auto pfennig = checkedSum(report.pfennig, record->pfennig);
        if (!units || !pfennig)
            continue;
        report.units = *units;
        report.pfennig = *pfennig;
    }
    return report;
}
