// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The connection watcher and the cost meter: every 100 ms the watcher asks the dial-up service
// whether a connection is up and runs the online or offline transition; while a connection is
// metered it advances the duration every 200 ms and charges every further unit.
//
// Units are counted as a carrier counts them: unit k+1 begins when unit k ends, and each unit lasts
// and costs what the tariff says for the hour and day kind in which it begins. Unit boundaries are
// kept on the monotonic clock as the sum of the lengths so far, so they never drift, and that clock
// runs on while the machine sleeps: the duration counts the time asleep and the units that fell due
// meanwhile are charged at wake-up. Which hour a unit is priced by is a matter of the wall time at
// which it begins; a wall clock stepped during a connection changes that, never the duration.
//
// While a connection is metered the watcher saves its record in the running-record file
// (log/running_record.h): at connect, at units and every few seconds.
//
// The data volume is read from the dial-up service's byte counters at connect, then once a
// second (volumeTick), never on the 100 ms tick, and once more at the end: see
// monitor/volume_meter.h. Where the tariff prices data, each reading charges the blocks it has
// reached into the same running cost as the units (monitor/data_meter.h). Where the tariff is a
// pass, connect and each reading charge the pass day they fall in, once (monitor/pass_meter.h).

#include "common/clock.h"
#include "common/settings_store.h"
#include "dialup/ras_control.h"
#include "log/log_record.h"
#include "monitor/connection_model.h"
#include "monitor/cost_meter.h"
#include "monitor/data_meter.h"
#include "monitor/pass_meter.h"
#include "monitor/volume_meter.h"

#include <QObject>
#include <QSet>
#include <QStringList>
#include <QTimer>

#include <optional>

enum class WatcherState {
    Loaded,   // no tick has run yet
    Metering, // online: a connection is being metered
    Offline,  // no connection is being metered
};

// The state in its text form: "" (loaded), "0" (metering) or "1" (offline).
QString stateText(WatcherState state);

class ConnectionWatcher : public QObject {
    Q_OBJECT
public:
    ConnectionWatcher(RASControl& dialUp, const SettingsStore& store, const Clock& clock,
                      ConnectionModel& connection, QString logPath, QObject* parent = nullptr);

    // The logon name that goes into the connection's user field.
    void setUserName(const QString& name) { m_userName = name; }

    void WatcherTick();
    void DurationTick();
    // Charges every unit whose start has come, all in one step (the unit timer calls it when the
    // next one is due, at most every 100 ms however short the units are).
    void chargeDueUnits();
    // Reads the byte counters and shows the volume and the data rate (every second while metering).
    void volumeTick();
    // The quit steps: the status window closes, a metered connection ends and is logged.
    void quit();

    WatcherState state() const { return m_state; }
    bool isMetering() const { return m_state == WatcherState::Metering; }
    const QStringList& List1() const { return m_entries; }
    // The length of the unit running now; nullopt when no further unit is charged.
    std::optional<qint64> unitIntervalMs() const
    {
        return m_nextUnitMs ? m_unitLengthMs : std::nullopt;
    }

    // Logs what the running-record file holds (RunningRecord::recover) and keeps the records that
    // cannot be written now for the next append. Call once, before the first tick.
    void recoverInterruptedConnection();
    // Records of ended connections that could not be written yet; for the tests.
    qsizetype unwrittenCount() const { return m_unwritten.size(); }

signals:
    void wentOnline();
    void wentOffline();
    void statusWindowWanted(bool open);
    // A signal is due; the name is "Sound1.wav" (each unit) or "Sound2.wav" (every fifth).
    void signalWanted(const QString& fileName);
    // An ended connection's record could be written neither to the log, nor to the pending file,
    // nor to the running-record file: it is held in memory until a later try succeeds.
    void heldInMemoryOnly();
    // A tariff value could not be read (said once per connection for each tariff, hour and value).
    // `summary` fits a status bar, `detail` says what the meter does instead.
    void tariffUnreadable(const QString& summary, const QString& detail);
    // The included volume of a pass is used up and the line is throttled (once per pass day).
    void throttled(const QString& summary, const QString& detail);
    // The file of the pass days could not be read (then it counts as no pass day begun) or
    // written; each said once per run.
    void passStateProblem(const QString& summary, const QString& detail);

private:
    void onlineTransition();
    void offlineTransition();
    void chargeUnitsDueNow(bool atEnd = false);
    // Charges the unit that begins at `startMs` (wall time `wall`) and the units of the same tariff
    // after it that begin by `untilMs` within the same hour; returns how many it charged.
    qint64 chargeRun(const QDateTime& wall, qint64 startMs, qint64 untilMs, Currency currency);
    enum Unreadable { LengthAsBefore, LengthEnds, PriceZero };
    void reportUnreadable(const QDateTime& wall, const QString& value, Unreadable what);
    // Charges the data blocks the volume read last has reached, when the tariff prices data,
    // and the pass day of this moment, when the tariff is a pass.
    void chargeData();
    // The pass day due now and the blocks beyond its included volume; the pass part of
    // chargeData(). Nullopt: the tariff's blocks are counted per connection as without a pass.
    std::optional<qint64> chargePass(const PassTariff& pass,
                                     const std::optional<DataTariff>& tariff, Currency currency);
    void sayPassStateProblems();
    void updateDuration();
    void scheduleNextUnit();
    bool saveRunningRecord();
    bool writeUnwritten();
    LogRecord currentRecord() const;

    RASControl& m_dialUp;
    const SettingsStore& m_store;
    const Clock& m_clock;
    ConnectionModel& m_connection;
    QString m_logPath;
    QString m_userName;

    WatcherState m_state = WatcherState::Loaded;
    bool m_forceOffline = false;
    bool m_inTick = false;
    QStringList m_entries;
    QTimer m_durationTimer;
    QTimer m_unitTimer;
    QTimer m_volumeTimer;
    VolumeMeter m_volume;
    DataMeter m_data;
    PassMeter m_pass;
    bool m_toldPassWriteFailed = false;
    std::optional<qint64> m_unitLengthMs; // of the last unit charged
    std::optional<qint64> m_nextUnitMs;   // monotonic begin of the next unit; none: no more units
    RunningCost m_cost;
    QSet<QString> m_reported; // unreadable tariff values said in this connection
    qint64 m_connectMs = 0;   // monotonic
    // Tells this connection's record from any other's in the side files, also from one that
    // began in the same second.
    quint64 m_connectionId = 0;
    qint64 m_lastSavedMs = 0; // monotonic time of the last save of the running record
    qint64 m_lastStepMs = 0;  // monotonic time of the last charging step
    // File lines (CR LF) of ended connections in neither the log nor the pending file, oldest
    // first; also in the running-record file.
    QList<QByteArray> m_unwritten;
};
