// SPDX-License-Identifier: GPL-3.0-or-later
#include "networkmanager_mock.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace {

// The well-known name the NetworkManager template owns on the private bus; startMock and stopMock
// poll its registration, and every call() is addressed to it.
const QString kService = QStringLiteral("org.freedesktop.NetworkManager");
const QString kManagerPath = QStringLiteral("/org/freedesktop/NetworkManager");
const QString kMockInterface = QStringLiteral("org.freedesktop.DBus.Mock");
using ConnectionSettings = QMap<QString, QVariantMap>;

// Written to bus.conf by startBus with %1 replaced by the temporary directory, so the daemon's
// socket lives there; the default policy lets any client own any name and send anywhere, which the
// mock needs in order to take the NetworkManager name.
const char* kBusConfig =
    R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

} // namespace

// Registering the nested map type lets addProfile wrap its settings in a QVariant for D-Bus. The
// static counter gives each instance its own connection name (networkmanager-mock-1, -2, ...),
// since Qt keeps named connections process-wide.
NetworkManagerMock::NetworkManagerMock()
{
    qDBusRegisterMetaType<ConnectionSettings>();
    static int instances = 0;
    m_connectionName = QStringLiteral("networkmanager-mock-%1").arg(++instances);
}

// stopMock polls the name over bus(), so it runs before the named connection is dropped; the
// daemon is killed last, with the wait bounded at five seconds.
NetworkManagerMock::~NetworkManagerMock()
{
    stopMock();
    QDBusConnection::disconnectFromBus(m_connectionName);
    if (m_daemon.state() != QProcess::NotRunning) {
        m_daemon.kill();
        m_daemon.waitForFinished(5000);
    }
}

// Must run before startMock, which reads m_address and uses bus(). Each failure returns a readable
// reason for QSKIP and leaves whatever has started for the destructor to stop.
QString NetworkManagerMock::startBus()
{
    if (!QFileInfo::exists(QStringLiteral("/usr/bin/dbus-daemon")))
        return QStringLiteral("dbus-daemon is not installed");
    QFile config(m_dir.filePath(QStringLiteral("bus.conf")));
    if (!config.open(QIODevice::WriteOnly))
        return QStringLiteral("cannot write the bus configuration");
    config.write(QString::fromLatin1(kBusConfig).arg(m_dir.path()).toUtf8());
    config.close();
    // --nofork keeps the daemon as this QProcess's child so it can be killed, and
    // --print-address=1 makes it write its address as one line on standard output, which is read
    // below.
    m_daemon.start(QStringLiteral("/usr/bin/dbus-daemon"),
                   {QStringLiteral("--config-file=") + config.fileName(),
                    QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    if (!m_daemon.waitForStarted(5000))
        return QStringLiteral("dbus-daemon does not start");
    // Polls in 100 ms steps for up to ten seconds until a whole line is there; if none comes,
    // readLine yields nothing and the empty address is reported.
    QDeadlineTimer deadline(10000);
    while (!m_daemon.canReadLine() && !deadline.hasExpired())
        m_daemon.waitForReadyRead(100);
    m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    if (m_address.isEmpty())
        return QStringLiteral("dbus-daemon printed no address");
    if (!QDBusConnection::connectToBus(m_address, m_connectionName).isConnected())
        return QStringLiteral("cannot connect to the private bus");
    return {};
}

QString NetworkManagerMock::startMock(bool startingUp)
{
    // The template runs with --system, so it attaches to whatever DBUS_SYSTEM_BUS_ADDRESS names;
    // pointing that at the private daemon keeps the real system bus out of the test.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), m_address);
    m_mock.setProcessEnvironment(env);
    m_mock.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Debian's interpreter, which has python3-dbusmock; another python3 on PATH may not.
    m_mock.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-m"), QStringLiteral("dbusmock"), QStringLiteral("--system"),
                  QStringLiteral("--template"),
                  startingUp ? QStringLiteral(TW_TEST_SUPPORT_DIR "/networkmanager_starting_up.py")
                             : QStringLiteral("networkmanager")});
    if (!m_mock.waitForStarted(5000))
        return QStringLiteral("/usr/bin/python3 does not start");
    // Waits up to twenty seconds, in 50 ms steps, for the template to own the name, and gives up
    // early once the python process has exited.
    QDeadlineTimer deadline(20000);
    while (!bus().interface()->isServiceRegistered(kService)) {
        if (deadline.hasExpired() || m_mock.state() == QProcess::NotRunning)
            return QStringLiteral("python3-dbusmock's NetworkManager template does not come up");
        QThread::msleep(50);
    }
    // A fresh mock has no active connections, so activate() numbers them from A0 again.
    m_activeCount = 0;
    return {};
}

