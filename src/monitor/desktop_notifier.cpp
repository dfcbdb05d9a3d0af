// SPDX-License-Identifier: GPL-3.0-or-later
#include "monitor/desktop_notifier.h"

#include "common/app_info.h"
#include "common/message_box.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QSystemTrayIcon>

namespace {

// A notification service that does not answer within this is taken as none.
constexpr int kReplyTimeoutMs = 5000;
// Shown until the user closes it: a limit is worth a click.
constexpr int kExpireNever = 0;

} // namespace

DesktopNotifier::DesktopNotifier(QDBusConnection bus, QObject* parent)
    : QObject(parent)
    , m_bus(std::move(bus))
    , m_trayAvailable([] { return QSystemTrayIcon::isSystemTrayAvailable(); })
{
}

void DesktopNotifier::notify(const QString& body)
{
    if (!m_bus.isConnected()) {
        fallBack(body);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    call.setArguments({applicationTitle(), 0u, QStringLiteral("dialog-warning"), applicationTitle(),
                       body, QStringList(),
                       QVariantMap{{QStringLiteral("urgency"), QVariant::fromValue(uchar(2))}},
                       kExpireNever});
    // Asynchronous: a hanging service must not stop the meter.
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, kReplyTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, body](QDBusPendingCallWatcher* finished) {
                finished->deleteLater();
                if (finished->isError())
                    fallBack(body);
                else
                    emit delivered(Way::Notification, body);
            });
}

void DesktopNotifier::fallBack(const QString& body)
{
    if (m_tray && m_trayAvailable && m_trayAvailable()) {
        m_tray->showMessage(applicationTitle(), body, QSystemTrayIcon::Warning);
        emit delivered(Way::Balloon, body);
        return;
    }
    emit delivered(Way::MessageBox, body);
    MessageBox::information(m_messageParent, body);
}
