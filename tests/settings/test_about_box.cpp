// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/app_info.h"
#include "settings/about_box.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QSvgRenderer>
#include <QTest>
#include <QUrl>

// Qt Test fixture for the about box. Qt Test calls init before each test function and each data
// row, and cleanup after, so every run starts with no URLs opened and an opener that answers true.
class TestAboutBox : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void windowAndTexts();
    void linksHandTheirUrlToTheOpener_data();
    void linksHandTheirUrlToTheOpener();
    void tabReachesBothLinks();
    void failingOpenerChangesNothing();
    void enterAndEscapeClose_data();
    void enterAndEscapeClose();
    void nothingIsCutOff_data();
    void nothingIsCutOff();
    void iconComesFromTheMainWindow();
    void artworkLoads_data();
    void artworkLoads();
    void aboutPictureFillsItsPlace_data();
    void aboutPictureFillsItsPlace();

private:
    // Every URL the box hands to the installed opener, in call order. Tests compare the whole
    // list, so an empty list proves the box opened nothing.
    QList<QUrl> m_opened;
    // The value the opener lambda returns to the box. failingOpenerChangesNothing sets it to false
    // before it creates the box.
    bool m_openerAnswer = true;
};

void TestAboutBox::init()
{
    m_opened.clear();
    m_openerAnswer = true;
    // setUrlOpener is called on the class, so the hook outlives any single box. The lambda
    // captures this, which is why cleanup has to clear the hook before the fixture goes away.
    frmAbout::setUrlOpener([this](const QUrl& url) {
        m_opened.append(url);
        return m_openerAnswer;
    });
}

void TestAboutBox::cleanup()
{
    // An empty function object removes the hook set in init, so a later box cannot call back into
    // a finished test.
    frmAbout::setUrlOpener({});
}

