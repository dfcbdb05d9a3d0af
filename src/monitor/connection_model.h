// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The running connection, and after it ends the last one: the texts of the connection page (the
// seven of every connection, then the data volume received and sent with the current rate), and
// the volume in bytes for the log. The page, the status window, the tray and the log writer all
// read this one object.

#include <QObject>
#include <QString>

#include <array>
#include <optional>

class ConnectionModel : public QObject {
    Q_OBJECT
public:
    enum Field { Begin, Duration, Units, Cost, Entry, Device, User, Received, Sent, FieldCount };

    using QObject::QObject;

    const QString& text(Field field) const { return m_texts[field]; }
    void setText(Field field, const QString& text);

    // The connection's volume; nullopt while unknown (no counters), which is not zero.
    std::optional<qint64> receivedBytes() const { return m_receivedBytes; }
    std::optional<qint64> sentBytes() const { return m_sentBytes; }
    // Sets the volume, and the texts of Received and Sent: "12,4 MB", with the data rate
    // ("12,4 MB (56,0 kB/s)") where one is given, or "unbekannt".
    void setVolume(std::optional<qint64> received, std::optional<qint64> sent,
                   std::optional<qint64> receivedRate = {}, std::optional<qint64> sentRate = {});
    // "12,4 MB empfangen, 1,20 MB gesendet", or empty while the volume is unknown.
    QString volumeSummary() const;

signals:
    void textChanged(ConnectionModel::Field field, const QString& text);

private:
    std::array<QString, FieldCount> m_texts;
    std::optional<qint64> m_receivedBytes;
    std::optional<qint64> m_sentBytes;
};
