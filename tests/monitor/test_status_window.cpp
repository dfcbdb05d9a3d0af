// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/options.h"
#include "connection_figures.h"
#include "monitor/status_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

// Drives the frameless, always-on-top status window frmStatus with a ConnectionModel whose figures
// are set through ConnectionFigures, and checks what it shows, how it sizes itself, its frame
// colour, where it stands and what it stores. Each test builds its window on the one shared model
// and on a settings store in a new temporary directory, and init sets the figures to 00:00:00 and
// 0,06 DM first. Sizes are checked against a least size of 126 x 36 pixels, which is 1890 x 540
// twips at 15 twips a pixel. Tests that change the application font or palette restore it through
// a scope guard, so later tests start from the defaults. Positions are stored as twips under the
// program directory.
class TestStatusWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void followsTheConnection();
    void sizedFromItsContent_data();
    void sizedFromItsContent();
    void frameStandsOut_data();
    void frameStandsOut();
    void dockedWindowGrowsToTheLeft();
    void rememberedPosition_data();
    void rememberedPosition();
    void dragAndDock();
    void closeGlyph();
    void volumeLine();

private:
    // Replaced in each init, so every test starts with an empty settings directory.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<SettingsStore> m_store;
    // Lives across all tests; init resets only its duration and cost.
    ConnectionModel m_model;
    // The key the window's position options are stored under, apart from the options under the
    // application title.
    const QString m_programDir = "/opt/Tarifwacht 2000/bin";
};

void TestStatusWindow::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_store = std::make_unique<SettingsStore>(m_dir->path());
    ConnectionFigures::setDuration(m_model, "00:00:00");
    ConnectionFigures::setCost(m_model, "0,06 DM");
}

