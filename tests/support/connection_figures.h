// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Puts a duration and a cost, written as the connection page shows them ("03:25:45",
// "12.345,67 DM"), into a ConnectionModel as the watcher would: as values, from which the model
// makes its texts. For tests of the windows that show the model.

#include "monitor/connection_model.h"

#include <QStringList>

namespace ConnectionFigures {

// "20.02.2024, 11:00:00": a connection that began then; the duration shown stays.
inline void setBegin(ConnectionModel& model, const QString& text)
{
    const qint64 elapsedMs = model.elapsedMs();
    model.start(QDateTime::fromString(text, QStringLiteral("dd.MM.yyyy, HH:mm:ss")),
                model.currency());
    model.setElapsedMs(elapsedMs);
}

inline void setDuration(ConnectionModel& model, const QString& hhmmss)
{
    const QStringList parts = hhmmss.split(u':');
    model.setElapsedMs(1000 * (parts.value(0).toLongLong() * 3600 +
                               parts.value(1).toLongLong() * 60 + parts.value(2).toLongLong()));
}

// "0,06 DM", "12.345,67 EUR"
inline void setCost(ConnectionModel& model, const QString& text)
{
    const Currency currency = text.endsWith(u"EUR") ? Currency::EUR : Currency::DM;
    QString amount = text.section(u' ', 0, 0);
    amount.remove(u'.');
    RunningCost cost;
    cost.addUnits(1, amount, currency);
    model.setCost(cost, currency);
}

} // namespace ConnectionFigures
