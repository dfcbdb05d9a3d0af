// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Which limit warnings are due, each once per threshold and period. What has been given is kept
// in the settings ("GewarntKosten", "GewarntVolumen"), so a restart does not repeat it and a new
// period starts fresh; each contract keeps its own in its section. A bill that jumps past both
// thresholds at once gets the higher warning only.

#include "common/settings_store.h"
#include "reports/billing.h"

#include <QString>

#include <vector>

enum class LimitKind { Cost, Volume };

struct DueWarning {
    LimitKind kind = LimitKind::Cost;
    BudgetLevel level = BudgetLevel::Warning;
    QString summary; // what happened: "Kostenlimit zu 80 % erreicht"
    QString body;    // the figures: the amount, the limit and the period's end
};

// The warnings now due; each is remembered in the store before it is returned, and in memory
// as well, so that a store that cannot be written does not bring the same warning every tick.
class BudgetWarnings {
public:
    // What has been given is kept in `section` ("Vertrag2"); empty: "Abrechnung".
    explicit BudgetWarnings(QString section = {});

    std::vector<DueWarning> take(const SettingsStore& store, const Bill& bill,
                                 const BudgetState& state, const BillingSettings& settings);

private:
    QString m_section;
    QDate m_period[2];
    int m_level[2] = {};
};

QString warningSummary(LimitKind kind, BudgetLevel level, int warningPercent);
QString warningBody(LimitKind kind, BudgetLevel level, const LimitState& limit, const Bill& bill,
                    int warningPercent);
// "Kosten: 12,34 DM von 25,00 DM (49 %)", and the like for the volume; empty without a limit.
QString limitLine(LimitKind kind, const LimitState& limit, Currency currency);
