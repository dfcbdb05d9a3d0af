// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <QSystemTrayIcon>

class ConnectionModel;
class ConnectionWatcher;
class QWidget;

// The main window's tray icon ("TrayIcon") and its menu ("mnuPopup"): the state's picture,
// marked while a limit warns, and the program's title with the running connection as tool tip.
class MainTray : public QSystemTrayIcon {
    Q_OBJECT
public:
    // The menu belongs to `window`, as its other menus do.
    explicit MainTray(QWidget* window);

    void showPicture(bool online, bool warning);
    // While a connection runs the tool tip names its volume.
    void follow(const ConnectionWatcher& watcher, const ConnectionModel& model);
    // The running connection's cost and duration (`running`; empty while offline) and the limits
    // that warn.
    void showBudget(const QString& running, const QStringList& warnings);

signals:
    // "Fenster öffnen" or a click on the icon.
    void openWanted();
    void quitWanted();

private:
    // One tool tip from what the meter and the budget said last, so neither wipes the other's.
    void composeToolTip();

    QStringList m_meterLines;
    QString m_running;
    QStringList m_warnings;
};
