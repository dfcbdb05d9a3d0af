// SPDX-License-Identifier: GPL-3.0-or-later
#include "monitor/connection_model.h"

#include "common/volume_text.h"

void ConnectionModel::setText(Field field, const QString& text)
{
    if (m_texts[field] == text)
        return;
    m_texts[field] = text;
    emit textChanged(field, text);
}

namespace {

QString volumeText(std::optional<qint64> bytes, std::optional<qint64> rate)
{
    if (!bytes)
        return QStringLiteral("unbekannt");
    return rate ? formatVolume(*bytes) + u" (" + formatDataRate(*rate) + u')' : formatVolume(*bytes);
}

} // namespace

void ConnectionModel::setVolume(std::optional<qint64> received, std::optional<qint64> sent,
                                std::optional<qint64> receivedRate, std::optional<qint64> sentRate)
{
    m_receivedBytes = received;
    m_sentBytes = sent;
    setText(Received, volumeText(received, receivedRate));
    setText(Sent, volumeText(sent, sentRate));
}

QString ConnectionModel::volumeSummary() const
{
    if (!m_receivedBytes || !m_sentBytes)
        return {};
    return formatVolume(*m_receivedBytes) + u" empfangen, " + formatVolume(*m_sentBytes) +
           u" gesendet";
}
