// SPDX-License-Identifier: GPL-3.0-or-later
#include "monitor/connection_watcher.h"

#include "common/language.h"
#include "common/options.h"
#include "common/text_formats.h"
#include "common/volume_text.h"
#include "log/log_file.h"
#include "log/log_file_io.h"
#include "log/running_record.h"
#include "monitor/cost_meter.h"
#include "tariff/day_kind.h"
#include "tariff/tariff_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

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
// The pass days, beside the log.
constexpr const char* kPassStateFile = "tarifwacht.pass";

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
    , m_pass(QFileInfo(m_logPath).dir().filePath(QString::fromLatin1(kPassStateFile)))
{
    m_durationTimer.setInterval(kDurationIntervalMs);
    connect(&m_durationTimer, &QTimer::timeout, this, &ConnectionWatcher::DurationTick);
    m_unitTimer.setSingleShot(true);
    m_unitTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_unitTimer, &QTimer::timeout, this, &ConnectionWatcher::chargeDueUnits);
    m_volumeTimer.setInterval(kVolumeIntervalMs);
    connect(&m_volumeTimer, &QTimer::timeout, this, &ConnectionWatcher::volumeTick);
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
    // The connection began when the tick saw it, not once the window has followed the signals
    // and names below, however long that takes.
    const QDateTime now = m_clock.now();
    const qint64 connectMs = m_clock.monotonicMs();
    emit wentOnline();
    writeUnwritten(); // records an earlier end could not write: perhaps now it can

    m_entries = listEntries(m_dialUp);
    // The entry's name goes into the log: an entry that cannot be named is empty rather than the
    // name of the connection before.
    const std::optional<int> active = m_dialUp.ActiveEntryIndex();
    m_connection.setName(ConnectionModel::Entry, active ? m_entries.value(*active) : QString());
    if (const auto device = m_dialUp.DeviceName())
        m_connection.setName(ConnectionModel::Device, *device);
    m_connection.setName(ConnectionModel::User, m_userName);

    const Currency currency = chosenCurrency(m_store);
    m_connection.start(now, currency);
    m_state = WatcherState::Metering;
    m_connectMs = connectMs;
    m_lastStepMs = m_connectMs;
    m_connectionId = QRandomGenerator::system()->generate64();
    m_cost = RunningCost();
    m_reported.clear();
    m_unitLengthMs.reset();
    // The first unit is charged at connect.
    chargeRun(now, m_connectMs, m_connectMs, currency);
    m_connection.setUnits(1);
    m_connection.setCost(m_cost, currency);

    m_volume.start(m_dialUp.readByteCounters(), m_connectMs);
    m_data.start();
    m_pass.start();
    chargeData(); // a pass is charged when the connection begins its pass day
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
        // began before the end, also one the unit timer had not reached yet; both up to the one
        // moment the charging reads, whatever the window does when either is shown.
        chargeUnitsDueNow(true);
        m_connection.setElapsedMs(m_lastStepMs - m_connectMs);
        // The bytes since the last second's reading, while the interface still counts them.
        m_volume.sample(m_dialUp.readByteCounters(), m_clock.monotonicMs());
        chargeData();
        m_pass.flush();
        sayPassStateProblems();
    }
    if (wasMetering) // the last volume read, now without a rate
        m_connection.setVolume(m_volume.receivedBytes(), m_volume.sentBytes());
    emit wentOffline();
    m_durationTimer.stop();
    m_unitTimer.stop();
    m_volumeTimer.stop();
    m_nextUnitMs.reset();
    emit statusWindowWanted(false);
    m_state = WatcherState::Offline;
    if (!wasMetering || !m_connection.begin().isValid())
        return;
    // The final record goes into the running-record file first, then into the log, and leaves
    // the file only once it is there: a kill between two steps loses nothing, and appending
    // skips records the log holds already, so nothing is logged twice either.
    m_unwritten.append(withConnectionId(m_connectionId, currentRecord().toFileLine()));
    const bool saved = saveRunningRecord();
    LogFileIo::exitPointForTests("running-saved");
    if (!writeUnwritten() && !saved)
        emit heldInMemoryOnly();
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
    m_connection.setElapsedMs(m_clock.monotonicMs() - m_connectMs);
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

