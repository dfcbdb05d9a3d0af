// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's own colours, in one place. Text on the palette's background takes them through
// common/readable_colours.h, which picks the light or the dark one of a pair and checks its
// contrast; the grey bands paint their own background, so their text keeps its colour.

#include <QColor>

namespace Colours {

inline const QColor Grey(0x80, 0x80, 0x80);      // caption bands, the section bar, rules
inline const QColor DarkGrey(0x40, 0x40, 0x40);  // hints and small print
inline const QColor LightGrey(0xC0, 0xC0, 0xC0); // the status window
inline const QColor BandText(0xFF, 0xFF, 0xFF);  // captions on a grey band
inline const QColor BandLightText(0xE0, 0xE0, 0xE0);
inline const QColor Link(0x00, 0x00, 0xC0);    // the about box's links
inline const QColor Hover(0x00, 0x00, 0xFF);   // the status window's close cross under the mouse
inline const QColor Heading(0x00, 0x00, 0x40); // headings on the statistics page
inline const QColor OpenSection(0xC0, 0xFF, 0xC0); // the open section's name in the section bar
// The grey of the bands behind white text: dark enough for 4.5:1 with white, light green and
// BandLightText, light or dark palette alike.
inline const QColor Band(0x5A, 0x5A, 0x5A);
// The counterparts of DarkGrey, Heading and Link on a dark palette's window.
inline const QColor DarkSmallPrint(0xB4, 0xB4, 0xB4);
inline const QColor DarkHeading(0xA8, 0xC8, 0xFF);
inline const QColor DarkLink(0x8A, 0xB4, 0xF8);

// The one amber of a limit's warning: the status window and the tray icon while the warning
// threshold is reached (black text reads on it at 7:1), the limit bars' chunk there and the
// chart's forecast. The main window's state text takes it too, made darker or lighter where the
// window needs it (readable_colours.h, warningTextColour).
inline const QColor BudgetWarning(0xE0, 0x80, 0x00);
// Past the limit: the limit bars' chunk and the chart's limit line. The limit bars' percentage
// takes black or white, whichever reads on them (readable_colours.h, textOn).
inline const QColor BudgetOverBar(0xC0, 0x00, 0x00);
// The chart's line of the running sum.
inline const QColor ChartLine(0x2E, 0x7D, 0x32);
// The ring around the focused section button on the grey band.
inline const QColor FocusRing(0xFF, 0xFF, 0xFF);

} // namespace Colours
