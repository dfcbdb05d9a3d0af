// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/instance_beacon.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>

#include <unistd.h>

namespace {

const QByteArray kShowRequest = "show\n";
const QByteArray kShownAnswer = "ok\n";

} // namespace

QString InstanceBeacon::socketName(const QString& lockedDirectory)
{
    // The same directory reached by another spelling is the same instance.
    const QFileInfo info(lockedDirectory);
    const QString canonical = info.canonicalFilePath();
    const QByteArray key = (canonical.isEmpty() ? info.absoluteFilePath() : canonical).toUtf8();
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(16));
    const QString name = QStringLiteral("tarifwacht-%1-%2").arg(::getuid()).arg(hash);
    // The runtime directory is the user's own (0700); without it Qt's default place is used and
    // the socket itself is limited to the user.
    const QString runtime = QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR"));
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return QDir(runtime).filePath(name);
    return name;
}

InstanceBeacon::InstanceBeacon(const QStringList& lockedDirectories, QObject* parent)
    : QObject(parent)
{
    QStringList names;
    for (const QString& directory : lockedDirectories)
        names.append(socketName(directory));
    names.removeDuplicates(); // one directory for settings and data
    for (const QString& name : names) {
        auto server = std::make_unique<QLocalServer>();
        server->setSocketOptions(QLocalServer::UserAccessOption);
        QLocalServer::removeServer(name);
        if (!server->listen(name))
            continue; // a second start then ends without showing anything, as before
        QLocalServer* listening = server.get();
        connect(listening, &QLocalServer::newConnection, this,
                [this, listening] { answer(listening); });
        m_servers.push_back(std::move(server));
    }
}

bool InstanceBeacon::isListening() const
{
    return !m_servers.empty();
}

void InstanceBeacon::answer(QLocalServer* server)
{
    while (QLocalSocket* socket = server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // Only the one request is understood; anything else is dropped unread.
            if (socket->bytesAvailable() < kShowRequest.size())
                return;
            const bool show = socket->read(kShowRequest.size()) == kShowRequest;
            if (show) {
                socket->write(kShownAnswer);
                emit showRequested();
            }
            socket->disconnectFromServer();
        });
    }
}

bool InstanceBeacon::askToShow(const QString& lockedDirectory, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(socketName(lockedDirectory));
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(kShowRequest);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    while (socket.bytesAvailable() < kShownAnswer.size()) {
        if (!socket.waitForReadyRead(timeoutMs))
            return false;
    }
    return socket.read(kShownAnswer.size()) == kShownAnswer;
}
