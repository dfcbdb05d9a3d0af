// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialup/ras_control.h"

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

std::optional<QString> StateRASControl::EntryName() const
{
    const int index = entryIndex();
    if (index < 0 || index >= m_state.entries.size())
        return std::nullopt;
    return m_state.entries[index];
}

std::optional<int> StateRASControl::ActiveEntryIndex() const
{
    if (!m_state.connected)
        return std::nullopt;
    return m_state.activeIndex;
}

std::optional<QString> StateRASControl::DeviceName() const
{
    if (!m_state.connected)
        return std::nullopt;
    return m_state.device;
}

std::optional<ByteCounters> StateRASControl::ReadByteCounters()
{
    if (!m_state.connected)
        return std::nullopt;
    if (m_state.counters)
        return m_state.counters;
    return readInterfaceCounters(m_sysRoot, m_state.netInterface);
}

void StateRASControl::setState(DialUpState state)
{
    if (state == m_state)
        return;
    m_state = std::move(state);
    emit stateChanged();
}
