// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Dial-up links of pppd. The entries are the peer files in /etc/ppp/peers (sorted by name). A link
// is up while a network interface of type PPP is up and running; its peer is the one whose
// /run/ppp-NAME.pid (written by pppd for `linkname NAME`) names that interface and belongs to a
// live pppd. A link no peer claims is still a connection, with no entry.
//
// HangUp sends SIGTERM to the pppd of the connected peer (the pid in its pid file, checked to be
// a live pppd), which ends the link as `poff` does; that needs the right to signal it: the
// user who started pppd, or root. A link no peer claims cannot be ended.
//
// The directories are settable so the tests run on a fake tree. The links are looked at ten
// times a second; reads of the properties never touch the disk.

#include "dialup/ras_control.h"

#include <QTimer>

struct PppRoots {
    QString sys = QStringLiteral("/sys");
    QString run = QStringLiteral("/run");
    QString peers = QStringLiteral("/etc/ppp/peers");
    QString proc = QStringLiteral("/proc");
};

DialUpState scanPpp(const PppRoots& roots);

// The pid of the live pppd that carries the connected peer's link; nullopt when there is none.
std::optional<qint64> pppdOfLink(const PppRoots& roots, const DialUpState& state);

class PppRASControl final : public StateRASControl {
    Q_OBJECT
public:
    explicit PppRASControl(PppRoots roots = {}, QObject* parent = nullptr);

    void refresh(); // the timer does this every 100 ms
    void HangUp() override;

private:
    PppRoots m_roots;
    QTimer m_timer;
};
