// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// `tarifwacht --status`: the running instance tells the running connection and the billing
// period's state through its beacon, as JSON; the command prints it as it came (--format json)
// or as a line or two for a panel (--format text) and ends with 0 online, 5 offline, 1 when no
// instance answers. Nothing is read from the log for it, and no window is made.

#include "app/command_line.h"
#include "common/money.h"
#include "reports/billing.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

class BudgetWatch;
class ConnectionModel;

struct LiveStatus {
    bool online = false;
    struct Connection {
        QString name;
        QDateTime begin;
        qint64 seconds = 0;
        qint64 units = 0;
        qint64 costCents = 0;
        Currency currency = Currency::DM;
        std::optional<qint64> receivedBytes, sentBytes;
        std::optional<qint64> receivedRate, sentRate; // bytes per second
    };
    std::optional<Connection> connection; // online only
    struct Billing {
        QDate first, last;
        qint64 daysLeft = 0;
        qint64 billCents = 0;
        Currency currency = Currency::DM;
        std::optional<qint64> volumeBytes;
        std::optional<qint64> costLimitCents, costPercent;
        std::optional<qint64> volumeLimitBytes, volumePercent;
        QString level; // "below", "warning" or "over"
    };
    std::optional<Billing> billing;
};

// The status of an instance: the model's connection while `online`, and the watch's bill.
LiveStatus liveStatus(bool online, const ConnectionModel& connection, const BudgetWatch& budget);

QByteArray statusJson(const LiveStatus& status); // one line, ended by "\n"
std::optional<LiveStatus> statusFromJson(const QByteArray& json);
// A line for the connection ("offline" without one) and one for the bill, in the language of the
// interface.
QString statusText(const LiveStatus& status, QDate today);

// Exit codes of --status.
inline constexpr int kStatusOnline = 0;
inline constexpr int kStatusNoInstance = 1;
inline constexpr int kStatusOffline = 5;

int runStatusCommand(const CommandLine& commandLine);
