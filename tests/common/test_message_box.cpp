// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QTimer>

// Checks the MessageBox wrapper, which records every box it shows and can be answered without a
// window. Answers queued with setNextAnswer are used in order, one per call, and takeShown returns
// the recorded boxes and empties the record. In unattended mode each call returns the box's
// default button. cleanup switches unattended mode off and drains the record, so no test sees
// another's boxes.
class TestMessageBox : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void answersInAdvanceInOrder();
    void unattendedTakesDefault();
    void shownBoxHasGermanButtonsAndTitle();
};

void TestMessageBox::cleanup()
{
    MessageBox::setUnattended(false);
    MessageBox::takeShown();
}

void TestMessageBox::answersInAdvanceInOrder()
{
    MessageBox::setNextAnswer(QMessageBox::Yes);
    MessageBox::setNextAnswer(QMessageBox::No);
    MessageBox::setNextAnswer(QMessageBox::Ok);
    QCOMPARE(MessageBox::question(nullptr, "Wirklich?"), QMessageBox::Yes);
    // The third argument makes Yes the default; shown[1].defaultButton checks it.
    QCOMPARE(MessageBox::question(nullptr, "Ganz sicher?", QMessageBox::Yes), QMessageBox::No);
    QCOMPARE(MessageBox::information(nullptr, "Es existiert noch kein Protokoll!"),
             QMessageBox::Ok);

    const auto shown = MessageBox::takeShown();
    QCOMPARE(shown.size(), 3);
    QCOMPARE(shown[0].caption, QString("Tarifwacht 2000"));
    QCOMPARE(shown[0].text, QString("Wirklich?"));
    QCOMPARE(shown[0].icon, QMessageBox::Question);
    QCOMPARE(shown[0].buttons, QMessageBox::Yes | QMessageBox::No);
    // Without an explicit default, a question defaults to No.
    QCOMPARE(shown[0].defaultButton, QMessageBox::No);
    QCOMPARE(shown[1].defaultButton, QMessageBox::Yes);
    QCOMPARE(shown[2].icon, QMessageBox::Information);
    QCOMPARE(shown[2].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // takeShown empties the record.
    QVERIFY(MessageBox::takeShown().isEmpty());
}

void TestMessageBox::unattendedTakesDefault()
{
    MessageBox::setUnattended(true);
    // Unattended, the question returns its default No.
    QCOMPARE(MessageBox::question(nullptr, "Beenden?"), QMessageBox::No);
    QCOMPARE(MessageBox::plain(nullptr, "691 - Zugriff verweigert"), QMessageBox::Ok);
    const auto shown = MessageBox::takeShown();
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[1].icon, QMessageBox::NoIcon);
}

// The real box: its caption, its German buttons, No as default so Enter answers No.
void TestMessageBox::shownBoxHasGermanButtonsAndTitle()
{
    QString title;
    QStringList buttonTexts;
    // Fires once the modal box's own event loop runs: it inspects the box, then presses Return.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        title = box->windowTitle();
        for (QAbstractButton* b : box->buttons())
            buttonTexts << b->text();
        QTest::keyClick(box, Qt::Key_Return);
    });
    QCOMPARE(MessageBox::question(nullptr, "Möchten Sie wirklich beenden?"), QMessageBox::No);
    QCOMPARE(title, QString("Tarifwacht 2000"));
    // Sorted, so the platform's button order does not matter.
    buttonTexts.sort();
    QCOMPARE(buttonTexts, QStringList({"&Ja", "&Nein"}));
}

// Widgets need a QApplication, which this macro creates.
QTEST_MAIN(TestMessageBox)
#include "test_message_box.moc"
