// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How a second start reaches the instance that is already running: the running instance listens
// on a local socket of its own (in $XDG_RUNTIME_DIR, which only the user can enter), and a second
// start asks it there to show its window before it ends. Otherwise a program sitting in the tray
// would seem not to start at all. `tarifwacht --status` asks it there for the running connection
// and the bill.
//
// Plain Unix sockets with a QSocketNotifier: Qt Network would be loaded at every start for this
// one socket.

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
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

    // Asks the instance that holds `lockedDirectory` for its status (setStatusSource); nullopt
    // when no instance answered.
    static std::optional<QByteArray> askStatus(const QString& lockedDirectory,
                                               int timeoutMs = 2000);

    // The socket's name for a directory: one per directory and user.
    static QString socketName(const QString& lockedDirectory);

    // What the instance answers when asked for its status; without a source it closes the
    // connection unanswered (a start still in the wizard has no connection to tell of).
    void setStatusSource(std::function<QByteArray()> source) { m_statusSource = std::move(source); }
    QByteArray statusAnswer() const;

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
    std::function<QByteArray()> m_statusSource;
};
