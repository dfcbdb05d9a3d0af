// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/app_context.h"
#include "app/sections.h"
#include "common/signal_player.h"
#include "dialup/ras_control.h"
#include "log/loaded_log.h"
#include "monitor/connection_model.h"
#include "monitor/connection_watcher.h"
#include "monitor/status_window.h"

#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <array>
#include <memory>

class BudgetWatch;
class DesktopNotifier;
class HardLimit;
class MainStatusBar;
class MainTray;
class QAction;
class SectionBar;
class SectionHost;
class StatusFrame;

// Form1: the main window: the sections with their bar, the status frame and bar, the tray.
class Form1 : public QMainWindow {
    Q_OBJECT
public:
    // Takes the dial-up service that every window uses.
    Form1(AppContext& context, std::unique_ptr<RASControl> dialUp, QWidget* parent = nullptr);
    ~Form1() override;

    // The load: user, date line, options, autostart box, start mode, tray icon.
    void Load();

    // Opens section k as the bar's pictures and the "Ansicht" menu do.
    void openSection(Section section);

    // Ends monitoring as quitting does, without the question (the session ends, a signal).
    void quitWithoutAsking();
    // Shows the window from the tray or minimised, in front: "Fenster öffnen", a second start.
    void restoreFromTray();
    // The window with the tab "Abrechnung" in front (a notification's "Öffnen").
    void showBill();
    // The answer to `tarifwacht --status`: the running connection and the bill, as JSON.
    QByteArray statusAnswer();
    // The notifications of limits and warnings (its "Öffnen" shows the bill).
    DesktopNotifier* notifier() const { return m_notifier; }

    // The status window while it is open (a window of its own, not a child of this one).
    frmStatus* statusWindow() const { return m_statusWindow; }

    // Shows the online or the offline picture in the window and in the tray.
    void showStatusPicture(bool online);

    BudgetWatch* budgetWatch() const { return m_budget; }

signals:
    // Monitoring has ended; the program can go.
    void ended();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showStatusWindow();
    void openStatusWindow(bool open);
    void connectWatcher();
    void showAbout();
    void openLogViewer();
    void endMonitoring();
    void showBudget();

    AppContext& m_context;
    std::unique_ptr<RASControl> m_dialUp;
    QTimer m_timer1{this}; // a child, so that it can be found by its name
    SectionBar* m_bar = nullptr;
    SectionHost* m_sections = nullptr;
    StatusFrame* m_statusFrame = nullptr;
    MainStatusBar* m_statusBar = nullptr;
    std::array<QAction*, 3> m_sectionActions{};
    MainTray* m_tray = nullptr;
    ConnectionModel m_connectionModel;
    LoadedLog m_loadedLog; // read by the protocol section and the viewer's user list
    ConnectionWatcher m_watcher;
    QPointer<frmStatus> m_statusWindow;
    SignalPlayer m_signals;
    bool m_askBeforeQuit = true;
    bool m_ended = false;
    BudgetWatch* m_budget = nullptr;
    DesktopNotifier* m_notifier = nullptr;
    HardLimit* m_hardLimit = nullptr;
    bool m_online = false;
    bool m_toldHeldInMemory = false; // a record held in memory only: the message comes once
    bool m_warningShown = false;     // the tray's picture is marked
};
