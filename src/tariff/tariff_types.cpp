// SPDX-License-Identifier: GPL-3.0-or-later
#include "tariff/tariff_types.h"

#include "tariff/day_kind.h"

// Delegates to the two-argument overload with a default-constructed HolidaySetting.
QString DayKind(QDate date)
{
    return DayKind(date, HolidaySetting{});
}
