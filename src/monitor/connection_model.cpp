// SPDX-License-Identifier: GPL-3.0-or-later
#include "monitor/connection_model.h"

#include "common/language.h"
#include "common/text_formats.h"
#include "common/volume_text.h"
#include "tariff/tariff_numbers.h"

#include <QCoreApplication>

// Keeps the connection's figures as values and makes the text of each Field from them. Every text
// goes through setText, which stores it and emits textChanged only when it differs from the one
// held. The Data text depends on both the cost and the data blocks, so setCost and setDataBlocks
// both end in showDataPart, and the data part follows whichever of them changes.
void ConnectionModel::setText(Field field, const QString& text)
{
    // An unchanged text sends no signal, so ticks that leave a figure as it was do not update the
    // displays.
    if (m_texts[field] == text)
        return;
    m_texts[field] = text;
    emit textChanged(field, text);
}

void ConnectionModel::setName(Field field, const QString& name)
{
    // Only the three name fields take text from outside; the others are made from values.
    Q_ASSERT(field == Entry || field == Device || field == User);
    setText(field, name);
}

void ConnectionModel::start(const QDateTime& begin, Currency currency)
{
    m_begin = begin;
    setText(Begin, formatLogTimestamp(begin));
    setElapsedMs(0);
    setUnits(0);
    // Cleared before setCost, so that showDataPart empties the Data text of the connection before.
    m_dataBlocks.reset();
    setCost(RunningCost(), currency);
}

void ConnectionModel::setElapsedMs(qint64 ms)
{
    m_elapsedMs = ms;
    // The shown duration counts whole seconds only: 1999 ms shows as one second.
    setText(Duration, formatDuration(ms / 1000));
}

void ConnectionModel::setUnits(qint64 units)
{
    m_units = units;
    setText(Units, QString::number(units));
}

void ConnectionModel::setCost(const RunningCost& cost, Currency currency)
{
    m_cost = cost;
    m_currency = currency;
    setText(Cost, shownMoney(cost.cents(currency), currency));
    showDataPart();
}

void ConnectionModel::setDataBlocks(std::optional<DataBlocks> blocks)
{
    m_dataBlocks = blocks;
    showDataPart();
}

void ConnectionModel::showDataPart()
{
    if (!m_dataBlocks) {
        setText(Data, QString());
        return;
    }
    // The size as the tariff states it: 1500 bytes are "1,5 kB".
    const QString blockSize = formatMicroUnits(m_dataBlocks->blockBytes * 1000);
    setText(Data, Tarifwacht::tr("%1 (%2 × %3 kB)")
                      .arg(shownMoney(m_cost.dataAmount().cents(m_currency), m_currency),
                           QString::number(m_dataBlocks->blocks), blockSize));
}

namespace {

QString volumeText(std::optional<qint64> bytes, std::optional<qint64> rate)
{
    if (!bytes)
        return Tarifwacht::tr("unbekannt");
    // The rate is added in parentheses only when known; unknown bytes read "unbekannt" even when a
    // rate is given.
    return rate ? formatVolume(*bytes) + u" (" + formatDataRate(*rate) + u')'
                : formatVolume(*bytes);
}

} // namespace

void ConnectionModel::setVolume(std::optional<qint64> received, std::optional<qint64> sent,
                                std::optional<qint64> receivedRate, std::optional<qint64> sentRate)
{
    m_receivedBytes = received;
    m_sentBytes = sent;
    m_receivedRate = receivedRate;
    m_sentRate = sentRate;
    setText(Received, volumeText(received, receivedRate));
    setText(Sent, volumeText(sent, sentRate));
}

QString ConnectionModel::volumeSummary() const
{
    // Empty as soon as either direction is unknown, even when the other one is known.
    if (!m_receivedBytes || !m_sentBytes)
        return {};
    return Tarifwacht::tr("%1 empfangen, %2 gesendet")
        .arg(formatVolume(*m_receivedBytes), formatVolume(*m_sentBytes));
}
