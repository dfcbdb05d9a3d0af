// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The one decision whether a day is charged as a working day or as a weekend day, with the
// option that charges public holidays like weekends. The tariff lookup and the status bar both
// ask it, so they always agree.

#include "common/settings_store.h"

#include <QDate>
#include <QString>

// Whether public holidays count as weekend days, and whose: the state's code ("BY"), empty for
// the nationwide holidays only.
struct HolidaySetting {
    bool on = false;
    QString state;
    friend bool operator==(const HolidaySetting&, const HolidaySetting&) = default;
};

// The options "Feiertage" and "Bundesland" as the program uses them: on for any non-zero number,
// and a state key that names none of the sixteen states (hand-edited) counts as none. Reads
// "Bundesland" only when the option is on.
HolidaySetting readHolidaySetting(const SettingsStore& store);

enum class DayType {
    WorkingDay,
    Weekend,       // Saturday or Sunday
    PublicHoliday, // Monday to Friday, a public holiday, and the option is on
};

// An invalid date is a working day.
DayType dayType(QDate date, const HolidaySetting& holidays);
// "1" for a working day, "2" for a weekend day or a public holiday charged like one: the digit
// that ends the tariff section names.
QString DayKind(QDate date, const HolidaySetting& holidays);
// The status bar's word: "Werktag", "Wochenende" or "Feiertag".
QString dayTypeText(DayType type);
