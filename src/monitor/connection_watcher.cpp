// SPDX-License-Identifier: GPL-3.0-or-later
#include "monitor/connection_watcher.h"

#include "common/options.h"
#include "common/text_formats.h"
#include "log/log_file.h"
#include "log/log_file_io.h"
#include "log/running_record.h"
#include "monitor/cost_meter.h"
#include "tariff/tariff_store.h"

namespace {

constexpr int kDurationIntervalMs = 200;
constexpr int kVolumeIntervalMs = 1'000;
// The running record is saved at least this often while online, besides at connect and at units.
constexpr qint64 kSaveIntervalMs = 5'000;
// Units shorter than this are saved at most this often: a save syncs to disk, which takes long
// under disk load, and the meter must keep up.
constexpr qint64 kUnitSaveGapMs = 1'000;
// However short the units, charging steps come no faster than this; the units due meanwhile are
// charged together, so the counts stay exact.
constexpr qint64 kMinUnitStepMs = 100;

} // namespace

ConnectionWatcher::ConnectionWatcher(RASControl& dialUp, const SettingsStore& store,
                                     const Clock& clock, ConnectionModel& connection,
                                     QString logPath, QObject* parent)
    : QObject(parent)
    , m_dialUp(dialUp)
    , m_store(store)
    , m_clock(clock)
    , m_connection(connection)
    , m_logPath(std::move(logPath))
{
    m_durationTimer.setInterval(kDurationIntervalMs);
    connect(&m_durationTimer, &QTimer::timeout, this, &ConnectionWatcher::DurationTick);
    m_unitTimer.setSingleShot(true);
    m_unitTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_unitTimer, &QTimer::timeout, this, &ConnectionWatcher::chargeDueUnits);
    m_volumeTimer.setInterval(kVolumeIntervalMs);
    connect(&m_volumeTimer, &QTimer::timeout, this, &ConnectionWatcher::VolumeTick);
}

QString stateText(WatcherState state)
{
    if (state == WatcherState::Loaded)
        return {};
    return state == WatcherState::Metering ? QStringLiteral("0") : QStringLiteral("1");
}

void ConnectionWatcher::WatcherTick()
{
    // A tick never starts while another one (or a transition it runs) is still going.
    if (m_inTick)
        return;
    m_inTick = true;
    const bool online = m_dialUp.IsConnected() && !m_forceOffline;
    if (online) {
        if (m_state != WatcherState::Metering)
            onlineTransition();
    } else if (m_state != WatcherState::Offline || m_forceOffline) {
        offlineTransition();
    }
    m_inTick = false;
}

void ConnectionWatcher::onlineTransition()
{
    emit wentOnline();
    writeUnwritten(); // records an earlier end could not write: perhaps now it can

    m_entries = listEntries(m_dialUp);
    // The entry's name goes into the log: an entry that cannot be named is empty rather than the
    // name of the connection before.
    const std::optional<int> active = m_dialUp.ActiveEntryIndex();
    m_connection.setText(ConnectionModel::Entry, active ? m_entries.value(*active) : QString());
    if (const auto device = m_dialUp.DeviceName())
        m_connection.setText(ConnectionModel::Device, *device);
    m_connection.setText(ConnectionModel::User, m_userName);

    const QDateTime now = m_clock.now();
    const UnitTariff tariff = LookUpTariff(m_store, m_connection.text(ConnectionModel::Entry), now);
    m_connection.setText(ConnectionModel::Begin, formatLogTimestamp(now));
    m_connection.setText(ConnectionModel::Duration, QStringLiteral("00:00:00"));
    m_connection.setText(ConnectionModel::Units, QStringLiteral("1"));
    m_connection.setText(ConnectionModel::Cost,
                         firstUnitCost(tariff.unitPrice, chosenCurrency(m_store)));
    m_state = WatcherState::Metering;

    m_connectMs = m_clock.monotonicMs();
    m_lastStepMs = m_connectMs;
    m_unitsCharged = 1;
    m_unitIntervalMs = ::unitIntervalMs(tariff.unitLength);
    m_volume.start(m_dialUp.ReadByteCounters(), m_connectMs);
    m_connection.setVolume(m_volume.receivedBytes(), m_volume.sentBytes());
    scheduleNextUnit();
    m_durationTimer.start();
    m_volumeTimer.start();
    saveRunningRecord();

    if (statusWindowOn(m_store))
        emit statusWindowWanted(true);
}

