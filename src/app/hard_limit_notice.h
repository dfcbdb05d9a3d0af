// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The hard limit as the user meets it: a critical notification with the countdown and the action
// "Weiter surfen" (where no notification service takes it, a small window of its own with the
// seconds and the same button), the seconds left in the status bar, a hang-up at the limit noted
// there until the next connection, and a hang-up that failed said in both.

#include <QDialog>
#include <QObject>
#include <QPointer>

class DesktopNotifier;
class HardLimit;
class MainStatusBar;
class QLabel;

// frmCountdown: the countdown where no desktop notification can show it; never modal, so the
// meter and the main window go on while it is open.
class frmCountdown : public QDialog {
    Q_OBJECT
public:
    explicit frmCountdown(QWidget* parent = nullptr);
    void showSeconds(int seconds);

signals:
    void keepSurfingChosen();

private:
    QLabel* m_seconds;
};

class HardLimitNotice : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kKeepSurfingAction = "keep-surfing";

    HardLimitNotice(HardLimit& limit, DesktopNotifier& notifier, MainStatusBar& statusBar,
                    QObject* parent = nullptr);
    ~HardLimitNotice() override;

    // The countdown's own window while it is open.
    frmCountdown* countdownWindow() const { return m_window; }

private:
    void openWindow(HardLimit& limit);
    void closeWindow();

    QPointer<frmCountdown> m_window;
    bool m_hungUpShown = false;
};
