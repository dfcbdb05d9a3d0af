// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The "Verbindung" section: the running or last connection, and the statistics of the log.

#include "common/accessible_names.h"
#include "common/clock.h"
#include "common/settings_store.h"
#include "monitor/connection_model.h"

#include <QLabel>
#include <QString>
#include <QWidget>

class BillingPage;
class HistoryPage;
class QTabWidget;

// A value label of the connection page. The page has a fixed width: a text wider than the label
// is shown cut off with "…" and whole in the tool tip, and never widens the page. text() stays
// the whole text.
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
    explicit ConnectionSection(QWidget* parent = nullptr);

    // The page shows this connection's texts and follows them as they change.
    void showConnection(const ConnectionModel& connection);

    // The log the statistics are worked out from.
    void setLogPath(const QString& logPath);
    // The settings whose currency the statistics are shown in; without them, DM.
    void setSettingsStore(const SettingsStore* store);
    // The clock whose date the "Verlauf" page counts its days back from; without one, the
    // system's.
    void setClock(const Clock* clock);

    QTabWidget* TabStrip1() const { return m_tabs; }
    QLabel* lblCurrent(int index) const { return m_current[index]; }
    QLabel* lblMonatr(int index) const { return m_statistics[index]; }
    // The tab "Verlauf", the fourth.
    HistoryPage* historyPage() const { return m_history; }
    // The tab "Abrechnung", the third.
    BillingPage* billingPage() const { return m_billing; }

private:
    QWidget* makeConnectionPage();
    QWidget* makeStatisticsPage();
    void showStatistics();
    void showHistory();

    QString m_logPath;
    const SettingsStore* m_store = nullptr;

    QTabWidget* m_tabs;
    QLabel* m_current[ConnectionModel::FieldCount];
    QLabel* m_statistics[6];
    HistoryPage* m_history;
    BillingPage* m_billing = nullptr;
};