// Sets the manager's Startup property to false through the mock's UpdateProperties, ending the
// starting-up phase that startMock(true) begins.
void NetworkManagerMock::finishStartup() const
{
    mock(kManagerPath, QStringLiteral("UpdateProperties"),
         {QStringLiteral("org.freedesktop.NetworkManager"),
          QVariantMap{{QStringLiteral("Startup"), false}}});
}

void NetworkManagerMock::stopMock()
{
    // Nothing to do when no mock runs, so the destructor may call this after an explicit stop;
    // kill follows terminate only if the process has not quit within five seconds.
    if (m_mock.state() == QProcess::NotRunning)
        return;
    m_mock.terminate();
    if (!m_mock.waitForFinished(5000)) {
        m_mock.kill();
        m_mock.waitForFinished(5000);
    }
    // The bus lets go of the name a moment after the process has gone.
    QDeadlineTimer deadline(5000);
    while (bus().interface()->isServiceRegistered(kService) && !deadline.hasExpired())
        QThread::msleep(20);
}

QDBusConnection NetworkManagerMock::bus() const
{
    return QDBusConnection(m_connectionName);
}

// Blocks up to ten seconds; a failure comes back as an error reply, not an exception, so callers
// look at the reply's type or arguments.
QDBusMessage NetworkManagerMock::call(const QString& path, const QString& interface,
                                      const QString& method, const QVariantList& args) const
{
    QDBusMessage message = QDBusMessage::createMethodCall(kService, path, interface, method);
    message.setArguments(args);
    return bus().call(message, QDBus::Block, 10000);
}

QDBusMessage NetworkManagerMock::mock(const QString& path, const QString& method,
                                      const QVariantList& args) const
{
    return call(path, kMockInterface, method, args);
}

QString NetworkManagerMock::addProfile(const QString& id, const QString& type, const QString& uuid,
                                       const QVariantMap& extraConnection,
                                       const QMap<QString, QVariantMap>& otherSettings) const
{
    // The connection section starts from extraConnection with id, type and, if given, uuid written
    // over it, and replaces any "connection" entry of otherSettings. The reply's first argument is
    // the new object path; with no arguments the result is empty.
    ConnectionSettings settings = otherSettings;
    QVariantMap connection = extraConnection;
    connection.insert(QStringLiteral("id"), id);
    connection.insert(QStringLiteral("type"), type);
    if (!uuid.isEmpty())
        connection.insert(QStringLiteral("uuid"), uuid);
    settings.insert(QStringLiteral("connection"), connection);
    const QDBusMessage reply =
        call(QStringLiteral("/org/freedesktop/NetworkManager/Settings"),
             QStringLiteral("org.freedesktop.NetworkManager.Settings"),
             QStringLiteral("AddConnection"), {QVariant::fromValue(settings)});
    return reply.arguments().isEmpty()
               ? QString()
               : qdbus_cast<QDBusObjectPath>(reply.arguments().front()).path();
}

void NetworkManagerMock::deleteProfile(const QString& path) const
{
    call(path, QStringLiteral("org.freedesktop.NetworkManager.Settings.Connection"),
         QStringLiteral("Delete"));
}

