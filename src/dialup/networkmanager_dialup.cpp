// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialup/networkmanager_dialup.h"

#include "common/language.h"

#include <QCollator>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QLocale>
#include <QtConcurrent/QtConcurrentRun>

#include <mutex>

namespace {

// Reads NetworkManager over D-Bus into snapshots of metered dial-up profiles, the active
// connection and device types, and keeps a NetworkManagerRASControl's state in step with them. Bus
// signals only schedule a reload through a short coalescing timer; the blocking reads then run on
// a worker thread, one at a time, with a flag for one more. applySnapshot filters each result on
// the object's thread: it drops loads begun before the daemon left, bridges a daemon restart so a
// surviving connection is not reported as ended, and shows a changed connection's end before its
// successor. Device failures become ControlMessage signals.
const QString kService = QStringLiteral("org.freedesktop.NetworkManager");
const QString kManagerPath = QStringLiteral("/org/freedesktop/NetworkManager");
const QString kManagerInterface = QStringLiteral("org.freedesktop.NetworkManager");
const QString kSettingsPath = QStringLiteral("/org/freedesktop/NetworkManager/Settings");
const QString kSettingsInterface = QStringLiteral("org.freedesktop.NetworkManager.Settings");
const QString kProfileInterface =
    QStringLiteral("org.freedesktop.NetworkManager.Settings.Connection");
const QString kActiveInterface = QStringLiteral("org.freedesktop.NetworkManager.Connection.Active");
const QString kDeviceInterface = QStringLiteral("org.freedesktop.NetworkManager.Device");
const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

// A hung daemon must not hold a reload for long; the next signal tries again.
constexpr int kCallTimeoutMs = 3000;
// Signals often come in bursts, so one reload runs 20 ms after the first of them instead of one
// reload per signal.
constexpr int kCoalesceMs = 20;
// Longer than several watcher ticks, so that the end of one connection is seen before the next.
constexpr int kOfflineHoldMs = 1000;

constexpr uint kActiveStateActivated = 2;
constexpr uint kDeviceStateUnavailable = 20;
constexpr uint kDeviceStateDisconnected = 30;
constexpr uint kDeviceStateFailed = 120;
constexpr int kMeteredYes = 1;

// Device types whose failures always concern a dial-up: Bluetooth, modem, ADSL, PPP.
const QList<uint> kDialUpDeviceTypes = {5, 8, 12, 23};

using ConnectionSettings = QMap<QString, QVariantMap>;

// Registers the D-Bus demarshalling of the nested settings map once per process. call_once makes
// this hold whether the constructor or a load on the worker thread calls it first.
void registerTypes()
{
    static std::once_flag once;
    std::call_once(once, [] { qDBusRegisterMetaType<ConnectionSettings>(); });
}

std::optional<QVariant> firstReplyArgument(const QDBusConnection& bus, const QDBusMessage& call)
{
    // Blocks the calling thread for up to kCallTimeoutMs. An error reply, a timeout and a reply
    // without arguments all come back as nullopt, so callers cannot tell them apart.
    const QDBusMessage reply = bus.call(call, QDBus::Block, kCallTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    return reply.arguments().front();
}

std::optional<QVariantMap> getAll(const QDBusConnection& bus, const QString& path,
                                  const QString& interface)
{
    QDBusMessage call = QDBusMessage::createMethodCall(kService, path, kPropertiesInterface,
                                                       QStringLiteral("GetAll"));
    call << interface;
    const auto reply = firstReplyArgument(bus, call);
    if (!reply)
        return std::nullopt;
    return qdbus_cast<QVariantMap>(*reply);
}

QStringList toPaths(const QVariant& value)
{
    QStringList paths;
    for (const QDBusObjectPath& path : qdbus_cast<QList<QDBusObjectPath>>(value))
        paths.append(path.path());
    return paths;
}

QString toPath(const QVariant& value)
{
    return qdbus_cast<QDBusObjectPath>(value).path();
}

struct Profile {
    QString name;
    QString uuid;
    QString path;
};

// The profiles a cost meter cares about.
bool isMeteredProfile(const ConnectionSettings& settings)
{
    const QVariantMap connection = settings.value(QStringLiteral("connection"));
    const QString type = connection.value(QStringLiteral("type")).toString();
    // VPN and WireGuard are excluded before the metered flag is looked at, so a VPN marked metered
    // still does not count.
    if (type == u"vpn" || type == u"wireguard")
        return false;
    if (connection.value(QStringLiteral("metered")).toInt() == kMeteredYes)
        return true;
    // Without the flag, mobile, PPPoE and ADSL types count. Bluetooth counts only when its
    // bluetooth.type is "dun".
    if (type == u"gsm" || type == u"cdma" || type == u"pppoe" || type == u"adsl")
        return true;
    return type == u"bluetooth" &&
           settings.value(QStringLiteral("bluetooth")).value(QStringLiteral("type")).toString() ==
               u"dun";
}

std::optional<Profile> loadProfile(const QDBusConnection& bus, const QString& path)
{
    const QDBusMessage call = QDBusMessage::createMethodCall(kService, path, kProfileInterface,
                                                             QStringLiteral("GetSettings"));
    const auto reply = firstReplyArgument(bus, call);
    if (!reply)
        return std::nullopt;
    const auto settings = qdbus_cast<ConnectionSettings>(*reply);
    if (!isMeteredProfile(settings))
        return std::nullopt;
    const QVariantMap connection = settings.value(QStringLiteral("connection"));
    // Profiles that fail to load or are not metered drop out here, so entry numbers count only
    // metered profiles.
    return Profile{connection.value(QStringLiteral("id")).toString(),
                   connection.value(QStringLiteral("uuid")).toString(), path};
}

QString interfaceName(const QVariantMap& device)
{
    // IpInterface is preferred; Interface is used only when no IP interface is set.
    const QString ip = device.value(QStringLiteral("IpInterface")).toString();
    return ip.isEmpty() ? device.value(QStringLiteral("Interface")).toString() : ip;
}

} // namespace

// Runs on the loader thread with blocking calls. Each failed step returns the snapshot built so
// far, so a failure after the settings were read leaves the entries but no connection.
NetworkManagerSnapshot loadNetworkManager(const QDBusConnection& bus)
{
    registerTypes();
    NetworkManagerSnapshot snapshot;
    if (!bus.isConnected())
        return snapshot;
    const auto settings = getAll(bus, kSettingsPath, kSettingsInterface);
    if (!settings)
        return snapshot;

    QList<Profile> profiles;
    for (const QString& path : toPaths(settings->value(QStringLiteral("Connections")))) {
        if (auto profile = loadProfile(bus, path))
            profiles.append(std::move(*profile));
    }
    // Sorting with German collation gives the entries a locale-aware order that stays the same
    // across reloads, so entry numbers do not shuffle.
    QCollator collator{QLocale(QLocale::German, QLocale::Germany)};
    std::sort(profiles.begin(), profiles.end(), [&](const Profile& a, const Profile& b) {
        if (const int byName = collator.compare(a.name, b.name))
            return byName < 0;
        // Collation can call distinct names equal. The plain comparison and then the UUID separate
        // them, so the order is total.
        if (a.name != b.name)
            return a.name < b.name;
        return a.uuid < b.uuid;
    });
    for (const Profile& profile : profiles) {
        snapshot.state.entries.append(profile.name);
        snapshot.entryPaths.append(profile.path);
    }

    const auto manager = getAll(bus, kManagerPath, kManagerInterface);
    if (!manager)
        return snapshot;
    // While it starts up, the daemon is still taking over the links it left: what it lacks then
    // may yet come.
    snapshot.started = manager->contains(QStringLiteral("Startup")) &&
                       !manager->value(QStringLiteral("Startup")).toBool();
    QHash<QString, QVariantMap> devices;
    for (const QString& path : toPaths(manager->value(QStringLiteral("Devices")))) {
        if (auto device = getAll(bus, path, kDeviceInterface)) {
            // Types are recorded for every readable device, not only active ones, so
            // onDeviceStateChanged can judge failures of devices no connection uses.
            snapshot.deviceTypes.insert(path, device->value(QStringLiteral("DeviceType")).toUInt());
            devices.insert(path, std::move(*device));
        }
    }
    for (const QString& path : toPaths(manager->value(QStringLiteral("ActiveConnections")))) {
        const auto active = getAll(bus, path, kActiveInterface);
        if (!active)
            continue;
        // Active connections whose profile is not in the metered list get index -1 and are ignored
        // entirely.
        const int index =
            int(snapshot.entryPaths.indexOf(toPath(active->value(QStringLiteral("Connection")))));
        if (index < 0)
            continue;
        const QStringList activeDevices = toPaths(active->value(QStringLiteral("Devices")));
        // Devices are collected before the state check, so connections that are still activating
        // or deactivating also mark their devices for failure messages.
        snapshot.entryDevices.append(activeDevices);
        if (active->value(QStringLiteral("State")).toUInt() != kActiveStateActivated)
            continue;
        if (snapshot.state.connected && snapshot.state.activeIndex < index)
            continue; // two at once: the first entry wins, so the choice does not flicker
        snapshot.state.connected = true;
        snapshot.state.activeIndex = index;
        snapshot.activePath = snapshot.entryPaths[index];
        snapshot.activeConnectionPath = path;
        // profiles and entryPaths are built in the same sorted order, so index addresses both.
        snapshot.activeUuid = profiles[index].uuid;
        // These fields may hold values from a higher-numbered activation handled earlier in this
        // loop; clearing them means none survive when this one has no devices.
        snapshot.state.device.clear();
        snapshot.state.netInterface.clear();
        if (!activeDevices.isEmpty()) {
            const QString devicePath = activeDevices.front();
            if (!devices.contains(devicePath)) {
                // A device missing from the manager's Devices list is fetched directly. If that
                // fails too, deviceUnreadable tells applySnapshot to keep the previous device.
                if (auto device = getAll(bus, devicePath, kDeviceInterface))
                    devices.insert(devicePath, std::move(*device));
            }
            snapshot.deviceUnreadable = !devices.contains(devicePath);
            snapshot.state.device = interfaceName(devices.value(devicePath));
            // The volume is counted where the IP traffic runs; a bare tty has no counters.
            snapshot.state.netInterface =
                devices.value(devicePath).value(QStringLiteral("IpInterface")).toString();
        }
    }
    return snapshot;
}

// Maps a device state reason to a user-facing text. Any other reason gives an empty string, and
// onDeviceStateChanged then stays silent.
QString networkManagerReasonText(uint reason)
{
    switch (reason) {
    case 7:
        return Tarifwacht::tr("Es fehlen Zugangsdaten (Benutzername, Kennwort oder PIN).");
    case 12:
        return Tarifwacht::tr("Der PPP-Dienst konnte nicht gestartet werden.");
    case 13:
        return Tarifwacht::tr("Die PPP-Verbindung wurde getrennt.");
    case 14:
        return Tarifwacht::tr("PPP-Fehler: Die Verbindung ist fehlgeschlagen.");
    case 23:
        return Tarifwacht::tr("Die Leitung ist besetzt.");
    case 24:
        return Tarifwacht::tr("Kein Wählton.");
    case 25:
        return Tarifwacht::tr("Keine Verbindung zur Gegenstelle (NO CARRIER).");
    case 26:
        return Tarifwacht::tr("Zeitüberschreitung beim Wählen.");
    case 27:
        return Tarifwacht::tr("Die Einwahl ist fehlgeschlagen.");
    case 28:
        return Tarifwacht::tr("Das Modem konnte nicht initialisiert werden.");
    case 29:
        return Tarifwacht::tr("Der Zugangspunkt (APN) konnte nicht gewählt werden.");
    case 31:
        return Tarifwacht::tr("Die Anmeldung im Mobilfunknetz wurde abgelehnt.");
    case 32:
        return Tarifwacht::tr("Zeitüberschreitung bei der Anmeldung im Mobilfunknetz.");
    case 33:
        return Tarifwacht::tr("Die Anmeldung im Mobilfunknetz ist fehlgeschlagen.");
    case 34:
        return Tarifwacht::tr("Die Prüfung der PIN ist fehlgeschlagen.");
    case 40:
        return Tarifwacht::tr("Die Leitung ist unterbrochen (kein Trägersignal).");
    case 43:
        return Tarifwacht::tr("Das Modem wurde nicht gefunden.");
    case 44:
        return Tarifwacht::tr("Die Bluetooth-Verbindung ist fehlgeschlagen.");
    case 45:
        return Tarifwacht::tr("Es ist keine SIM-Karte eingelegt.");
    case 46:
        return Tarifwacht::tr("Die SIM-Karte verlangt die PIN.");
    case 47:
        return Tarifwacht::tr("Die SIM-Karte verlangt die PUK.");
    case 48:
        return Tarifwacht::tr("Die SIM-Karte passt nicht.");
    case 51:
        return Tarifwacht::tr("Die ADSL-Verbindung ist gestört.");
    case 52:
        return Tarifwacht::tr("Der ModemManager läuft nicht.");
    case 57:
        return Tarifwacht::tr("Das Modem ist ausgefallen oder nicht mehr verfügbar.");
    case 59:
        return Tarifwacht::tr("Die PIN der SIM-Karte ist falsch.");
    default:
        return {};
    }
}

// Wires three single-shot timers: the coalescing timer starts a load, the offline hold schedules a
// reload when it ends, and the restart grace ends the wait for a restarted daemon. A load starts
// at once, so the state is filled without waiting for a signal.
NetworkManagerRASControl::NetworkManagerRASControl(QDBusConnection bus, QObject* parent)
    : StateRASControl(parent)
    , m_bus(std::move(bus))
    , m_serviceWatcher(
          new QDBusServiceWatcher(kService, m_bus, QDBusServiceWatcher::WatchForOwnerChange, this))
{
    registerTypes();
    m_restartGrace.setSingleShot(true);
    m_restartGrace.setInterval(kRestartGraceMs);
    connect(&m_restartGrace, &QTimer::timeout, this, &NetworkManagerRASControl::endRestartGrace);
    m_offlineHold.setSingleShot(true);
    m_offlineHold.setInterval(kOfflineHoldMs);
    connect(&m_offlineHold, &QTimer::timeout, this, &NetworkManagerRASControl::scheduleReload);
    m_coalesce.setSingleShot(true);
    m_coalesce.setInterval(kCoalesceMs);
    connect(&m_coalesce, &QTimer::timeout, this, &NetworkManagerRASControl::startReload);
    // The result is applied on this object's thread when the load finishes. A reload requested
    // meanwhile starts only now, so loads never overlap.
    connect(&m_loader, &QFutureWatcher<NetworkManagerSnapshot>::finished, this, [this] {
        m_loading = false;
        // What a load begun before the daemon went found is the past: the one due since tells.
        if (!std::exchange(m_loadingFromGoneDaemon, false))
            applySnapshot(m_loader.result());
        if (std::exchange(m_reloadAgain, false))
            startReload();
    });
    connect(m_serviceWatcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString& oldOwner, const QString&) {
                // A non-empty old owner means the daemon left or was replaced. A reload is
                // scheduled in every case, so a newly appearing daemon is read too.
                if (!oldOwner.isEmpty())
                    onDaemonGone();
                scheduleReload();
            });

