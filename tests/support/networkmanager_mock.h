// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A private D-Bus daemon with python3-dbusmock's NetworkManager template on it, started and
// stopped by the test. The daemon stands in for the system bus: the mock gets
// DBUS_SYSTEM_BUS_ADDRESS pointed at it, the code under test a connection to it.

#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>
#include <QTemporaryDir>

class NetworkManagerMock {
public:
    NetworkManagerMock();
    ~NetworkManagerMock();

    // Empty when everything runs; otherwise why it cannot (for QSKIP).
    QString startBus();
    // Starting up, the daemon reports Startup true until finishStartup(), as the real one does
    // while it takes over the links it left at a restart.
    QString startMock(bool startingUp = false);
    void finishStartup() const;
    void stopMock();

    QDBusConnection bus() const;

    // Calls a method of the mock; the reply, or an error message.
    QDBusMessage call(const QString& path, const QString& interface, const QString& method,
                      const QVariantList& args = {}) const;
    QDBusMessage mock(const QString& path, const QString& method,
                      const QVariantList& args = {}) const;

    // Adds a connection profile; returns its object path.
    QString addProfile(const QString& id, const QString& type, const QString& uuid = {},
                       const QVariantMap& extraConnection = {},
                       const QMap<QString, QVariantMap>& otherSettings = {}) const;
    void deleteProfile(const QString& path) const;
    // Adds a device (of the given NMDeviceType); returns its object path.
    QString addDevice(const QString& name, uint deviceType, const QString& interface,
                      const QString& ipInterface) const;
    // Takes the device off the bus as the daemon does when it quits (its link stays up).
    void removeDevice(const QString& path) const;
    // Adds an active connection of the profile on the device, in the given state; returns its
    // object path.
    QString activate(const QString& profile, const QString& device, uint state) const;
    void setActiveState(const QString& active, uint state) const;
    void emitDeviceState(const QString& device, uint newState, uint oldState, uint reason) const;
    // Method calls the mock's object at path has received since the last clear.
    int callCount(const QString& path) const;
    void clearCalls(const QString& path) const;

private:
    QTemporaryDir m_dir;
    QProcess m_daemon;
    QProcess m_mock;
    QString m_address;
    QString m_connectionName;
    mutable int m_activeCount = 0;
};
