// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The colours and the grey caption band the log viewer and its filter dialog share.

#include <QColor>

class QLabel;
class QString;
class QWidget;

inline const QColor kBandColour(0x80, 0x80, 0x80);
inline const QColor kBandText(0xFF, 0xFF, 0xFF);
inline const QColor kBandLightText(0xE0, 0xE0, 0xE0);
inline const QColor kHintColour(0x40, 0x40, 0x40);

void setTextColour(QWidget* widget, const QColor& colour);
// The widget paints its own background in this colour.
void setBackground(QWidget* widget, const QColor& colour);
// A caption in white on a grey band.
QLabel* captionBand(const QString& text, QWidget* parent);