    const QString anyPath; // an empty path matches every object
    m_bus.connect(kService, kSettingsPath, kSettingsInterface, QStringLiteral("NewConnection"),
                  this, SLOT(scheduleReload()));
    m_bus.connect(kService, kSettingsPath, kSettingsInterface, QStringLiteral("ConnectionRemoved"),
                  this, SLOT(scheduleReload()));
    m_bus.connect(kService, anyPath, kProfileInterface, QStringLiteral("Updated"), this,
                  SLOT(scheduleReload()));
    m_bus.connect(kService, anyPath, kActiveInterface, QStringLiteral("StateChanged"), this,
                  SLOT(scheduleReload()));
    // PropertiesChanged is filtered in onPropertiesChanged, so only the listed property names
    // cause a reload.
    m_bus.connect(kService, anyPath, kPropertiesInterface, QStringLiteral("PropertiesChanged"),
                  this, SLOT(onPropertiesChanged(QDBusMessage)));
    // Device state changes do not reload anything; they only produce failure messages.
    m_bus.connect(kService, anyPath, kDeviceInterface, QStringLiteral("StateChanged"), this,
                  SLOT(onDeviceStateChanged(QDBusMessage)));
    startReload();
}

NetworkManagerRASControl::~NetworkManagerRASControl()
{
    // Blocks until a running load ends. With a hung daemon this can take several call timeouts.
    m_loader.waitForFinished();
}

