// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialup/ras_control.h"

#include <QSet>

// A dial-up service the test sets directly, with reads that can be made to fail.
class FakeRASControl final : public RASControl {
    Q_OBJECT
public:
    using RASControl::RASControl;

    DialUpState state;
    QSet<int> unreadableNames; // EntryName() fails for these indexes
    bool activeIndexFails = false;
    bool deviceNameFails = false;
    mutable int isConnectedReads = 0;
    std::optional<ByteCounters> counters; // the interface's, while connected
    int counterReads = 0;
    // HangUp's answer: empty ends the connection; a text is the failure it reports.
    QString hangUpFailure;
    int hangUps = 0;

    void set(DialUpState newState)
    {
        state = std::move(newState);
        emit stateChanged();
    }
    void sendMessage(int number, const QString& text) { emit ControlMessage(number, text); }

    bool IsConnected() const override
    {
        ++isConnectedReads;
        return state.connected;
    }
    int EntryCount() const override { return int(state.entries.size()); }
    std::optional<QString> EntryName() const override
    {
        if (entryIndex() < 0 || entryIndex() >= state.entries.size() ||
            unreadableNames.contains(entryIndex()))
            return std::nullopt;
        return state.entries[entryIndex()];
    }
    std::optional<int> ActiveEntryIndex() const override
    {
        if (!state.connected || activeIndexFails)
            return std::nullopt;
        return state.activeIndex;
    }
    std::optional<QString> DeviceName() const override
    {
        if (!state.connected || deviceNameFails)
            return std::nullopt;
        return state.device;
    }
    void HangUp() override
    {
        ++hangUps;
        if (hangUpFailure.isEmpty() && state.connected) {
            state.connected = false;
            emit stateChanged();
        }
        emit hangUpFinished(hangUpFailure);
    }
    std::optional<ByteCounters> readByteCounters() override
    {
        ++counterReads;
        return state.connected ? counters : std::nullopt;
    }
};
