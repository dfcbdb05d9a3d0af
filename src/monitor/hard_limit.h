// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The hard limit: once a limit with "Verbindung trennen" is reached while a connection is up, a
// countdown of 30 seconds runs; at its end the dial-up service ends the connection. "Weiter
// surfen" stops the countdown and holds off the hang-up for the rest of the calendar day (kept in
// the settings, so a restart does not bring it back). A hang-up the service cannot carry out is
// said once per connection, never retried silently.
//
// Whether a limit is reached comes from outside (check(), once a second while online), so that
// the same countdown serves any limit, a contract's too. The countdown runs on the Clock's
// monotonic time; tick() looks at it, a timer calls it every second.

#include "common/clock.h"
#include "common/settings_store.h"
#include "dialup/ras_control.h"

#include <QObject>
#include <QTimer>

class HardLimit : public QObject {
    Q_OBJECT
public:
    static constexpr int kCountdownSeconds = 30;

    HardLimit(RASControl& control, const SettingsStore& store, const Clock& clock,
              QObject* parent = nullptr);

    // Whether a limit with "Verbindung trennen" is reached now; starts or stops the countdown.
    void check(bool limitReached);
    // The countdown's second: updates secondsLeft() and hangs up at its end.
    void tick();
    // "Weiter surfen": no hang-up until the day is over.
    void keepSurfing();

    bool counting() const { return m_countdownStartMs.has_value(); }
    int secondsLeft() const;
    // "Weiter surfen" has been chosen today.
    bool heldOffToday() const;

signals:
    void countdownStarted(int seconds);
    void countdownChanged(int secondsLeft);
    // Stopped without a hang-up: "Weiter surfen", or the connection or the limit went.
    void countdownStopped();
    // "Weiter surfen" was chosen: the connection stays up today.
    void keptUp();
    void hungUp();
    // Why the service could not end the connection, in words for the user.
    void hangUpFailed(const QString& failure);
    // check() found a connection where there was none before.
    void connectionBegan();

private:
    void stop();
    void hangUp();

    RASControl& m_control;
    const SettingsStore& m_store;
    const Clock& m_clock;
    QTimer m_timer;
    std::optional<qint64> m_countdownStartMs;
    int m_lastShown = -1;
    QDate m_heldOffDay;
    // Asked the service, or it failed: nothing more until the connection has ended.
    bool m_doneForConnection = false;
    bool m_waitingForService = false;
    bool m_connected = false; // at the last check()
};
