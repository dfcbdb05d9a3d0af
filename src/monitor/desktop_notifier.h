// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A message that should reach the user also while the window is hidden: a desktop notification
// through org.freedesktop.Notifications on the session bus; where no notification service
// answers, the tray icon's balloon; where there is no tray either, a message box.

#include <QDBusConnection>
#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QWidget>

#include <functional>

class DesktopNotifier : public QObject {
    Q_OBJECT
public:
    enum class Way { Notification, Balloon, MessageBox };
    Q_ENUM(Way)

    explicit DesktopNotifier(QDBusConnection bus = QDBusConnection::sessionBus(),
                             QObject* parent = nullptr);

    void setTray(QSystemTrayIcon* tray) { m_tray = tray; }
    // Whether the tray can show the balloon; QSystemTrayIcon::isSystemTrayAvailable() unless a
    // test says otherwise.
    void setTrayAvailable(std::function<bool()> available)
    {
        m_trayAvailable = std::move(available);
    }
    void setMessageParent(QWidget* parent) { m_messageParent = parent; }

    // Sends the body with the summary "Tarifwacht 2000". The answer of the bus comes later;
    // delivered() says which way it went.
    void notify(const QString& body);

signals:
    void delivered(DesktopNotifier::Way way, const QString& body);

private:
    void fallBack(const QString& body);

    QDBusConnection m_bus;
    QPointer<QSystemTrayIcon> m_tray;
    QPointer<QWidget> m_messageParent;
    std::function<bool()> m_trayAvailable;
};
