// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialup/ppp_dialup.h"

#include <QDir>
#include <QFile>

namespace {

constexpr int kArphrdPpp = 512;
constexpr unsigned kIffUp = 0x1;
constexpr unsigned kIffRunning = 0x40;

// The first line of a small file, trimmed; empty when it cannot be read.
QByteArray firstLines(const QString& path, int lines, QByteArray* second = nullptr)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray first = file.readLine(4096).trimmed();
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
    const unsigned flags =
        firstLines(net.filePath(name + QStringLiteral("/flags")), 1).toUInt(&ok, 0);
    return ok && (flags & kIffUp) && (flags & kIffRunning);
}

bool isLivePppd(const PppRoots& roots, const QByteArray& pid)
{
    bool ok = false;
    const qint64 number = pid.toLongLong(&ok);
    if (!ok || number <= 0)
        return false;
    return firstLines(QDir(roots.proc).filePath(QString::number(number) + QStringLiteral("/comm")),
                      1) == "pppd";
}

} // namespace

DialUpState scanPpp(const PppRoots& roots)
{
    DialUpState state;
    state.entries = QDir(roots.peers).entryList(QDir::Files, QDir::Name);

    const QDir net(QDir(roots.sys).filePath(QStringLiteral("class/net")));
    QStringList links;
    for (const QString& name : net.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        if (isUpPppLink(net, name))
            links.append(name);
    }
    if (links.isEmpty())
        return state;

    state.connected = true;
    state.device = links.front();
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

PppRASControl::PppRASControl(PppRoots roots, QObject* parent)
    : StateRASControl(parent)
    , m_roots(std::move(roots))
{
    setSysRoot(m_roots.sys);
    connect(&m_timer, &QTimer::timeout, this, &PppRASControl::refresh);
    m_timer.start(100);
    refresh();
}

void PppRASControl::refresh()
{
    setState(scanPpp(m_roots));
}
