// SPDX-License-Identifier: GPL-3.0-or-later
#include "monitor/hard_limit.h"

#include "common/settings_keys.h"

namespace {
QString dayText(const QDate& day)
{
    return day.toString(Qt::ISODate);
}
} // namespace

HardLimit::HardLimit(RASControl& control, const SettingsStore& store, const Clock& clock,
                     QObject* parent)
    : QObject(parent)
    , m_control(control)
    , m_store(store)
    , m_clock(clock)
{
    m_timer.setObjectName(QStringLiteral("HardLimitTimer"));
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &HardLimit::tick);
    connect(&m_control, &RASControl::hangUpFinished, this, [this](const QString& failure) {
        // std::exchange clears the wait and yields its old value, so only the one answer to a
        // hang-up this object asked for becomes hungUp or hangUpFailed; an empty failure text
        // means the service succeeded.
        if (!std::exchange(m_waitingForService, false))
            return; // someone else's hang-up
        if (failure.isEmpty())
            emit hungUp();
        else
            emit hangUpFailed(failure);
    });
}

bool HardLimit::heldOffToday() const
{
    const QDate today = m_clock.now().date();
    // The in-memory day still holds if the settings write failed; the stored ISO text carries the
    // choice over a restart. On the next day neither matches.
    return m_heldOffDay == today || readSetting(m_store, Billing::WeiterSurfen) == dayText(today);
}

int HardLimit::secondsLeft() const
{
    if (!m_countdownStartMs)
        return 0;
    const qint64 elapsedMs = m_clock.monotonicMs() - *m_countdownStartMs;
    // Whole seconds: 12.5 s elapsed gives 30 - 12 = 18; past the end it clamps to 0.
    return int(std::clamp<qint64>(kCountdownSeconds - elapsedMs / 1000, 0, kCountdownSeconds));
}

void HardLimit::check(bool limitReached)
{
    const bool connected = m_control.IsConnected();
    // Cleared only when no connection is seen, so after a hang-up, failed or not, the same
    // connection gets no second countdown.
    if (!connected)
        m_doneForConnection = false;
    const bool began = connected && !m_connected;
    m_connected = connected;
    if (began)
        emit connectionBegan();
    if (!connected || !limitReached || heldOffToday()) {
        if (counting())
            stop();
        return;
    }
    if (counting() || m_doneForConnection)
        return;
    m_countdownStartMs = m_clock.monotonicMs();
    m_lastShown = kCountdownSeconds;
    m_timer.start();
    emit countdownStarted(kCountdownSeconds);
}

void HardLimit::tick()
{
    if (!counting())
        return;
    const int left = secondsLeft();
    // Stopping before asking the service keeps a late tick from hanging up twice.
    if (left <= 0) {
        hangUp();
        return;
    }
    // Emits once per changed second, however often the timer fires.
    if (left != m_lastShown) {
        m_lastShown = left;
        emit countdownChanged(left);
    }
}

void HardLimit::keepSurfing()
{
    // Held here too, so that a settings file that cannot be written does not undo the choice.
    m_heldOffDay = m_clock.now().date();
    writeOption(m_store, Billing::WeiterSurfen, dayText(m_heldOffDay));
    if (counting())
        stop();
    emit keptUp();
}

void HardLimit::stop()
{
    m_countdownStartMs.reset();
    m_timer.stop();
    emit countdownStopped();
}

void HardLimit::hangUp()
{
    m_countdownStartMs.reset();
    m_timer.stop();
    m_doneForConnection = true;
    // Set before HangUp(), so that a hangUpFinished emitted during the call is still taken as
    // ours.
    m_waitingForService = true;
    m_control.HangUp();
}
