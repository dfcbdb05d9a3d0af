// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A whole number written as 1 to `maxDigits` ASCII digits and nothing else (no sign, no blank):
// units of a log line, byte counts, the days and limits of the settings. Inline, as the log
// reader calls it for every line.

#include <QStringView>

#include <optional>

inline std::optional<qint64> asciiDigits(QStringView text, int maxDigits = 18)
{
    // 18 digits always fit into 64 bits.
    if (text.isEmpty() || text.size() > maxDigits || maxDigits > 18)
        return std::nullopt;
    qint64 value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}
