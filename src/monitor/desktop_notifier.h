// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A message that should reach the user also while the window is hidden: a desktop notification
// through org.freedesktop.Notifications on the session bus; where no notification service
// answers, the tray icon's balloon; where there is no tray either, a message box.

#include <QDBusConnection>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QSystemTrayIcon>
#include <QWidget>

#include <functional>

class DesktopNotifier : public QObject {
    Q_OBJECT
public:
    enum class Way { Notification, Balloon, MessageBox };
    Q_ENUM(Way)
    // The urgency levels of the notification protocol: critical ones stay until closed.
    enum class Urgency : uchar { Normal = 1, Critical = 2 };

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

    // Sends a notification with the program's icon and desktop entry and the action "Öffnen".
    // The answer of the bus comes later; delivered() says which way it went.
    void notify(const QString& summary, const QString& body, Urgency urgency);
    // Where a notification cannot be shown: the tray's balloon or a message box, or nothing but
    // notDelivered() for a caller that shows it its own way.
    enum class Fallback { Usual, Caller };
    // The same with one action of its own besides "Öffnen" (actionRequested(actionKey) when
    // chosen); `tag` names the notification for close(), and a later one of the same tag
    // replaces it.
    void notifyWithAction(const QString& summary, const QString& body, Urgency urgency,
                          const QString& actionKey, const QString& actionText, const QString& tag,
                          Fallback fallback = Fallback::Usual);
    // Takes the tagged notification off the desktop, if it is still there; one whose id the
    // service has not given yet goes as soon as it does.
    void close(const QString& tag);

signals:
    void delivered(DesktopNotifier::Way way, const QString& body);
    // The user chose "Öffnen" (or clicked the notification) on one of ours.
    void openRequested();
    // The user chose the action of notifyWithAction.
    void actionRequested(const QString& key);
    // No notification service took the tagged one sent with Fallback::Caller.
    void notDelivered(const QString& tag);

private slots:
    // org.freedesktop.Notifications' signals, for every client on the bus.
    void actionInvoked(uint id, const QString& key);
    void notificationClosed(uint id, uint reason);

private:
    void fallBack(const QString& summary, const QString& body);
    void send(const QString& summary, const QString& body, Urgency urgency,
              const QStringList& extraActions, const QString& tag, Fallback fallback);
    void closeId(uint id);

    QDBusConnection m_bus;
    QPointer<QSystemTrayIcon> m_tray;
    QPointer<QWidget> m_messageParent;
    std::function<bool()> m_trayAvailable;
    QSet<uint> m_shown;          // our notifications still open
    QHash<QString, uint> m_tags; // tag -> the id of its notification
    QSet<QString> m_actionKeys;  // the keys of our own actions
    quint64 m_sent = 0;          // numbers the sends
    // Tag -> its sends up to this number were closed, the service's answer maybe still to come.
    QHash<QString, quint64> m_closedUpTo;
};
