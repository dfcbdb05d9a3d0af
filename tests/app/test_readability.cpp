// SPDX-License-Identifier: GPL-3.0-or-later
// Every window as someone with weaker sight, a dark desktop or a screen reader meets it: the
// contrast of every text against its background under a light and a dark palette, a name for
// every control a screen reader lands on, and every text whole at scale 2 on a 1600 x 1000
// screen (800 x 500 to lay out in), where the whole test runs.

#include "app/main_window.h"
#include "app/section_bar.h"
#include "common/colours.h"
#include "common/language.h"
#include "common/message_box.h"
#include "common/options.h"
#include "common/readable_colours.h"
#include "connection_figures.h"
#include "fake_ras_control.h"
#include "log/filter_dialog.h"
#include "log/log_viewer.h"
#include "manual_clock.h"
#include "monitor/connection_model.h"
#include "monitor/status_window.h"
#include "reports/billing_settings.h"
#include "settings/about_box.h"
#include "tariff/configuration_wizard.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

QPalette lightPalette()
{
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    return fusion->standardPalette();
}

// A dark desktop as the common dark themes set it: light text on nearly black windows.
QPalette darkPalette()
{
    QPalette dark;
    for (const auto role : {QPalette::Window, QPalette::Button})
        dark.setColor(role, QColor(0x30, 0x30, 0x30));
    dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::AlternateBase, QColor(0x28, 0x28, 0x28));
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(role, QColor(0xE0, 0xE0, 0xE0));
    dark.setColor(QPalette::Light, QColor(0x48, 0x48, 0x48));
    dark.setColor(QPalette::Midlight, QColor(0x3C, 0x3C, 0x3C));
    dark.setColor(QPalette::Mid, QColor(0x24, 0x24, 0x24));
    dark.setColor(QPalette::Dark, QColor(0x18, 0x18, 0x18));
    dark.setColor(QPalette::Shadow, Qt::black);
    dark.setColor(QPalette::Highlight, QColor(0x2A, 0x82, 0xDA));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    dark.setColor(QPalette::Link, QColor(0x2A, 0x82, 0xDA));
    dark.setColor(QPalette::ToolTipBase, QColor(0x30, 0x30, 0x30));
    dark.setColor(QPalette::ToolTipText, QColor(0xE0, 0xE0, 0xE0));
    dark.setColor(QPalette::PlaceholderText, QColor(0xA0, 0xA0, 0xA0));
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
    return dark;
}

// What a label's text stands on: the nearest widget up the tree that paints its background.
QColor backgroundOf(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (w->autoFillBackground() || w->isWindow())
            return w->palette().color(w->backgroundRole());
    }
    return QApplication::palette().color(QPalette::Window);
}

QString describe(const QWidget* widget)
{
    const QString name =
        widget->objectName().isEmpty() ? QStringLiteral("(unnamed)") : widget->objectName();
    QString parent;
    for (const QObject* p = widget->parent(); p && parent.isEmpty(); p = p->parent())
        parent = p->objectName();
    return QStringLiteral("%1 %2 in %3")
        .arg(QLatin1StringView(widget->metaObject()->className()), name, parent);
}

// Controls a screen reader reaches: everything that takes the keyboard focus or is clicked.
bool isInteractive(const QWidget* widget)
{
    if (qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QComboBox*>(widget) ||
        qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractItemView*>(widget) ||
        qobject_cast<const QTabBar*>(widget))
        return true;
    return widget->focusPolicy() & Qt::TabFocus;
}

bool partOfAControl(const QWidget* widget)
{
    // A combo box's list sits in a popup window of its own, still a child of the combo box.
    for (const QWidget* w = widget->parentWidget(); w; w = w->parentWidget()) {
        if (qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QComboBox*>(w) ||
            qobject_cast<const QAbstractSpinBox*>(w))
            return true;
    }
    return false;
}

// The part of `widget` its ancestors leave in view, in the window's coordinates. What stands in
// a scroll area counts as seen where it can be scrolled to.
QRect seenPart(const QWidget* widget)
{
    const QWidget* window = widget->window();
    QRect seen(widget->mapTo(window, QPoint()), widget->size());
    for (const QWidget* w = widget->parentWidget(); w && w != window; w = w->parentWidget()) {
        const auto* area = qobject_cast<const QScrollArea*>(w->parentWidget());
        if (area && area->viewport() == w)
            break;
        seen &= QRect(w->mapTo(window, QPoint()), w->size());
    }
    return seen;
}

