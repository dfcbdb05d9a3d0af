// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "log/log_filter.h"

#include <QDialog>
#include <QStringList>

#include <array>
#include <functional>
#include <utility>

class Clock;
class LogModel;
class QAction;
class QGridLayout;
class QLabel;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QTableView;

// Form4: the log viewer, the records of the log with their totals, its filters and deletions.
class Form4 : public QDialog {
    Q_OBJECT
public:
    // `entries`: the dial-up entries for the filter dialog; `users`: the user names of the log as
    // the main window lists them. Nothing is read before Load() or exec().
    // `currency`: the one the totals and the filter dialog show amounts in.
    Form4(const QString& logPath, const Clock& clock, QStringList entries, QStringList users,
          QWidget* parent = nullptr, Currency currency = Currency::DM);
    ~Form4() override;

    // Reads the log into the list. Without a log (or when it cannot be read) says so and returns
    // false; the viewer is then not to be shown.
    bool Load();
    // Loads first, unless Load() ran already; returns Rejected at once when there is no log.
    int exec() override;

    // The four totals of the rows listed.
    void UpdateTotals();
    // Shows these totals in the totals band, which grows to show each figure in full.
    void showTotals(const LogTotals& totals);
    // Lists the records dated from `first` to `last` under the view text `viewText`.
    void FilterByDate(QDate first, QDate last, const QString& viewText);

    LogModel* model() const { return m_model; }

signals:
    // The whole log was deleted; the viewer closes. The main window goes back to its connections.
    void wholeLogDeleted();

private:
    void makeMenus(QMenuBar* bar);
    QWidget* makeTotalsBand();
    QWidget* makeViewBand();
    void sizeColumns(bool mayShrink);
    void fillLastColumn();
    void growToColumns();
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool readLog();
    void runFilterPass(const std::function<bool(qsizetype row)>& test);
    void showProgress(qsizetype rowsDone);
    void setView(const QString& viewText, bool filtered);
    void quickFilter(QuickFilter filter);
    void defineFilter();
    void removeFilter();
    void deleteRecords(bool markedOnly);
    void deleteWholeLogAsked();
    void arrangeTotals(int perLine);
    void fitSize(bool mayShrink);
    void showEvent(QShowEvent* event) override;

    const QString m_logPath;
    const Clock& m_clock;
    const QStringList m_entries;
    const QStringList m_users;
    const Currency m_currency;
    bool m_loaded = false;
    int m_lastColumnNeeds = 0; // the width the texts in view of the last column need

    LogModel* m_model;
    QTableView* m_list = nullptr;
    QWidget* m_totalsBand = nullptr;
    QGridLayout* m_totalsGrid = nullptr;
    std::array<std::pair<QLabel*, QLabel*>, 6> m_totalsPairs{}; // caption and value of each
    int m_totalsPerLine = 0;
    int m_totalsRowHeight = 0; // of the band in one line
    QWidget* m_viewBand = nullptr;
    QLabel* m_connections = nullptr; // Label4
    QLabel* m_duration = nullptr;    // Label7
    QLabel* m_units = nullptr;       // Label9
    QLabel* m_cost = nullptr;        // Label11
    QLabel* m_received = nullptr;    // Label13
    QLabel* m_sent = nullptr;        // Label15
    QLabel* m_viewText = nullptr;    // Label2
    QLabel* m_count = nullptr;       // Label3
    QProgressBar* m_progress = nullptr;
    QPushButton* m_close = nullptr;
    QAction* m_removeFilter = nullptr;
};
