// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialup/interface_counters.h"

#include <QFile>

#include <limits>

namespace {

// Reads an interface's rx_bytes and tx_bytes counters from a sysfs-style tree under a given root.
// It accepts only plain decimal digits that fit in a signed 64-bit value. Because the root is a
// parameter, any directory laid out the same way can be read.
std::optional<qint64> readCounter(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray text = file.read(64).trimmed();
    // At most 19 digits pass this check. The per-digit overflow test then rejects 19-digit values
    // above the qint64 maximum, such as 9999999999999999999.
    if (text.isEmpty() || text.size() > 19)
        return std::nullopt;
    qint64 value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        const int digit = c - '0';
        if (value > (std::numeric_limits<qint64>::max() - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

} // namespace

std::optional<ByteCounters> readInterfaceCounters(const QString& sysRoot, const QString& interface)
{
    if (interface.isEmpty() || interface == u"." || interface == u".." || interface.contains(u'/'))
        return std::nullopt;
    const QString statistics = sysRoot + u"/class/net/" + interface + u"/statistics/";
    const auto received = readCounter(statistics + u"rx_bytes");
    const auto sent = received ? readCounter(statistics + u"tx_bytes") : std::nullopt;
    if (!received || !sent)
        return std::nullopt;
    return ByteCounters{*received, *sent};
}