// The texts of the window's visible labels, buttons and tabs that are not shown whole: cut by
// what they stand in, given less room than their text needs, or hidden behind a tab bar's arrows.
QStringList cutTexts(QWidget* window)
{
    QStringList cut;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisible() || widget->window() != window || partOfAControl(widget))
            continue;
        const QRect whole(widget->mapTo(window, QPoint()), widget->size());
        QString text;
        bool roomy = true;
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            text = label->text();
            roomy = label->wordWrap() ? label->height() >= label->heightForWidth(label->width())
                                      : label->width() >= label->minimumSizeHint().width() &&
                                            label->height() >= label->minimumSizeHint().height();
        } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
            // Buttons of the first design are smaller than the style would make them; their
            // text has to fit, not the style's least width.
            text = button->text();
            roomy = button->width() >=
                        button->fontMetrics().horizontalAdvance(QString(text).remove(u'&')) + 4 &&
                    button->height() >= button->fontMetrics().height();
        } else if (qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget)) {
            text = static_cast<QAbstractButton*>(widget)->text();
            roomy = widget->width() >= widget->sizeHint().width() &&
                    widget->height() >= widget->minimumSizeHint().height();
        } else if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
            for (QObject* child : tabs->children()) {
                if (auto* arrow = qobject_cast<QWidget*>(child); arrow && arrow->isVisible())
                    cut << describe(tabs) + QStringLiteral(": scroll arrows");
            }
            for (int i = 0; i < tabs->count(); ++i) {
                const QString title = tabs->tabText(i).remove(u'&');
                const QRect tab = tabs->tabRect(i);
                if (!tabs->rect().contains(tab) ||
                    tab.width() < tabs->fontMetrics().horizontalAdvance(title) ||
                    !seenPart(tabs).contains(tab.translated(tabs->mapTo(window, QPoint()))))
                    cut << describe(tabs) + QStringLiteral(": tab \"%1\"").arg(title);
            }
            continue;
        }
        if (text.trimmed().isEmpty())
            continue;
        if (!roomy || seenPart(widget) != whole)
            cut << QStringLiteral("%1 \"%2\": %3x%4, seen %5x%6, needs %7x%8")
                       .arg(describe(widget), text.left(30))
                       .arg(widget->width())
                       .arg(widget->height())
                       .arg(seenPart(widget).width())
                       .arg(seenPart(widget).height())
                       .arg(widget->minimumSizeHint().width())
                       .arg(widget->minimumSizeHint().height());
    }
    return cut;
}

QString accessibleText(QWidget* widget, QAccessible::Text which)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->text(which).trimmed() : QString();
}

} // namespace

class TestReadability : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void contrastRatios_data();
    void contrastRatios();
    void readableOnReachesTheLeast_data();
    void readableOnReachesTheLeast();
    void textsReachTheLeastContrast_data();
    void textsReachTheLeastContrast();
    void controlsHaveNames_data();
    void controlsHaveNames();
    void valueLabelsNameWhatTheyShow();
    void optionMnemonicsAreUnique_data();
    void optionMnemonicsAreUnique();
    void limitBarTextIsReadable_data();
    void limitBarTextIsReadable();
    void focusedSectionIsRinged_data();
    void focusedSectionIsRinged();
    void noTextIsCut_data();
    void noTextIsCut();

private:
    std::unique_ptr<QWidget> makeWindow(const QString& which);

    QPalette m_originalPalette;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ManualClock> m_clock;
    std::unique_ptr<AppContext> m_context;
    std::unique_ptr<ConnectionModel> m_connection;
};

void TestReadability::initTestCase()
{
    m_originalPalette = QApplication::palette();
}

