// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "log/log_filter.h"

#include <QDialog>
#include <QStringList>

#include <functional>
#include <memory>

class Clock;
class LogModel;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableView;
class ViewerColumns;
class ViewerMenus;
class ViewerTotals;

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
    QWidget* makeViewBand();
    bool readLog();
    void runFilterPass(const std::function<bool(qsizetype row)>& test);
    void showProgress(qsizetype rowsDone);
    void setView(const QString& viewText, bool filtered);
    void quickFilter(QuickFilter filter);
    void defineFilter();
    void removeFilter();
    void deleteRecords(bool markedOnly);
    void deleteWholeLog();
    void fitSize(bool mayShrink);
    void showEvent(QShowEvent* event) override;

    const QString m_logPath;
    const Clock& m_clock;
    const QStringList m_entries;
    const QStringList m_users;
    const Currency m_currency;
    bool m_loaded = false;

    LogModel* m_model;
    ViewerMenus* m_menus = nullptr;
    QTableView* m_list = nullptr;
    // Not a child: it goes before ~QDialog hides the window, which still resizes the list.
    std::unique_ptr<ViewerColumns> m_columns;
    ViewerTotals* m_totals = nullptr;
    int m_totalsRowHeight = 0; // of the band in one line
    QWidget* m_viewBand = nullptr;
    QLabel* m_viewText = nullptr; // Label2
    QLabel* m_count = nullptr;    // Label3
    QProgressBar* m_progress = nullptr;
    QPushButton* m_close = nullptr;
};
