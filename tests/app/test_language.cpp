// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_window.h"
#include "common/language.h"
#include "common/message_box.h"
#include "common/signal_player.h"
#include "fake_ras_control.h"
#include "log/filter_dialog.h"
#include "log/log_viewer.h"
#include "manual_clock.h"
#include "monitor/connection_model.h"
#include "monitor/status_window.h"
#include "reports/billing.h"
#include "settings/about_box.h"
#include "tariff/configuration_wizard.h"
#include "tariff/connection_tariff_dialog.h"
#include "tariff/holidays.h"
#include "tariff/range_dialog.h"
#include "tariff/tariff_help.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QTranslator>
#include <QXmlStreamReader>

namespace {

// Marks every text that passes through the translation. A text of a window that shows a word
// outside all marks was put there without passing through it: a literal nobody wrapped, which
// stays German in English mode (or English in German mode).
class MarkingTranslator final : public QTranslator {
public:
    // Open and close marks that wrap every translated text. unmarkedWords counts them to tell
    // which characters came through the translation.
    static constexpr char16_t kOpen = u'\u27E6';
    static constexpr char16_t kClose = u'\u27E7';

    // Claims to be non-empty although it loads no file, since it answers every source text.
    bool isEmpty() const override { return false; }
    // An empty answer means "not translated", so an empty or null source passes on unchanged
    // instead of becoming an empty pair of marks.
    QString translate(const char*, const char* source, const char*, int) const override
    {
        if (!source || !*source)
            return {};
        return kOpen + QString::fromUtf8(source) + kClose;
    }
};

// The words of `text` outside the marks, besides those of `data` (names and units the test
// itself put into the windows). Numbers, dates, times and amounts hold no word.
QStringList unmarkedWords(const QString& text, const QSet<QString>& data)
{
    // Characters inside marks become spaces, so words on either side of a marked text never join.
    // depth never drops below zero, so a stray close mark cannot hide the text that follows it.
    QString outside;
    int depth = 0;
    for (const QChar c : text) {
        if (c == MarkingTranslator::kOpen)
            ++depth;
        else if (c == MarkingTranslator::kClose)
            depth = std::max(0, depth - 1);
        else
            outside += depth == 0 ? c : u' ';
    }
    // Mail and web addresses are names too.
    static const QRegularExpression address(QStringLiteral("\\S+@\\S+|www\\.\\S+"));
    // Addresses are removed before the word scan, so their parts are not reported as words.
    outside.replace(address, QStringLiteral(" "));
    QStringList words;
    // A word starts with a letter and continues with letters or hyphens. For example, "0,60 DM"
    // yields only "DM", and the digits and comma are skipped.
    static const QRegularExpression word(QStringLiteral("[\\p{L}][\\p{L}\\-]*"));
    for (auto it = word.globalMatch(outside); it.hasNext();) {
        const QString found = it.next().captured();
        // Words listed in data, such as names and units the test itself put in, are not reported.
        if (!data.contains(found))
            words << found;
    }
    return words;
}

} // namespace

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
    void noTextBypassesTheTranslation();
    void namesAndQtDialogs_data();
    void namesAndQtDialogs();
    void countedTexts_data();
    void countedTexts();

private:
    // Builds a new main window on the shared context with a fresh fake dial-up control, and runs
    // its Load. Any previous main window is destroyed.
    Form1& makeWindow();
    // The windows the walks look at: the main window online with its status window, the
    // viewer, the wizard, the about box and the tariff dialogs; all built anew in the language
    // set now.
    QList<QWidget*> makeAllWindows();
    // Texts of the window that equal a German source text of the translation file but no English
    // translation, each prefixed with the object name where it stands.
    QStringList untranslated(QWidget* top) const;

    // Points into the fake owned by m_window. It is valid only while that window lives.
    FakeRASControl* m_dialUp = nullptr;
    // The windows besides the main window. cleanup clears them before resetting m_window.
    std::vector<std::unique_ptr<QWidget>> m_others;

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ManualClock> m_clock;
    std::unique_ptr<AppContext> m_context;
    std::unique_ptr<Form1> m_window;
    // Filled once from the .ts file on the first init. The test object lives across all slots, so
    // the sets are not read again.
    QSet<QString> m_sources;
    QSet<QString> m_translations;
};