void TestReadability::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_clock = std::make_unique<ManualClock>(QDateTime(QDate(2000, 5, 8), QTime(9, 30)));
    AppPaths paths{m_dir->filePath("config"), m_dir->filePath("data"), m_dir->filePath("bin")};
    m_context.reset(new AppContext{paths, SettingsStore(paths.configDir),
                                   Module11(m_dir->filePath("autostart"), paths.configDir),
                                   *m_clock, m_dir->filePath("bin/tarifwacht")});
    m_connection = std::make_unique<ConnectionModel>();
    ConnectionFigures::setDuration(*m_connection, QStringLiteral("00:12:40"));
    ConnectionFigures::setCost(*m_connection, QStringLiteral("0,78 DM"));
    QDir().mkpath(paths.dataDir);
    QFile log(QDir(paths.dataDir).filePath("protokoll.dbx"));
    QVERIFY(log.open(QIODevice::WriteOnly));
    log.write("01.05.2000, 14:05:33|00:12:40|13|0,78 DM|T-Online|anna\r\n"
              "08.05.2000, 09:00:00|00:01:00|1|0,06 DM|T-Online|bernd\r\n");
    log.close();
    MessageBox::setUnattended(true);
}

void TestReadability::cleanup()
{
    QApplication::setPalette(m_originalPalette);
    m_connection.reset();
    MessageBox::setUnattended(false);
    MessageBox::takeShown();
}

std::unique_ptr<QWidget> TestReadability::makeWindow(const QString& which)
{
    const QString logPath = QDir(m_context->paths.dataDir).filePath("protokoll.dbx");
    if (which.startsWith(u"main window")) {
        // The log holds 0,84 DM in May 2000: past a limit of 0,50.
        if (which == u"main window past the cost limit" &&
            !writeOption(m_context->store, Billing::Kostenlimit, QStringLiteral("0,50")))
            qFatal("the cost limit cannot be stored");
        auto window = std::make_unique<Form1>(*m_context, std::make_unique<FakeRASControl>());
        window->Load();
        // The protocol section fills its count ("Protokoll umfasst ...") when it opens.
        window->findChild<QAction*>(QStringLiteral("mnuAnsicht(1)"))->trigger();
        return window;
    }
    if (which == u"log viewer") {
        auto viewer = std::make_unique<Form4>(logPath, *m_clock, QStringList{"T-Online"},
                                              QStringList{"anna", "bernd"});
        viewer->Load();
        return viewer;
    }
    if (which == u"filter dialog")
        return std::make_unique<Form5>(QStringList{"T-Online"}, QStringList{"anna"},
                                       QDate(2000, 5, 8));
    if (which == u"about box")
        return std::make_unique<frmAbout>();
    if (which == u"wizard")
        return std::make_unique<Form2>(m_context->store, m_context->registry,
                                       QStringList{m_context->programPath});
    if (which == u"status window")
        return std::make_unique<frmStatus>(*m_connection, m_context->store, m_dir->path());
    if (which == u"status window with volume") {
        if (!writeOption(m_context->store, Options::StatusVolumen, QStringLiteral("1")))
            qFatal("the option StatusVolumen cannot be stored");
        return std::make_unique<frmStatus>(*m_connection, m_context->store, m_dir->path());
    }
    qFatal("no window %s", qPrintable(which));
}

void TestReadability::contrastRatios_data()
{
    QTest::addColumn<QColor>("first");
    QTest::addColumn<QColor>("second");
    QTest::addColumn<double>("ratio");
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("same colour") << QColor(0x80, 0x80, 0x80) << QColor(0x80, 0x80, 0x80) << 1.0;
    QTest::newRow("white on mid grey") << QColor(Qt::white) << QColor(0x80, 0x80, 0x80) << 3.95;
    QTest::newRow("order does not matter") << QColor(0x80, 0x80, 0x80) << QColor(Qt::white) << 3.95;
    QTest::newRow("dark grey on a dark window")
        << QColor(0x40, 0x40, 0x40) << QColor(0x20, 0x20, 0x20) << 1.57;
    QTest::newRow("light grey caption on mid grey")
        << QColor(0xE0, 0xE0, 0xE0) << QColor(0x80, 0x80, 0x80) << 2.99;
}

void TestReadability::contrastRatios()
{
    QFETCH(QColor, first);
    QFETCH(QColor, second);
    QFETCH(double, ratio);
    QVERIFY2(qAbs(contrastRatio(first, second) - ratio) < 0.01,
             qPrintable(QString::number(contrastRatio(first, second))));
}

