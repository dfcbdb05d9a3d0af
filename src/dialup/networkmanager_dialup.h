// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Dial-up and metered connections of NetworkManager, over the system bus.
//
// The entries are the connection profiles whose cost is metered: mobile broadband (gsm, cdma),
// pppoe, adsl, Bluetooth dial-up networking, and any profile marked metered; never vpn or
// wireguard, which ride on another link. They are numbered by name, then uuid. A connection is up
// while an active connection of one of them is activated.
//
// Everything is kept in memory and reloaded, off the user-interface thread, when NetworkManager
// signals a change; bursts of signals make one reload. A daemon that is missing leaves the
// service disconnected with no entries until it answers again.
//
// A restart of the daemon does not end a link that stays up (pppd and the modem carry on without
// it). So while a connection is up and the daemon is gone, the service keeps reporting it for a
// grace period; if the daemon comes back within it and reports an activated connection of the
// same profile (uuid) on the same interface, that is the same metered connection and goes on with
// its entry number. Once it has started up (its Startup property false) without it, the
// connection is known to be gone and ends then; if it is not back, at the end of the grace period.

#include "dialup/ras_control.h"

#include <QDBusConnection>
#include <QFutureWatcher>
#include <QHash>
#include <QTimer>

class QDBusMessage;
class QDBusServiceWatcher;

struct NetworkManagerSnapshot {
    DialUpState state;
    QStringList entryPaths;           // the profiles' object paths, in entry order
    QString activePath;               // the connected profile's path
    QString activeConnectionPath;     // the active connection's own path (to deactivate it)
    QHash<QString, uint> deviceTypes; // device object path -> NMDeviceType
    QStringList entryDevices;         // devices of active connections of entries, in any state
    QString activeUuid;               // the connected profile's uuid
    bool started = false;             // the daemon answered and has finished starting up
    bool deviceUnreadable = false;    // the connected profile's device did not answer
};

// Asks NetworkManager for everything the service needs; blocking, for a worker thread.
NetworkManagerSnapshot loadNetworkManager(const QDBusConnection& bus);

// The German text of a device state reason that matters to a user, or an empty text.
QString networkManagerReasonText(uint reason);

class NetworkManagerRASControl final : public StateRASControl {
    Q_OBJECT
public:
    explicit NetworkManagerRASControl(QDBusConnection bus, QObject* parent = nullptr);
    ~NetworkManagerRASControl() override;

    // Asks NetworkManager to deactivate the active connection, as the user's own session may.
    void HangUp() override;

    // True once a reload has finished and none is due (for tests and benchmarks).
    bool isSettled() const;

    // How long a connection outlives its daemon, waiting for it to come back (for tests).
    void setRestartGracePeriod(int ms) { m_restartGrace.setInterval(ms); }
    static constexpr int kRestartGraceMs = 10'000;

private slots:
    // D-Bus signals can only reach slots named by string.
    void onPropertiesChanged(const QDBusMessage& message);
    void onDeviceStateChanged(const QDBusMessage& message);
    void scheduleReload();

private:
    void startReload();
    void applySnapshot(NetworkManagerSnapshot snapshot);
    void onDaemonGone();
    void endRestartGrace();
    // The connected profile of the snapshot is the one that was up before the daemon went.
    bool continuesConnection(const NetworkManagerSnapshot& snapshot) const;

    QDBusConnection m_bus;
    QDBusServiceWatcher* m_serviceWatcher;
    QTimer m_coalesce;
    QFutureWatcher<NetworkManagerSnapshot> m_loader;
    bool m_loading = false; // from the start of a reload until its result is applied
    bool m_reloadAgain = false;
    bool m_loadingFromGoneDaemon = false; // the running load began before the daemon went
    NetworkManagerSnapshot m_snapshot;
    // Running from the daemon's going while a connection is up until it is found again or the
    // grace period ends; m_afterRestart holds what the daemon has reported meanwhile.
    QTimer m_restartGrace;
    NetworkManagerSnapshot m_afterRestart;
    // After a grace period that ended with another connection up: that one is reported only
    // after the service has shown the end of the old one for a while.
    QTimer m_offlineHold;
};
