// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The data blocks of the running connection: how many started blocks its volume has reached,
// counted from the volume meter's totals, which never go back (volume_meter.h). A block is charged
// once, when its first byte is counted, and never again however the readings fall; a volume that
// is unknown (no counters) charges nothing, and nothing metered means no block either.

#include "tariff/data_tariff.h"

#include <optional>

class DataMeter {
public:
    // A new connection: no block charged yet.
    void start() { m_blocks = 0; }
    // The blocks newly due for the volume so far (received and sent since connect).
    qint64 blocksDue(std::optional<qint64> received, std::optional<qint64> sent,
                     const DataTariff& tariff);
    qint64 blocks() const { return m_blocks; }

private:
    qint64 m_blocks = 0;
};

// The bytes a provider bills of the volume: both directions, or the larger; nullopt when the
// volume is unknown.
std::optional<qint64> billedBytes(std::optional<qint64> received, std::optional<qint64> sent,
                                  DataCount count);
