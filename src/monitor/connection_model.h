// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The running connection, and after it ends the last one. It holds the connection's figures as
// values (begin, elapsed time, units, the exact cost and its currency, the volume) and the names
// (entry, device, user); the texts of the connection page are made from them for display only,
// and nothing reads a text back. The page, the status window, the tray, the bill and the log
// writer all read this one object.

#include "common/money.h"
#include "monitor/cost_meter.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <array>
#include <optional>

class ConnectionModel : public QObject {
    Q_OBJECT
public:
    // Data: the part of the cost that data blocks make, "0,18 EUR (2 × 100 kB)"; empty where the
    // tariff has no data price.
    enum Field {
        Begin,
        Duration,
        Units,
        Cost,
        Entry,
        Device,
        User,
        Received,
        Sent,
        Data,
        FieldCount
    };
    // The data blocks charged so far and their size, where the tariff has a data price.
    struct DataBlocks {
        qint64 blocks = 0;
        qint64 blockBytes = 0;
        friend bool operator==(const DataBlocks&, const DataBlocks&) = default;
    };

    using QObject::QObject;

    const QString& text(Field field) const { return m_texts[field]; }
    // The names: Entry, Device and User. The other fields are made from the values below.
    void setName(Field field, const QString& name);

    // A new connection: its begin, and the figures of no time, no unit and no cost yet.
    void start(const QDateTime& begin, Currency currency);
    QDateTime begin() const { return m_begin; } // invalid before the first connection
    void setElapsedMs(qint64 ms);
    qint64 elapsedMs() const { return m_elapsedMs; }
    qint64 elapsedSeconds() const { return m_elapsedMs / 1000; }
    void setUnits(qint64 units);
    qint64 units() const { return m_units; }
    // The cost so far, exact, and the currency it is shown and logged in.
    void setCost(const RunningCost& cost, Currency currency);
    const RunningCost& cost() const { return m_cost; }
    Currency currency() const { return m_currency; }
    // The cost rounded once to the cent, in `currency()`.
    qint64 costCents() const { return m_cost.cents(m_currency); }
    // Sets the blocks behind the cost's data part, and with them the text of Data; nullopt (no
    // data price) empties it. The amount is the cost's own (setCost).
    void setDataBlocks(std::optional<DataBlocks> blocks);
    std::optional<DataBlocks> dataBlocks() const { return m_dataBlocks; }

    // The connection's volume; nullopt while unknown (no counters), which is not zero.
    std::optional<qint64> receivedBytes() const { return m_receivedBytes; }
    std::optional<qint64> sentBytes() const { return m_sentBytes; }
    // Bytes per second, as last measured; nullopt while unknown.
    std::optional<qint64> receivedRate() const { return m_receivedRate; }
    std::optional<qint64> sentRate() const { return m_sentRate; }
    // Sets the volume, and the texts of Received and Sent: "12,4 MB", with the data rate
    // ("12,4 MB (56,0 kB/s)") where one is given, or "unbekannt".
    void setVolume(std::optional<qint64> received, std::optional<qint64> sent,
                   std::optional<qint64> receivedRate = {}, std::optional<qint64> sentRate = {});
    // "12,4 MB empfangen, 1,20 MB gesendet", or empty while the volume is unknown.
    QString volumeSummary() const;

signals:
    void textChanged(ConnectionModel::Field field, const QString& text);

private:
    void setText(Field field, const QString& text);
    void showDataPart();

    std::array<QString, FieldCount> m_texts;
    QDateTime m_begin;
    qint64 m_elapsedMs = 0;
    qint64 m_units = 0;
    RunningCost m_cost;
    Currency m_currency = Currency::DM;
    std::optional<DataBlocks> m_dataBlocks;
    std::optional<qint64> m_receivedBytes;
    std::optional<qint64> m_sentBytes;
    std::optional<qint64> m_receivedRate;
    std::optional<qint64> m_sentRate;
};
