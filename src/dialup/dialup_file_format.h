// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The text of the file dial-up backend's state file (see file_dialup.h), read without a timer or
// an event loop, so that it can also be fed arbitrary bytes.

#include "dialup/ras_control.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

struct DialUpFileContent {
    DialUpState state;
    QList<std::pair<int, QString>> messages;
    // hangup=fail TEXT: a hang-up is refused with TEXT (so that tests can see a failure).
    std::optional<QString> hangUpRefusal = {};
};

DialUpFileContent parseDialUpFile(const QByteArray& content);
