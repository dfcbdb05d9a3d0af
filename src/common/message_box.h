// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Every message the program shows goes through here: the application title as caption, German
// button texts, No as the default of a question unless the caller says otherwise. Tests answer
// in advance with setNextAnswer() and read what would have been shown with takeShown().

#include <QList>
#include <QMessageBox>
#include <QString>

// The error of a settings write that did not reach the file (read-only file or directory, full
// disk).
inline QString settingsNotSavedText()
{
    return QStringLiteral("Die Einstellungen konnten nicht gespeichert werden.");
}

class MessageBox {
public:
    using Button = QMessageBox::StandardButton;

    struct Shown {
        QString caption;
        QString text;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
        Button defaultButton;
    };

    static Button information(QWidget* parent, const QString& text); // info icon, OK
    static Button plain(QWidget* parent, const QString& text);       // no icon, OK
    static Button error(QWidget* parent, const QString& text);       // error icon, OK
    static Button question(QWidget* parent, const QString& text,
                           Button defaultButton = QMessageBox::No); // question icon, Yes/No

    // Answers the next box without showing it (several calls queue answers in order).
    static void setNextAnswer(Button answer);
    // While set, a box with no queued answer is not shown either and takes its default button.
    static void setUnattended(bool unattended);
    // The boxes answered without being shown, oldest first; the list is emptied.
    static QList<Shown> takeShown();

private:
    static Button show(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                       QMessageBox::StandardButtons buttons, Button defaultButton);
};
