// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The pass days of the tariffs that are passes: when a pass day begins (its price is due), the
// billed bytes of all connections of that day against its included volume, the data blocks beyond
// it, and whether the user has been told of throttling. A day is kept in a small file in the data
// directory, so neither a restart of the program nor a second connection on the same pass day
// charges the pass again. A file that cannot be read is put aside and counts as no pass day begun:
// charging a pass twice is the lesser harm than a meter that stops.

#include "tariff/pass_tariff.h"

#include <QDateTime>
#include <QHash>
#include <QString>

#include <optional>
#include <utility>

class PassMeter {
public:
    explicit PassMeter(QString statePath);

    // A new connection: none of its bytes counted yet.
    void start()
    {
        m_lastBilled = 0;
        m_connectionDay.reset();
    }

    struct Step {
        qint64 passes = 0;      // pass days begun now: their price is due
        qint64 blocks = 0;      // data blocks newly due beyond the included volume
        bool throttled = false; // the included volume of a throttled pass has just run out
    };
    // At connect and at every volume reading of a connection of `pass`'s tariff at wall time
    // `now`; `billed` is what the connection's bytes bill so far (nullopt: not known). The blocks
    // beyond the included volume are counted per pass day from its first byte beyond, in blocks
    // of `blockBytes` (0: no data price).
    Step meter(const PassTariff& pass, qint64 blockBytes, const QDateTime& now,
               std::optional<qint64> billed);
    // Writes what the last readings counted (at the end of a connection).
    void flush();

    // The file was found unreadable and put aside under this name since the last call; said once.
    std::optional<QString> takeUnreadable() { return std::exchange(m_unreadable, std::nullopt); }
    // The file could not be written since the last call: a restart may charge the day again.
    bool takeWriteFailed() { return std::exchange(m_writeFailed, false); }

    const QString& statePath() const { return m_path; }

private:
    struct Day {
        QDateTime start; // the pass day's begin (UTC)
        qint64 bytes = 0;
        qint64 blocks = 0;
        bool throttledTold = false;
    };
    void load();
    void save(const QDateTime& now, bool durable);

    QString m_path;
    bool m_loaded = false;
    QHash<QString, Day> m_days; // by tariff name
    qint64 m_lastBilled = 0;    // of the running connection, counted into its pass day
    // The pass day the running connection metered in last (a 24-hour pass it runs past ends,
    // the next begins at once).
    std::optional<QDateTime> m_connectionDay;
    bool m_dirty = false;
    QDateTime m_lastSaved;
    std::optional<QString> m_unreadable;
    bool m_writeFailed = false;
};

// Whether `now` lies in the pass day that began at `start`: the same local calendar day, or
// less than 24 hours after it.
bool withinPassDay(PassDay day, const QDateTime& start, const QDateTime& now);