QString NetworkManagerMock::addDevice(const QString& name, uint deviceType,
                                      const QString& interface, const QString& ipInterface) const
{
    // The template's AddEthernetDevice gets the device name, the interface name and 30 and returns
    // the new path; if that call fails the path is empty and the property update below goes to the
    // empty path too.
    const QDBusMessage reply =
        mock(kManagerPath, QStringLiteral("AddEthernetDevice"), {name, interface, 30});
    const QString path =
        reply.arguments().isEmpty() ? QString() : reply.arguments().front().toString();
    // The template only makes ethernet devices; the rest comes as property updates.
    mock(path, QStringLiteral("UpdateProperties"),
         {QStringLiteral("org.freedesktop.NetworkManager.Device"),
          QVariantMap{{QStringLiteral("DeviceType"), deviceType},
                      {QStringLiteral("IpInterface"), ipInterface}}});
    return path;
}

void NetworkManagerMock::removeDevice(const QString& path) const
{
    // The manager's Devices list is read first, the path dropped from it, the object removed, and
    // the shortened list published again; without the last step the manager would still list a
    // path with no object behind it.
    const QDBusMessage reply =
        call(kManagerPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
             {QStringLiteral("org.freedesktop.NetworkManager"), QStringLiteral("Devices")});
    QList<QDBusObjectPath> devices;
    if (!reply.arguments().isEmpty())
        devices = qdbus_cast<QList<QDBusObjectPath>>(
            reply.arguments().front().value<QDBusVariant>().variant());
    devices.removeAll(QDBusObjectPath(path));
    mock(kManagerPath, QStringLiteral("RemoveObject"), {path});
    mock(kManagerPath, QStringLiteral("UpdateProperties"),
         {QStringLiteral("org.freedesktop.NetworkManager"),
          QVariantMap{{QStringLiteral("Devices"), QVariant::fromValue(devices)}}});
}

QString NetworkManagerMock::activate(const QString& profile, const QString& device,
                                     uint state) const
{
    // The fourth argument is a name unique within this mock, built from m_activeCount, which is
    // mutable so this const method can advance it: the first activation after startMock gets A0,
    // the next A1.
    const QDBusMessage reply = mock(kManagerPath, QStringLiteral("AddActiveConnection"),
                                    {QStringList{device}, profile, QStringLiteral("/"),
                                     QStringLiteral("A%1").arg(m_activeCount++), state});
    return reply.arguments().isEmpty() ? QString() : reply.arguments().front().toString();
}

void NetworkManagerMock::setActiveState(const QString& active, uint state) const
{
    const QString interface = QStringLiteral("org.freedesktop.NetworkManager.Connection.Active");
    // The property is set before the signal, so a client that reads State on StateChanged sees the
    // new value; the signal carries the state and 1 as its two unsigned arguments.
    mock(active, QStringLiteral("UpdateProperties"),
         {interface, QVariantMap{{QStringLiteral("State"), state}}});
    mock(
        active, QStringLiteral("EmitSignal"),
        {interface, QStringLiteral("StateChanged"), QStringLiteral("uu"), QVariantList{state, 1u}});
}

void NetworkManagerMock::emitDeviceState(const QString& device, uint newState, uint oldState,
                                         uint reason) const
{
    // Only the signal is emitted with the three given values; the device's properties are left as
    // they were.
    mock(device, QStringLiteral("EmitSignal"),
         {QStringLiteral("org.freedesktop.NetworkManager.Device"), QStringLiteral("StateChanged"),
          QStringLiteral("uuu"), QVariantList{newState, oldState, reason}});
}

int NetworkManagerMock::callCount(const QString& path) const
{
    // -1 marks a failed GetCalls, apart from a real count of zero. The calls arrive as one array;
    // each element is read as a variant only to step past it, and the steps are counted.
    const QDBusMessage reply = mock(path, QStringLiteral("GetCalls"));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return -1;
    const QDBusArgument calls = reply.arguments().front().value<QDBusArgument>();
    int count = 0;
    calls.beginArray();
    while (!calls.atEnd()) {
        QVariant element = calls.asVariant();
        Q_UNUSED(element);
        ++count;
    }
    calls.endArray();
    return count;
}

void NetworkManagerMock::clearCalls(const QString& path) const
{
    // Empties the call log of the object at path, so the next callCount starts from zero.
    mock(path, QStringLiteral("ClearCalls"));
}
