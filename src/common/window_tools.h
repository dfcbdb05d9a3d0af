// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// Window sizes were first given in twips: 1/1440 inch, 15 to the pixel at 96 dots per inch.
inline constexpr int kTwipsPerPixel = 15;

// Keeps the window above all others (or lets it go back among them). False without a window.
bool SetTopmost(QWidget* window, bool topmost);
