// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Wall time for what the user sees (begin of a connection, tariff hour, day kind) and a monotonic
// clock for what is measured (elapsed time, unit boundaries). Tests use their own Clock.

#include <QDateTime>

#include <time.h>

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0; // local time
    // Milliseconds on a clock that never jumps and runs on while the machine sleeps: a link that
    // stays up through a suspend is charged for the time asleep, as the carrier charges it.
    virtual qint64 monotonicMs() const = 0;
};

class SystemClock final : public Clock {
public:
    SystemClock()
        : m_startMs(bootTimeMs())
    {
    }
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    qint64 monotonicMs() const override { return bootTimeMs() - m_startMs; }

private:
    static qint64 bootTimeMs()
    {
        timespec now{};
        clock_gettime(CLOCK_BOOTTIME, &now);
        return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
    }
    qint64 m_startMs;
};
