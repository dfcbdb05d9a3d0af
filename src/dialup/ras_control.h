// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The dial-up connection service as the rest of the program sees it: the properties and the one
// event of the dial-up control. Backends (NetworkManager, pppd, a state file) implement it; the
// main window holds the one instance every window uses.
//
// Every backend keeps its state in members that it refreshes on its own (signals, a timer), so a
// read here never waits for D-Bus or the disk: the watcher reads IsConnected every 100 ms.

#include "dialup/interface_counters.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

// RASControl: the dial-up control, the interface every backend implements.
class RASControl : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool IsConnected() const = 0;
    virtual int EntryCount() const = 0;
    // Selects the entry the next EntryName() names (the write-only property EntryIndex).
    void setEntryIndex(int index) { m_entryIndex = index; }
    // nullopt for an index outside 0 .. EntryCount() - 1.
    virtual std::optional<QString> EntryName() const = 0;
    // The number of the connected entry in the same numbering; nullopt while not connected, -1
    // when the connection belongs to no entry the service knows.
    virtual std::optional<int> ActiveEntryIndex() const = 0;
    // The device carrying the connection; nullopt while not connected.
    virtual std::optional<QString> DeviceName() const = 0;
    // The byte counters of the connection's network interface, read now; nullopt where there are
    // none (a bare tty, a sysfs that cannot be seen). After a connection has ended, until the next
    // one begins, those of the interface it ran on while that still exists, so that the watcher's
    // last reading at the end takes in its last second; otherwise nullopt while not connected.
    // The volume meter asks at connect, once a second and at the end, never on the 100 ms tick.
    virtual std::optional<ByteCounters> readByteCounters() { return std::nullopt; }
    // Ends the connection that is up (a hard limit does this). Answers once with hangUpFinished,
    // at once or when the service has answered; with no connection up there is nothing to end.
    virtual void HangUp();

signals:
    // A message of the service for the user: a number and its text.
    void ControlMessage(int number, const QString& text);
    // The state behind the properties changed (for tests and windows that want to know at once).
    void stateChanged();
    // The answer to HangUp: an empty text when the service ends the connection, otherwise why it
    // cannot, in words for the user.
    void hangUpFinished(const QString& failure);

protected:
    int entryIndex() const { return m_entryIndex; }

private:
    int m_entryIndex = 0;
};

// The entry names in the service's numbering; an entry whose name cannot be read is left out.
QStringList listEntries(RASControl& control);

// What a backend knows at one moment; the simple backends keep one of these.
struct DialUpState {
    QStringList entries;
    bool connected = false;
    int activeIndex = -1; // -1: connected, but to no known entry
    QString device;
    // The network interface whose counters measure the volume (pppd's link, NetworkManager's IP
    // interface); empty when there is none.
    QString netInterface = {};
    // Counters the backend knows itself (the state file's received= and sent=); when set, they
    // stand for the interface's.
    std::optional<ByteCounters> counters = {};

    friend bool operator==(const DialUpState&, const DialUpState&) = default;
};

// A backend whose state is one DialUpState.
class StateRASControl : public RASControl {
    Q_OBJECT
public:
    using RASControl::RASControl;

    bool IsConnected() const final { return m_state.connected; }
    int EntryCount() const final { return int(m_state.entries.size()); }
    std::optional<QString> EntryName() const final;
    std::optional<int> ActiveEntryIndex() const final;
    std::optional<QString> DeviceName() const final;
    std::optional<ByteCounters> readByteCounters() override;

    const DialUpState& state() const { return m_state; }
    // Where sysfs is (for the tests' fake trees).
    void setSysRoot(const QString& sysRoot) { m_sysRoot = sysRoot; }

protected:
    // Takes the new state; emits stateChanged when it differs.
    void setState(DialUpState state);

private:
    DialUpState m_state;
    DialUpState m_ended; // the connection that ended last, until the next one begins
    QString m_sysRoot = QStringLiteral("/sys");
};

// The harmless fallback: never connected, no entries.
class OfflineRASControl final : public StateRASControl {
    Q_OBJECT
public:
    using StateRASControl::StateRASControl;
};