void NetworkManagerRASControl::HangUp()
{
    if (!IsConnected()) {
        emit hangUpFinished({});
        return;
    }
    if (m_snapshot.activeConnectionPath.isEmpty()) {
        // Kept through a restart of the daemon, which has not reported the connection again yet.
        emit hangUpFinished(Tarifwacht::tr(
            "NetworkManager meldet die Verbindung gerade nicht; sie kann nicht getrennt werden."));
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kManagerPath, kManagerInterface,
                                                       QStringLiteral("DeactivateConnection"));
    call << QVariant::fromValue(QDBusObjectPath(m_snapshot.activeConnectionPath));
    // The call is asynchronous, and hangUpFinished is emitted when the reply arrives. The
    // connected state is not changed here; it follows from a later reload.
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        const QDBusPendingReply<> reply = *w;
        if (!reply.isError()) {
            emit hangUpFinished({});
            return;
        }
        const QDBusError error = reply.error();
        emit hangUpFinished(Tarifwacht::tr("NetworkManager hat die Verbindung nicht getrennt: %1")
                                .arg(error.message().isEmpty() ? error.name() : error.message()));
    });
}

bool NetworkManagerRASControl::isSettled() const
{
    // True only when no reload is pending, held back, running or queued.
    return !m_coalesce.isActive() && !m_offlineHold.isActive() && !m_loading && !m_reloadAgain;
}

