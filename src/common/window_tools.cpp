// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/window_tools.h"

#include <QWidget>

bool SetTopmost(QWidget* window, bool topmost)
{
    if (!window)
        return false;
    // Changing the flags of a shown window hides it; show it again where it was.
    const bool wasVisible = window->isVisible();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
    if (wasVisible)
        window->show();
    return true;
}
