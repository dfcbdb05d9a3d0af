// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The data volume of the running connection, from the byte counters of its interface: what they
// grew by since connect. The counters are read at connect, then once a second and once more at
// the end.
//
// A counter that goes back (the interface was made anew, the count wrapped) adds what it shows
// from then on and never subtracts. A reading without counters (the interface is gone for a
// moment, or for good) keeps what was counted; counters that appear only after connect belong to
// an interface that came up since, so they count in full. A connection whose interface never had
// counters has an unknown volume, which is not zero.

#include "dialup/interface_counters.h"

#include <optional>

class VolumeMeter {
public:
    // A new connection; `counters` are those read at connect.
    void start(std::optional<ByteCounters> counters, qint64 nowMs);
    // A later reading, `nowMs` on the monotonic clock.
    void sample(std::optional<ByteCounters> counters, qint64 nowMs);

    // Nullopt while no reading has had counters.
    std::optional<qint64> receivedBytes() const;
    std::optional<qint64> sentBytes() const;
    // Bytes per second between the last two readings with counters; nullopt before there are two.
    std::optional<qint64> receivedRate() const { return m_receivedRate; }
    std::optional<qint64> sentRate() const { return m_sentRate; }

private:
    struct Counter {
        qint64 total = 0;
        std::optional<qint64> last; // the raw count of the last reading that had counters
        qint64 add(qint64 raw);     // what the reading adds
    };

    bool m_known = false;
    Counter m_received;
    Counter m_sent;
    std::optional<qint64> m_lastMs; // of the last reading with counters
    std::optional<qint64> m_receivedRate;
    std::optional<qint64> m_sentRate;
};
