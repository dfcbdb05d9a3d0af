// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/options.h"
#include "monitor/status_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

class TestStatusWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void followsTheConnection();
    void rememberedPosition_data();
    void rememberedPosition();
    void dragAndDock();
    void closeGlyph();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<SettingsStore> m_store;
    ConnectionModel m_model;
    const QString m_programDir = "/opt/Tarifwacht 2000/bin";
};

void TestStatusWindow::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_store = std::make_unique<SettingsStore>(m_dir->path());
    m_model.setText(ConnectionModel::Duration, "00:00:00");
    m_model.setText(ConnectionModel::Cost, "0,06 DM");
}

void TestStatusWindow::followsTheConnection()
{
    auto* window = new frmStatus(m_model, *m_store, m_programDir);
    window->show();
    QVERIFY(window->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(window->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(window->width() >= 126 && window->height() >= 36); // 1890 x 540 twips
    auto* duration = window->findChild<QLabel*>("Label4(1)");
    auto* cost = window->findChild<QLabel*>("Label4(2)");
    QCOMPARE(cost->text(), QString("0,06 DM"));
    QVERIFY(cost->font().bold());
    m_model.setText(ConnectionModel::Duration, "00:01:01");
    m_model.setText(ConnectionModel::Cost, "1.234,56 DM");
    QTRY_COMPARE_WITH_TIMEOUT(duration->text(), QString("00:01:01"), 1000); // within 200 ms
    QCOMPARE(cost->text(), QString("1.234,56 DM"));
    QVERIFY(window->width() >= window->minimumSizeHint().width()); // a long cost is not cut off
    window->close();
}

void TestStatusWindow::rememberedPosition_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("top");
    QTest::addColumn<bool>("applies");
    QTest::newRow("on the screen") << "1500" << "3000" << true; // 100, 200 px
    QTest::newRow("left edge is 0") << "0" << "3000" << false;
    QTest::newRow("not a number") << "links" << "3000" << false;
    QTest::newRow("off every screen") << "-900000" << "-900000" << false;
}

void TestStatusWindow::rememberedPosition()
{
    QFETCH(QString, left);
    QFETCH(QString, top);
    QFETCH(bool, applies);
    writeOption(*m_store, m_programDir, Options::Left, left);
    writeOption(*m_store, m_programDir, Options::Top, top);
    auto* window = new frmStatus(m_model, *m_store, m_programDir);
    window->show();
    if (applies)
        QCOMPARE(window->pos(), QPoint(100, 200));
    else
        QVERIFY(QGuiApplication::screenAt(window->pos()) != nullptr);
    window->close();
}

void TestStatusWindow::dragAndDock()
{
    auto* window = new frmStatus(m_model, *m_store, m_programDir);
    window->move(300, 300);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Any button drags.
    QTest::mousePress(window, Qt::RightButton, {}, QPoint(10, 10));
    QMouseEvent move(QEvent::MouseMove, QPointF(40, 30), window->mapToGlobal(QPointF(40, 30)),
                     Qt::NoButton, Qt::RightButton, {});
    QApplication::sendEvent(window, &move);
    QTest::mouseRelease(window, Qt::RightButton, {}, QPoint(40, 30));
    QCOMPARE(window->pos(), QPoint(330, 320));

    QTest::mouseDClick(window, Qt::LeftButton, {}, QPoint(10, 10));
    const QRect available = window->screen()->availableGeometry();
    QCOMPARE(window->x() + window->frameGeometry().width(), available.x() + available.width());
    QCOMPARE(window->y() + window->frameGeometry().height(),
             available.y() + available.height() - 28); // 420 twips
    const QPoint docked = window->pos();
    window->close(); // stores the position

    QCOMPARE(readOption(*m_store, m_programDir, Options::Left), QString::number(docked.x() * 15));
    QCOMPARE(readOption(*m_store, m_programDir, Options::Top), QString::number(docked.y() * 15));
    QCOMPARE(readOption(*m_store, Options::Left), QString("0")); // not under the application title
    auto* again = new frmStatus(m_model, *m_store, m_programDir);
    again->show();
    QCOMPARE(again->pos(), docked);
    again->close();
}

void TestStatusWindow::closeGlyph()
{
    QPointer<frmStatus> window = new frmStatus(m_model, *m_store, m_programDir);
    window->show();
    auto* glyph = window->findChild<QAbstractButton*>("Label5");
    QCOMPARE(glyph->toolTip(), QString("Close"));
    glyph->click();
    QTRY_VERIFY(!window); // closed and gone
}

QTEST_MAIN(TestStatusWindow)
#include "test_status_window.moc"
