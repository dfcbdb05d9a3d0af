// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/log_view_style.h"

#include <QLabel>

// Changes only the WindowText role of a copy of the widget's palette, so the other colours it
// already has stay as they were.
void setTextColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

void setBackground(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    // Without this, a label or plain widget does not paint its Window colour and the band would
    // stay transparent.
    widget->setAutoFillBackground(true);
}

QLabel* captionBand(const QString& text, QWidget* parent)
{
    auto* band = new QLabel(text, parent);
    // Plain text, so a caption is never read as rich text.
    band->setTextFormat(Qt::PlainText);
    setBackground(band, kBandColour);
    setTextColour(band, kBandText);
    band->setContentsMargins(2, 2, 2, 2);
    return band;
}
