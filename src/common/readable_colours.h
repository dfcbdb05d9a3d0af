// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Text colours that stay readable whatever the desktop's palette: the contrast of two colours as
// WCAG 2 measures it, the program's own colours chosen apart for light and dark palettes and
// checked against the background they stand on, and widgets that take them again when the
// desktop switches its palette.

#include <QColor>
#include <QPalette>

#include <functional>

class QWidget;

// Normal text needs 4.5:1 against its background to be read by people with weaker sight.
inline constexpr double kLeastContrast = 4.5;

double relativeLuminance(const QColor& colour);
double contrastRatio(const QColor& first, const QColor& second);

// A palette whose window background is darker than mid grey.
bool isDarkPalette(const QPalette& palette);

// `wanted` when it reaches `least` against `background`; otherwise the same hue, darker on a
// light background and lighter on a dark one, just far enough to reach it.
QColor readableOn(const QColor& wanted, const QColor& background, double least = kLeastContrast);

// The program's text colours on the palette's window background.
QColor smallPrintColour(const QPalette& palette);  // hints and counts, quieter than the text
QColor headingColour(const QPalette& palette);     // the statistics page's headings
QColor linkColour(const QPalette& palette);        // the about box's links
QColor warningTextColour(const QPalette& palette); // the state text while a limit warns

// Black or white, whichever stands out more from `background`: text on a coloured fill.
QColor textOn(const QColor& background);

// Runs `apply` on `widget` now and again whenever its palette changes (a desktop switching
// between light and dark), so that colours derived from the palette follow it. `apply` must not
// change the palette when it already holds what `apply` would set.
void followPalette(QWidget* widget, const std::function<void(QWidget*)>& apply);

// The text colour of `widget` taken from `colour(palette)` of its window background, now and
// after every palette change.
void setPaletteTextColour(QWidget* widget, QColor (*colour)(const QPalette&));