void ConnectionWatcher::volumeTick()
{
    if (!isMetering())
        return;
    m_volume.sample(m_dialUp.readByteCounters(), m_clock.monotonicMs());
    chargeData();
    m_connection.setVolume(m_volume.receivedBytes(), m_volume.sentBytes(), m_volume.receivedRate(),
                           m_volume.sentRate());
}

void ConnectionWatcher::chargeData()
{
    // Read afresh at every reading, as the hour values are at every unit: a tariff saved during
    // the connection prices the blocks from then on.
    const QString entry = m_connection.text(ConnectionModel::Entry);
    const std::optional<DataTariff> tariff = readDataTariff(m_store, entry);
    const std::optional<PassTariff> pass = readPassTariff(m_store, entry);
    if (!tariff && !pass)
        return;
    const Currency currency = chosenCurrency(m_store);
    const std::optional<qint64> passBlocks =
        pass ? chargePass(*pass, tariff, currency) : std::nullopt;
    const qint64 due =
        passBlocks ? *passBlocks
        : tariff   ? m_data.blocksDue(m_volume.receivedBytes(), m_volume.sentBytes(), *tariff)
                   : 0;
    // A block price that cannot be read charges nothing, as an unreadable unit price does, and
    // is said once per connection.
    if (due > 0 && !m_cost.addDataBlocks(due, tariff->blockPriceText, currency) &&
        !m_reported.contains(QStringLiteral("|data"))) {
        m_reported.insert(QStringLiteral("|data"));
        const QString name = shownName(
            HasOwnTariff(m_store, entry) ? entry : QString::fromUtf16(Tariffs::kStandardTariff));
        const QString price = tariff->blockPriceText;
        emit tariffUnreadable(
            Tarifwacht::tr("Datenpreis „%1“ nicht lesbar: %2").arg(price.left(20), name),
            Tarifwacht::tr("Tarif „%1“: Der Datenpreis „%2“ ist keine Zahl; die Daten kosten "
                           "nichts.")
                .arg(name, price));
    }
    m_connection.setCost(m_cost, currency);
}

std::optional<qint64> ConnectionWatcher::chargePass(const PassTariff& pass,
                                                    const std::optional<DataTariff>& tariff,
                                                    Currency currency)
{
    const PassMeter::Step step =
        m_pass.meter(pass, tariff ? tariff->blockBytes : 0, m_clock.now(),
                     billedBytes(m_volume.receivedBytes(), m_volume.sentBytes(), pass.count));
    sayPassStateProblems();
    const QString name = shownName(pass.tariffName);
    if (step.passes > 0 && !m_cost.addPasses(step.passes, pass.priceText, currency) &&
        !m_reported.contains(QStringLiteral("|pass"))) {
        m_reported.insert(QStringLiteral("|pass"));
        emit tariffUnreadable(
            Tarifwacht::tr("Passpreis „%1“ nicht lesbar: %2").arg(pass.priceText.left(20), name),
            Tarifwacht::tr("Tarif „%1“: Der Passpreis „%2“ ist keine Zahl; der Pass kostet "
                           "nichts.")
                .arg(name, pass.priceText));
    }
    if (step.throttled) {
        emit throttled(Tarifwacht::tr("Gedrosselt: %1").arg(name),
                       Tarifwacht::tr("Das Volumen des Passes (%1) ist verbraucht; die Verbindung "
                                      "ist bis zum nächsten Passtag gedrosselt.")
                           .arg(formatVolume(pass.includedBytes)));
    }
    // Without included volume the data price counts per connection, as without a pass.
    if (pass.includedBytes <= 0)
        return std::nullopt;
    return step.blocks;
}

