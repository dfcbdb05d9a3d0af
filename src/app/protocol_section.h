// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The "Protokoll" section: an overview that opens the log viewer, and the report per user. Both
// rest on the main window's copy of the log (LoadedLog), loaded each time the section is opened.

#include "common/settings_store.h"
#include "log/loaded_log.h"

#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTabWidget;
class Clock;

class ProtocolSection : public QWidget {
    Q_OBJECT
public:
    // The report is shown in the currency of `store`; its period ends on the date of `clock`.
    ProtocolSection(LoadedLog& log, const SettingsStore& store, const Clock& clock,
                    QWidget* parent = nullptr);

    // Loads the log into the table, the users into Combo2 and the count label. Without a log it
    // says "Es existiert noch kein Protokoll!" and returns false, changing nothing.
    bool load(const QString& logPath);

    const LogTable& table() const { return m_log.table(); }
    QTabWidget* TabStrip4() const { return m_tabs; }

signals:
    void openLogViewerRequested();
    // The user, the period or the table changed: the report is due.
    void reportInputsChanged();

private:
    QWidget* makeOverviewPage();
    QWidget* makeUserPage();
    void resetPeriod();
    void showReport();

    LoadedLog& m_log;
    const SettingsStore& m_store;
    const Clock& m_clock;
    QTabWidget* m_tabs;
    QPushButton* m_openViewer = nullptr;
    QLabel* m_count = nullptr;
    QComboBox* m_users = nullptr;
    QDateEdit* m_from = nullptr;
    QDateEdit* m_to = nullptr;
    QLabel* m_unitsSum = nullptr;
    QLabel* m_costSum = nullptr;
    QLabel* m_volumeSum = nullptr; // received and sent together
};
