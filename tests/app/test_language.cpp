// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_window.h"
#include "common/language.h"
#include "common/message_box.h"
#include "fake_ras_control.h"
#include "log/log_viewer.h"
#include "manual_clock.h"
#include "tariff/configuration_wizard.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QProcess>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

// The language chosen from the locale and --language, and the English windows: a text of the
// windows that is a German source text of the translation without being its English is one the
// translation missed.
class TestLanguage : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void fromEnvironment_data();
    void fromEnvironment();
    void commandLine_data();
    void commandLine();
    void menusAndMessageBox_data();
    void menusAndMessageBox();
    void noGermanLeftInEnglish();
    void missingTranslationKeepsGerman();

private:
    Form1& makeWindow();
    QStringList untranslated(QWidget* top) const;

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ManualClock> m_clock;
    std::unique_ptr<AppContext> m_context;
    std::unique_ptr<Form1> m_window;
    QSet<QString> m_sources;
    QSet<QString> m_translations;
};

void TestLanguage::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_clock = std::make_unique<ManualClock>(QDateTime(QDate(2000, 5, 1), QTime(9, 30)));
    AppPaths paths{m_dir->filePath("config"), m_dir->filePath("data"), m_dir->filePath("bin")};
    m_context.reset(new AppContext{paths, SettingsStore(paths.configDir),
                                   Module11(m_dir->filePath("autostart"), paths.configDir),
                                   *m_clock, m_dir->filePath("bin/tarifwacht")});
    MessageBox::setUnattended(true);
    MessageBox::takeShown();

    if (m_sources.isEmpty()) {
        QFile ts(QStringLiteral(TARIFWACHT_TS_FILE));
        QVERIFY(ts.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&ts);
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == u"source")
                m_sources.insert(xml.readElementText());
            else if (xml.name() == u"translation")
                m_translations.insert(xml.readElementText());
        }
        QVERIFY(m_sources.size() > 300);
    }
}

void TestLanguage::cleanup()
{
    m_window.reset();
    MessageBox::setUnattended(false);
    MessageBox::takeShown();
    useLanguage(Language::German);
}

Form1& TestLanguage::makeWindow()
{
    m_window = std::make_unique<Form1>(*m_context, std::make_unique<FakeRASControl>());
    m_window->Load();
    return *m_window;
}

void TestLanguage::fromEnvironment_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("lcAll");
    QTest::addColumn<QString>("lcMessages");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<bool>("german");

    QTest::newRow("nothing set") << "" << "" << "" << "" << false;
    QTest::newRow("LANG German") << "" << "" << "" << "de_DE.UTF-8" << true;
    QTest::newRow("LANG Austrian") << "" << "" << "" << "de_AT" << true;
    QTest::newRow("LANG English") << "" << "" << "" << "en_GB.UTF-8" << false;
    QTest::newRow("LANG French") << "" << "" << "" << "fr_FR.UTF-8" << false;
    QTest::newRow("LANG C") << "" << "" << "" << "C" << false;
    QTest::newRow("POSIX") << "" << "POSIX" << "" << "" << false;
    QTest::newRow("C.UTF-8 over German LANG") << "" << "C.UTF-8" << "" << "de_DE.UTF-8" << false;
    QTest::newRow("LC_MESSAGES over LANG") << "" << "" << "de_CH.UTF-8" << "en_US.UTF-8" << true;
    QTest::newRow("LC_ALL over LC_MESSAGES") << "" << "en_US.UTF-8" << "de_DE" << "de_DE" << false;
    QTest::newRow("LANGUAGE over LC_ALL") << "de" << "C.UTF-8" << "" << "" << true;
    QTest::newRow("LANGUAGE English over German") << "en_GB" << "de_DE.UTF-8" << "" << "" << false;
    QTest::newRow("LANGUAGE list, first known") << "fr:de:en" << "" << "" << "" << true;
    QTest::newRow("LANGUAGE list, English first") << "en:de" << "" << "" << "de_DE" << false;
    QTest::newRow("LANGUAGE list, none known") << "fr:it" << "" << "" << "de_DE" << false;
    QTest::newRow("empty LANGUAGE does not count") << "" << "" << "" << "de_DE" << true;
}