void TestLanguage::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // A fixed time, 1 May 2000 at 09:30, so every date in the windows is the same on each run. The
    // log line written in makeAllWindows is dated the same morning.
    m_clock = std::make_unique<ManualClock>(QDateTime(QDate(2000, 5, 1), QTime(9, 30)));
    AppPaths paths{m_dir->filePath("config"), m_dir->filePath("data"), m_dir->filePath("bin")};
    m_context.reset(new AppContext{paths, SettingsStore(paths.configDir),
                                   Module11(m_dir->filePath("autostart"), paths.configDir),
                                   *m_clock, m_dir->filePath("bin/tarifwacht")});
    // Unattended boxes do not wait for a click. takeShown empties whatever earlier boxes left, so
    // each test counts only its own.
    MessageBox::setUnattended(true);
    MessageBox::takeShown();

    // Every <source> element of the .ts file goes into m_sources and every <translation> into
    // m_translations. Requiring more than 300 sources catches a file that is missing or read
    // empty.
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
    // The windows go first, then message boxes become attended again, and German is restored so
    // the next test starts from the default language.
    m_others.clear();
    m_window.reset();
    MessageBox::setUnattended(false);
    MessageBox::takeShown();
    useLanguage(Language::German);
}

Form1& TestLanguage::makeWindow()
{
    // The window takes ownership of the fake, and the raw pointer is kept to drive it.
    auto dialUp = std::make_unique<FakeRASControl>();
    m_dialUp = dialUp.get();
    m_window = std::make_unique<Form1>(*m_context, std::move(dialUp));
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

    // The columns are the values of LANGUAGE, LC_ALL, LC_MESSAGES and LANG, plus whether German is
    // expected.
    QTest::newRow("nothing set") << ""
                                 << ""
                                 << ""
                                 << "" << false;
    QTest::newRow("LANG German") << ""
                                 << ""
                                 << ""
                                 << "de_DE.UTF-8" << true;
    QTest::newRow("LANG Austrian") << ""
                                   << ""
                                   << ""
                                   << "de_AT" << true;
    QTest::newRow("LANG English") << ""
                                  << ""
                                  << ""
                                  << "en_GB.UTF-8" << false;
    QTest::newRow("LANG French") << ""
                                 << ""
                                 << ""
                                 << "fr_FR.UTF-8" << false;
    QTest::newRow("LANG C") << ""
                            << ""
                            << ""
                            << "C" << false;
    QTest::newRow("POSIX") << ""
                           << "POSIX"
                           << ""
                           << "" << false;
    QTest::newRow("C.UTF-8 over German LANG") << ""
                                              << "C.UTF-8"
                                              << ""
                                              << "de_DE.UTF-8" << false;
    QTest::newRow("LC_MESSAGES over LANG") << ""
                                           << ""
                                           << "de_CH.UTF-8"
                                           << "en_US.UTF-8" << true;
    QTest::newRow("LC_ALL over LC_MESSAGES") << ""
                                             << "en_US.UTF-8"
                                             << "de_DE"
                                             << "de_DE" << false;
    QTest::newRow("LANGUAGE over LC_ALL") << "de"
                                          << "C.UTF-8"
                                          << ""
                                          << "" << true;
    QTest::newRow("LANGUAGE English over German") << "en_GB"
                                                  << "de_DE.UTF-8"
                                                  << ""
                                                  << "" << false;
    QTest::newRow("LANGUAGE list, first known") << "fr:de:en"
                                                << ""
                                                << ""
                                                << "en_US.UTF-8" << true;
    QTest::newRow("LANGUAGE list, English first") << "en:de"
                                                  << ""
                                                  << ""
                                                  << "de_DE" << false;
    QTest::newRow("LANGUAGE list, none known") << "fr:it"
                                               << ""
                                               << ""
                                               << "de_DE" << false;
    // gettext's rule: LANGUAGE is ignored under the C locale, which no variable set means too.
    QTest::newRow("LANGUAGE ignored under LC_ALL=C") << "de"
                                                     << "C"
                                                     << ""
                                                     << "de_DE.UTF-8" << false;
    QTest::newRow("LANGUAGE ignored under LANG=POSIX") << "de"
                                                       << ""
                                                       << ""
                                                       << "POSIX" << false;
    QTest::newRow("LANGUAGE ignored without a locale") << "de:en"
                                                       << ""
                                                       << ""
                                                       << "" << false;
    QTest::newRow("LANGUAGE counts under LC_MESSAGES=C.UTF-8") << "de"
                                                               << ""
                                                               << "C.UTF-8"
                                                               << "" << true;
    // An empty LANGUAGE counts as unset, so LANG decides.
    QTest::newRow("empty LANGUAGE does not count") << ""
                                                   << ""
                                                   << ""
                                                   << "de_DE" << true;
}

