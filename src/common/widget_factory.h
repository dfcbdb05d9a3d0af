// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Making the windows' controls: every control bears its name as objectName, so that tests and
// other windows find it; the colours set here come from common/colours.h.

#include <QColor>
#include <QString>
#include <QStringList>

#include <utility>

class QComboBox;
class QDialog;
class QDialogButtonBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QWidget;

// A new `Widget`, made from `args`, named `name`.
template <typename Widget, typename... Args> Widget* makeNamed(const QString& name, Args&&... args)
{
    auto* widget = new Widget(std::forward<Args>(args)...);
    widget->setObjectName(name);
    return widget;
}

// A named label; the wrapped one spreads its text over several lines.
QLabel* namedLabel(const QString& name, const QString& text, QWidget* parent);
QLabel* wrappedLabel(const QString& name, const QString& text, QWidget* parent);

// Lists of connection and user names: an item shows its name as shownName() gives it and keeps
// the whole name, which currentName() and nameOf() give back (the text, for other items).
void addNames(QComboBox* list, const QStringList& names);
QString currentName(const QComboBox* list);
QListWidgetItem* addName(QListWidget* list, const QString& name);
QString nameOf(const QListWidgetItem* item);

// The "OK" / "&Abbrechen" row of a dialog: OK (the default button) accepts, "&Abbrechen" rejects.
QDialogButtonBox* okCancelButtons(QDialog* dialog, const QString& okName,
                                  const QString& cancelName);

// The colour of the widget's text, and of its background, which it then paints itself.
void setTextColour(QWidget* widget, const QColor& colour);
void setBackground(QWidget* widget, const QColor& colour);