void TestReadability::readableOnReachesTheLeast_data()
{
    QTest::addColumn<QColor>("wanted");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<bool>("kept");
    QTest::newRow("readable already")
        << QColor(0x40, 0x40, 0x40) << QColor(0xEF, 0xEF, 0xEF) << true;
    QTest::newRow("dark grey on dark")
        << QColor(0x40, 0x40, 0x40) << QColor(0x20, 0x20, 0x20) << false;
    QTest::newRow("navy on dark") << QColor(0x00, 0x00, 0x40) << QColor(0x30, 0x30, 0x30) << false;
    QTest::newRow("light blue on white") << QColor(0x8A, 0xB4, 0xF8) << QColor(Qt::white) << false;
    QTest::newRow("on mid grey") << QColor(0x80, 0x80, 0x80) << QColor(0x77, 0x77, 0x77) << false;
}

void TestReadability::readableOnReachesTheLeast()
{
    QFETCH(QColor, wanted);
    QFETCH(QColor, background);
    QFETCH(bool, kept);
    const QColor result = readableOn(wanted, background);
    QVERIFY2(contrastRatio(result, background) >= kLeastContrast,
             qPrintable(result.name() + QStringLiteral(" on ") + background.name()));
    QCOMPARE(result == wanted, kept);
}

void TestReadability::textsReachTheLeastContrast_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("palette");  // the palette the window opens with
    QTest::addColumn<QString>("switchTo"); // the palette the desktop switches to while it is open
    QTest::addColumn<QStringList>("mustMeasure");
    const QList<std::pair<QString, QStringList>> windows = {
        {"main window",
         {"Label24", "Heading(0)", "Heading(1)", "lblSection(0)", "lblSection(1)", "lblSection(2)",
          "Label31"}},
        // The state text turns to the warning colour.
        {"main window past the cost limit", {"lblStatus"}},
        {"log viewer", {"Summe", "Label4", "Label7", "Label9", "Label11", "Label13", "Label15"}},
        {"filter dialog", {}},
        {"about box", {"Label8", "Label10", "Label11"}},
        {"wizard", {}},
        {"status window", {"Label2", "Label4(1)", "Label4(2)"}},
        {"status window with volume", {"Label6", "Label4(3)"}},
    };
    for (const auto& [window, names] : windows) {
        for (const QString palette : {"light", "dark"}) {
            QTest::addRow("%s, %s", qPrintable(window), qPrintable(palette))
                << window << palette << QString() << names;
        }
        QTest::addRow("%s, light, then dark", qPrintable(window)) << window << "light"
                                                                  << "dark" << names;
        QTest::addRow("%s, dark, then light", qPrintable(window)) << window << "dark"
                                                                  << "light" << names;
    }
}

// Every label that shows a text, whether its page is open or not, reaches 4.5:1 against what it
// stands on.
void TestReadability::textsReachTheLeastContrast()
{
    QFETCH(QString, window);
    QFETCH(QString, palette);
    QFETCH(QString, switchTo);
    QFETCH(QStringList, mustMeasure);
    const auto paletteNamed = [](const QString& name) {
        return name == u"dark" ? darkPalette() : lightPalette();
    };
    QApplication::setPalette(paletteNamed(palette));
    const std::unique_ptr<QWidget> shown = makeWindow(window);
    if (!switchTo.isEmpty()) {
        QApplication::setPalette(paletteNamed(switchTo));
        // The widgets hear of the change through posted events.
        QCoreApplication::sendPostedEvents();
    }

    QStringList tooFaint;
    QStringList measured;
    int labels = 0;
    for (QLabel* label : shown->findChildren<QLabel*>()) {
        if (label->text().trimmed().isEmpty() || !label->isEnabled())
            continue;
        ++labels;
        measured << label->objectName();
        const QColor text = label->palette().color(label->foregroundRole());
        const QColor background = backgroundOf(label);
        const double ratio = contrastRatio(text, background);
        if (ratio < kLeastContrast) {
            tooFaint << QStringLiteral("%1 \"%2\": %3:1 (%4 on %5)")
                            .arg(describe(label), label->text().left(40))
                            .arg(ratio, 0, 'f', 2)
                            .arg(text.name(), background.name());
        }
    }
    QVERIFY(labels > 0);
    QVERIFY2(tooFaint.isEmpty(), qPrintable(tooFaint.join(u'\n')));
    for (const QString& name : mustMeasure)
        QVERIFY2(measured.contains(name), qPrintable(name + QStringLiteral(" shows no text")));
}

void TestReadability::controlsHaveNames_data()
{
    QTest::addColumn<QString>("window");
    for (const char* window : {"main window", "log viewer", "filter dialog", "about box", "wizard",
                               "status window", "status window with volume"})
        QTest::newRow(window) << QString::fromLatin1(window);
}