void TestLanguage::fromEnvironment()
{
    QFETCH(QString, language);
    QFETCH(QString, lcAll);
    QFETCH(QString, lcMessages);
    QFETCH(QString, lang);
    QFETCH(bool, german);
    // Only these four names can have a value. Any other name yields an empty string, so the real
    // environment of the test process never takes part.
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
    QTest::newRow("unknown --language") << "de_DE.UTF-8" << QStringList{"--language", "fr"} << 2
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

    // LANGUAGE and LC_MESSAGES are removed, and LC_ALL overrides LANG, so only the row's locale
    // and the arguments choose the language.
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("LANGUAGE"));
    environment.remove(QStringLiteral("LC_MESSAGES"));
    environment.insert(QStringLiteral("LC_ALL"), locale);
    process.setProcessEnvironment(environment);
    // The data and config directories point into the empty temporary directory. That is why
    // --report finds no log and exits with 1.
    process.start(QStringLiteral(TARIFWACHT_EXECUTABLE),
                  arguments + QStringList{"--data-dir", m_dir->filePath("data"), "--config-dir",
                                          m_dir->filePath("config")});
    QVERIFY(process.waitForFinished(30000));
    // Both streams are joined because the expected text may appear on either of them.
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

    QTest::newRow("German") << false << QStringList{"&Datei", "&Ansicht", "&?"}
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

    // useLanguage switches the program's texts and Qt's own at once. The last compare of this slot
    // checks the Qt side through the QPlatformTheme context.
    QVERIFY(useLanguage(english ? Language::English : Language::German));
    Form1& window = makeWindow();
    QStringList titles;
    for (QAction* action : window.menuBar()->actions())
        titles << action->text();
    QCOMPARE(titles, menus);

    QAction* showStatus = nullptr;
    // The first non-separator entry of the first menu is the one that opens the status window.
    for (QAction* action : window.menuBar()->actions().front()->menu()->actions()) {
        if (!action->isSeparator() && !showStatus)
            showStatus = action;
    }
    QVERIFY(showStatus);
    showStatus->trigger(); // offline: the box says the status window needs a connection
    // Exactly one box, with the row's message in the chosen language.
    const auto shown = MessageBox::takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.front().text, message);
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), qtYes);
}

