// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Data volumes as carriers bill them: decimal units (1 kB = 1000 bytes), three significant digits
// ("0 B", "812 B", "812 kB", "12,4 MB", "1,27 GB"), rounded half up. Every volume on screen is
// written this way; the decimal sign is the interface language's ("12,4 MB", "12.4 MB").

#include <QString>
#include <QStringView>

#include <optional>

QString formatVolume(qint64 bytes);            // a negative count reads as 0 B
QString formatDataRate(qint64 bytesPerSecond); // "56,0 kB/s"
// The exact count, where a figure is to be checked to the byte: "1048576 Bytes" (the viewer's
// tooltip), grouped as the German text report writes it "1.048.576 Bytes".
QString formatByteCount(qint64 bytes, bool grouped = false);

// A volume as a user types it into a field: a number with an optional decimal sign (the one
// formatVolume shows in the interface's language) and an optional unit B, kB, MB, GB or TB (letter
// case and the blank before the unit do not matter; no unit means bytes): "1048576", "12,4 MB",
// "500kb". Nullopt for anything else or beyond 64 bits. Fractions of a byte are rounded half up.
std::optional<qint64> parseVolume(QStringView text);