void TestLanguage::fromEnvironment()
{
    QFETCH(QString, language);
    QFETCH(QString, lcAll);
    QFETCH(QString, lcMessages);
    QFETCH(QString, lang);
    QFETCH(bool, german);
    const QHash<QByteArray, QString> values{
        {"LANGUAGE", language}, {"LC_ALL", lcAll}, {"LC_MESSAGES", lcMessages}, {"LANG", lang}};
    const Language chosen =
        languageFromEnvironment([&](const char* name) { return values.value(name); });
    QCOMPARE(chosen == Language::German, german);
}

void TestLanguage::commandLine_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("expected"); // in stdout and stderr together

    const QStringList help{QStringLiteral("--help")};
    QTest::newRow("German locale") << "de_DE.UTF-8" << help << 0 << "Zeigt diese Hilfe an.";
    QTest::newRow("C locale") << "C.UTF-8" << help << 0 << "Shows this help.";
    QTest::newRow("--language en over German locale")
        << "de_DE.UTF-8" << QStringList{"--language", "en", "--help"} << 0 << "Examples:";
    QTest::newRow("--language=de over C locale")
        << "C.UTF-8" << QStringList{"--language=de", "--help"} << 0 << "Beispiele:";
    QTest::newRow("--language is in the help") << "C.UTF-8" << help << 0 << "--language";
    QTest::newRow("unknown --language")
        << "de_DE.UTF-8" << QStringList{"--language", "fr"} << 2
        << "Unbekannte Sprache für --language: \"fr\"";
    QTest::newRow("unknown --language, English locale")
        << "en_US.UTF-8" << QStringList{"--language=", "--help"} << 2
        << "Unknown language for --language: \"\"";
    QTest::newRow("report in English")
        << "de_DE.UTF-8" << QStringList{"--language", "en", "--report"} << 1
        << "There is no log yet";
    QTest::newRow("report in German") << "C.UTF-8" << QStringList{"--language", "de", "--report"}
                                      << 1 << "Es existiert noch kein Protokoll";
}

void TestLanguage::commandLine()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, expected);

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("LANGUAGE"));
    environment.remove(QStringLiteral("LC_MESSAGES"));
    environment.insert(QStringLiteral("LC_ALL"), locale);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(TARIFWACHT_EXECUTABLE),
                  arguments + QStringList{"--data-dir", m_dir->filePath("data"), "--config-dir",
                                          m_dir->filePath("config")});
    QVERIFY(process.waitForFinished(30000));
    const QString output = QString::fromUtf8(process.readAllStandardOutput()) +
                           QString::fromUtf8(process.readAllStandardError());
    QCOMPARE(process.exitCode(), exitCode);
    QVERIFY2(output.contains(expected), qPrintable(output));
}

void TestLanguage::menusAndMessageBox_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QStringList>("menus");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("qtYes"); // Qt's own button text

    QTest::newRow("German") << false
                            << QStringList{"&Datei", "&Ansicht", "&?"}
                            << "Statusfenster kann nur während einer aktiven Verbindung "
                               "angezeigt werden."
                            << "&Ja";
    QTest::newRow("English") << true << QStringList{"&File", "&View", "&?"}
                             << "The status window can only be shown while a connection is "
                                "active."
                             << "&Yes";
}

