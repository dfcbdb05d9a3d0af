// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Small pieces the tariff windows share (besides common/widget_factory.h): the bold label, the
// fixed dialog frame, the text field that selects its whole text when entered, and the icon beside
// the dialogs' headings.

#include "common/widget_factory.h"

#include <QString>

class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace TariffWidgets {

QLabel* boldLabel(const QString& name, const QString& text, QWidget* parent);
// Entering the field, by mouse or keyboard, selects its whole text so typing replaces it.
QLineEdit* textField(const QString& name, const QString& text, QWidget* parent);
// Gives the field a fixed width that shows `widest` whole in the field's font and style, frame
// and margins included, and fits it again when the font or the style changes.
void fitFieldTo(QLineEdit* field, const QString& widest);

// A fixed-size dialog without minimise and maximise buttons. Given an owner, Qt keeps it out of
// the task bar (a transient window) and centres it over the owner.
void makeFixedDialog(QDialog* dialog);

// The icon of the range dialog and the help (Image1).
QLabel* dialogIcon(QWidget* parent);

} // namespace TariffWidgets