namespace {

// Every text a window shows or tells a screen reader, with where it stands.
QList<std::pair<QString, QString>> visibleTexts(QWidget* top)
{
    QList<std::pair<QString, QString>> texts;
    // Skips empty texts and labels each text with the object name of where it stands, which may be
    // empty.
    const auto add = [&](const QObject* where, const QString& text) {
        if (!text.isEmpty())
            texts.append({where->objectName(), text});
    };
    // Headers and their tooltips in both directions, then the display text and tooltip of each
    // cell in at most the first 50 rows.
    const auto addModel = [&](const QObject* where, const QAbstractItemModel* model) {
        for (const Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
            const int count =
                orientation == Qt::Horizontal ? model->columnCount() : model->rowCount();
            for (int i = 0; i < count; ++i) {
                add(where, model->headerData(i, orientation).toString());
                add(where, model->headerData(i, orientation, Qt::ToolTipRole).toString());
            }
        }
        for (int row = 0; row < std::min(model->rowCount(), 50); ++row) {
            for (int column = 0; column < model->columnCount(); ++column) {
                const QModelIndex index = model->index(row, column);
                add(where, index.data(Qt::DisplayRole).toString());
                add(where, index.data(Qt::ToolTipRole).toString());
            }
        }
    };
    // Rich text is turned into plain text, so HTML tags are neither compared with source texts nor
    // scanned for words.
    const auto plain = [](const QString& text) {
        if (!Qt::mightBeRichText(text))
            return text;
        QTextDocument document;
        document.setHtml(text);
        return document.toPlainText();
    };

    // The top window itself plus all its descendant widgets.
    QList<QWidget*> widgets = top->findChildren<QWidget*>();
    widgets.prepend(top);
    for (QWidget* widget : widgets) {
        add(widget, widget->windowTitle());
        add(widget, widget->toolTip());
        add(widget, widget->whatsThis());
        add(widget, widget->statusTip());
        add(widget, widget->accessibleName());
        add(widget, widget->accessibleDescription());
        if (auto* label = qobject_cast<QLabel*>(widget))
            add(label, plain(label->text()));
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            add(button, button->text());
        if (auto* group = qobject_cast<QGroupBox*>(widget))
            add(group, group->title());
        if (auto* menu = qobject_cast<QMenu*>(widget))
            add(menu, menu->title());
        if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
            for (int i = 0; i < tabs->count(); ++i) {
                add(tabs, tabs->tabText(i));
                add(tabs, tabs->tabToolTip(i));
            }
        }
        if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            for (int i = 0; i < combo->count(); ++i)
                add(combo, combo->itemText(i));
        }
        if (auto* line = qobject_cast<QLineEdit*>(widget)) {
            add(line, line->text());
            add(line, line->placeholderText());
        }
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget))
            add(spin, spin->text());
        if (auto* edit = qobject_cast<QTextEdit*>(widget))
            add(edit, edit->toPlainText());
        if (auto* edit = qobject_cast<QPlainTextEdit*>(widget))
            add(edit, edit->toPlainText());
        if (auto* bar = qobject_cast<QProgressBar*>(widget); bar && bar->isTextVisible())
            add(bar, bar->text());
        if (auto* view = qobject_cast<QAbstractItemView*>(widget); view && view->model())
            addModel(view, view->model());
        for (QAction* action : widget->actions()) {
            add(action, action->text());
            add(action, action->toolTip());
        }
    }
    // Also collects actions that are children of the top window but not added to any widget.
    // Actions seen through a widget may be listed twice.
    for (QAction* action : top->findChildren<QAction*>()) {
        add(action, action->text());
        add(action, action->toolTip());
    }
    return texts;
}

} // namespace

QStringList TestLanguage::untranslated(QWidget* top) const
{
    QStringList found;
    for (const auto& [where, text] : visibleTexts(top)) {
        // A text that is both a source and a translation, such as a menu title that reads the same
        // in both languages, does not count as untranslated.
        if (m_sources.contains(text) && !m_translations.contains(text))
            found << where + QStringLiteral(": ") + text;
    }
    return found;
}

QList<QWidget*> TestLanguage::makeAllWindows()
{
    m_others.clear();
    Form1& window = makeWindow();
    // Online, so the connection page and the status window show a connection's texts.
    m_dialUp->set({{QStringLiteral("T-Online")}, true, 0, QStringLiteral("ppp0")});
    window.findChild<QPushButton*>(QStringLiteral("Command6"))->click();
    MessageBox::takeShown();
    QList<QWidget*> windows{&window};
    // The status window is added only if it opened.
    if (window.statusWindow())
        windows << window.statusWindow();

    // A log with one connection, so the viewer fills its list and totals.
    QDir().mkpath(m_dir->filePath("data"));
    // One connection in the log's format: fields separated by "|" and the line ended by CRLF.
    QFile log(m_dir->filePath("data/protokoll.dbx"));
    if (log.open(QIODevice::WriteOnly)) {
        log.write("01.05.2000 09:00:00|00:10:00|5|0,60 DM|T-Online|anna\r\n");
        log.close();
    }
    // The viewer gets the log, the clock and the entry and user that appear in that log line.
    auto viewer =
        std::make_unique<Form4>(log.fileName(), *m_clock, QStringList{QStringLiteral("T-Online")},
                                QStringList{QStringLiteral("anna")});
    viewer->Load();
    m_others.push_back(std::move(viewer));
    m_others.push_back(std::make_unique<Form2>(m_context->store, m_context->registry,
                                               QStringList{QStringLiteral("tarifwacht")}));
    m_others.push_back(std::make_unique<frmAbout>());
    m_others.push_back(std::make_unique<Form5>(QStringList{QStringLiteral("T-Online")},
                                               QStringList{QStringLiteral("anna")},
                                               m_clock->now().date()));
    m_others.push_back(std::make_unique<frmNewTarif>(nullptr));
    m_others.push_back(
        std::make_unique<Form3>(m_context->store, QStringLiteral("T-Online"), nullptr));
    m_others.push_back(std::make_unique<Form6>(nullptr));
    for (const auto& other : m_others)
        windows << other.get();
    return windows;
}