void ConnectionWatcher::offlineTransition()
{
    // The quit steps mark the state offline before this runs, so whether a connection was
    // metered is known from the running meter, not from the state.
    const bool wasMetering = m_durationTimer.isActive();
    if (wasMetering) {
        // The record gets the duration up to now, not up to the last tick, and every unit that
        // began before the end, also one the unit timer had not reached yet.
        updateDuration();
        chargeUnitsDueNow(true);
        // The bytes since the last second's reading, while the interface still counts them.
        m_volume.sample(m_dialUp.ReadByteCounters(), m_clock.monotonicMs());
    }
    if (wasMetering) // the last volume read, now without a rate
        m_connection.setVolume(m_volume.receivedBytes(), m_volume.sentBytes());
    emit wentOffline();
    m_durationTimer.stop();
    m_unitTimer.stop();
    m_volumeTimer.stop();
    m_unitIntervalMs.reset();
    emit statusWindowWanted(false);
    m_state = WatcherState::Offline;
    if (!wasMetering || m_connection.text(ConnectionModel::Begin).isEmpty())
        return;
    // The final record goes into the running-record file first, then into the log, and leaves
    // the file only once it is there: a kill between two steps loses nothing, and appending
    // skips records the log holds already, so nothing is logged twice either.
    m_unwritten.append(currentRecord().toFileLine());
    saveRunningRecord();
    LogFileIo::exitPointForTests("running-saved");
    writeUnwritten();
}

bool ConnectionWatcher::writeUnwritten()
{
    if (m_unwritten.isEmpty())
        return true;
    if (appendLogLines(m_logPath, m_unwritten.join()) == AppendResult::Lost)
        return false; // kept in memory and in the running-record file for the next try
    m_unwritten.clear();
    saveRunningRecord(); // now without them
    LogFileIo::exitPointForTests("running-cleared");
    return true;
}

void ConnectionWatcher::updateDuration()
{
    const qint64 elapsedMs = m_clock.monotonicMs() - m_connectMs;
    m_connection.setText(ConnectionModel::Duration, formatDuration(elapsedMs / 1000));
}

void ConnectionWatcher::DurationTick()
{
    if (!isMetering())
        return;
    updateDuration();
    chargeDueUnits(); // in case the unit timer is late
    if (m_clock.monotonicMs() - m_lastSavedMs >= kSaveIntervalMs)
        saveRunningRecord();
}

void ConnectionWatcher::VolumeTick()
{
    if (!isMetering())
        return;
    m_volume.sample(m_dialUp.ReadByteCounters(), m_clock.monotonicMs());
    m_connection.setVolume(m_volume.receivedBytes(), m_volume.sentBytes(), m_volume.receivedRate(),
                           m_volume.sentRate());
}

void ConnectionWatcher::chargeDueUnits()
{
    if (!isMetering() || !m_unitIntervalMs)
        return;
    chargeUnitsDueNow();
    scheduleNextUnit();
}

void ConnectionWatcher::chargeUnitsDueNow(bool atEnd)
{
    if (!m_unitIntervalMs)
        return;
    const qint64 nowMs = m_clock.monotonicMs();
    // Unit k (the first is 0) begins at connect + k x unit length.
    const qint64 due = (nowMs - m_connectMs) / *m_unitIntervalMs + 1;
    if (due > m_unitsCharged)
        chargeUnits(m_unitsCharged, due, nowMs, m_clock.now(), atEnd);
    m_lastStepMs = nowMs;
}