// A screen reader says a control's name; one without a name is just "button". Labels that show
// a picture or a value that may be empty need a name of their own, too.
void TestReadability::controlsHaveNames()
{
    QFETCH(QString, window);
    const std::unique_ptr<QWidget> shown = makeWindow(window);
    QStringList nameless;
    for (QWidget* widget : shown->findChildren<QWidget*>()) {
        // The parts of a composite control (a table's header, a combo box's list, a date field's
        // text) are named through it; Qt's own helpers ("qt_...") show only when needed and are
        // named by Qt.
        if (partOfAControl(widget) || widget->objectName().startsWith(QStringLiteral("qt_")))
            continue;
        auto* label = qobject_cast<QLabel*>(widget);
        const bool picture = label && !label->pixmap().isNull();
        if (!isInteractive(widget) && !picture)
            continue;
        if (accessibleText(widget, QAccessible::Name).isEmpty())
            nameless << describe(widget);
    }
    QVERIFY2(nameless.isEmpty(), qPrintable(nameless.join(u'\n')));
}

// The value labels of the connection and statistics pages, the viewer's totals and the status
// window carry the caption beside them as their name, and their text as their value.
void TestReadability::valueLabelsNameWhatTheyShow()
{
    const QList<std::pair<QString, QList<std::pair<QString, QString>>>> expected = {
        {"main window",
         {{"lblCurrent(0)", "Verbindungsbeginn"},
          {"lblCurrent(1)", "Dauer"},
          {"lblCurrent(6)", "Benutzer"},
          {"lblCurrent(7)", "Empfangen"},
          {"lblCurrent(8)", "Gesendet"},
          {"lblMonatr(1)", "Verbindungsdauer"},
          {"lblMonatr(4)", "Häufigster Benutzer"},
          {"lblMonatr(5)", "Datenvolumen"},
          {"Label30", "Einheiten"},
          {"Label38", "Datenvolumen"}}},
        {"log viewer",
         {{"Label4", "Verbindungen"},
          {"Label11", "Kosten"},
          {"Label13", "Empfangen"},
          {"Label15", "Gesendet"}}},
        {"status window", {{"Label4(1)", "Dauer"}, {"Label4(2)", "Kosten"}}},
        {"status window with volume", {{"Label4(3)", "Volumen"}}},
    };
    for (const auto& [window, labels] : expected) {
        const std::unique_ptr<QWidget> shown = makeWindow(window);
        for (const auto& [name, caption] : labels) {
            auto* label = shown->findChild<QLabel*>(name);
            QVERIFY2(label, qPrintable(name));
            label->setText(QStringLiteral("12,34 DM"));
            QCOMPARE(accessibleText(label, QAccessible::Name), caption);
            QCOMPARE(accessibleText(label, QAccessible::Value), QStringLiteral("12,34 DM"));
        }
    }
}

void TestReadability::optionMnemonicsAreUnique_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("page");
    QTest::newRow("Timer") << "main window"
                           << "frmEinst(1)";
    QTest::newRow("Statusfenster") << "main window"
                                   << "frmEinst(2)";
    QTest::newRow("Verschiedenes") << "main window"
                                   << "frmEinst(3)";
    QTest::newRow("wizard, general settings") << "wizard"
                                              << "Frame(4)";
}

// Every option box has an Alt key, and no two controls of the page, nor the main window's menu
// titles, share one.
void TestReadability::optionMnemonicsAreUnique()
{
    QFETCH(QString, window);
    QFETCH(QString, page);
    const std::unique_ptr<QWidget> shown = makeWindow(window);
    QWidget* frame = shown->findChild<QWidget*>(page);
    QVERIFY(frame);
    const auto mnemonic = [](const QString& text) {
        const qsizetype at = text.indexOf(QRegularExpression(QStringLiteral("&[^&]")));
        return at < 0 ? QChar() : text[at + 1].toLower();
    };
    QMap<QChar, QString> taken;
    for (QAction* menu : shown->findChildren<QAction*>()) {
        if (menu->menu() && !mnemonic(menu->text()).isNull())
            taken.insert(mnemonic(menu->text()), menu->text());
    }
    // The wizard's own buttons stand beside every page.
    for (QAbstractButton* button : shown->findChildren<QAbstractButton*>()) {
        if (!frame->isAncestorOf(button) && !mnemonic(button->text()).isNull() &&
            button->window() == shown.get() && window == u"wizard")
            taken.insert(mnemonic(button->text()), button->text());
    }
    int boxes = 0;
    QList<QWidget*> controls;
    for (QAbstractButton* button : frame->findChildren<QAbstractButton*>())
        controls << button;
    for (QLabel* label : frame->findChildren<QLabel*>())
        controls << label;
    for (QWidget* control : controls) {
        const QString text = control->property("text").toString();
        const QChar key = mnemonic(text);
        if (qobject_cast<QCheckBox*>(control)) {
            ++boxes;
            QVERIFY2(!key.isNull(), qPrintable(text));
        }
        if (key.isNull())
            continue;
        QVERIFY2(!taken.contains(key), qPrintable(text + QStringLiteral(" and ") + taken[key]));
        taken.insert(key, text);
    }
    QVERIFY(boxes > 0);
}

