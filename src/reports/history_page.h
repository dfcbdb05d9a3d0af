// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The "Verlauf" page of the "Verbindung" section: costs, online time, connections or volume of
// the log as bars, per day, month, hour, weekday, connection or user. The log is read and grouped
// each time the page is chosen; choosing another view or measure only redraws from those groups
// (a shorter period for the hour, weekday, connection and user views is grouped once, when first
// chosen).
// The chart itself comes from the chart module, loaded at the first showing.

#include "common/clock.h"
#include "common/settings_store.h"
#include "reports/contracts.h"
#include "reports/history.h"
#include "reports/history_chart.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class HistoryWindow;
class QComboBox;
class QLabel;
class QPushButton;

class HistoryPage : public QWidget {
    Q_OBJECT
public:
    // The figures of the log at `logPath`, the costs in the currency of `store` and the billing
    // period of its settings; `clock` says which day is today.
    HistoryPage(const QString& logPath, const SettingsStore& store, const Clock& clock,
                QWidget* parent = nullptr);
    ~HistoryPage() override;

    // Where the day views take their period, limits and forecasts from; unless set,
    // historyPeriod() with the billing settings and the bill of the settings store.
    using PeriodSource = std::function<HistoryPeriod(HistoryView view, QDate today)>;
    void setPeriodSource(PeriodSource source) { m_periodSource = std::move(source); }
    static QStringList chartModuleCandidates();

    // Reads the log afresh and shows the chosen view. False, and the figures read before
    // dropped, when there is no log or no record in it counts.
    bool refresh();

    // Saves the chart as it is shown, with the header above it: an SVG file for a name ending in
    // ".svg", else PNG at twice the screen's size. False when nothing is shown or the file cannot
    // be written.
    bool saveChart(const QString& path) const;
    // The lines above a saved chart: title with measure and view, the period, the outlook.
    QStringList pictureHeader() const;

    // The chart in a window of its own; null until opened (or when it cannot be).
    HistoryWindow* openWindow();
    HistoryWindow* ownWindow() const;

    QComboBox* viewBox() const { return m_view; }
    QComboBox* measureBox() const { return m_measure; }
    QComboBox* rangeBox() const { return m_range; }
    // Whose billing period the billing view shows; seen only with more than one contract.
    QComboBox* contractBox() const { return m_contract; }
    // What the bars cover, as the page says it.
    QString periodText() const { return m_periodText; }
    // Null until the page is first shown with figures, or when the module is missing.
    QWidget* chartWidget() const;
    // The data the chart shows now; empty before the first refresh().
    const HistoryChartData& shownData() const { return m_shown; }

private:
    void showChart();
    HistoryChart* chart();
    void askAndSave();
    QDate today() const;
    // The groups a view shows: of the whole log, or of the range chosen.
    const HistoryFigures& figuresFor(HistoryView view, HistoryRange range);
    // The period, limits and bills of the contract chosen, from the log read.
    void readContract();
    // The chooser applies: several contracts, and a view of the billing period.
    bool contractShown(HistoryView view, HistoryRange range) const;

    const QString m_logPath;
    const SettingsStore& m_store;
    const Clock& m_clock;
    PeriodSource m_periodSource;

    QComboBox* m_view;
    QComboBox* m_range;
    QComboBox* m_measure;
    QComboBox* m_contract;
    QPushButton* m_save;
    QPushButton* m_ownWindow;
    QLabel* m_period;
    QLabel* m_missing;
    QLabel* m_outlook;
    std::unique_ptr<HistoryChart> m_chart;
    CreateHistoryChartFunction m_create = nullptr;
    QPointer<HistoryWindow> m_window;
    bool m_moduleFailed = false;
    std::optional<HistoryFigures> m_figures; // the whole log
    std::optional<LogTable> m_table;
    // The log within the billing period, the last 31 days and the last 12 months.
    std::array<std::optional<HistoryFigures>, kHistoryRangeCount - 1> m_rangeFigures;
    std::vector<Bill> m_dailyBills;
    std::vector<Contract> m_contracts;
    // The chosen contract's entries in its billing period, where there are several contracts.
    std::optional<HistoryFigures> m_contractFigures;
    QString m_periodText;
    BillingSettings m_billing;  // of the contract chosen
    std::optional<Bill> m_bill; // of the period that holds today, read where a limit is set
    Currency m_currency = Currency::DM;
    HistoryChartData m_shown;
};