void ConnectionWatcher::sayPassStateProblems()
{
    if (const std::optional<QString> aside = m_pass.takeUnreadable()) {
        emit passStateProblem(
            Tarifwacht::tr("Passtage nicht lesbar: der Pass wird neu berechnet"),
            Tarifwacht::tr("Die Datei „%1“ ist nicht lesbar (nun „%2“); der laufende Passtag gilt "
                           "als nicht begonnen, sein Pass wird noch einmal berechnet.")
                .arg(QDir::toNativeSeparators(m_pass.statePath()),
                     QDir::toNativeSeparators(*aside)));
    }
    if (m_pass.takeWriteFailed() && !m_toldPassWriteFailed) {
        m_toldPassWriteFailed = true;
        emit passStateProblem(
            Tarifwacht::tr("Passtage nicht gespeichert"),
            Tarifwacht::tr("Die Datei „%1“ lässt sich nicht schreiben; nach einem Neustart würde "
                           "der Pass desselben Tages noch einmal berechnet.")
                .arg(QDir::toNativeSeparators(m_pass.statePath())));
    }
}

void ConnectionWatcher::chargeDueUnits()
{
    if (!isMetering() || !m_nextUnitMs)
        return;
    chargeUnitsDueNow();
    scheduleNextUnit();
}

void ConnectionWatcher::chargeUnitsDueNow(bool atEnd)
{
    const qint64 nowMs = m_clock.monotonicMs();
    if (!m_nextUnitMs || *m_nextUnitMs > nowMs) {
        m_lastStepMs = nowMs;
        return;
    }
    const QDateTime nowWall = m_clock.now();
    const Currency currency = chosenCurrency(m_store);
    const qint64 before = m_connection.units();
    qint64 units = before;
    // Every unit that has begun by now, each at the tariff of the wall time at which it began:
    // after a late timer or a sleep that may be many, in runs of one hour each.
    while (m_nextUnitMs && *m_nextUnitMs <= nowMs) {
        const qint64 startMs = *m_nextUnitMs;
        units += chargeRun(nowWall.addMSecs(startMs - nowMs), startMs, nowMs, currency);
    }
    m_lastStepMs = nowMs;
    m_connection.setUnits(units);
    m_connection.setCost(m_cost, currency);
    if (atEnd)
        return; // the offline transition saves the final record and plays no signal
    if (m_unitLengthMs.value_or(0) >= kUnitSaveGapMs || nowMs - m_lastSavedMs >= kUnitSaveGapMs)
        saveRunningRecord();

    // One signal per step, however many units it charged.
    if (unitSignalOn(m_store))
        emit signalWanted(QStringLiteral("Sound1.wav"));
    if (fiveUnitSignalOn(m_store) && units / 5 > before / 5)
        emit signalWanted(QStringLiteral("Sound2.wav"));
}

qint64 ConnectionWatcher::chargeRun(const QDateTime& wall, qint64 startMs, qint64 untilMs,
                                    Currency currency)
{
    const UnitTariff tariff =
        LookUpTariff(m_store, m_connection.text(ConnectionModel::Entry), wall);
    std::optional<qint64> lengthMs = ::unitIntervalMs(tariff.unitLength);
    if (!lengthMs) {
        reportUnreadable(wall, tariff.unitLength, m_unitLengthMs ? LengthAsBefore : LengthEnds);
        lengthMs = m_unitLengthMs; // as long as the unit before; without one the charging ends
    }
    // The units of this length that begin by `untilMs` and within the wall hour of `wall`: the
    // next hour's tariff may have another length and price. Minutes and seconds within the hour
    // are the same in either hour of a clock change, so the hour's end is found from them.
    qint64 units = 1;
    if (lengthMs) {
        const qint64 hourEndMs =
            startMs + 3'600'000 - wall.time().msecsSinceStartOfDay() % 3'600'000;
        const qint64 dueBy = (untilMs - startMs) / *lengthMs + 1;
        const qint64 inHour = (hourEndMs - startMs + *lengthMs - 1) / *lengthMs;
        units = std::max<qint64>(1, std::min(dueBy, inHour));
        m_nextUnitMs = startMs + units * *lengthMs;
    } else {
        m_nextUnitMs.reset();
    }
    m_unitLengthMs = lengthMs;
    if (!m_cost.addUnits(units, tariff.unitPrice, currency))
        reportUnreadable(wall, tariff.unitPrice, PriceZero);
    return units;
}

