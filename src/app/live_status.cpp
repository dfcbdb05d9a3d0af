// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/live_status.h"

#include "app/instance_beacon.h"
#include "common/language.h"
#include "common/text_formats.h"
#include "common/volume_text.h"
#include "log/record_export.h"
#include "monitor/connection_model.h"
#include "reports/budget_watch.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <cstdio>

namespace {

// Maps a budget level to the word carried in the JSON "level" field. Below breaks out of the
// switch and shares the final return, which also covers any value outside the three listed.
const char* levelName(BudgetLevel level)
{
    switch (level) {
    case BudgetLevel::Over:
        return "over";
    case BudgetLevel::Warning:
        return "warning";
    case BudgetLevel::Below:
        break;
    }
    return "below";
}

// An absent reading becomes JSON null rather than a missing key. readOptional turns that null back
// into nullopt, so absence survives the round trip.
QJsonValue optionalNumber(const std::optional<qint64>& value)
{
    return value ? QJsonValue(double(*value)) : QJsonValue(QJsonValue::Null);
}

// JSON numbers are doubles: whole numbers up to 2^53 come back exact, more than any figure here.
std::optional<qint64> readOptional(const QJsonObject& object, const char* key)
{
    const QJsonValue value = object.value(QLatin1StringView(key));
    // A missing key, null or a string all fail isDouble. So "received_bytes": null reads back as
    // nullopt, not 0.
    if (!value.isDouble())
        return std::nullopt;
    // The cast truncates any fraction, e.g. 12.7 becomes 12.
    return qint64(value.toDouble());
}

// Matches the text against currencyWord for DM and for EUR. Any other word, or no value, gives
// nullopt, and statusFromJson then rejects the whole answer.
std::optional<Currency> readCurrency(const QJsonValue& value)
{
    for (const Currency currency : {Currency::DM, Currency::EUR}) {
        if (value.toString() == currencyWord(currency))
            return currency;
    }
    return std::nullopt;
}

// Gives nullopt only when both readings are missing; a single missing one counts as 0. For
// example, received 1000 and sent nullopt give 1000, so statusText still shows a volume when only
// one direction is known.
std::optional<qint64> sum(const std::optional<qint64>& a, const std::optional<qint64>& b)
{
    if (!a && !b)
        return std::nullopt;
    return a.value_or(0) + b.value_or(0);
}

} // namespace

LiveStatus liveStatus(bool online, const ConnectionModel& connection, const BudgetWatch& budget)
{
    LiveStatus status;
    // Online only counts while the model has a valid begin. Online with an invalid begin is
    // reported as offline, with no connection block.
    status.online = online && connection.begin().isValid();
    if (status.online) {
        LiveStatus::Connection& running = status.connection.emplace();
        running.name = connection.text(ConnectionModel::Entry);
        running.begin = connection.begin();
        running.seconds = connection.elapsedSeconds();
        running.units = connection.units();
        running.costCents = connection.costCents();
        running.currency = connection.currency();
        running.receivedBytes = connection.receivedBytes();
        running.sentBytes = connection.sentBytes();
        running.receivedRate = connection.receivedRate();
        running.sentRate = connection.sentRate();
    }
    const Bill& bill = budget.bill();
    // The billing block exists only while the bill has a valid first day. Without it the JSON has
    // no "billing" key and the text has no bill line.
    if (bill.period.first.isValid()) {
        const BudgetState& state = budget.state();
        LiveStatus::Billing& billing = status.billing.emplace();
        billing.first = bill.period.first;
        billing.last = bill.period.last;
        billing.daysLeft = bill.daysLeft();
        billing.billCents = bill.totalCents();
        billing.currency = bill.currency;
        // Without a volume on the bill, volumeBytes stays nullopt and is written as null.
        if (bill.hasVolume)
            billing.volumeBytes = bill.volumeBytes;
        // A limit and its percent are filled only when that limit is set. Otherwise both stay
        // nullopt, and statusText leaves out their "% von" part.
        if (state.cost.set) {
            billing.costLimitCents = state.cost.limit;
            billing.costPercent = state.cost.percent();
        }
        if (state.volume.set) {
            billing.volumeLimitBytes = state.volume.limit;
            billing.volumePercent = state.volume.percent();
        }
        // Inside the billing block the level is always filled, even at Below.
        billing.level = QString::fromLatin1(levelName(state.level()));
    }
    return status;
}

