// SPDX-License-Identifier: GPL-3.0-or-later
#include "monitor/connection_watcher.h"

#include "common/options.h"
#include "common/text_formats.h"
#include "log/log_file.h"
#include "monitor/cost_meter.h"
#include "tariff/tariff_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

constexpr int kDurationIntervalMs = 200;
// The running record is saved at least this often, besides at connect and at every unit.
constexpr qint64 kSaveIntervalMs = 60'000;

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
}

QString ConnectionWatcher::runningRecordPath(const QString& logPath)
{
    return logPath + QStringLiteral(".laufend");
}

void ConnectionWatcher::WatcherTick()
{
    // A tick never starts while another one (or a transition it runs) is still going.
    if (m_inTick)
        return;
    m_inTick = true;
    const bool online = m_dialUp.IsConnected() && !m_forceOffline;
    if (online) {
        if (m_state != u"0")
            onlineTransition();
    } else if (m_state != u"1" || m_forceOffline) {
        offlineTransition();
    }
    m_inTick = false;
}

void ConnectionWatcher::onlineTransition()
{
    emit wentOnline();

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
    m_connection.setText(ConnectionModel::Cost, firstUnitCost(tariff.unitPrice));
    m_state = QStringLiteral("0");

    m_connectMs = m_clock.monotonicMs();
    m_unitsCharged = 1;
    m_unitIntervalMs = ::unitIntervalMs(tariff.unitLength);
    scheduleNextUnit();
    m_durationTimer.start();
    saveRunningRecord();

    if (statusWindowOn(m_store))
        emit statusWindowWanted(true);
}

void ConnectionWatcher::offlineTransition()
{
    // The quit steps mark the state offline before this runs, so whether a connection was
    // metered is known from the running meter, not from the state.
    const bool wasMetering = m_durationTimer.isActive();
    if (wasMetering)
        updateDuration(); // the record gets the duration up to now, not up to the last tick
    emit wentOffline();
    m_durationTimer.stop();
    m_unitTimer.stop();
    m_unitIntervalMs.reset();
    emit statusWindowWanted(false);
    m_state = QStringLiteral("1");
    if (!wasMetering || m_connection.text(ConnectionModel::Begin).isEmpty())
        return;
    // Once the record is in the log (or kept aside for it) the running copy has done its job.
    if (appendLogRecord(m_logPath, currentRecord()) != AppendResult::Lost)
        QFile::remove(runningRecordPath(m_logPath));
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

void ConnectionWatcher::chargeDueUnits()
{
    if (!isMetering() || !m_unitIntervalMs)
        return;
    const qint64 nowMs = m_clock.monotonicMs();
    const QDateTime nowWall = m_clock.now();
    while (isMetering() && m_connectMs + m_unitsCharged * *m_unitIntervalMs <= nowMs) {
        const qint64 startMs = m_connectMs + m_unitsCharged * *m_unitIntervalMs;
        ++m_unitsCharged;
        UnitTick(nowWall.addMSecs(startMs - nowMs));
    }
    scheduleNextUnit();
}

void ConnectionWatcher::UnitTick(const QDateTime& unitStart)
{
    QString cost = m_connection.text(ConnectionModel::Cost);
    if (cost.isEmpty())
        cost = QStringLiteral("0,00 DM");
    // The unit is charged at the price of the hour and day in which it begins.
    const UnitTariff tariff =
        LookUpTariff(m_store, m_connection.text(ConnectionModel::Entry), unitStart);
    const qint64 units = m_connection.text(ConnectionModel::Units).toLongLong() + 1;
    m_connection.setText(ConnectionModel::Units, QString::number(units));
    m_connection.setText(ConnectionModel::Cost, addUnitCost(cost, tariff.unitPrice));
    saveRunningRecord();

    if (unitSignalOn(m_store))
        emit signalWanted(QStringLiteral("Sound1.wav"));
    if (fiveUnitSignalOn(m_store) && units % 5 == 0)
        emit signalWanted(QStringLiteral("Sound2.wav"));
}

void ConnectionWatcher::scheduleNextUnit()
{
    if (!isMetering() || !m_unitIntervalMs) {
        m_unitTimer.stop();
        return;
    }
    const qint64 dueMs = m_connectMs + m_unitsCharged * *m_unitIntervalMs;
    m_unitTimer.start(int(std::clamp<qint64>(dueMs - m_clock.monotonicMs(), 0, 24 * 3600 * 1000)));
}

void ConnectionWatcher::quit()
{
    emit statusWindowWanted(false);
    if (!isMetering())
        return;
    m_state = QStringLiteral("1");
    m_forceOffline = true;
    WatcherTick();
}

LogRecord ConnectionWatcher::currentRecord() const
{
    return LogRecord{
        m_connection.text(ConnectionModel::Begin), m_connection.text(ConnectionModel::Duration),
        m_connection.text(ConnectionModel::Units), m_connection.text(ConnectionModel::Cost),
        m_connection.text(ConnectionModel::Entry), m_connection.text(ConnectionModel::User)};
}

void ConnectionWatcher::saveRunningRecord()
{
    m_lastSavedMs = m_clock.monotonicMs();
    QDir().mkpath(QFileInfo(m_logPath).path()); // the data directory is made when first needed
    QSaveFile file(runningRecordPath(m_logPath));
    if (file.open(QIODevice::WriteOnly) && file.write(currentRecord().toFileLine()) > 0)
        file.commit();
}

void ConnectionWatcher::recoverInterruptedConnection(const QString& logPath)
{
    QFile file(runningRecordPath(logPath));
    if (!file.open(QIODevice::ReadOnly))
        return;
    QByteArray line = file.readAll();
    file.close();
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    if (line.trimmed().isEmpty()) {
        QFile::remove(file.fileName());
        return;
    }
    if (appendLogRecord(logPath, LogRecord::fromLine(QString::fromUtf8(line))) !=
        AppendResult::Lost)
        QFile::remove(file.fileName());
}