void TestLanguage::noGermanLeftInEnglish()
{
    QVERIFY(useLanguage(Language::English));
    const QList<QWidget*> windows = makeAllWindows();
    // The main window, the status window and the seven others.
    QVERIFY(windows.size() >= 9); // the status window opened too
    QStringList found;
    for (QWidget* window : windows)
        found += untranslated(window);
    QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));

    // The walk does see German: the same window in German is full of source texts.
    useLanguage(Language::German);
    Form2 german(m_context->store, m_context->registry, {QStringLiteral("tarifwacht")});
    QVERIFY(untranslated(&german).size() > 10);
}

void TestLanguage::noTextBypassesTheTranslation()
{
    // In German the program shows its source texts, so every text wrapped in marks is one that
    // went through QCoreApplication::translate. The last installed translator is asked first.
    useLanguage(Language::German);
    MarkingTranslator marking;
    QCoreApplication::installTranslator(&marking);
    const QList<QWidget*> windows = makeAllWindows();
    QVERIFY(windows.size() >= 9);

    // What stays the same in every language: what the test put in (the entry, the user, the
    // device), the program's name and version, the maker's postal address, the currencies, the
    // byte units and the log's name for the standard tariff, which the log file and the tariff
    // settings carry as it is.
    const QSet<QString> data{QStringLiteral("T-Online"),
                             QStringLiteral("anna"),
                             QStringLiteral("ppp"),
                             QStringLiteral("tarifwacht"),
                             QStringLiteral("Tarifwacht"),
                             QStringLiteral("V"),
                             QStringLiteral("Musterstraße"),
                             QStringLiteral("Musterstadt"),
                             QStringLiteral("DM"),
                             QStringLiteral("EUR"),
                             QStringLiteral("B"),
                             QStringLiteral("kB"),
                             QStringLiteral("MB"),
                             QStringLiteral("GB"),
                             QStringLiteral("Standardtarif")};
    // The names of months and weekdays, which QLocale gives in the interface's language.
    QSet<QString> names = data;
    // German month and weekday names, long and short. The dot is removed from the short forms
    // because the word pattern stops before it, so the set must hold the bare word.
    const QLocale german(QLocale::German, QLocale::Germany);
    for (int month = 1; month <= 12; ++month)
        names << german.monthName(month)
              << german.monthName(month, QLocale::ShortFormat).remove(u'.');
    for (int day = 1; day <= 7; ++day)
        names << german.dayName(day) << german.dayName(day, QLocale::ShortFormat).remove(u'.');
    QStringList found;
    int marked = 0;
    for (QWidget* window : windows) {
        for (const auto& [where, text] : visibleTexts(window)) {
            // Counts every text that contains at least one mark.
            marked += text.contains(MarkingTranslator::kOpen);
            if (const QStringList words = unmarkedWords(text, names); !words.isEmpty())
                found << QStringLiteral("%1 in %2: %3").arg(window->objectName(), where, text);
        }
    }
    // The windows are destroyed and the marking translator removed before the checks, because a
    // failing QVERIFY leaves the slot at once.
    found.removeDuplicates();
    m_others.clear();
    m_window.reset();
    QCoreApplication::removeTranslator(&marking);
    for (const QString& line : std::as_const(found))
        qWarning().noquote() << line; // all of them: a failure message is cut short
    QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
    QVERIFY(marked > 300); // the walk does see the marked texts
}

void TestLanguage::missingTranslationKeepsGerman()
{
    // A missing .qm file makes useLanguage fail and leaves everything German, Qt's own texts
    // included.
    QVERIFY(!useLanguage(Language::English, m_dir->filePath("missing.qm")));
    QCOMPARE(currentLanguage(), Language::German);
    QCOMPARE(translated(QT_TRANSLATE_NOOP("Tarifwacht", "&Datei")), QStringLiteral("&Datei"));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Ja"));
    Form1& window = makeWindow();
    QCOMPARE(window.menuBar()->actions().front()->text(), QStringLiteral("&Datei"));

    // Without an explicit file, the translation is found and English takes effect.
    QVERIFY(useLanguage(Language::English));
    QCOMPARE(currentLanguage(), Language::English);
    QCOMPARE(translated(QT_TRANSLATE_NOOP("Tarifwacht", "&Datei")), QStringLiteral("&File"));
}

