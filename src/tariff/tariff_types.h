// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One row of a range table and the working day / weekend distinction that ends every tariff
// section name.

#include <QDate>
#include <QString>

// TariffRange: one row of a range table, hours with the unit's length and price.
struct TariffRange {
    QString von;   // "08:00": first hour of the range
    QString bis;   // "17:59": last hour, included in full
    QString Dauer; // unit length in seconds, as stored
    QString Preis; // unit price in DM with decimal comma, as stored

    friend bool operator==(const TariffRange&, const TariffRange&) = default;
};

// "1" Monday to Friday, "2" Saturday and Sunday. Public holidays are working days. An invalid
// date counts as a working day. With the option for public holidays: day_kind.h.
QString DayKind(QDate date);
