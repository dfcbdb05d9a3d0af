// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How a second start reaches the instance that is already running: the running instance listens
// on a local socket of its own (in $XDG_RUNTIME_DIR, which only the user can enter), and a second
// start asks it there to show its window before it ends. Otherwise a program sitting in the tray
// would seem not to start at all.
//
// Plain Unix sockets with a QSocketNotifier: Qt Network would be loaded at every start for this
// one socket.

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <vector>

class QSocketNotifier;

class InstanceBeacon : public QObject {
    Q_OBJECT
public:
    // Listens for second starts that found one of `lockedDirectories` (the settings and the data
    // directory) taken by this instance. The instance holds their locks, so a socket left by one
    // that died is stale and is replaced.
    explicit InstanceBeacon(const QStringList& lockedDirectories, QObject* parent = nullptr);
    ~InstanceBeacon() override;

    bool isListening() const;

    // Asks the instance that holds `lockedDirectory` to show its window; true once it answered.
    static bool askToShow(const QString& lockedDirectory, int timeoutMs = 2000);

    // The socket's name for a directory: one per directory and user.
    static QString socketName(const QString& lockedDirectory);

signals:
    void showRequested();

private:
    struct Listener {
        int fd;
        QByteArray path;
    };
    void acceptAll(int listenFd, QSocketNotifier* notifier);

    std::vector<Listener> m_listeners;
    QList<QObject*> m_conversations; // open, oldest first
};