void TestReadability::limitBarTextIsReadable_data()
{
    QTest::addColumn<QString>("limit"); // the log holds 0,84 DM in the period
    QTest::addColumn<QString>("palette");
    QTest::addColumn<QString>("shown");
    for (const QString palette : {"light", "dark"}) {
        QTest::addRow("below the warning, %s", qPrintable(palette)) << "5,00" << palette << "16 %";
        QTest::addRow("at the warning, %s", qPrintable(palette)) << "1,00" << palette << "84 %";
        QTest::addRow("past the limit, %s", qPrintable(palette)) << "0,50" << palette << "168 %";
    }
}

// The percentage on the cost limit's bar reads at 4.5:1 where it stands on the filled part and
// where it stands on the empty one, at every level.
void TestReadability::limitBarTextIsReadable()
{
    QFETCH(QString, limit);
    QFETCH(QString, palette);
    QFETCH(QString, shown);
    QApplication::setPalette(palette == u"dark" ? darkPalette() : lightPalette());
    QVERIFY(writeOption(m_context->store, Billing::Kostenlimit, limit));
    const std::unique_ptr<QWidget> window = makeWindow(QStringLiteral("main window"));
    auto* bar = window->findChild<QProgressBar*>(QStringLiteral("barKostenlimit"));
    QVERIFY(bar);
    QCOMPARE(bar->text(), shown);
    const QPalette colours = bar->palette();
    const double onFill =
        contrastRatio(colours.color(QPalette::HighlightedText), colours.color(QPalette::Highlight));
    const double onEmpty =
        contrastRatio(colours.color(QPalette::Text), colours.color(QPalette::Base));
    QVERIFY2(onFill >= kLeastContrast, qPrintable(QString::number(onFill)));
    QVERIFY2(onEmpty >= kLeastContrast, qPrintable(QString::number(onEmpty)));
}

void TestReadability::focusedSectionIsRinged_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<QString>("palette");
    for (const QString palette : {"light", "dark"}) {
        QTest::addRow("Verbindung, %s", qPrintable(palette)) << 0 << palette;
        QTest::addRow("Protokoll, %s", qPrintable(palette)) << 1 << palette;
        QTest::addRow("Einstellungen, %s", qPrintable(palette)) << 2 << palette;
    }
}

// A section button that has the keyboard's focus shows it on all four sides, outside the button,
// in a line that stands out from the grey band at 3:1 (what a focus mark needs).
void TestReadability::focusedSectionIsRinged()
{
    QFETCH(int, section);
    QFETCH(QString, palette);
    QApplication::setPalette(palette == u"dark" ? darkPalette() : lightPalette());
    const std::unique_ptr<QWidget> window = makeWindow(QStringLiteral("main window"));
    window->show();
    QApplication::setActiveWindow(window.get());
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    auto* bar = window->findChild<SectionBar*>();
    QVERIFY(bar);
    QToolButton* picture = bar->picture(Section(section));
    const QRect button = picture->geometry();
    const QRect name = bar->nameLabel(Section(section))->geometry();
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
    const QImage unfocused = bar->grab().toImage();
    picture->setFocus(Qt::TabFocusReason);
    QVERIFY(picture->hasFocus());
    const QImage focused = bar->grab().toImage();
    const qreal scale = focused.devicePixelRatio();

    // From the button outwards (downwards from below its name) to the bar's edge, the first
    // pixel that focus changed.
    const auto markedOnTheWay = [&](QPoint from, QPoint step) {
        for (QPoint at = from; bar->rect().contains(at); at += step) {
            const QPoint pixel = (QPointF(at) * scale).toPoint();
            const QColor now = focused.pixelColor(pixel);
            if (now != unfocused.pixelColor(pixel))
                return contrastRatio(now, Colours::Band) >= 3.0;
        }
        return false;
    };
    const QPoint centre = button.center();
    QVERIFY2(markedOnTheWay({button.left() - 1, centre.y()}, {-1, 0}), "left");
    QVERIFY2(markedOnTheWay({button.right() + 1, centre.y()}, {1, 0}), "right");
    QVERIFY2(markedOnTheWay({centre.x(), button.top() - 1}, {0, -1}), "above");
    QVERIFY2(markedOnTheWay({centre.x(), name.bottom() + 1}, {0, 1}), "below");
}

