// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/money.h"

#include <QWidget>

#include <array>
#include <utility>

struct LogTotals;
class QGridLayout;
class QLabel;

// The log viewer's totals band: "Summe:" and the six totals of the rows listed, in one line or,
// where the screen is too narrow for that, in two, three or six.
class ViewerTotals : public QWidget {
    Q_OBJECT
public:
    // `currency`: the one the cost is shown in.
    ViewerTotals(Currency currency, QWidget* parent);

    // Shows these totals; the band grows to show each figure in full.
    void showTotals(const LogTotals& totals);
    // Takes as few lines as fit into `width` pixels (one figure a line at the least).
    void fitInto(int width);

private:
    void arrange(int perLine);

    const Currency m_currency;
    QGridLayout* m_grid = nullptr;
    std::array<std::pair<QLabel*, QLabel*>, 6> m_pairs{}; // caption and value of each
    int m_perLine = 0;
    QLabel* m_connections = nullptr; // Label4
    QLabel* m_duration = nullptr;    // Label7
    QLabel* m_units = nullptr;       // Label9
    QLabel* m_cost = nullptr;        // Label11
    QLabel* m_received = nullptr;    // Label13
    QLabel* m_sent = nullptr;        // Label15
};
