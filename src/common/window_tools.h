#pragma once

class QWidget;

// Keeps the window above all others (or lets it go back among them). False without a window.
bool SetTopmost(QWidget* window, bool topmost);
