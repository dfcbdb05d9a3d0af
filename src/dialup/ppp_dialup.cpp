// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialup/ppp_dialup.h"

#include "common/language.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace {

// The value a PPP interface has in sysfs's type file, and the two bits of its flags file that must
// both be set for the link to count as up.
constexpr int kArphrdPpp = 512;
constexpr unsigned kIffUp = 0x1;
constexpr unsigned kIffRunning = 0x40;

// The first line of a small file, trimmed; empty when it cannot be read.
QByteArray firstLines(const QString& path, int lines, QByteArray* second = nullptr)
{
    // A file that cannot be opened gives an empty text, so the caller's number conversion fails
    // and it treats the link or process as absent.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Each line is read with a limit of 4096 bytes, enough for the sysfs, /proc and pid files read
    // here.
    const QByteArray first = file.readLine(4096).trimmed();
    // The second line is read only when asked for and a place for it is given; pid files hold the
    // pid, then the interface name.
    if (lines > 1 && second)
        *second = file.readLine(4096).trimmed();
    return first;
}

bool isUpPppLink(const QDir& net, const QString& name)
{
    bool ok = false;
    const int type = firstLines(net.filePath(name + QStringLiteral("/type")), 1).toInt(&ok);
    if (!ok || type != kArphrdPpp)
        return false;
    // Base 0 lets toUInt read the hex form sysfs writes, e.g. "0x1003": it has the up bit but
    // lacks 0x40, so that link does not count.
    const unsigned flags =
        firstLines(net.filePath(name + QStringLiteral("/flags")), 1).toUInt(&ok, 0);
    return ok && (flags & kIffUp) && (flags & kIffRunning);
}

bool isLivePppd(const PppRoots& roots, const QByteArray& pid)
{
    bool ok = false;
    // A pid that is not a positive number never names a process, so /proc is not consulted.
    const qint64 number = pid.toLongLong(&ok);
    if (!ok || number <= 0)
        return false;
    // Comparing /proc/PID/comm with "pppd" keeps a stale pid file whose number now belongs to
    // another process from claiming the link.
    return firstLines(QDir(roots.proc).filePath(QString::number(number) + QStringLiteral("/comm")),
                      1) == "pppd";
}

} // namespace

DialUpState scanPpp(const PppRoots& roots)
{
    DialUpState state;
    // Entries are the peer file names in name order; their index is the entry number reported
    // everywhere.
    state.entries = QDir(roots.peers).entryList(QDir::Files, QDir::Name);

    const QDir net(QDir(roots.sys).filePath(QStringLiteral("class/net")));
    QStringList links;
    for (const QString& name : net.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        if (isUpPppLink(net, name))
            links.append(name);
    }
    // No up PPP link means not connected, whatever pid files remain.
    if (links.isEmpty())
        return state;

    state.connected = true;
    // Until a peer claims a link, the first up link in name order is reported, with activeIndex
    // left at -1.
    state.device = links.front();
    // The first peer in name order whose pid file names an up link and whose pid is a live pppd
    // wins; its link replaces the default device.
    for (qsizetype i = 0; i < state.entries.size(); ++i) {
        QByteArray interface;
        const QByteArray pid =
            firstLines(QDir(roots.run).filePath(QStringLiteral("ppp-") + state.entries[i] +
                                                QStringLiteral(".pid")),
                       2, &interface);
        const QString link = QString::fromUtf8(interface);
        if (links.contains(link) && isLivePppd(roots, pid)) {
            state.activeIndex = int(i);
            state.device = link;
            break;
        }
    }
    state.netInterface = state.device;
    return state;
}

std::optional<qint64> pppdOfLink(const PppRoots& roots, const DialUpState& state)
{
    // Only a connection with a valid entry index has a pid file to read.
    if (!state.connected || state.activeIndex < 0 || state.activeIndex >= state.entries.size())
        return std::nullopt;
    QByteArray interface;
    const QByteArray pid = firstLines(QDir(roots.run).filePath(QStringLiteral("ppp-") +
                                                               state.entries[state.activeIndex] +
                                                               QStringLiteral(".pid")),
                                      2, &interface);
    // Never a signal for init, whatever a pid file says.
    if (QString::fromUtf8(interface) != state.device || !isLivePppd(roots, pid) ||
        pid.toLongLong() <= 1)
        return std::nullopt;
    // The pid file is reread, so a pppd restarted since the last scan on the same interface is
    // still found.
    return pid.toLongLong();
}

PppRASControl::PppRASControl(PppRoots roots, QObject* parent)
    : StateRASControl(parent)
    , m_roots(std::move(roots))
{
    // Byte counters are then read from the same tree the links are scanned in, so a fake tree
    // serves both.
    setSysRoot(m_roots.sys);
    connect(&m_timer, &QTimer::timeout, this, &PppRASControl::refresh);
    m_timer.start(100);
    // An immediate scan gives valid properties before the first timer tick.
    refresh();
}

void PppRASControl::refresh()
{
    setState(scanPpp(m_roots));
}

void PppRASControl::HangUp()
{
    // Refreshing first makes the decision on the disk's state now, not on one up to 100 ms old.
    refresh();
    if (!IsConnected()) {
        emit hangUpFinished({});
        return;
    }
    const auto pid = pppdOfLink(m_roots, state());
    if (!pid) {
        emit hangUpFinished(
            Tarifwacht::tr("Zur Verbindung über %1 gehört kein laufender pppd eines Eintrags; sie "
                           "kann nicht getrennt werden.")
                .arg(state().device));
        return;
    }
    // ESRCH means the pppd ended between the check and the signal, so the link is going anyway and
    // counts as success.
    if (::kill(pid_t(*pid), SIGTERM) != 0 && errno != ESRCH) {
        // errno is saved before the translation calls below, which may overwrite it.
        const int error = errno;
        emit hangUpFinished(
            error == EPERM
                ? Tarifwacht::tr("Keine Berechtigung, den pppd (PID %1) zu beenden.").arg(*pid)
                : Tarifwacht::tr("Der pppd (PID %1) lässt sich nicht beenden (%2).")
                      .arg(QString::number(*pid), QString::fromLocal8Bit(std::strerror(error))));
        return;
    }
    emit hangUpFinished({});
}
