// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialup/ras_control.h"

#include "common/language.h"

// Each name is read by selecting its index, so the control's selected entry is left at the last
// index (unchanged when there are no entries).
QStringList listEntries(RASControl& control)
{
    QStringList names;
    const int count = control.EntryCount();
    for (int i = 0; i < count; ++i) {
        control.setEntryIndex(i);
        if (const auto name = control.EntryName())
            names.append(*name);
    }
    return names;
}

void RASControl::HangUp()
{
    // With nothing connected there is nothing to end, so the answer is success.
    if (!IsConnected()) {
        emit hangUpFinished({});
        return;
    }
    emit hangUpFinished(Tarifwacht::tr("Dieser Einwahldienst kann die Verbindung nicht trennen."));
}

std::optional<QString> StateRASControl::EntryName() const
{
    const int index = entryIndex();
    // Any index set by setEntryIndex outside the entry list yields nullopt rather than a crash.
    if (index < 0 || index >= m_state.entries.size())
        return std::nullopt;
    return m_state.entries[index];
}

std::optional<int> StateRASControl::ActiveEntryIndex() const
{
    if (!m_state.connected)
        return std::nullopt;
    // Can be -1 while connected: a link no entry claims.
    return m_state.activeIndex;
}

std::optional<QString> StateRASControl::DeviceName() const
{
    if (!m_state.connected)
        return std::nullopt;
    return m_state.device;
}

std::optional<ByteCounters> StateRASControl::readByteCounters()
{
    // While disconnected, the state of the connection that just ended is used, so the last reading
    // at its end still finds its interface.
    const DialUpState& source = m_state.connected ? m_state : m_ended;
    if (!source.connected)
        return std::nullopt;
    // Counters the backend supplied itself take precedence over sysfs.
    if (source.counters)
        return source.counters;
    return readInterfaceCounters(m_sysRoot, source.netInterface);
}

void StateRASControl::setState(DialUpState state)
{
    // Backends set a state on every poll; equality here keeps stateChanged from firing every 100
    // ms.
    if (state == m_state)
        return;
    // Only the step from connected to disconnected records the ended connection; a new connection
    // clears it, and a further disconnected state keeps it.
    if (m_state.connected && !state.connected)
        m_ended = m_state;
    else if (state.connected)
        m_ended = {};
    m_state = std::move(state);
    emit stateChanged();
}
