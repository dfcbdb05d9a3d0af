// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The tab "Abrechnung" of the "Verbindung" section: the billing period's bill so far, each limit
// with a progress bar, the forecast to the period's end and the allowance per remaining day.
// Shown, it says so (shown()): the bill is then wanted even without a limit (BudgetWatch).

#include "reports/billing.h"

#include <QWidget>

class QLabel;
class QProgressBar;

class BillingPage : public QWidget {
    Q_OBJECT
public:
    // The rows of the page, by index of lblBill(i).
    enum Row {
        Period,
        DaysLeft,
        OnlineTime,
        Units,
        ConnectionCosts,
        BaseFees,
        FreeMinutes,
        BillSoFar,
        Volume,
        Forecast,
        CostLimit,
        VolumeLimit,
        RowCount
    };

    explicit BillingPage(QWidget* parent = nullptr);

    void showBill(const Bill& bill, const BudgetState& state, const BillingSettings& settings);

    QLabel* lblBill(int row) const { return m_values[row]; }

signals:
    // The page came on screen.
    void shown();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* m_values[RowCount] = {};
    QProgressBar* m_bars[2] = {};
};