void TestAboutBox::windowAndTexts()
{
    // A shown parent with known geometry gives the centring check a fixed target: its centre is at
    // (100 + 350, 80 + 250) = (450, 330).
    QWidget mainWindow;
    mainWindow.setGeometry(100, 80, 700, 500);
    mainWindow.show();
    frmAbout box(&mainWindow);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));

    QCOMPARE(box.windowTitle(), QStringLiteral("Info..."));
    // The version text is built from the same constants the program uses, so major 1 and minor 5
    // must read "(V1.5)".
    QCOMPARE(box.findChild<QLabel*>("Label2")->text(),
             QStringLiteral("Tarifwacht 2000   (V%1.%2)").arg(kVersionMajor).arg(kVersionMinor));
    QCOMPARE(box.findChild<QLabel*>("Label3")->text(), QStringLiteral("für Windows 95/98/NT"));
    QCOMPARE(box.findChild<QLabel*>("Label8")->text(), QStringLiteral("info@tarifwacht.example"));
    QCOMPARE(box.findChild<QLabel*>("Label10")->text(), QStringLiteral("www.tarifwacht.example"));
    QCOMPARE(box.findChild<QLabel*>("Label11")->text(),
             QStringLiteral("© 2000 Tarifwacht Software. Lizenz: GNU GPL 3 oder später."));
    // Every test reaches the box's parts through findChild by object name, so each of these names
    // must exist; QVERIFY2 prints the name that is missing.
    for (const char* name : {"Image1", "Image2", "Frame1", "Label1", "Line1", "Line2", "Label4",
                             "Label6", "Label7", "Label9", "Label11"})
        QVERIFY2(box.findChild<QWidget*>(name), name);
    QCOMPARE(box.findChild<QWidget*>("Image2")->size(), QSize(130, 176));

    QVERIFY(box.isModal());
    QVERIFY(!(box.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    // Equal minimum and maximum sizes make the dialog fixed-size. The centre check allows 2 pixels
    // in x plus y for rounding, so a box centred at (451, 331) still passes against (450, 330).
    QCOMPARE(box.minimumSize(), box.maximumSize());
    QVERIFY(box.width() >= 409 && box.height() >= 220);
    QVERIFY((box.geometry().center() - mainWindow.geometry().center()).manhattanLength() <= 2);
    // Both links have to look clickable: the e-mail label through the hand cursor, the web label
    // through the blue WindowText colour.
    QCOMPARE(box.findChild<QLabel*>("Label8")->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(box.findChild<QLabel*>("Label10")->palette().color(QPalette::WindowText),
             QColor(0x00, 0x00, 0xC0));
}

// Each row drives one link, either with a left click or with a key while the label has focus. Rows
// with replacement text test which label texts the box refuses to turn into a URL.
void TestAboutBox::linksHandTheirUrlToTheOpener_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text"); // shown in the label; empty keeps the maker's address
    QTest::addColumn<bool>("keyboard");
    QTest::addColumn<int>("key");
    QTest::addColumn<QUrl>("expected"); // empty: nothing may be opened

    const QUrl mail(QStringLiteral("mailto:info@tarifwacht.example"));
    const QUrl web(QStringLiteral("https://www.tarifwacht.example"));
    QTest::newRow("e-mail, click") << "Label8" << QString() << false << 0 << mail;
    QTest::newRow("e-mail, Return") << "Label8" << QString() << true << int(Qt::Key_Return) << mail;
    QTest::newRow("e-mail, Space") << "Label8" << QString() << true << int(Qt::Key_Space) << mail;
    QTest::newRow("web, click") << "Label10" << QString() << false << 0 << web;
    QTest::newRow("web, Enter") << "Label10" << QString() << true << int(Qt::Key_Enter) << web;
    QTest::newRow("web with its scheme")
        << "Label10"
        << "http://www.beispiel.example/preise?tarif=1" << false << 0
        << QUrl(QStringLiteral("http://www.beispiel.example/preise?tarif=1"));
    // From here on every row expects nothing to be opened. Shell characters, a blank, more than
    // one recipient, a missing domain, another scheme or a file URL must never reach the opener.
    QTest::newRow("e-mail with shell characters")
        << "Label8"
        << "info@tarifwacht.example & rm -rf ~" << false << 0 << QUrl();
    QTest::newRow("e-mail with two recipients")
        << "Label8"
        << "a@tarifwacht.example,b@tarifwacht.example" << false << 0 << QUrl();
    QTest::newRow("e-mail without domain") << "Label8"
                                           << "info@" << false << 0 << QUrl();
    QTest::newRow("web with a blank") << "Label10"
                                      << "www.tarif wacht.example" << false << 0 << QUrl();
    QTest::newRow("web with another scheme")
        << "Label10"
        << "ftp://ftp.tarifwacht.example/" << false << 0 << QUrl();
    QTest::newRow("web as a local file") << "Label10"
                                         << "file:///etc/passwd" << false << 0 << QUrl();
}

void TestAboutBox::linksHandTheirUrlToTheOpener()
{
    QFETCH(QString, label);
    QFETCH(QString, text);
    QFETCH(bool, keyboard);
    QFETCH(int, key);
    QFETCH(QUrl, expected);

    frmAbout box;
    box.show();
    QVERIFY(QTest::qWaitForWindowActive(&box));
    auto* link = box.findChild<QLabel*>(label);
    QVERIFY(link);
    // The text is replaced after construction, so the box must build the URL from the label's text
    // at the time of the click.
    if (!text.isEmpty())
        link->setText(text);

    if (keyboard) {
        link->setFocus();
        QTest::keyClick(link, Qt::Key(key));
    } else {
        QTest::mouseClick(link, Qt::LeftButton);
    }

    // The whole list is compared, so a second opener call for one click also fails the row. The
    // box must stay open after a link has been used.
    QCOMPARE(m_opened, expected.isEmpty() ? QList<QUrl>() : QList<QUrl>{expected});
    QVERIFY(box.isVisible());
}

void TestAboutBox::tabReachesBothLinks()
{
    frmAbout box;
    box.show();
    QVERIFY(QTest::qWaitForWindowActive(&box));
    // Command1, the OK button, has to hold focus at start. enterAndEscapeClose sends its keys to
    // that focused widget.
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Command1"));

    QStringList visited;
    // Three Tab presses must visit the e-mail link, the web link and then the button again. This
    // proves the tab chain has exactly these three stops and that tabbing opens nothing.
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, (QStringList{"Label8", "Label10", "Command1"}));
    QVERIFY(m_opened.isEmpty());
}

