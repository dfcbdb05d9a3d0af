// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main window's three sections, in the order of the left bar and the "Ansicht" menu.

#include <QString>

enum class Section { Verbindung = 0, Protokoll = 1, Einstellungen = 2 };

QString sectionTitle(Section section);