void NetworkManagerRASControl::scheduleReload()
{
    // The timer is not restarted while it runs, so a stream of signals cannot postpone the reload;
    // it runs 20 ms after the first signal.
    if (!m_coalesce.isActive())
        m_coalesce.start();
}

void NetworkManagerRASControl::startReload()
{
    // A request during a load is remembered instead of run in parallel. Several such requests
    // collapse into one follow-up load.
    if (m_loading) {
        m_reloadAgain = true;
        return;
    }
    m_loading = true;
    m_loader.setFuture(QtConcurrent::run(loadNetworkManager, m_bus));
}

void NetworkManagerRASControl::onDaemonGone()
{
    // Only the load running right now is marked. Loads started later already see the new owner.
    m_loadingFromGoneDaemon = m_loading;
    if (m_restartGrace.isActive())
        return; // gone again while coming back: the first going bounds the wait
    // Without a connection there is nothing to bridge, so the state empties at once. With one, the
    // grace timer keeps the last state while m_afterRestart collects what the daemon reports
    // meanwhile.
    if (!m_snapshot.state.connected) {
        applySnapshot({}); // nothing is connected until it answers again
        return;
    }
    m_afterRestart = {};
    m_restartGrace.start();
}

bool NetworkManagerRASControl::continuesConnection(const NetworkManagerSnapshot& snapshot) const
{
    // The same profile UUID and device name mean the connection survived, because object paths
    // change when the daemon restarts.
    return snapshot.state.connected && !snapshot.activeUuid.isEmpty() &&
           snapshot.activeUuid == m_snapshot.activeUuid &&
           snapshot.state.device == m_snapshot.state.device;
}

