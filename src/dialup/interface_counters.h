// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The byte counters of a network interface, as the kernel shows them in sysfs:
// SYSROOT/class/net/IFACE/statistics/rx_bytes and tx_bytes.

#include <QString>

#include <optional>

struct ByteCounters {
    qint64 received = 0;
    qint64 sent = 0;

    friend bool operator==(const ByteCounters&, const ByteCounters&) = default;
};

// Both counters of the interface; nullopt when either is missing, unreadable or not a decimal
// number of at most 64 bits (signed), or when the name is no interface name (empty, ".", "..",
// holding "/"). Two small reads of kernel memory: fast, but not for every 100 ms tick.
std::optional<ByteCounters> readInterfaceCounters(const QString& sysRoot, const QString& interface);
