// SPDX-License-Identifier: GPL-3.0-or-later
#include "monitor/data_meter.h"

#include "common/money.h"

#include <algorithm>

std::optional<qint64> billedBytes(std::optional<qint64> received, std::optional<qint64> sent,
                                  DataCount count)
{
    if (!received && !sent)
        return std::nullopt;
    const qint64 in = std::max<qint64>(received.value_or(0), 0);
    const qint64 out = std::max<qint64>(sent.value_or(0), 0);
    return count == DataCount::Larger ? std::max(in, out) : saturatedSum(in, out);
}

qint64 DataMeter::blocksDue(std::optional<qint64> received, std::optional<qint64> sent,
                            const DataTariff& tariff)
{
    const std::optional<qint64> bytes = billedBytes(received, sent, tariff.count);
    if (!bytes || tariff.blockBytes <= 0)
        return 0;
    // Started blocks, without the overflow of bytes + blockBytes - 1 near the end of the range.
    const qint64 started = *bytes / tariff.blockBytes + (*bytes % tariff.blockBytes != 0 ? 1 : 0);
    // A tariff saved with larger blocks during the connection must not take back blocks charged.
    const qint64 due = std::max<qint64>(started - m_blocks, 0);
    m_blocks += due;
    return due;
}