void ConnectionWatcher::chargeUnits(qint64 fromUnit, qint64 toUnit, qint64 nowMs,
                                    const QDateTime& nowWall, bool atEnd)
{
    const qint64 interval = *m_unitIntervalMs;
    const QString entry = m_connection.text(ConnectionModel::Entry);
    const Currency currency = chosenCurrency(m_store);
    QString cost = m_connection.text(ConnectionModel::Cost);
    if (cost.isEmpty())
        cost = formatMoney(0, currency);
    // Each unit is charged at the price of the hour and day in which it begins: the tariff is
    // looked up once for each run of units that begin in the same hour.
    for (qint64 unit = fromUnit; unit < toUnit;) {
        const QDateTime unitStart = nowWall.addMSecs(m_connectMs + unit * interval - nowMs);
        const QDateTime hourEnd =
            QDateTime(unitStart.date(), QTime(unitStart.time().hour(), 0)).addSecs(3600);
        const qint64 hourEndMs = nowMs + nowWall.msecsTo(hourEnd);
        // The first unit that begins at or after the end of the hour.
        const qint64 runEnd =
            std::clamp((hourEndMs - m_connectMs + interval - 1) / interval, unit + 1, toUnit);
        const UnitTariff tariff = LookUpTariff(m_store, entry, unitStart);
        cost = addUnitsCost(cost, tariff.unitPrice, runEnd - unit, currency);
        unit = runEnd;
    }
    const qint64 before = m_connection.text(ConnectionModel::Units).toLongLong();
    const qint64 units = before + (toUnit - fromUnit);
    m_unitsCharged = toUnit;
    m_connection.setText(ConnectionModel::Units, QString::number(units));
    m_connection.setText(ConnectionModel::Cost, cost);
    if (atEnd)
        return; // the offline transition saves the final record and plays no signal
    if (interval >= kUnitSaveGapMs || nowMs - m_lastSavedMs >= kUnitSaveGapMs)
        saveRunningRecord();

    // One signal per step, however many units it charged.
    if (unitSignalOn(m_store))
        emit signalWanted(QStringLiteral("Sound1.wav"));
    if (fiveUnitSignalOn(m_store) && units / 5 > before / 5)
        emit signalWanted(QStringLiteral("Sound2.wav"));
}

void ConnectionWatcher::scheduleNextUnit()
{
    if (!isMetering() || !m_unitIntervalMs) {
        m_unitTimer.stop();
        return;
    }
    const qint64 dueMs =
        std::max(m_connectMs + m_unitsCharged * *m_unitIntervalMs, m_lastStepMs + kMinUnitStepMs);
    m_unitTimer.start(int(std::clamp<qint64>(dueMs - m_clock.monotonicMs(), 0, 24 * 3600 * 1000)));
}

void ConnectionWatcher::quit()
{
    emit statusWindowWanted(false);
    if (!isMetering())
        return;
    m_state = WatcherState::Offline;
    m_forceOffline = true;
    WatcherTick();
}

LogRecord ConnectionWatcher::currentRecord() const
{
    LogRecord record{
        m_connection.text(ConnectionModel::Begin), m_connection.text(ConnectionModel::Duration),
        m_connection.text(ConnectionModel::Units), m_connection.text(ConnectionModel::Cost),
        m_connection.text(ConnectionModel::Entry), m_connection.text(ConnectionModel::User)};
    record.setVolume(m_connection.receivedBytes(), m_connection.sentBytes());
    return record;
}

bool ConnectionWatcher::saveRunningRecord()
{
    m_lastSavedMs = m_clock.monotonicMs();
    QByteArray lines = m_unwritten.join();
    if (isMetering()) {
        updateDuration(); // the duration of this moment, not of the last tick
        lines += currentRecord().toFileLine();
    }
    return RunningRecord::save(m_logPath, lines);
}

void ConnectionWatcher::recoverInterruptedConnection()
{
    m_unwritten = RunningRecord::recover(m_logPath);
}