void TestAboutBox::failingOpenerChangesNothing()
{
    // This is set before the box exists, so the first click already meets a failing opener.
    m_openerAnswer = false;
    frmAbout box;
    box.show();
    QVERIFY(QTest::qWaitForWindowActive(&box));
    // Comparing the number of top-level windows before and after catches any extra window, such as
    // an error message, that a failed open might add.
    const QWidgetList windowsBefore = QApplication::topLevelWidgets();

    QTest::mouseClick(box.findChild<QLabel*>("Label8"), Qt::LeftButton);
    QTest::mouseClick(box.findChild<QLabel*>("Label10"), Qt::LeftButton);

    // Each click still reaches the opener once. A false answer must leave the box shown, active
    // and the only new window.
    QCOMPARE(m_opened.size(), 2);
    QVERIFY(box.isVisible());
    QCOMPARE(QApplication::activeWindow(), &box);
    QCOMPARE(QApplication::topLevelWidgets().size(), windowsBefore.size());
}

void TestAboutBox::enterAndEscapeClose_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result");
    QTest::newRow("Return") << int(Qt::Key_Return) << int(QDialog::Accepted);
    QTest::newRow("Enter") << int(Qt::Key_Enter) << int(QDialog::Accepted);
    QTest::newRow("Escape") << int(Qt::Key_Escape) << int(QDialog::Rejected);
}

void TestAboutBox::enterAndEscapeClose()
{
    QFETCH(int, key);
    QFETCH(int, result);
    frmAbout box;
    // -1 is neither Accepted nor Rejected, so the later comparison proves that the key set the
    // result.
    box.setResult(-1);
    box.show();
    QVERIFY(QTest::qWaitForWindowActive(&box));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));

    QVERIFY(!box.isVisible());
    QCOMPARE(box.result(), result);
    QVERIFY(m_opened.isEmpty());
}

void TestAboutBox::nothingIsCutOff_data()
{
    QTest::addColumn<qreal>("fontScale");
    QTest::newRow("default font") << 1.0;
    QTest::newRow("large font") << 1.8;
}

// Every text must get at least the room it asks for, also when the user's font is larger than
// the one the box's 409 x 220 pixels are laid out for.
void TestAboutBox::nothingIsCutOff()
{
    QFETCH(qreal, fontScale);
    const QFont defaultFont = QApplication::font();
    QFont font = defaultFont;
    // Scaling the point size grows every sizeHint; a 10 pt default becomes 18 pt in the large row.
    // The scope guard restores the application font even when a QVERIFY returns early.
    font.setPointSizeF(defaultFont.pointSizeF() * fontScale);
    QApplication::setFont(font);
    auto restoreFont = qScopeGuard([&] { QApplication::setFont(defaultFont); });

    frmAbout box;
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));

    QVERIFY(box.width() >= 409 && box.height() >= 220);
    // findChildren also returns grandchildren, so each label and button is mapped to box
    // coordinates. Each must be at least its sizeHint and lie wholly inside the box.
    for (QWidget* child : box.findChildren<QWidget*>()) {
        if (!qobject_cast<QLabel*>(child) && !qobject_cast<QPushButton*>(child))
            continue;
        const QSize hint = child->sizeHint();
        QVERIFY2(child->width() >= hint.width() && child->height() >= hint.height(),
                 qPrintable(child->objectName()));
        QVERIFY2(box.rect().contains(QRect(child->mapTo(&box, QPoint()), child->size())),
                 qPrintable(child->objectName()));
    }
}