void TestLanguage::menusAndMessageBox()
{
    QFETCH(bool, english);
    QFETCH(QStringList, menus);
    QFETCH(QString, message);
    QFETCH(QString, qtYes);

    QVERIFY(useLanguage(english ? Language::English : Language::German));
    Form1& window = makeWindow();
    QStringList titles;
    for (QAction* action : window.menuBar()->actions())
        titles << action->text();
    QCOMPARE(titles, menus);

    QAction* showStatus = nullptr;
    for (QAction* action : window.menuBar()->actions().front()->menu()->actions()) {
        if (!action->isSeparator() && !showStatus)
            showStatus = action;
    }
    QVERIFY(showStatus);
    showStatus->trigger(); // offline: the box says the status window needs a connection
    const auto shown = MessageBox::takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.front().text, message);
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), qtYes);
}

QStringList TestLanguage::untranslated(QWidget* top) const
{
    QStringList found;
    const auto check = [&](const QObject* where, const QString& text) {
        if (!text.isEmpty() && m_sources.contains(text) && !m_translations.contains(text))
            found << where->objectName() + QStringLiteral(": ") + text;
    };
    QList<QWidget*> widgets = top->findChildren<QWidget*>();
    widgets.prepend(top);
    for (QWidget* widget : widgets) {
        check(widget, widget->windowTitle());
        check(widget, widget->toolTip());
        check(widget, widget->accessibleName());
        if (auto* label = qobject_cast<QLabel*>(widget))
            check(label, label->text());
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            check(button, button->text());
        if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
            for (int i = 0; i < tabs->count(); ++i)
                check(tabs, tabs->tabText(i));
        }
        if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            for (int i = 0; i < combo->count(); ++i)
                check(combo, combo->itemText(i));
        }
        if (auto* header = qobject_cast<QHeaderView*>(widget); header && header->model()) {
            for (int i = 0; i < header->count(); ++i)
                check(header, header->model()->headerData(i, header->orientation()).toString());
        }
        for (QAction* action : widget->actions()) {
            check(action, action->text());
            check(action, action->toolTip());
        }
    }
    for (QAction* action : top->findChildren<QAction*>())
        check(action, action->text());
    return found;
}

void TestLanguage::noGermanLeftInEnglish()
{
    QVERIFY(useLanguage(Language::English));
    Form1& window = makeWindow();
    QStringList found = untranslated(&window);

    // A log with one connection, so the viewer fills its list and totals.
    QDir().mkpath(m_dir->filePath("data"));
    QFile log(m_dir->filePath("data/protokoll.dbx"));
    QVERIFY(log.open(QIODevice::WriteOnly));
    log.write("01.05.2000 09:00:00|00:10:00|5|0,60 DM|T-Online|anna\r\n");
    log.close();
    Form4 viewer(log.fileName(), *m_clock, {QStringLiteral("T-Online")}, {QStringLiteral("anna")});
    QVERIFY(viewer.Load());
    found += untranslated(&viewer);

    Form2 wizard(m_context->store, m_context->registry, {QStringLiteral("tarifwacht")});
    found += untranslated(&wizard);
    QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));

    // The walk does see German: the same window in German is full of source texts.
    useLanguage(Language::German);
    Form2 german(m_context->store, m_context->registry, {QStringLiteral("tarifwacht")});
    QVERIFY(untranslated(&german).size() > 10);
}

void TestLanguage::missingTranslationKeepsGerman()
{
    QVERIFY(!useLanguage(Language::English, m_dir->filePath("missing.qm")));
    QCOMPARE(currentLanguage(), Language::German);
    QCOMPARE(translated(QT_TRANSLATE_NOOP("Tarifwacht", "&Datei")), QStringLiteral("&Datei"));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Ja"));
    Form1& window = makeWindow();
    QCOMPARE(window.menuBar()->actions().front()->text(), QStringLiteral("&Datei"));

    QVERIFY(useLanguage(Language::English));
    QCOMPARE(currentLanguage(), Language::English);
    QCOMPARE(translated(QT_TRANSLATE_NOOP("Tarifwacht", "&Datei")), QStringLiteral("&File"));
}

QTEST_MAIN(TestLanguage)
#include "test_language.moc"
