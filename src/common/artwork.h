// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QStringView>

// The pictures the main window shows at once: the section pictures, the status pictures (also in
// the tray) and the window icon. Up to 64 pixels they come as pixels rendered from their SVG at
// build time, so that start-up neither loads the SVG icon engine nor parses and draws the files
// (the program's icon has text in it) at every size the window system asks for, nor asks the
// system's image format plugins to decode anything. Larger sizes (a high scale) draw the SVG.
// `name` is the SVG's file name without ".svg": "status_online" (artwork) or "tarifwacht" (the
// program's icon).
QIcon artworkIcon(QStringView name);
