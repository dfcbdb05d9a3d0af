// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// frmVerlauf: the chart of the "Verlauf" page in a window of its own, as large as the user makes
// it. Not modal; it follows the page's choices and keeps its size in the settings.

#include "reports/history_chart.h"

#include <QWidget>

#include <memory>

class QLabel;
class SettingsStore;

class HistoryWindow : public QWidget {
    Q_OBJECT
public:
    // `create` makes the chart drawn in this window; `store` keeps its size.
    HistoryWindow(CreateHistoryChartFunction create, const SettingsStore& store,
                  QWidget* parent = nullptr);
    ~HistoryWindow() override;

    // Null when the chart module would not make a chart.
    HistoryChart* chart() const { return m_chart.get(); }
    void showData(const HistoryChartData& data, const HistoryChartColours& colours,
                  const QString& periodText);

protected:
    void hideEvent(QHideEvent* event) override;

private:
    const SettingsStore& m_store;
    QLabel* m_period;
    QLabel* m_outlook;
    std::unique_ptr<HistoryChart> m_chart;
};