void TestStatusWindow::followsTheConnection()
{
    auto* window = new frmStatus(m_model, *m_store, m_programDir);
    window->show();
    QVERIFY(window->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(window->windowFlags() & Qt::FramelessWindowHint);
    // 126 = 1890 / 15 and 36 = 540 / 15.
    QVERIFY(window->width() >= 126 && window->height() >= 36); // 1890 x 540 twips
    auto* duration = window->findChild<QLabel*>("Label4(1)");
    auto* cost = window->findChild<QLabel*>("Label4(2)");
    QCOMPARE(cost->text(), QString("0,06 DM"));
    QVERIFY(cost->font().bold());
    ConnectionFigures::setDuration(m_model, "00:01:01");
    ConnectionFigures::setCost(m_model, "1.234,56 DM");
    // Polls, because the label follows the model on its own time rather than at once.
    QTRY_COMPARE_WITH_TIMEOUT(duration->text(), QString("00:01:01"), 1000); // within 200 ms
    QCOMPARE(cost->text(), QString("1.234,56 DM"));
    QVERIFY(window->width() >= window->minimumSizeHint().width()); // a long cost is not cut off
    window->close();
}

void TestStatusWindow::sizedFromItsContent_data()
{
    QTest::addColumn<QString>("duration");
    QTest::addColumn<QString>("cost");
    QTest::addColumn<qreal>("fontScale");
    QTest::addColumn<bool>("whileOpen"); // the texts change after the window has opened
    // whileOpen rows change the texts after show, so the window has to resize itself instead of
    // sizing once at creation.
    QTest::newRow("short texts") << "00:00:00"
                                 << "0,06 DM" << 1.0 << false;
    // With texts that need less, the window keeps its 1890 x 540 twips.
    QTest::newRow("small font: the least size") << "00:00:00"
                                                << "0,06 DM" << 0.6 << false;
    QTest::newRow("long cost") << "00:00:00"
                               << "12.345,67 DM" << 1.0 << false;
    QTest::newRow("cost grows while open") << "03:25:45"
                                           << "12.345,67 DM" << 1.0 << true;
    // Three hour digits make the duration text wider than usual.
    QTest::newRow("hundred hours") << "100:00:00"
                                   << "0,06 DM" << 1.0 << true;
    QTest::newRow("large font") << "00:00:00"
                                << "12.345,67 DM" << 1.8 << false;
}

// The window is as large as its texts and the close cross need, never below 1890 x 540 twips:
// nothing cut off, and no empty strip beside the texts.
void TestStatusWindow::sizedFromItsContent()
{
    QFETCH(QString, duration);
    QFETCH(QString, cost);
    QFETCH(qreal, fontScale);
    QFETCH(bool, whileOpen);
    const QFont defaultFont = QApplication::font();
    QFont font = defaultFont;
    font.setPointSizeF(defaultFont.pointSizeF() * fontScale);
    QApplication::setFont(font);
    // Runs on scope exit, so the font comes back even when a QVERIFY returns early.
    auto restoreFont = qScopeGuard([&] { QApplication::setFont(defaultFont); });
    if (!whileOpen) {
        ConnectionFigures::setDuration(m_model, duration);
        ConnectionFigures::setCost(m_model, cost);
    }
    std::unique_ptr<frmStatus> window(new frmStatus(m_model, *m_store, m_programDir));
    // The unique_ptr owns the window, so deletion on close is turned off; otherwise closing would
    // delete it and the unique_ptr would delete it a second time.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->show();
    // Waits until shown, so the geometry checked below is the final one.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto* durationLabel = window->findChild<QLabel*>("Label4(1)");
    auto* costLabel = window->findChild<QLabel*>("Label4(2)");
    auto* cross = window->findChild<QWidget*>("Label5");
    if (whileOpen) {
        ConnectionFigures::setDuration(m_model, duration);
        ConnectionFigures::setCost(m_model, cost);
        QTRY_COMPARE(costLabel->text(), cost);
        QTRY_COMPARE(durationLabel->text(), duration);
    }
    QCOMPARE(durationLabel->text(), duration);
    // Where a label's text ends in window coordinates: the label's left edge plus the text's
    // advance, which assumes left-aligned text.
    const auto textRight = [&](const QLabel* label) {
        return label->mapTo(window.get(), QPoint(0, 0)).x() +
               label->fontMetrics().horizontalAdvance(label->text());
    };
    // Every label shows its whole text inside the window; the cross too.
    for (QWidget* child : window->findChildren<QLabel*>()) {
        auto* label = static_cast<QLabel*>(child);
        // Retried, because the layout may still be catching up after the texts changed.
        QTRY_VERIFY2(label->width() >= label->sizeHint().width(),
                     qPrintable(label->objectName() + " cut off"));
        // The last pixel column is the frame, so a text may end no further right than width - 1.
        QVERIFY2(textRight(label) <= window->width() - 1, qPrintable(label->objectName()));
        QVERIFY2(window->rect().contains(label->geometry()), qPrintable(label->objectName()));
    }
    // Shrunk by one pixel on each side, so the cross may not touch the frame.
    QVERIFY(window->rect().adjusted(1, 1, -1, -1).contains(cross->geometry()));

    QVERIFY2(window->width() >= 126 && window->height() >= 36, // 1890 x 540 twips
             qPrintable(QString("%1 x %2").arg(window->width()).arg(window->height())));
    // No empty strip: above the least size, the widest text ends just before the cross or the
    // right edge, and the lower label just above the bottom edge.
    const int widestText = std::max(textRight(durationLabel), textRight(costLabel));
    const int gap = window->width() - widestText;
    // The allowance grows with the cross; a cross 12 px wide would allow 2 * 6 + 12 + 3 = 27 px
    // between the widest text's end and the right edge.
    QVERIFY2(window->width() == 126 || gap <= 2 * 6 + cross->width() + 3,
             qPrintable(
                 QString("%1 px wide, the texts end at %2").arg(window->width()).arg(widestText)));
    // geometry().bottom() is the last row inside the label, hence the - 1; a 36 px window with the
    // label's bottom at row 31 leaves 4 rows below.
    const int below = window->height() - costLabel->geometry().bottom() - 1;
    QVERIFY2(
        window->height() == 36 || below <= 4,
        qPrintable(QString("%1 px high, %2 px below the cost").arg(window->height()).arg(below)));
    if (fontScale < 1)
        QCOMPARE(window->size(), QSize(126, 36));
}

void TestStatusWindow::frameStandsOut_data()
{
    QTest::addColumn<bool>("darkDesktop");
    QTest::newRow("light palette") << false;
    QTest::newRow("dark palette") << true;
}

// A one-pixel frame that neither a white nor a black desktop swallows, and that stands apart
// from the window's grey, also when the desktop uses a dark palette.
void TestStatusWindow::frameStandsOut()
{
    QFETCH(bool, darkDesktop);
    const QPalette defaultPalette = QApplication::palette();
    auto restorePalette = qScopeGuard([&] { QApplication::setPalette(defaultPalette); });
    if (darkDesktop) {
        // A dark palette built by hand, so the test does not depend on the platform's theme.
        QPalette dark;
        for (const auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
            dark.setColor(role, QColor(0x20, 0x20, 0x20));
        for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            dark.setColor(role, QColor(0xE0, 0xE0, 0xE0));
        dark.setColor(QPalette::Light, QColor(0x40, 0x40, 0x40));
        dark.setColor(QPalette::Mid, QColor(0x18, 0x18, 0x18));
        dark.setColor(QPalette::Dark, QColor(0x10, 0x10, 0x10));
        dark.setColor(QPalette::Shadow, Qt::black);
        QApplication::setPalette(dark);
    }
    std::unique_ptr<frmStatus> window(new frmStatus(m_model, *m_store, m_programDir));
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const QImage image = window->grab().toImage();
    // Only at a device pixel ratio of 1 do image pixels match widget coordinates.
    QCOMPARE(image.size(), window->size()); // scale 1: one pixel is one pixel
    const int w = image.width();
    const int h = image.height();
    // Even under the dark palette, whose window colour is 0x20 grey, the inside must be 0xC0 grey.
    const QRgb inside = image.pixel(3, h / 2); // left of the captions
    QCOMPARE(QColor(inside), QColor(0xC0, 0xC0, 0xC0));
    const QRgb frame = image.pixel(0, 0);
    // Every corner and the middle of every side must match the top-left pixel, so the frame is one
    // colour all round.
    for (const QPoint edge :
         {QPoint(w / 2, 0), QPoint(w - 1, 0), QPoint(0, h / 2), QPoint(w - 1, h / 2),
          QPoint(0, h - 1), QPoint(w / 2, h - 1), QPoint(w - 1, h - 1)})
        QCOMPARE(QColor(image.pixel(edge)), QColor(frame));
    // One pixel: the next ones in are the window's grey.
    QCOMPARE(QColor(image.pixel(1, h / 2)), QColor(inside));
    // h - 2 is the row just above the bottom frame line.
    QCOMPARE(QColor(image.pixel(w / 2, h - 2)), QColor(inside));
    const int grey = qGray(frame);
    QVERIFY2(qAbs(grey - qGray(inside)) >= 0x30, qPrintable(QColor(frame).name()));
    // With the inside at grey 0xC0, the two checks together leave the frame a grey value from 0x60
    // to 0x90.
    QVERIFY2(grey >= 0x60 && grey <= 0xFF - 0x60, qPrintable(QColor(frame).name()));
    // The texts keep their colour: black on grey.
    QCOMPARE(window->findChild<QLabel*>("Label4(2)")->palette().color(QPalette::WindowText),
             QColor(Qt::black));
}

// Docked at the right edge, a window that grows with its cost stays whole on the screen.
void TestStatusWindow::dockedWindowGrowsToTheLeft()
{
    std::unique_ptr<frmStatus> window(new frmStatus(m_model, *m_store, m_programDir));
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // A double-click docks the window at the right edge of the available area.
    QTest::mouseDClick(window.get(), Qt::LeftButton, {}, QPoint(10, 10));
    const QRect available = window->screen()->availableGeometry();
    // Taken before the cost grows, to compare afterwards.
    const int bottom = window->frameGeometry().bottom();
    const int width = window->width();
    QCOMPARE(window->frameGeometry().right(), available.right());
    ConnectionFigures::setCost(m_model, "12.345,67 DM");
    // Waits for the resize that the longer cost text causes.
    QTRY_VERIFY(window->width() > width);
    // The right edge stays put, so the extra width went to the left.
    QCOMPARE(window->frameGeometry().right(), available.right());
    QCOMPARE(window->frameGeometry().bottom(), bottom);
}

void TestStatusWindow::rememberedPosition_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("top");
    QTest::addColumn<bool>("applies");
    QTest::newRow("on the screen") << "1500"
                                   << "3000" << true; // 100, 200 px
    // A stored 0 is not taken as a position; the window then only has to land on some screen.
    QTest::newRow("left edge is 0") << "0"
                                    << "3000" << false;
    QTest::newRow("not a number") << "links"
                                  << "3000" << false;
    QTest::newRow("off every screen") << "-900000"
                                      << "-900000" << false;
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
    // Unapplied cases check only that the window ended up on a screen, not where.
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
    // Built by hand, so the event carries the right button as held during the move.
    QMouseEvent move(QEvent::MouseMove, QPointF(40, 30), window->mapToGlobal(QPointF(40, 30)),
                     Qt::NoButton, Qt::RightButton, {});
    QApplication::sendEvent(window, &move);
    QTest::mouseRelease(window, Qt::RightButton, {}, QPoint(40, 30));
    // Moved by (30, 20) from where it was pressed: 300 + 30, 300 + 20.
    QCOMPARE(window->pos(), QPoint(330, 320));

    QTest::mouseDClick(window, Qt::LeftButton, {}, QPoint(10, 10));
    const QRect available = window->screen()->availableGeometry();
    // The frame's right edge meets the available area's right edge.
    QCOMPARE(window->x() + window->frameGeometry().width(), available.x() + available.width());
    // 28 px is 420 / 15.
    QCOMPARE(window->y() + window->frameGeometry().height(),
             available.y() + available.height() - 28); // 420 twips
    const QPoint docked = window->pos();
    window->close(); // stores the position

    // Stored in twips, pixels times 15: an x of 500 would be stored as "7500".
    QCOMPARE(readOption(*m_store, m_programDir, Options::Left), QString::number(docked.x() * 15));
    QCOMPARE(readOption(*m_store, m_programDir, Options::Top), QString::number(docked.y() * 15));
    // The application-wide key still reads "0", so the position went only under the program
    // directory.
    QCOMPARE(readOption(*m_store, Options::Left), QString("0")); // not under the application title
    auto* again = new frmStatus(m_model, *m_store, m_programDir);
    again->show();
    // A new window starts where the last one was docked.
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
    // Retried, because the window is gone only some time after the click.
    QTRY_VERIFY(!window); // closed and gone
}

// With the option on, a third line shows what was received and sent together; without it, the
// window has its two lines as ever.
void TestStatusWindow::volumeLine()
{
    // No volume known, for the "unbekannt" text below.
    m_model.setVolume(std::nullopt, std::nullopt);
    auto* plain = new frmStatus(m_model, *m_store, m_programDir);
    // Without the option, the third label is not created at all.
    QCOMPARE(plain->findChild<QLabel*>("Label4(3)"), nullptr);
    // The two-line height, to show below that the volume line makes the window taller.
    const int twoLines = plain->sizeHint().height();
    plain->close();

    // Set under the application title, not under the program directory.
    QVERIFY(writeOption(*m_store, Options::StatusVolumen, "1"));
    auto* window = new frmStatus(m_model, *m_store, m_programDir);
    window->show();
    auto* volume = window->findChild<QLabel*>("Label4(3)");
    QVERIFY(volume);
    QCOMPARE(window->findChild<QLabel*>("Label6")->text(), QString("Volumen:"));
    QCOMPARE(volume->text(), QString("unbekannt"));
    QVERIFY(window->height() > twoLines);
    m_model.setVolume(12'000'000, 400'000, 1000, 100);
    // 12 000 000 + 400 000 = 12 400 000 bytes, shown as 12,4 MB with a decimal comma.
    QTRY_COMPARE_WITH_TIMEOUT(volume->text(), QString("12,4 MB"), 1000);
    window->close();
}

// QTEST_MAIN provides the QApplication that widgets need.
QTEST_MAIN(TestStatusWindow)
#include "test_status_window.moc"
