// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/window_tools.h"

#include <QTest>
#include <QWidget>

class TestWindowTools : public QObject {
    Q_OBJECT
private slots:
    void setTopmost();
};

void TestWindowTools::setTopmost()
{
    QVERIFY(!SetTopmost(nullptr, true));
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(SetTopmost(&window, true));
    QVERIFY(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(window.isVisible()); // changing the flags must not leave it hidden
    QVERIFY(SetTopmost(&window, false));
    QVERIFY(!window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(window.isVisible());
    // A window not yet shown stays hidden.
    QWidget hidden;
    QVERIFY(SetTopmost(&hidden, true));
    QVERIFY(!hidden.isVisible());
}

QTEST_MAIN(TestWindowTools)
#include "test_window_tools.moc"
