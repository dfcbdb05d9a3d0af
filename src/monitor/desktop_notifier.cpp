// SPDX-License-Identifier: GPL-3.0-or-later
#include "monitor/desktop_notifier.h"

#include "common/app_info.h"
#include "common/language.h"
#include "common/message_box.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QSystemTrayIcon>

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

// A notification service that does not answer within this is taken as none.
constexpr int kReplyTimeoutMs = 5000;
// Critical ones stay until the user closes them (a limit is worth a click); the warning goes
// after the time the desktop chooses.
constexpr int kExpireNever = 0;
constexpr int kExpireAsTheDesktopChooses = -1;

// "default" is what a click on the notification itself invokes.
const QString kDefaultAction = QStringLiteral("default");
// This second key sits next to "default", with the same label; actionInvoked treats both keys as a
// request to open.
const QString kOpenAction = QStringLiteral("open");

} // namespace

DesktopNotifier::DesktopNotifier(QDBusConnection bus, QObject* parent)
    : QObject(parent)
    , m_bus(std::move(bus))
    , m_trayAvailable([] { return QSystemTrayIcon::isSystemTrayAvailable(); })
{
    // The empty sender matches signals from any service on the bus, which is why actionInvoked
    // checks the id against m_shown.
    if (m_bus.isConnected()) {
        m_bus.connect(QString(), kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                      SLOT(actionInvoked(uint, QString)));
        m_bus.connect(QString(), kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                      SLOT(notificationClosed(uint, uint)));
    }
}

void DesktopNotifier::notify(const QString& summary, const QString& body, Urgency urgency)
{
    send(summary, body, urgency, {}, {}, Fallback::Usual);
}

void DesktopNotifier::notifyWithAction(const QString& summary, const QString& body, Urgency urgency,
                                       const QString& actionKey, const QString& actionText,
                                       const QString& tag, Fallback fallback)
{
    // The key is remembered so that actionInvoked passes on only the keys this object has offered;
    // keys are never removed.
    m_actionKeys.insert(actionKey);
    send(summary, body, urgency, {actionKey, actionText}, tag, fallback);
}

void DesktopNotifier::close(const QString& tag)
{
    // The answer to a send may still be on its way: that one is closed once it comes.
    if (!tag.isEmpty())
        m_closedUpTo.insert(tag, m_sent);
    const auto id = m_tags.find(tag);
    if (id == m_tags.end())
        return;
    closeId(*id);
    m_shown.remove(*id);
    m_tags.erase(id);
}

void DesktopNotifier::closeId(uint id)
{
    if (!m_bus.isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                       QStringLiteral("CloseNotification"));
    call << id;
    m_bus.asyncCall(call, kReplyTimeoutMs);
}

void DesktopNotifier::send(const QString& summary, const QString& body, Urgency urgency,
                           const QStringList& extraActions, const QString& tag, Fallback fallback)
{
    // The number is pre-incremented, so the first send is 1 and a close() made before any send
    // (which stores 0) matches no reply.
    const quint64 number = ++m_sent;
    const auto notShown = [this, summary, body, tag, fallback] {
        // With Fallback::Caller the caller gets notDelivered(tag) and decides what to do;
        // otherwise the text goes to a tray balloon or a message box.
        if (fallback == Fallback::Caller)
            emit notDelivered(tag);
        else
            fallBack(summary, body);
    };
    if (!m_bus.isConnected()) {
        notShown();
        return;
    }
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    const QString open = Tarifwacht::tr("Öffnen");
    const QVariantMap hints{
        {QStringLiteral("urgency"), QVariant::fromValue(uchar(urgency))},
        {QStringLiteral("desktop-entry"), applicationId()},
        {QStringLiteral("image-path"), applicationId()},
    };
    // The second argument is the id of the tag's shown notification, so the new one replaces it
    // instead of stacking; 0 asks for a new one. Actions are given as pairs of key and label.
    call.setArguments({applicationTitle(), m_tags.value(tag, 0u), applicationId(), summary, body,
                       QStringList{kDefaultAction, open, kOpenAction, open} + extraActions, hints,
                       urgency == Urgency::Critical ? kExpireNever : kExpireAsTheDesktopChooses});
    // Asynchronous: a hanging service must not stop the meter.
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, kReplyTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, body, tag, number, notShown](QDBusPendingCallWatcher* finished) {
                // The watcher is deleted later, not here, because it is still emitting its
                // finished signal.
                finished->deleteLater();
                const QDBusPendingReply<uint> reply = *finished;
                // This is worked out before the error check, so a send that was closed meanwhile
                // neither falls back nor is shown.
                const bool closed = !tag.isEmpty() && m_closedUpTo.value(tag) >= number;
                if (reply.isError()) {
                    if (!closed)
                        notShown();
                    return;
                }
                if (closed) {
                    closeId(reply.value());
                    return;
                }
                // The returned id is what actionInvoked and notificationClosed recognise, and the
                // tag maps to it so that later sends replace it and close() can remove it.
                m_shown.insert(reply.value());
                if (!tag.isEmpty())
                    m_tags.insert(tag, reply.value());
                emit delivered(Way::Notification, body);
            });
}

void DesktopNotifier::actionInvoked(uint id, const QString& key)
{
    // Every client on the bus hears of every action; only ours count.
    if (!m_shown.contains(id))
        return;
    if (key == kOpenAction || key == kDefaultAction)
        emit openRequested();
    else if (m_actionKeys.contains(key))
        emit actionRequested(key);
}

void DesktopNotifier::notificationClosed(uint id, uint /*reason*/)
{
    m_shown.remove(id);
    // Any tag pointing at the closed id is dropped, so the next send with that tag asks for a new
    // notification instead of replacing one that is gone.
    for (auto it = m_tags.begin(); it != m_tags.end();) {
        if (it.value() == id)
            it = m_tags.erase(it);
        else
            ++it;
    }
}

void DesktopNotifier::fallBack(const QString& summary, const QString& body)
{
    // m_trayAvailable is a function, called each time here, so the tray is looked up when the
    // fallback is needed, not when the object is built.
    if (m_tray && m_trayAvailable && m_trayAvailable()) {
        m_tray->showMessage(summary, body, QSystemTrayIcon::Warning);
        emit delivered(Way::Balloon, body);
        return;
    }
    // Without a tray icon or system tray, the message box is the last way left.
    emit delivered(Way::MessageBox, body);
    MessageBox::information(m_messageParent, body);
}
