// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/app_context.h"
#include "app/section_sizes.h"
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

#include <memory>
#include <optional>

class BudgetWatch;
class ConnectionSection;
class DesktopNotifier;
class ProtocolSection;
class QAction;
class QLabel;
class QMenu;
class QStackedWidget;
class QSystemTrayIcon;
class SectionBar;
class SettingsSection;

// Form1: the main window.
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

    // The status window while it is open (a window of its own, not a child of this one).
    frmStatus* statusWindow() const { return m_statusWindow; }

    // Shows the online or the offline picture in the window and in the tray.
    void showStatusPicture(bool online);

    // The online and offline pictures, for the window and the tray.
    static QIcon onlineIcon();
    static QIcon offlineIcon();

    BudgetWatch* budgetWatch() const { return m_budget; }
    DesktopNotifier* notifier() const { return m_notifier; }
    QSystemTrayIcon* trayIcon() const { return m_tray; }

signals:
    // Monitoring has ended; the program can go.
    void ended();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // A short text in the status bar, the whole one as its tool tip; 0 ms: until replaced.
    void showStatusMessage(const QString& summary, const QString& detail, int ms = 0);
    // The log's and the settings' sections, built when first needed.
    ProtocolSection* protocolSection();
    SettingsSection* settingsSection();
    void loadSettings();
    void replacePlaceholder(Section section, QWidget* built);
    void buildMenus();
    QWidget* buildStatusFrame();
    void buildTray();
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
    QStackedWidget* m_frames = nullptr;
    ConnectionSection* m_connection = nullptr;
    ProtocolSection* m_protocol = nullptr;
    SettingsSection* m_settings = nullptr;
    QStackedWidget* m_statusPictures = nullptr;
    QLabel* m_statusImages[2] = {};
    QLabel* m_status = nullptr;
    QLabel* m_user = nullptr;
    QLabel* m_datePanel = nullptr;
    QLabel* m_dayKindPanel = nullptr;
    QAction* m_sectionActions[3] = {};
    QMenu* m_popup = nullptr;
    QSystemTrayIcon* m_tray = nullptr;
    ConnectionModel m_connectionModel;
    LoadedLog m_loadedLog; // read by the protocol section and the viewer's user list
    ConnectionWatcher m_watcher;
    QPointer<frmStatus> m_statusWindow;
    SignalPlayer m_signals;
    bool m_askBeforeQuit = true;
    bool m_ended = false;
    BudgetWatch* m_budget = nullptr;
    DesktopNotifier* m_notifier = nullptr;
    bool m_online = false;
    bool m_toldHeldInMemory = false; // a record held in memory only: the message comes once
    bool m_loaded = false;           // Load() has given the window its size
    QString m_sectionSizeConditions;
    std::optional<SectionSizes> m_keptSectionSizes;
};