void ConnectionWatcher::reportUnreadable(const QDateTime& wall, const QString& value,
                                         Unreadable what)
{
    const QString entry = m_connection.text(ConnectionModel::Entry);
    const QString tariff =
        HasOwnTariff(m_store, entry) ? entry : QString::fromUtf16(Tariffs::kStandardTariff);
    const QString day = dayTypeText(dayType(wall.date(), readHolidaySetting(m_store)));
    const int hour = wall.time().hour();
    const QString key =
        tariff + u'|' + day + u'|' + QString::number(hour) + (what == PriceZero ? u"P" : u"D");
    if (m_reported.contains(key))
        return;
    m_reported.insert(key);
    const QString hourText = QString::number(hour).rightJustified(2, u'0') + QStringLiteral(":00");
    QString text;
    switch (what) {
    case LengthAsBefore:
        text = Tarifwacht::tr(
            "Tarif „%1“, %2 Uhr (%3): Die Taktlänge „%4“ ist keine Zahl von Sekunden; der "
            "Takt dauert so lange wie der vorige.");
        break;
    case LengthEnds:
        text = Tarifwacht::tr(
            "Tarif „%1“, %2 Uhr (%3): Die Taktlänge „%4“ ist keine Zahl von Sekunden; es "
            "wird nur der erste Takt berechnet.");
        break;
    case PriceZero:
        text = Tarifwacht::tr(
            "Tarif „%1“, %2 Uhr (%3): Der Preis „%4“ ist keine Zahl; der Takt kostet nichts.");
        break;
    }
    const QString summary =
        (what == PriceZero ? Tarifwacht::tr("Preis „%1“ nicht lesbar: %2, %3 Uhr")
                           : Tarifwacht::tr("Taktlänge „%1“ nicht lesbar: %2, %3 Uhr"))
            .arg(value.left(20), shownName(tariff), hourText);
    emit tariffUnreadable(summary, text.arg(shownName(tariff), hourText, day, value));
}

void ConnectionWatcher::scheduleNextUnit()
{
    if (!isMetering() || !m_nextUnitMs) {
        m_unitTimer.stop();
        return;
    }
    const qint64 dueMs = std::max(*m_nextUnitMs, m_lastStepMs + kMinUnitStepMs);
    m_unitTimer.start(int(std::clamp<qint64>(dueMs - m_clock.monotonicMs(), 0, 24 * 3600 * 1000)));
}

void ConnectionWatcher::quit()
{
    emit statusWindowWanted(false);
    // Records an earlier end could not write go first, while the disk may have room again: the
    // running-record file may hold only an older save of them.
    writeUnwritten();
    if (!isMetering())
        return;
    m_state = WatcherState::Offline;
    m_forceOffline = true;
    WatcherTick();
}

LogRecord ConnectionWatcher::currentRecord() const
{
    LogRecord record{formatLogTimestamp(m_connection.begin()),
                     formatDuration(m_connection.elapsedSeconds()),
                     QString::number(m_connection.units()),
                     formatMoney(m_connection.costCents(), m_connection.currency()),
                     m_connection.text(ConnectionModel::Entry),
                     m_connection.text(ConnectionModel::User)};
    record.setVolume(m_connection.receivedBytes(), m_connection.sentBytes());
    return record;
}

bool ConnectionWatcher::saveRunningRecord()
{
    m_lastSavedMs = m_clock.monotonicMs();
    QByteArray lines = m_unwritten.join();
    if (isMetering()) {
        updateDuration(); // the duration of this moment, not of the last tick
        lines += withConnectionId(m_connectionId, currentRecord().toFileLine());
    }
    return RunningRecord::save(m_logPath, lines);
}

void ConnectionWatcher::recoverInterruptedConnection()
{
    m_unwritten = RunningRecord::recover(m_logPath);
}
