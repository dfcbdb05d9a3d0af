// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFrame>
#include <QIcon>

class QLabel;
class QStackedWidget;

// The online or the offline picture, for the main window and the tray.
QIcon statusIcon(bool online);

// The main window's status frame ("fraStatus"): the online or offline picture, the state and the
// user; the state in the warning colour while a limit warns.
class StatusFrame : public QFrame {
    Q_OBJECT
public:
    explicit StatusFrame(QWidget* parent);

    void showPicture(bool online);
    void showState(const QString& text);
    void showUser(const QString& userName);
    // The warnings (one a line) as the state's tool tip; none: the usual colour again.
    void showWarnings(const QStringList& warnings);

private:
    QStackedWidget* m_pictures = nullptr;
    QLabel* m_images[2] = {}; // online, offline
    QLabel* m_state = nullptr;
    QLabel* m_user = nullptr;
};
