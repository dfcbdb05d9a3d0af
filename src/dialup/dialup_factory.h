// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Chooses the dial-up backend: the one place that knows them all.

#include "dialup/ras_control.h"

#include <memory>
#include <optional>

struct DialUpChoice {
    enum class Kind { Auto, NetworkManager, Ppp, File };
    Kind kind = Kind::Auto;
    QString path; // for File

    friend bool operator==(const DialUpChoice&, const DialUpChoice&) = default;
};

// "auto", "networkmanager", "ppp" or "file:PATH"; nullopt for anything else.
std::optional<DialUpChoice> parseDialUpChoice(const QString& text);

// Auto takes NetworkManager when its name is on the system bus, otherwise pppd.
std::unique_ptr<RASControl> createRASControl(const DialUpChoice& choice);