// Runs when the grace runs out, or when the daemon reports it has started without the old
// connection. An empty m_afterRestart means that nothing was reported, and a state with no
// connection is applied.
void NetworkManagerRASControl::endRestartGrace()
{
    NetworkManagerSnapshot now = std::exchange(m_afterRestart, {});
    if (!now.state.connected) {
        applySnapshot(std::move(now));
        return;
    }
    // Another connection is up: the old one ends first, the new one follows after the hold.
    now.state.connected = false;
    // The new snapshot's entries and device types are kept; only the connection fields are
    // blanked.
    now.state.activeIndex = -1;
    now.state.device.clear();
    now.state.netInterface.clear();
    now.activePath.clear();
    now.activeConnectionPath.clear();
    now.activeUuid.clear();
    applySnapshot(std::move(now));
    m_offlineHold.start();
}

void NetworkManagerRASControl::applySnapshot(NetworkManagerSnapshot snapshot)
{
    // Quitting, the daemon takes its devices off the bus a moment before its name, and leaves the
    // links up: the connection keeps its device, so that it is known again after the restart.
    if (snapshot.deviceUnreadable && snapshot.state.connected && m_snapshot.state.connected &&
        snapshot.activeUuid == m_snapshot.activeUuid) {
        // Only the device names are carried over; paths, UUID and entries come from the new
        // snapshot.
        snapshot.state.device = m_snapshot.state.device;
        snapshot.state.netInterface = m_snapshot.state.netInterface;
    }
    if (m_offlineHold.isActive() && snapshot.state.connected)
        return; // the hold's end reloads
    if (m_restartGrace.isActive()) {
        // A snapshot that does not continue the old connection is parked instead of applied, so a
        // brief absence during a restart does not end the connection. Once the daemon reports its
        // startup complete, waiting longer cannot help, and the grace ends now.
        if (!continuesConnection(snapshot)) {
            const bool backWithoutIt = snapshot.started;
            m_afterRestart = std::move(snapshot); // the last state stands meanwhile
            if (backWithoutIt) {
                m_restartGrace.stop();
                endRestartGrace();
            }
            return;
        }
        // The old connection is back, so the grace ends and the parked state is dropped.
        m_restartGrace.stop();
        m_afterRestart = {};
    }
    // While one connection lasts its entry keeps its number, so the name found at connect and
    // the list read then stay consistent; a changed list applies once it has ended. After a
    // restart of the daemon its paths are new, but profile and interface are the same.
    if (m_snapshot.state.connected && snapshot.state.connected &&
        snapshot.activeUuid == m_snapshot.activeUuid &&
        (snapshot.activePath == m_snapshot.activePath ||
         snapshot.state.device == m_snapshot.state.device)) {
        // For example, with entries [A, B] and B active as index 1, a new profile A0 sorted first
        // would move B to index 2. The old list and index 1 are kept until B disconnects.
        snapshot.state.entries = m_snapshot.state.entries;
        snapshot.entryPaths = m_snapshot.entryPaths;
        snapshot.state.activeIndex = m_snapshot.state.activeIndex;
    }
    m_snapshot = std::move(snapshot);
    setState(m_snapshot.state);
}

