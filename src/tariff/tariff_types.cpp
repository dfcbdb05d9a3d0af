// SPDX-License-Identifier: GPL-3.0-or-later
#include "tariff/tariff_types.h"

QString DayKind(QDate date)
{
    return date.dayOfWeek() >= Qt::Saturday ? QStringLiteral("2") : QStringLiteral("1");
}
