// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The values of one log line as the statistics and the user report count them. Both skip the
// same lines as every other total: those that LogTable::readRecord does not count.

#include "common/money.h"
#include "log/log_table.h"

#include <optional>

using ReportRecord = RecordValues;

std::optional<ReportRecord> reportRecord(const LogTable& table, qsizetype row);
