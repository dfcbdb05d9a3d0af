// SPDX-License-Identifier: GPL-3.0-or-later
#include "monitor/volume_meter.h"

#include "common/money.h"

#include <limits>

namespace {

// Bytes per second, rounded. A jump of the counters within a few milliseconds gives the largest
// rate rather than a double beyond qint64, whose conversion would be undefined.
qint64 ratePerSecond(qint64 bytes, qint64 elapsedMs)
{
    const double rate = double(bytes) * 1000.0 / double(elapsedMs) + 0.5;
    return rate >= 0x1p63 ? std::numeric_limits<qint64>::max() : qint64(rate);
}

} // namespace

qint64 VolumeMeter::Counter::add(qint64 raw)
{
    raw = std::max<qint64>(raw, 0);
    // Counted in full: the first counters seen after connect, or a counter that went back.
    const qint64 added = !last ? raw : raw >= *last ? raw - *last : raw;
    last = raw;
    total = saturatedSum(total, added);
    return added;
}

void VolumeMeter::start(std::optional<ByteCounters> counters, qint64 nowMs)
{
    *this = {};
    if (!counters)
        return;
    // What the interface counted before connect is not this connection's.
    m_known = true;
    m_received.last = std::max<qint64>(counters->received, 0);
    m_sent.last = std::max<qint64>(counters->sent, 0);
    m_lastMs = nowMs;
}

void VolumeMeter::sample(std::optional<ByteCounters> counters, qint64 nowMs)
{
    if (!counters) {
        // Nothing is added, and no rate is known until two readings follow each other again.
        m_receivedRate.reset();
        m_sentRate.reset();
        m_lastMs.reset();
        return;
    }
    m_known = true;
    const qint64 received = m_received.add(counters->received);
    const qint64 sent = m_sent.add(counters->sent);
    if (m_lastMs && nowMs > *m_lastMs) {
        const qint64 elapsed = nowMs - *m_lastMs;
        m_receivedRate = ratePerSecond(received, elapsed);
        m_sentRate = ratePerSecond(sent, elapsed);
    } else {
        m_receivedRate.reset();
        m_sentRate.reset();
    }
    m_lastMs = nowMs;
}

std::optional<qint64> VolumeMeter::receivedBytes() const
{
    return m_known ? std::optional<qint64>(m_received.total) : std::nullopt;
}

std::optional<qint64> VolumeMeter::sentBytes() const
{
    return m_known ? std::optional<qint64>(m_sent.total) : std::nullopt;
}
