// SPDX-License-Identifier: GPL-3.0-or-later
// The program's style: the user's style, with the menu bar's chevrons drawn rather than read
// from a file, so that creating the main window loads no image format plugin.

#include "app/app_style.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>

#include <vector>

namespace {

bool imageFormatPluginLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

} // namespace

class TestAppStyle : public QObject {
    Q_OBJECT

private slots:
    void menuBarLoadsNoImagePlugin();
    void chevrons_data();
    void chevrons();
    void keepsTheUsersStyle();
};

void TestAppStyle::menuBarLoadsNoImagePlugin()
{
    QVERIFY(!imageFormatPluginLoaded());
    {
        QMainWindow window;
        window.menuBar()->addMenu(QStringLiteral("&Datei"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    QVERIFY2(!imageFormatPluginLoaded(), "the menu bar made Qt load the image format plugins");

    // What it avoids: the first picture read by file name loads them (where they are installed).
    QImageReader(QStringLiteral(":/qt-project.org/styles/commonstyle/images/toolbar-ext-h-16.png"))
        .read();
    if (!imageFormatPluginLoaded())
        QSKIP("no image format plugin installed: the check above proves nothing");
}

void TestAppStyle::chevrons_data()
{
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("side");
    QTest::newRow("menu bar, 8 px") << int(QStyle::SP_ToolBarHorizontalExtensionButton) << 8;
    QTest::newRow("menu bar, 32 px") << int(QStyle::SP_ToolBarHorizontalExtensionButton) << 32;
    QTest::newRow("vertical tool bar, 16 px")
        << int(QStyle::SP_ToolBarVerticalExtensionButton) << 16;
}

void TestAppStyle::chevrons()
{
    QFETCH(int, icon);
    QFETCH(int, side);
    const QImage image = QApplication::style()
                             ->standardIcon(QStyle::StandardPixmap(icon))
                             .pixmap(side, side)
                             .toImage();
    QCOMPARE(image.size(), QSize(side, side));
    int drawn = 0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            drawn += qAlpha(image.pixel(x, y)) > 0;
    // Something is drawn, and not a filled square.
    QVERIFY(drawn > 0);
    QVERIFY(drawn < side * side / 2);
}

void TestAppStyle::keepsTheUsersStyle()
{
    // The test runs with "-style windows", as a user may start the program.
    QCOMPARE(styleName(QApplication::style()), QStringLiteral("windows"));
    QVERIFY(QApplication::style()->inherits("QProxyStyle"));
}

int main(int argc, char** argv)
{
    std::vector<char*> arguments(argv, argv + argc);
    char style[] = "-style";
    char windows[] = "windows";
    arguments.insert(arguments.begin() + 1, {style, windows});
    int count = int(arguments.size());
    arguments.push_back(nullptr);
    QApplication app(count, arguments.data());
    QApplication::setStyle(new AppStyle);
    TestAppStyle test;
    return QTest::qExec(&test, count, arguments.data());
}

#include "test_app_style.moc"
