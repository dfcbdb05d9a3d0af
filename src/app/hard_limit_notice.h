// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The hard limit as the user meets it: a critical notification with the countdown and the action
// "Weiter surfen", the seconds left in the status bar, and a hang-up that failed said in both.

#include <QObject>

class DesktopNotifier;
class HardLimit;
class MainStatusBar;

class HardLimitNotice : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kKeepSurfingAction = "keep-surfing";

    HardLimitNotice(HardLimit& limit, DesktopNotifier& notifier, MainStatusBar& statusBar,
                    QObject* parent = nullptr);
};