void TestLanguage::namesAndQtDialogs_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("state");     // Bayern in the options' state list
    QTest::addColumn<QString>("holiday");   // the first holiday of the year
    QTest::addColumn<QStringList>("box");   // the buttons of a real question box
    QTest::addColumn<QString>("fileLabel"); // Qt's own file dialog
    QTest::addColumn<QString>("noSound");   // the warning without the sound module

    QTest::newRow("German") << false << "Bayern"
                            << "Neujahr" << QStringList{"&Ja", "&Nein"} << "Datei&name:"
                            << "^Tarifwacht 2000: Das Tonmodul ";
    QTest::newRow("English") << true << "Bavaria"
                             << "New Year's Day" << QStringList{"&Yes", "&No"} << "File &name:"
                             << "^Tarifwacht 2000: the sound module ";
}

void TestLanguage::namesAndQtDialogs()
{
    QFETCH(bool, english);
    QFETCH(QString, state);
    QFETCH(QString, holiday);
    QFETCH(QStringList, box);
    QFETCH(QString, fileLabel);
    QFETCH(QString, noSound);

    QVERIFY(useLanguage(english ? Language::English : Language::German));
    Form1& window = makeWindow();
    // The state list is found by its object name. Its items carry the state code as data, and "BY"
    // is the one checked.
    auto* states = window.findChild<QComboBox*>(QStringLiteral("cboBundesland"));
    QVERIFY(states);
    QCOMPARE(states->itemText(states->findData(QStringLiteral("BY"))), state);
    // Holiday names follow the interface language.
    QCOMPARE(publicHolidays(2000, u"BY").front().name, holiday);

    // A box really shown: its buttons are read while it waits for an answer, then it is closed.
    MessageBox::setUnattended(false);
    QStringList buttons;
    // A zero-time single shot fires once the modal box runs its event loop. It reads the buttons
    // and rejects the box, which ends the question call.
    QTimer::singleShot(0, this, [&] {
        auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!shown)
            return;
        for (QAbstractButton* button : shown->buttons())
            buttons << button->text();
        shown->reject();
    });
    MessageBox::question(nullptr, QStringLiteral("?"));
    MessageBox::setUnattended(true);
    // Sorted because the order of the buttons depends on the platform's style.
    buttons.sort();
    box.sort();
    QCOMPARE(buttons, box);

    QFileDialog files;
    // Only the non-native dialog is built from Qt widgets, so the file name label exists to be
    // found.
    files.setOption(QFileDialog::DontUseNativeDialog);
    auto* name = files.findChild<QLabel*>(QStringLiteral("fileNameLabel"));
    QVERIFY(name);
    QCOMPARE(name->text(), fileLabel);

    // The sound module does not exist in the temporary directory. ignoreMessage both hides and
    // requires a warning matching the row's pattern, so the test fails if none is emitted.
    SignalPlayer player(m_dir->filePath("tarifwacht-sound.so"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(noSound));
    player.PlaySignal(m_dir->filePath("missing.wav"));
}

void TestLanguage::countedTexts_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("text");
    QTest::newRow("German, 1 day") << false << 1 << " (noch 1 Tag)";
    QTest::newRow("German, 2 days") << false << 2 << " (noch 2 Tage)";
    QTest::newRow("German, 31 days") << false << 31 << " (noch 31 Tage)";
    QTest::newRow("English, 1 day") << true << 1 << " (1 day left)";
    QTest::newRow("English, 2 days") << true << 2 << " (2 days left)";
    QTest::newRow("English, 21 days") << true << 21 << " (21 days left)";
}

// The days left of a billing period: one day is singular in both languages.
void TestLanguage::countedTexts()
{
    QFETCH(bool, english);
    QFETCH(int, days);
    QFETCH(QString, text);
    QVERIFY(useLanguage(english ? Language::English : Language::German));
    // Only exactly 1 takes the singular form, as the rows for 21 and 31 show.
    QCOMPARE(daysLeftText(days), text);
    // German is restored here as well, and again by cleanup.
    useLanguage(Language::German);
}

// A QApplication is needed because the test builds widgets.
QTEST_MAIN(TestLanguage)
#include "test_language.moc"
