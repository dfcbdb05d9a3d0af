// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The command-line report of an aggregation: German text aligned for a terminal, or JSON and CSV
// with fixed English keys for other programs. All of it UTF-8.

#include "reports/aggregation.h"

#include <QByteArray>
#include <QString>

enum class ReportFormat { Text, Csv, Json };

QByteArray formatReport(const Aggregation& aggregation, ReportFormat format);

// A group's key for programs: "1999-12-13", "1999-W50", "1999-12", "1999", "14" (the hour, two
// digits; empty for a begin without a time of day), "1" (Monday) to "7", or the name.
QString groupKey(Grouping grouping, const Group& group);
// The same for a reader: "13.12.1999", "KW 50/1999", "Dezember 1999", "1999", "14 Uhr",
// "Montag", or the name.
QString groupLabel(Grouping grouping, const Group& group);
