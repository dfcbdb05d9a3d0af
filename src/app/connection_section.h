// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The "Verbindung" section: the running or last connection, and the statistics of the log.

#include "common/accessible_names.h"
#include "common/clock.h"
#include "common/settings_store.h"
#include "monitor/connection_model.h"
#include "reports/billing.h"
#include "reports/billing_settings.h"
#include "reports/contracts.h"

#include <QLabel>
#include <QString>
#include <QWidget>

#include <optional>

class BillingPage;
class HistoryPage;
class QTabWidget;

// A value label of the connection page. The page has a fixed width: a text wider than the label
// is shown cut off with "…" and whole in the tool tip, and never widens the page. text() stays
// the whole text as set; the page sets names as shownName() cuts them.
class ElidedLabel : public ValueLabel {
    Q_OBJECT
public:
    using ValueLabel::ValueLabel;

    QSize minimumSizeHint() const override;
    bool isElided() const;
    // The text as it is shown: the whole text, or its beginning and "…".
    QString shownText() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRect textRect() const;
};

class ConnectionSection : public QWidget {
    Q_OBJECT
public:
    // Whether the pages after the first ("Statistik", "Abrechnung", "Verlauf") are built at once,
    // or each when it is first chosen (or asked for below): a start that shows only the first
    // page need not build them.
    enum class Pages { AllNow, WhenChosen };
    // The statistics are worked out from the log at `logPath`, shown in the currency of `store`;
    // the "Verlauf" page counts its days back from the date of `clock`.
    ConnectionSection(const QString& logPath, const SettingsStore& store, const Clock& clock,
                      QWidget* parent = nullptr, Pages pages = Pages::AllNow);

    // The page shows this connection's texts and follows them as they change.
    void showConnection(const ConnectionModel& connection);

    QTabWidget* TabStrip1() const { return m_tabs; }
    QLabel* lblCurrent(int index) const { return m_current[index]; }
    QLabel* lblMonatr(int index) const { return m_statistics[index]; }
    // The tab "Verlauf", the fourth (built if it was not).
    HistoryPage* historyPage();
    // The tab "Abrechnung", the third (built if it was not).
    BillingPage* billingPage();
    // Shows the contracts' bills on the tab "Abrechnung", or keeps them for when it is built.
    void showBills(const std::vector<ContractBudget>& contracts);

signals:
    // The tab "Abrechnung" came on screen.
    void billingShown();

private:
    static const char* const kLaterPageTitles[3];

    void buildPage(int index); // tab 1, 2 or 3, once
    QWidget* makeConnectionPage();
    QWidget* makeStatisticsPage();
    void showStatistics();
    void showHistory();

    const QString m_logPath;
    const SettingsStore& m_store;
    const Clock& m_clock;

    QTabWidget* m_tabs;
    QLabel* m_current[ConnectionModel::FieldCount];
    QLabel* m_statistics[6] = {};
    HistoryPage* m_history = nullptr;
    BillingPage* m_billing = nullptr;
    std::optional<std::vector<ContractBudget>> m_pendingBills;
};
