// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/instance_beacon.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

namespace {

const QByteArray kShowRequest = "show\n";
const QByteArray kShownAnswer = "ok\n";
const QByteArray kStatusRequest = "status\n";
// No request understood is longer; a longer one is not read to its end.
constexpr qsizetype kLongestRequest = 7;
// The status answer is a few hundred bytes; a longer one is not the instance's.
constexpr qsizetype kLongestAnswer = 64 * 1024;

// Where the socket of `name` lies: a bare name in the temporary directory, as Qt's local sockets
// place it, so either side may be a QLocalSocket.
QByteArray socketPath(const QString& name)
{
    return QFile::encodeName(QDir::isAbsolutePath(name) ? name
                                                        : QDir(QDir::tempPath()).filePath(name));
}

bool toAddress(const QByteArray& path, sockaddr_un& address)
{
    address = {};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || size_t(path.size()) >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    return true;
}

// A listening socket at `path` that only the user can reach, or -1. It is bound in a private
// directory beside it, limited to the user there and then moved into place, so no one else can
// connect in between.
int listenAt(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    QByteArray privateDir = path.left(slash + 1) + ".tarifwacht-XXXXXX";
    sockaddr_un address;
    if (!toAddress(path, address) || !::mkdtemp(privateDir.data()))
        return -1;
    const QByteArray bound = privateDir + "/s";
    if (!toAddress(bound, address)) {
        ::rmdir(privateDir.constData());
        return -1;
    }
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd >= 0 &&
        !(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0 &&
          ::chmod(bound.constData(), S_IRUSR | S_IWUSR) == 0 && ::listen(fd, 8) == 0 &&
          ::rename(bound.constData(), path.constData()) == 0)) {
        ::close(fd);
        fd = -1;
    }
    ::unlink(bound.constData());
    ::rmdir(privateDir.constData());
    return fd;
}

// At most this many second starts are heard at once, each for at most a second: a client that
// connects and sends nothing must not hold a descriptor for good, nor many of them exhaust the
// process's descriptors (the log and the dial-up service need theirs).
constexpr qsizetype kMaxConversations = 8;
constexpr int kConversationMs = 1000;

// Waits until `fd` is ready for `events`; false at the deadline or on an error.
bool waitFor(int fd, short events, const QDeadlineTimer& deadline)
{
    for (;;) {
        pollfd entry{fd, events, 0};
        const int n = ::poll(&entry, 1, int(deadline.remainingTime()));
        if (n < 0 && errno == EINTR)
            continue;
        return n > 0 && (entry.revents & events);
    }
}

// Whether a send or recv that gave `n` may be tried again: it was interrupted, or the socket was
// not ready and became ready for `events` before `deadline`.
bool mayRetry(int fd, ssize_t n, short events, const QDeadlineTimer& deadline)
{
    return n < 0 && (errno == EINTR ||
                     ((errno == EAGAIN || errno == EWOULDBLOCK) && waitFor(fd, events, deadline)));
}

// Sends all of `data`; while the socket's buffer is full it waits until `waitLimit()`, asked
// anew for each wait. False when not all of it went.
bool sendWhole(int fd, const QByteArray& data, const std::function<QDeadlineTimer()>& waitLimit)
{
    qsizetype sent = 0;
    while (sent < data.size()) {
        const ssize_t n =
            ::send(fd, data.constData() + sent, size_t(data.size() - sent), MSG_NOSIGNAL);
        if (n > 0)
            sent += n;
        else if (!mayRetry(fd, n, POLLOUT, waitLimit()))
            return false;
    }
    return true;
}

// One second start's request: read, answered when it is the one request understood, closed.
class Conversation : public QObject {
public:
    using Ended = std::function<void(Conversation*)>;

    Conversation(int fd, InstanceBeacon* beacon, Ended ended)
        : QObject(beacon)
        , m_fd(fd)
        , m_notifier(fd, QSocketNotifier::Read)
        , m_ended(std::move(ended))
    {
        connect(&m_notifier, &QSocketNotifier::activated, this, [this, beacon] { hear(beacon); });
        m_deadline.setSingleShot(true);
        connect(&m_deadline, &QTimer::timeout, this, [this] { end(); });
        m_deadline.start(kConversationMs);
    }
    ~Conversation() override
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_ended(this);
    }

    // Reads what has come, and answers once the request is complete.
    void hear(InstanceBeacon* beacon)
    {
        if (m_fd < 0 || !readSome())
            return;
        // Only these requests are understood; anything else is dropped unread.
        const bool show = m_received == kShowRequest;
        if (show)
            sendAll(kShownAnswer);
        else if (m_received == kStatusRequest)
            sendAll(beacon->statusAnswer());
        end();
        if (show)
            emit beacon->showRequested();
    }

    // Closes the connection at once; the object goes when control is back in the event loop.
    void end()
    {
        if (m_fd < 0)
            return;
        m_notifier.setEnabled(false);
        m_deadline.stop();
        ::close(std::exchange(m_fd, -1));
        m_ended(this);
        deleteLater();
    }