void TestAboutBox::iconComesFromTheMainWindow()
{
    // The icon is set only on the top-level window, and the box's parent is a child of that
    // window. So the box has to find the icon through its parent's window, not through the direct
    // parent.
    const QIcon icon(QStringLiteral(":/artwork/status_online.svg"));
    QWidget mainWindow;
    mainWindow.setWindowIcon(icon);
    auto* child = new QWidget(&mainWindow);

    frmAbout box(child);

    const QPixmap shown = box.findChild<QLabel*>("Image1")->pixmap();
    QVERIFY(!shown.isNull());
    // The label's pixmap must equal the icon rendered at 32 x 32 for the box's device pixel ratio,
    // so at ratio 2 both sides are 64 x 64 pixel images.
    QCOMPARE(shown.toImage(), icon.pixmap(QSize(32, 32), box.devicePixelRatioF()).toImage());
}

void TestAboutBox::artworkLoads_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    // The five status and section pictures are 32 x 32. The about picture has the 130 x 176 size
    // that windowAndTexts checks for Image2.
    for (const char* name : {"status_online", "status_offline", "section_verbindung",
                             "section_protokoll", "section_einstellungen"})
        QTest::newRow(name) << name << QSize(32, 32);
    QTest::newRow("about") << "about" << QSize(130, 176);
}

void TestAboutBox::artworkLoads()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QSvgRenderer renderer(QStringLiteral(":/artwork/%1.svg").arg(name));
    QVERIFY(renderer.isValid());
    QCOMPARE(renderer.defaultSize(), size);

    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // The image starts fully transparent, so any pixel with alpha above zero was painted by the
    // SVG.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    // Something must actually be drawn at the size the program shows it.
    int painted = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            painted += qAlpha(image.pixel(x, y)) > 0;
    // More than a third of the pixels must be covered: over 341 of the 1024 in a 32 x 32 icon. A
    // speck or an empty render fails and prints the count.
    QVERIFY2(painted > image.width() * image.height() / 3, qPrintable(QString::number(painted)));
}

void TestAboutBox::aboutPictureFillsItsPlace_data()
{
    QTest::addColumn<qreal>("scale");
    QTest::newRow("scale 1") << 1.0;
    QTest::newRow("scale 2") << 2.0;
}

void TestAboutBox::aboutPictureFillsItsPlace()
{
    QFETCH(qreal, scale);
    // There is no parent and no show(). QWidget::render draws off-screen, so this test needs no
    // window.
    frmAbout box(nullptr);
    QWidget* picture = box.findChild<QWidget*>("Image2");
    QVERIFY(picture);
    // The image has scale times the widget's pixels and a matching device pixel ratio. The widget
    // paints in its own coordinates while the image holds 260 x 352 pixels at scale 2.
    QImage image(picture->size() * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    picture->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    // Drawn over the whole place, in the pixels of the scale: not as a small icon in a corner.
    QRect painted;
    // The union of all painted pixels gives the bounding rectangle of what was drawn.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                painted |= QRect(x, y, 1, 1);
    // At least 90 percent in each direction is required, for example 234 of 260 pixels wide at
    // scale 2. A picture drawn at scale 1 covers only half of a scale-2 image and so fails.
    QVERIFY2(painted.width() >= image.width() * 9 / 10 &&
                 painted.height() >= image.height() * 9 / 10,
             qPrintable(QStringLiteral("%1x%2 of %3x%4")
                            .arg(painted.width())
                            .arg(painted.height())
                            .arg(image.width())
                            .arg(image.height())));
}

QTEST_MAIN(TestAboutBox)
#include "test_about_box.moc"
