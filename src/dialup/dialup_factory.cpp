// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialup/dialup_factory.h"

#include "dialup/file_dialup.h"
#include "dialup/networkmanager_dialup.h"
#include "dialup/ppp_dialup.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>

// Turns a textual backend choice into a DialUpChoice and builds the matching RASControl from it,
// so a choice can be checked before any backend starts. For Auto the decision is made at
// construction time by asking the system bus whether the NetworkManager name is registered, so the
// result depends on the bus at that moment.
std::optional<DialUpChoice> parseDialUpChoice(const QString& text)
{
    if (text == u"auto")
        return DialUpChoice{DialUpChoice::Kind::Auto, {}};
    if (text == u"networkmanager")
        return DialUpChoice{DialUpChoice::Kind::NetworkManager, {}};
    if (text == u"ppp")
        return DialUpChoice{DialUpChoice::Kind::Ppp, {}};
    // The length check rejects a bare "file:". A relative path is resolved against the current
    // directory at parse time, so "file:state.txt" given in /tmp becomes /tmp/state.txt.
    if (text.startsWith(u"file:") && text.size() > 5)
        return DialUpChoice{DialUpChoice::Kind::File,
                            QDir::cleanPath(QDir::current().absoluteFilePath(text.mid(5)))};
    return std::nullopt;
}

std::unique_ptr<RASControl> createRASControl(const DialUpChoice& choice)
{
    switch (choice.kind) {
    case DialUpChoice::Kind::File:
        return std::make_unique<FileRASControl>(choice.path);
    case DialUpChoice::Kind::Ppp:
        return std::make_unique<PppRASControl>();
    case DialUpChoice::Kind::NetworkManager:
        return std::make_unique<NetworkManagerRASControl>(QDBusConnection::systemBus());
    case DialUpChoice::Kind::Auto:
        break;
    }
    const QDBusConnection bus = QDBusConnection::systemBus();
    // Any break in this chain falls back to pppd: no bus, no bus interface, or a name that is not
    // registered.
    if (bus.isConnected() && bus.interface() &&
        bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.NetworkManager")))
        return std::make_unique<NetworkManagerRASControl>(bus);
    return std::make_unique<PppRASControl>();
}
