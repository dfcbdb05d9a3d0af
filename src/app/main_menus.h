// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/sections.h"

#include <array>
#include <functional>

class QAction;
class QMenuBar;

// What the main window's menus do.
struct MainMenuHandlers {
    std::function<void()> showStatusWindow; // "Statusfenster anzeigen..."
    std::function<void()> quit;             // "Beenden", Ctrl+Q
    std::function<void(Section)> openSection;
    std::function<void()> showAbout; // "Info..."
};

// The menus "Datei", "Ansicht" and "?" of the main window, in `bar`. Returns the "Ansicht"
// entries, one a section, the first checked.
std::array<QAction*, 3> buildMainMenus(QMenuBar* bar, const MainMenuHandlers& handlers);