void NetworkManagerRASControl::onPropertiesChanged(const QDBusMessage& message)
{
    // Only these property names lead to a reload; a change of any other property is ignored.
    static const QStringList interesting = {
        QStringLiteral("ActiveConnections"), QStringLiteral("Startup"),
        QStringLiteral("Devices"),           QStringLiteral("State"),
        QStringLiteral("Connection"),        QStringLiteral("IpInterface"),
        QStringLiteral("Interface"),         QStringLiteral("Connections")};
    const QList<QVariant> args = message.arguments();
    if (args.size() < 2)
        return;
    const QString interface = args[0].toString();
    // args[0] is the interface whose properties changed and args[1] is the map of changed values,
    // as the standard PropertiesChanged signal sends them.
    if (interface != kManagerInterface && interface != kActiveInterface &&
        interface != kDeviceInterface && interface != kSettingsInterface)
        return;
    const QVariantMap changed = qdbus_cast<QVariantMap>(args[1]);
    for (auto it = changed.keyBegin(); it != changed.keyEnd(); ++it) {
        if (interesting.contains(*it)) {
            scheduleReload();
            return;
        }
    }
}

void NetworkManagerRASControl::onDeviceStateChanged(const QDBusMessage& message)
{
    const QList<QVariant> args = message.arguments();
    if (args.size() < 3)
        return;
    // The device StateChanged signal carries the new state, the old state and the reason, in that
    // order.
    const uint newState = args[0].toUInt();
    const uint oldState = args[1].toUInt();
    const uint reason = args[2].toUInt();
    // A failed device goes on to "disconnected" with the same reason: tell it once.
    const bool ended =
        newState == kDeviceStateFailed ||
        ((newState == kDeviceStateDisconnected || newState == kDeviceStateUnavailable) &&
         oldState != kDeviceStateFailed);
    const QString text = networkManagerReasonText(reason);
    if (!ended || text.isEmpty())
        return;
    const QString path = message.path();
    // Messages are limited to devices of dial-up types, or devices that a metered connection used
    // at the last load. A path not in deviceTypes yields type 0, which is not in the list, so
    // other devices stay quiet.
    if (!kDialUpDeviceTypes.contains(m_snapshot.deviceTypes.value(path)) &&
        !m_snapshot.entryDevices.contains(path))
        return;
    emit ControlMessage(int(reason), text);
}
