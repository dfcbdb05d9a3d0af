// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The tab "Abrechnung" of the "Verbindung" section: a contract's bill of its period so far under
// its name, each limit with a progress bar, the forecast to the period's end and the allowance per
// remaining day. With several contracts a chooser above picks whose bill is shown: the window
// has a fixed size, and bills one after another would hide all but the first below its edge.
// Shown, it says so (shown()): the bill is then wanted even without a limit (BudgetWatch).

#include "reports/billing.h"
#include "reports/contracts.h"

#include <QWidget>

#include <vector>

class QComboBox;
class QLabel;
class QProgressBar;
class QStackedWidget;
class ContractBillPanel;

class BillingPage : public QWidget {
    Q_OBJECT
public:
    // The rows of a contract's bill, by index of lblBill(i). A row a contract has no figure for
    // (included volume, its own free minutes, the provider's count) is not shown.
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
        IncludedVolume,
        ContractFreeMinutes,
        ProviderCount,
        RowCount
    };

    explicit BillingPage(QWidget* parent = nullptr);

    // One bill without a contract's name.
    void showBill(const Bill& bill, const BudgetState& state, const BillingSettings& settings);
    void showBills(const std::vector<ContractBudget>& contracts);

    int contractCount() const { return int(m_panels.size()); }
    // Row `row` of the contract at `contract` (0 the first), and its heading (shown for one
    // contract; the chooser names them when there are several).
    QLabel* lblBill(int row) const { return lblBill(0, row); }
    QLabel* lblBill(int contract, int row) const;
    QLabel* heading(int contract) const;
    QComboBox* cboVertrag() const { return m_chooser; }

signals:
    // The page came on screen.
    void shown();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void keepPanels(std::size_t count);

    QWidget* m_chooserRow = nullptr;
    QComboBox* m_chooser = nullptr;
    QStackedWidget* m_stack = nullptr;
    std::vector<ContractBillPanel*> m_panels;
};
