// SPDX-License-Identifier: GPL-3.0-or-later
#include "monitor/pass_meter.h"

#include "common/file_tools.h"
#include "common/money.h"
#include "common/private_file.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr qint64 kSecondsPerPassDay = 24 * 3600;
// Bytes alone are written at most this often: a crash loses at most these seconds' bytes, while
// a pass, a block or the throttling note is written at once, so none is charged or told twice.
constexpr qint64 kBytesSaveIntervalS = 5;
// Whole numbers a JSON double holds exactly.
constexpr double kLargestExact = 9007199254740992.0;

const QString kTariffs = QStringLiteral("Tarife");
const QString kStart = QStringLiteral("Beginn");
const QString kBytes = QStringLiteral("Bytes");
const QString kBlocks = QStringLiteral("Blöcke");
const QString kThrottled = QStringLiteral("GedrosseltGesagt");

std::optional<qint64> wholeNumber(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (!(number >= 0 && number <= kLargestExact) || std::floor(number) != number)
        return std::nullopt;
    return qint64(number);
}

double exactNumber(qint64 value)
{
    return std::min(double(value), kLargestExact);
}

} // namespace

bool withinPassDay(PassDay day, const QDateTime& start, const QDateTime& now)
{
    if (day == PassDay::Calendar)
        return start.toLocalTime().date() == now.toLocalTime().date();
    // A wall clock set back before the begin leaves the pass day: it cannot have begun yet.
    const qint64 seconds = start.secsTo(now);
    return seconds >= 0 && seconds < kSecondsPerPassDay;
}

PassMeter::PassMeter(QString statePath)
    : m_path(std::move(statePath))
{
}

PassMeter::Step PassMeter::meter(const PassTariff& pass, qint64 blockBytes, const QDateTime& now,
                                 std::optional<qint64> billed)
{
    load();
    Step step;
    bool durable = false;
    const auto found = m_days.constFind(pass.tariffName);
    if (found == m_days.cend() || !withinPassDay(pass.day, found->start, now)) {
        Day next;
        if (pass.day == PassDay::Calendar) {
            next.start = now.date().startOfDay().toUTC();
        } else {
            // A connection that runs past the end of its 24-hour pass is in the next one from
            // that end on, not from the reading that noticed it.
            const bool runningOn = found != m_days.cend() && m_connectionDay == found->start;
            const QDateTime end =
                runningOn ? found->start.addSecs(kSecondsPerPassDay) : QDateTime();
            next.start = runningOn && withinPassDay(PassDay::Hours24, end, now) ? end : now.toUTC();
        }
        m_days.insert(pass.tariffName, next);
        step.passes = 1;
        durable = true;
    }
    Day& day = m_days[pass.tariffName];
    m_connectionDay = day.start;
    // The bytes since the last reading go to the pass day of this reading.
    if (billed && *billed > m_lastBilled) {
        day.bytes = saturatedSum(day.bytes, *billed - m_lastBilled);
        m_lastBilled = *billed;
        m_dirty = true;
    }
    if (pass.includedBytes > 0 && day.bytes > pass.includedBytes) {
        const qint64 beyond = day.bytes - pass.includedBytes;
        if (pass.beyond == PassBeyond::Throttled) {
            if (!day.throttledTold) {
                day.throttledTold = true;
                step.throttled = true;
                durable = true;
            }
        } else if (blockBytes > 0) {
            const qint64 started = beyond / blockBytes + (beyond % blockBytes != 0 ? 1 : 0);
            step.blocks = std::max<qint64>(started - day.blocks, 0);
            day.blocks += step.blocks;
            durable = durable || step.blocks > 0;
        }
    }
    if (durable || (m_dirty && (!m_lastSaved.isValid() ||
                                std::abs(m_lastSaved.secsTo(now)) >= kBytesSaveIntervalS)))
        save(now, durable);
    return step;
}

void PassMeter::flush()
{
    if (m_dirty)
        save(QDateTime(), true);
}

void PassMeter::load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    const QFileInfo info(m_path);
    if (!info.exists() && !info.isSymLink())
        return; // no pass day begun yet
    const std::optional<QByteArray> content =
        PrivateFile::readWholeFile(m_path, PrivateFile::Links::Refuse);
    QJsonParseError error{};
    const QJsonDocument document =
        content ? QJsonDocument::fromJson(*content, &error) : QJsonDocument();
    bool readable = content && error.error == QJsonParseError::NoError && document.isObject() &&
                    document.object().value(kTariffs).isObject();
    if (readable) {
        const QJsonObject tariffs = document.object().value(kTariffs).toObject();
        for (auto it = tariffs.begin(); readable && it != tariffs.end(); ++it) {
            const QJsonObject entry = it.value().toObject();
            Day day;
            day.start = QDateTime::fromString(entry.value(kStart).toString(), Qt::ISODateWithMs);
            const std::optional<qint64> bytes = wholeNumber(entry.value(kBytes));
            const std::optional<qint64> blocks = wholeNumber(entry.value(kBlocks));
            readable = it.value().isObject() && day.start.isValid() && bytes && blocks &&
                       entry.value(kThrottled).isBool();
            if (!readable)
                break;
            day.bytes = *bytes;
            day.blocks = *blocks;
            day.throttledTold = entry.value(kThrottled).toBool();
            m_days.insert(it.key(), day);
        }
    }
    if (readable)
        return;
    m_days.clear();
    // Kept aside for whoever wants to look, not overwritten by the next save.
    const QString aside = m_path + QStringLiteral(".unlesbar");
    QFile::remove(aside);
    const bool movedAside = std::rename(QFile::encodeName(m_path).constData(),
                                        QFile::encodeName(aside).constData()) == 0;
    m_unreadable = movedAside ? aside : m_path;
}

void PassMeter::save(const QDateTime& now, bool durable)
{
    QJsonObject tariffs;
    for (auto it = m_days.cbegin(); it != m_days.cend(); ++it) {
        tariffs.insert(it.key(), QJsonObject{{kStart, it->start.toString(Qt::ISODateWithMs)},
                                             {kBytes, exactNumber(it->bytes)},
                                             {kBlocks, exactNumber(it->blocks)},
                                             {kThrottled, it->throttledTold}});
    }
    const QByteArray content = QJsonDocument(QJsonObject{{kTariffs, tariffs}}).toJson();
    // The data directory may not be there yet: the log makes it only at its first line.
    if (makePrivateDirectory(QFileInfo(m_path).path()) &&
        PrivateFile::replaceFile(m_path, content,
                                 durable ? PrivateFile::DirectorySync::Yes
                                         : PrivateFile::DirectorySync::No)) {
        m_dirty = false;
    } else {
        m_writeFailed = true;
    }
    m_lastSaved = now;
}