void TestReadability::noTextIsCut_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("english");
    for (const char* window : {"main window", "log viewer"}) {
        QTest::addRow("%s, German", window) << QString::fromLatin1(window) << false;
        QTest::addRow("%s, English", window) << QString::fromLatin1(window) << true;
    }
}

// At scale 2 every page of every section, and the log viewer with its names, shows its texts
// whole: the window is as large as they need where the screen has room, a page taller than
// that scrolls, and every tab's title is there to read. The windows stay on the screen.
void TestReadability::noTextIsCut()
{
    QFETCH(QString, window);
    QFETCH(bool, english);
    QVERIFY(qFuzzyCompare(QGuiApplication::primaryScreen()->devicePixelRatio(), 2.0));
    QVERIFY(useLanguage(english ? Language::English : Language::German));
    const auto german = qScopeGuard([] { useLanguage(Language::German); });
    // Names as long as a dial-up entry's can be, so that the viewer's columns need the room.
    QFile log(QDir(m_context->paths.dataDir).filePath("protokoll.dbx"));
    QVERIFY(log.open(QIODevice::Append));
    log.write("08.05.2000, 10:00:00|00:01:00|1|0,06 DM|Arcor Internet by Call ISDN 64k Kanal 2|"
              "bernd.mustermann@example.org|1048576|524288\r\n");
    log.close();

    const std::unique_ptr<QWidget> shown = makeWindow(window);
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    QStringList cut;
    const auto look = [&](const QString& where) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        for (const QString& text : cutTexts(shown.get()))
            cut << where + QStringLiteral(": ") + text;
    };
    const QRect screen = shown->screen()->availableGeometry();
    QVERIFY2(screen.contains(shown->frameGeometry()),
             qPrintable(QStringLiteral("%1x%2").arg(shown->width()).arg(shown->height())));
    if (window == u"main window") {
        for (int section = 0; section < 3; ++section) {
            shown->findChild<QAction*>(QStringLiteral("mnuAnsicht(%1)").arg(section))->trigger();
            const auto sections = shown->findChildren<QTabWidget*>();
            for (QTabWidget* tabs : sections) {
                if (!tabs->isVisible())
                    continue;
                for (int page = 0; page < tabs->count(); ++page) {
                    tabs->setCurrentIndex(page);
                    look(QStringLiteral("section %1, %2").arg(section).arg(tabs->tabText(page)));
                }
            }
        }
    } else {
        look(window);
        // The columns fit where the screen has the room; only beyond that does the list scroll.
        auto* list = shown->findChild<QTableView*>();
        QVERIFY(list);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        if (shown->frameGeometry().width() < screen.width())
            QVERIFY2(list->horizontalScrollBar()->maximum() == 0,
                     qPrintable(QStringLiteral("scrolls by %1 in a window %2 wide")
                                    .arg(list->horizontalScrollBar()->maximum())
                                    .arg(shown->width())));
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
}

// The whole test runs at scale 2 on a 1600 x 1000 screen.
int main(int argc, char** argv)
{
    QTemporaryDir screenDir;
    const QString config = screenDir.filePath(QStringLiteral("screen.json"));
    QFile screen(config);
    if (!screen.open(QIODevice::WriteOnly) ||
        screen.write(R"({"screens": [{"name": "wide", "x": 0, "y": 0, "width": 1600,
                         "height": 1000, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})") < 0)
        return 1;
    screen.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestReadability test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "test_readability.moc"