private:
    // True once a line or the longest request's length has come in; false while more is to
    // come, or when the other side went (the conversation then ends).
    bool readSome()
    {
        char buffer[kLongestRequest];
        const qsizetype wanted = kLongestRequest - m_received.size();
        const ssize_t n = ::recv(m_fd, buffer, size_t(wanted), 0);
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
            return false;
        if (n <= 0) {
            end();
            return false;
        }
        m_received.append(buffer, n);
        return m_received.endsWith('\n') || m_received.size() == kLongestRequest;
    }

    // The answer is small: it fits the socket's buffer, which the client reads at once. What
    // does not go now is not waited for; the client then sees an answer cut short.
    void sendAll(const QByteArray& answer)
    {
        sendWhole(m_fd, answer, [] { return QDeadlineTimer(100); });
    }

    int m_fd;
    QSocketNotifier m_notifier;
    QTimer m_deadline;
    Ended m_ended;
    QByteArray m_received;
};

// Sends `request` on a connected socket and reads the answer until the instance closes the
// connection, or `expected`'s length when one is expected; nullopt when it did not answer.
std::optional<QByteArray> askAfterConnecting(int fd, const QByteArray& request,
                                             qsizetype expectedLength,
                                             const QDeadlineTimer& deadline)
{
    if (!sendWhole(fd, request, [&] { return deadline; }))
        return std::nullopt;
    QByteArray received;
    for (;;) {
        if (expectedLength > 0 && received.size() >= expectedLength)
            return received;
        char buffer[4096];
        const qsizetype wanted =
            expectedLength > 0 ? expectedLength - received.size() : qsizetype(sizeof buffer);
        const ssize_t n = ::recv(fd, buffer, size_t(std::min<qsizetype>(wanted, sizeof buffer)), 0);
        if (n > 0) {
            received.append(buffer, n);
            if (received.size() > kLongestAnswer)
                return std::nullopt;
        } else if (n == 0) {
            return expectedLength > 0 || received.isEmpty() ? std::nullopt
                                                            : std::optional(received);
        } else if (!mayRetry(fd, n, POLLIN, deadline)) {
            return std::nullopt;
        }
    }
}

// Connects to the instance that holds `lockedDirectory` and asks it `request`.
std::optional<QByteArray> ask(const QString& lockedDirectory, const QByteArray& request,
                              qsizetype expectedLength, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    sockaddr_un address;
    if (!toAddress(socketPath(InstanceBeacon::socketName(lockedDirectory)), address))
        return std::nullopt;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return std::nullopt;
    const auto answer = [&]() -> std::optional<QByteArray> {
        // A full queue of connections is waited out, as long as the deadline allows.
        while (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
            if (errno == EINPROGRESS) {
                if (!waitFor(fd, POLLOUT, deadline))
                    return std::nullopt;
                break;
            }
            if ((errno != EAGAIN && errno != EINTR) || deadline.hasExpired())
                return std::nullopt;
            ::usleep(10'000);
        }
        return askAfterConnecting(fd, request, expectedLength, deadline);
    }();
    ::close(fd);
    return answer;
}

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
    // The runtime directory is the user's own (0700); without it the temporary directory is used
    // and the socket itself is limited to the user.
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
        const QByteArray path = socketPath(name);
        const int fd = listenAt(path);
        if (fd < 0)
            continue; // a second start then ends without showing anything, as before
        auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this,
                [this, fd, notifier] { acceptAll(fd, notifier); });
        m_listeners.push_back({fd, path});
    }
}

InstanceBeacon::~InstanceBeacon()
{
    qDeleteAll(findChildren<QObject*>(Qt::FindDirectChildrenOnly)); // notifiers before their fds
    for (const Listener& listener : m_listeners) {
        ::close(listener.fd);
        ::unlink(listener.path.constData());
    }
}

bool InstanceBeacon::isListening() const
{
    return !m_listeners.empty();
}

void InstanceBeacon::acceptAll(int listenFd, QSocketNotifier* notifier)
{
    const auto endOldest = [this] {
        if (m_conversations.isEmpty())
            return false;
        static_cast<Conversation*>(m_conversations.front())->end();
        return true;
    };
    for (;;) {
        const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR)
                continue;
            if ((errno == EMFILE || errno == ENFILE) && !endOldest()) {
                // No descriptor to be had: listen again a little later rather than spin.
                notifier->setEnabled(false);
                QTimer::singleShot(100, notifier, [notifier] { notifier->setEnabled(true); });
            }
            return;
        }
        // The oldest is the one most likely idle: a second start sends its request at once.
        if (m_conversations.size() >= kMaxConversations)
            endOldest();
        auto* conversation = new Conversation(
            fd, this, [this](Conversation* ended) { m_conversations.removeOne(ended); });
        m_conversations.append(conversation);
        conversation->hear(this); // the request is usually there already
    }
}

bool InstanceBeacon::askToShow(const QString& lockedDirectory, int timeoutMs)
{
    return ask(lockedDirectory, kShowRequest, kShownAnswer.size(), timeoutMs) == kShownAnswer;
}

std::optional<QByteArray> InstanceBeacon::askStatus(const QString& lockedDirectory, int timeoutMs)
{
    return ask(lockedDirectory, kStatusRequest, 0, timeoutMs);
}

QByteArray InstanceBeacon::statusAnswer() const
{
    return m_statusSource ? m_statusSource() : QByteArray();
}
