// SPDX-License-Identifier: GPL-3.0-or-later
#include "tariff/day_kind.h"

#include "common/language.h"
#include "common/options.h"
#include "tariff/holidays.h"

#include <QCoreApplication>

// Classifies a date for the tariff: Saturday and Sunday are weekend days, and a Monday-to-Friday
// public holiday counts only when the holiday setting is on, for the state read along with it.
// DayKind folds both non-working kinds into the section digit, and dayTypeText gives the status
// bar's word.
HolidaySetting readHolidaySetting(const SettingsStore& store)
{
    if (!readSetting(store, Options::Feiertage))
        return {};
    return {true, federalStateCode(readSetting(store, Options::Bundesland))};
}

DayType dayType(QDate date, const HolidaySetting& holidays)
{
    // Qt numbers Monday to Sunday as 1 to 7 and an invalid date as 0, so only Saturday and Sunday
    // pass here.
    if (date.dayOfWeek() >= Qt::Saturday)
        return DayType::Weekend;
    if (holidays.on && isPublicHoliday(date, holidays.state))
        return DayType::PublicHoliday;
    return DayType::WorkingDay;
}

QString DayKind(QDate date, const HolidaySetting& holidays)
{
    return dayType(date, holidays) == DayType::WorkingDay ? QStringLiteral("1")
                                                          : QStringLiteral("2");
}

QString dayTypeText(DayType type)
{
    switch (type) {
    case DayType::WorkingDay:
        return Tarifwacht::tr("Werktag");
    case DayType::Weekend:
        return Tarifwacht::tr("Wochenende");
    case DayType::PublicHoliday:
        return Tarifwacht::tr("Feiertag");
    }
    return Tarifwacht::tr("Werktag");
}
