// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Wall time for what the user sees (begin of a connection, tariff hour, day kind) and a monotonic
// clock for what is measured (elapsed time, unit boundaries). Tests use their own Clock.

#include <QDateTime>
#include <QElapsedTimer>

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;      // local time
    virtual qint64 monotonicMs() const = 0; // milliseconds on a clock that never jumps
};

class SystemClock final : public Clock {
public:
    SystemClock() { m_elapsed.start(); }
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    qint64 monotonicMs() const override { return m_elapsed.elapsed(); }

private:
    QElapsedTimer m_elapsed;
};
