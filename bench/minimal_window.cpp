// SPDX-License-Identifier: GPL-3.0-or-later
// The reference for the start-up benchmark: the least a Qt Widgets program does to show a window.
// With --label the window also shows one line of text, which alone makes Qt load the system's
// font configuration and shape text: what any window with words in it pays.

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Leeres Fenster"));
    window.resize(415, 272);
    if (QCoreApplication::arguments().contains(QStringLiteral("--label")))
        new QLabel(QStringLiteral("Tarifwacht"), &window);
    window.show();
    return QApplication::exec();
}
