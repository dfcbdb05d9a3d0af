// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Names for screen readers where a control shows no text of its own that says what it is.

#include <QLabel>
#include <QString>

// A label that shows a value beside its caption ("Dauer:" | "00:12:40"). Named with
// nameValueLabel, it gives screen readers the caption as its name and its text as its value and
// description: they say "Dauer, 00:12:40" instead of a bare number, or nothing while it is empty.
class ValueLabel : public QLabel {
    Q_OBJECT
public:
    explicit ValueLabel(QWidget* parent = nullptr);
    explicit ValueLabel(const QString& text, QWidget* parent = nullptr);
};

// Names `value` after `caption`, without its colon and mnemonic.
void nameValueLabel(QLabel* value, const QString& caption);

// The caption as a name: "&Kosten:" becomes "Kosten".
QString nameOfCaption(const QString& caption);