QByteArray statusJson(const LiveStatus& status)
{
    // Every count is stored as a double, because JSON numbers are doubles; readOptional reads them
    // back the same way.
    QJsonObject object{{"online", status.online}};
    if (const auto& c = status.connection) {
        object.insert("connection",
                      QJsonObject{
                          {"name", c->name},
                          {"begin", c->begin.toString(Qt::ISODate)},
                          {"duration_seconds", double(c->seconds)},
                          {"units", double(c->units)},
                          {"cost_cents", double(c->costCents)},
                          {"cost", QString::fromLatin1(centsAsDecimal(c->costCents))},
                          {"currency", currencyWord(c->currency)},
                          {"received_bytes", optionalNumber(c->receivedBytes)},
                          {"sent_bytes", optionalNumber(c->sentBytes)},
                          {"received_bytes_per_second", optionalNumber(c->receivedRate)},
                          {"sent_bytes_per_second", optionalNumber(c->sentRate)},
                      });
    }
    if (const auto& b = status.billing) {
        object.insert("billing", QJsonObject{
                                     {"period_first", b->first.toString(Qt::ISODate)},
                                     {"period_last", b->last.toString(Qt::ISODate)},
                                     {"days_left", double(b->daysLeft)},
                                     {"bill_cents", double(b->billCents)},
                                     {"bill", QString::fromLatin1(centsAsDecimal(b->billCents))},
                                     {"currency", currencyWord(b->currency)},
                                     {"volume_bytes", optionalNumber(b->volumeBytes)},
                                     {"cost_limit_cents", optionalNumber(b->costLimitCents)},
                                     {"cost_percent", optionalNumber(b->costPercent)},
                                     {"volume_limit_bytes", optionalNumber(b->volumeLimitBytes)},
                                     {"volume_percent", optionalNumber(b->volumePercent)},
                                     {"level", b->level},
                                 });
    }
    // Compact output keeps the object on one line, and the appended newline ends it.
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

std::optional<LiveStatus> statusFromJson(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // An unparsable answer, a non-object, or one without a boolean "online" gives nullopt.
    // runStatusCommand reports that as no instance answering.
    if (error.error != QJsonParseError::NoError || !document.isObject() ||
        !document.object().value("online").isBool())
        return std::nullopt;
    const QJsonObject object = document.object();
    LiveStatus status;
    status.online = object.value("online").toBool();
    // The connection is read whenever "online" is true, even without a "connection" key. toObject
    // then yields an empty object, the currency lookup fails and the answer is rejected. While
    // offline, any connection block is ignored.
    if (const QJsonObject c = object.value("connection").toObject(); status.online) {
        const auto currency = readCurrency(c.value("currency"));
        if (!currency)
            return std::nullopt;
        LiveStatus::Connection& running = status.connection.emplace();
        running.name = c.value("name").toString();
        // A begin that does not parse leaves an invalid QDateTime; it is not rejected here.
        running.begin = QDateTime::fromString(c.value("begin").toString(), Qt::ISODate);
        // Missing counts fall back to 0, while the byte and rate readings stay optional.
        running.seconds = readOptional(c, "duration_seconds").value_or(0);
        running.units = readOptional(c, "units").value_or(0);
        running.costCents = readOptional(c, "cost_cents").value_or(0);
        running.currency = *currency;
        running.receivedBytes = readOptional(c, "received_bytes");
        running.sentBytes = readOptional(c, "sent_bytes");
        running.receivedRate = readOptional(c, "received_bytes_per_second");
        running.sentRate = readOptional(c, "sent_bytes_per_second");
    }
    // An absent or empty "billing" object leaves billing unset. A non-empty one must still carry a
    // known currency.
    if (const QJsonObject b = object.value("billing").toObject(); !b.isEmpty()) {
        const auto currency = readCurrency(b.value("currency"));
        if (!currency)
            return std::nullopt;
        LiveStatus::Billing& billing = status.billing.emplace();
        billing.first = QDate::fromString(b.value("period_first").toString(), Qt::ISODate);
        billing.last = QDate::fromString(b.value("period_last").toString(), Qt::ISODate);
        billing.daysLeft = readOptional(b, "days_left").value_or(0);
        billing.billCents = readOptional(b, "bill_cents").value_or(0);
        billing.currency = *currency;
        billing.volumeBytes = readOptional(b, "volume_bytes");
        billing.costLimitCents = readOptional(b, "cost_limit_cents");
        billing.costPercent = readOptional(b, "cost_percent");
        billing.volumeLimitBytes = readOptional(b, "volume_limit_bytes");
        billing.volumePercent = readOptional(b, "volume_percent");
        billing.level = b.value("level").toString();
    }
    return status;
}

QString statusText(const LiveStatus& status, QDate today)
{
    QStringList lines;
    if (const auto& c = status.connection) {
        // A panel is narrow: the time of the begin alone while it is today's.
        const QString begin = c->begin.date() == today ? c->begin.time().toString(u"HH:mm:ss")
                                                       : shownDateTime(c->begin);
        QStringList parts{Tarifwacht::tr("%1 seit %2").arg(shownEntryName(c->name), begin),
                          formatDuration(c->seconds),
                          Tarifwacht::tr("%n Einheiten", nullptr, int(c->units)),
                          shownMoney(c->costCents, c->currency)};
        // Volume is the sum of both directions, and so is the rate. Each part is left out only
        // when neither direction is known.
        if (const auto volume = sum(c->receivedBytes, c->sentBytes))
            parts << formatVolume(*volume);
        if (const auto rate = sum(c->receivedRate, c->sentRate))
            parts << formatDataRate(*rate);
        lines << parts.join(QStringLiteral(", "));
    } else {
        lines << Tarifwacht::tr("offline");
    }
    if (const auto& b = status.billing) {
        QStringList parts{Tarifwacht::tr("Rechnung %1").arg(shownMoney(b->billCents, b->currency))};
        // A cost limit without a percent shows "0 %".
        if (b->costLimitCents)
            parts << Tarifwacht::tr("%1 % von %2")
                         .arg(b->costPercent.value_or(0))
                         .arg(shownMoney(*b->costLimitCents, b->currency));
        if (b->volumeBytes)
            parts << Tarifwacht::tr("Volumen %1").arg(formatVolume(*b->volumeBytes));
        if (b->volumeLimitBytes)
            parts << Tarifwacht::tr("%1 % von %2")
                         .arg(b->volumePercent.value_or(0))
                         .arg(formatVolume(*b->volumeLimitBytes));
        // The days-left text is appended directly, with no separator of its own.
        lines << parts.join(QStringLiteral(", ")) + daysLeftText(b->daysLeft);
    }
    // Every line, the last included, ends with a newline.
    return lines.join(u'\n') + u'\n';
}

int runStatusCommand(const CommandLine& commandLine)
{
    // Returns true only when every byte was written and the flush succeeded. The error path
    // ignores the result.
    const auto say = [](const QString& text, FILE* stream) {
        const QByteArray bytes = text.toUtf8();
        return std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream) ==
                   size_t(bytes.size()) &&
               std::fflush(stream) == 0;
    };
    const std::optional<QByteArray> answer = InstanceBeacon::askStatus(commandLine.paths.configDir);
    // No answer and an answer that does not parse both end as "no instance", exit code 1.
    const std::optional<LiveStatus> status = answer ? statusFromJson(*answer) : std::nullopt;
    if (!status) {
        say(commandLineError(Tarifwacht::tr("Es läuft kein Tarifwacht 2000 mit den Einstellungen "
                                            "in %1.")
                                 .arg(commandLine.paths.configDir)),
            stderr);
        return kStatusNoInstance;
    }
    // The JSON printed is built again from the parsed status, so keys that statusFromJson does not
    // read are dropped.
    const QString text = commandLine.report.reportFormat == ReportFormat::Json
                             ? QString::fromUtf8(statusJson(*status))
                             : statusText(*status, QDate::currentDate());
    if (!say(text, stdout)) {
        say(commandLineError(Tarifwacht::tr("Die Ausgabe konnte nicht geschrieben werden.")),
            stderr);
        // Output that cannot be written also exits with 1, the same code as no instance.
        return kStatusNoInstance;
    }
    // Exits 0 while online and 5 while offline; billing has no effect on the code.
    return status->online ? kStatusOnline : kStatusOffline;
}
