// SPDX-License-Identifier: GPL-3.0-or-later
// The "Verlauf" page of the "Verbindung" section: read when its tab is chosen, the chart module's
// series hold the bars of the view chosen, the message and the way back when there is nothing to
// show, and the picture saved as PNG and SVG.

#include "app/connection_section.h"
#include "common/language.h"
#include "common/message_box.h"
#include "common/options.h"
#include "fixture_log.h"
#include "manual_clock.h"
#include "reports/billing_settings.h"
#include "reports/history_page.h"
#include "reports/history_window.h"

#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QGraphicsSimpleTextItem>
#include <QHorizontalBarSeries>
#include <QImage>
#include <QLabel>
#include <QLegend>
#include <QLineSeries>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

namespace {

QString at(const QString& begin, const QString& duration, const QString& cost,
           const QString& connection, const QString& user)
{
    return begin + u'|' + duration + u"|1|" + cost + u'|' + connection + u'|' + user;
}

QByteArray exampleLog()
{
    return logOf(
        {at("01.03.2024, 10:00:00", "00:20:00", "1,20 DM", "T-Online", "anna"),
         at("03.03.2024, 23:59:59", "01:02:03", "12,34 DM", "AOL", "bernd") + "|1048576|2048",
         at("04.03.2024, 08:15:00", "00:10:00", "0,30 DM", "T-Online", "bernd")});
}

QBarSet* barsOf(QWidget* chartWidget)
{
    auto* view = qobject_cast<QChartView*>(chartWidget);
    if (!view)
        return nullptr;
    for (QAbstractSeries* series : view->chart()->series()) {
        if (auto* bars = qobject_cast<QAbstractBarSeries*>(series))
            return bars->barSets().value(0);
    }
    return nullptr;
}

// The chart's own labels of one kind ("bar" or "value") as shown, in their order on the axis.
QList<QGraphicsSimpleTextItem*> shownTexts(QWidget* chartWidget, const QString& kind)
{
    QChart* chart = qobject_cast<QChartView*>(chartWidget)->chart();
    const QAbstractSeries* bars = chart->series().value(0);
    const bool across = bars && bars->type() == QAbstractSeries::SeriesTypeHorizontalBar;
    // Names stand top to bottom, days left to right; values left to right under names, else
    // bottom to top.
    const bool byX = across ? kind == u"value" : kind == u"bar";
    QList<QGraphicsSimpleTextItem*> texts;
    for (QGraphicsItem* item : chart->childItems()) {
        auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(item);
        if (text && text->isVisible() && text->data(0).toString() == kind)
            texts.append(text);
    }
    std::sort(texts.begin(), texts.end(), [&](QGraphicsItem* a, QGraphicsItem* b) {
        return byX ? a->pos().x() < b->pos().x()
                   : (kind == u"value" ? a->pos().y() > b->pos().y() : a->pos().y() < b->pos().y());
    });
    return texts;
}

QStringList textsOf(const QList<QGraphicsSimpleTextItem*>& items)
{
    QStringList texts;
    for (const QGraphicsSimpleTextItem* item : items)
        texts.append(item->text());
    return texts;
}

// The labels the bars carry: names top to bottom, else days left to right.
QStringList barLabels(QWidget* chartWidget)
{
    return textsOf(shownTexts(chartWidget, QStringLiteral("bar")));
}

QList<double> valuesOf(const QBarSet* set)
{
    QList<double> values;
    for (int i = 0; set && i < set->count(); ++i)
        values << set->at(i);
    return values;
}

QStringList valueAxisLabels(QWidget* chartWidget)
{
    return textsOf(shownTexts(chartWidget, QStringLiteral("value")));
}

// What is wrong with the labels as laid out, or nothing: each whole in the view, none on
// another, none cut short by the chart.
QString labelProblem(QWidget* chartWidget)
{
    QList<QGraphicsSimpleTextItem*> texts = shownTexts(chartWidget, QStringLiteral("bar"));
    texts += shownTexts(chartWidget, QStringLiteral("value"));
    if (texts.isEmpty())
        return QStringLiteral("no labels");
    const QRectF view(QPointF(0, 0), QSizeF(chartWidget->size()));
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const QRectF box = texts[i]->sceneBoundingRect();
        if (!view.contains(box))
            return texts[i]->text() + QStringLiteral(" outside the view");
        if (texts[i]->text().contains(QStringLiteral("...")))
            return texts[i]->text() + QStringLiteral(" cut short");
        const QLegend* legend = qobject_cast<QChartView*>(chartWidget)->chart()->legend();
        if (legend->isVisible() && box.intersects(legend->geometry()))
            return texts[i]->text() + QStringLiteral(" on the legend");
        for (qsizetype j = i + 1; j < texts.size(); ++j) {
            if (box.intersects(texts[j]->sceneBoundingRect()))
                return texts[i]->text() + QStringLiteral(" on ") + texts[j]->text();
        }
    }
    return {};
}

QList<double> zeros(int count)
{
    return QList<double>(count, 0.0);
}

} // namespace

class TestHistoryPage : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init() { MessageBox::takeShown(); }
    void views_data();
    void views();
    void nothingToShow_data();
    void nothingToShow();
    void limitAsLines();
    void limitFromTheSettings_data();
    void limitFromTheSettings();
    void contractChooser_data();
    void contractChooser();
    void savesPicture_data();
    void savesPicture();
    void hoverShowsTheValue();
    void everyNameLabelled_data();
    void everyNameLabelled();
    void viewsFollowThePeriod_data();
    void viewsFollowThePeriod();
    void dayAxisOnScreen();
    void labelsWholeAndApart_data();
    void labelsWholeAndApart();
    void chartInItsOwnWindow();

private:
    // The section on the log at `log` (none when empty), its "Verlauf" tab chosen, on 15.03.2024.
    std::unique_ptr<ConnectionSection> sectionOn(const QByteArray& log);
    std::unique_ptr<ConnectionSection> sectionOn(const QByteArray& log, const SettingsStore& store);

    QTemporaryDir m_dir;
    const SettingsStore m_store{m_dir.filePath(QStringLiteral("config"))};
    ManualClock m_clock;
};

void TestHistoryPage::initTestCase()
{
    MessageBox::setUnattended(true);
    m_clock.setNow(QDateTime(QDate(2024, 3, 15), QTime(12, 0)));
}

std::unique_ptr<ConnectionSection> TestHistoryPage::sectionOn(const QByteArray& log)
{
    return sectionOn(log, m_store);
}

std::unique_ptr<ConnectionSection> TestHistoryPage::sectionOn(const QByteArray& log,
                                                              const SettingsStore& store)
{
    const QString path = m_dir.filePath(QStringLiteral("protokoll.dbx"));
    QFile::remove(path);
    if (!log.isNull() && !writeLog(path, log))
        qFatal("cannot write the fixture log");
    auto section = std::make_unique<ConnectionSection>(path, store, m_clock);
    section->resize(420, 320);
    section->show();
    section->TabStrip1()->setCurrentWidget(section->historyPage());
    return section;
}

void TestHistoryPage::views_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<int>("measure");
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<QStringList>("valueLabels");

    QList<double> days = zeros(31); // 14.02. to 15.03.2024
    days[16] = 120;
    days[18] = 1234;
    days[19] = 30;
    QTest::newRow("last 31 days, cost")
        << 0 << 0 << days << QStringList{"0,00 DM", "5,00 DM", "10,00 DM", "15,00 DM"};
    QList<double> volume = zeros(31);
    volume[18] = 1050624;
    QTest::newRow("last 31 days, volume")
        << 0 << 3 << volume << QStringList{"0 B", "500 kB", "1,00 MB", "1,50 MB"};
    QList<double> month = zeros(31);
    month[0] = 1200;
    month[2] = 3723;
    month[3] = 600;
    QTest::newRow("this month, online time")
        << 1 << 1 << month
        << QStringList{"00:00:00", "00:15:00", "00:30:00", "00:45:00", "01:00:00", "01:15:00"};
    QList<double> months = zeros(12);
    months[11] = 3;
    QTest::newRow("12 months, connections") << 2 << 2 << months << QStringList{"0", "1", "2", "3"};
    QList<double> hours = zeros(24);
    hours[8] = 30;
    hours[10] = 120;
    hours[23] = 1234;
    QTest::newRow("hours, cost") << 4 << 0 << hours
                                 << QStringList{"0,00 DM", "5,00 DM", "10,00 DM", "15,00 DM"};
    QTest::newRow("weekdays, connections")
        << 5 << 2 << QList<double>{1, 0, 0, 0, 1, 0, 1} << QStringList{"0", "1"};
    QTest::newRow("connections, cost") << 6 << 0 << QList<double>{150, 1234}
                                       << QStringList{"0,00 DM", "5,00 DM", "10,00 DM", "15,00 DM"};
    QTest::newRow("users, online time")
        << 7 << 1 << QList<double>{1200, 4323}
        << QStringList{"00:00:00", "00:15:00", "00:30:00", "00:45:00", "01:00:00", "01:15:00"};
}

// The view switches redraw from the figures read when the tab was chosen.
void TestHistoryPage::views()
{
    QFETCH(int, view);
    QFETCH(int, measure);
    const auto section = sectionOn(exampleLog());
    QCOMPARE(section->TabStrip1()->currentWidget(), section->historyPage());
    QVERIFY(MessageBox::takeShown().isEmpty());
    HistoryPage* page = section->historyPage();
    QVERIFY(page->chartWidget());
    QVERIFY(page->findChild<QPushButton*>("cmdBildSpeichern")->isEnabled());
    page->viewBox()->setCurrentIndex(view);
    page->measureBox()->setCurrentIndex(measure);
    const QBarSet* set = barsOf(page->chartWidget());
    QVERIFY(set);
    QTEST(valuesOf(set), "values");
    // As laid out on the page: where the value axis lies under names, it may leave some out.
    QFETCH(QStringList, valueLabels);
    QTRY_COMPARE(valueAxisLabels(page->chartWidget()), valueLabels);
}

void TestHistoryPage::nothingToShow_data()
{
    QTest::addColumn<QByteArray>("log");
    QTest::newRow("no log") << QByteArray();
    QTest::newRow("an empty log") << QByteArray("");
    QTest::newRow("no line counts") << logOf({"kein Eintrag", "01.03.2024|x|y|z"});
}

void TestHistoryPage::nothingToShow()
{
    QFETCH(QByteArray, log);
    const auto section = sectionOn(log);
    const QList<MessageBox::Shown> shown = MessageBox::takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().text, QString("Es existiert noch kein Protokoll!"));
    QCOMPARE(section->TabStrip1()->currentIndex(), 0);
    QVERIFY(!section->historyPage()->findChild<QPushButton*>("cmdBildSpeichern")->isEnabled());
}

// Where the period has a limit, the running total, the limit and the forecast are lines.
void TestHistoryPage::limitAsLines()
{
    const QString path = m_dir.filePath(QStringLiteral("protokoll.dbx"));
    QVERIFY(writeLog(path, exampleLog()));
    HistoryPage page(path, m_store, m_clock);
    page.setPeriodSource([](HistoryView view, QDate today) {
        HistoryPeriod period = historyPeriod(view, today);
        period.limit[size_t(HistoryMeasure::Cost)] = 2000;
        period.forecast[size_t(HistoryMeasure::Cost)] = 4000;
        return period;
    });
    QVERIFY(page.refresh());
    auto* view = qobject_cast<QChartView*>(page.chartWidget());
    QStringList lines;
    for (QAbstractSeries* series : view->chart()->series()) {
        if (auto* line = qobject_cast<QLineSeries*>(series))
            lines << line->name();
    }
    QCOMPARE(lines, (QStringList{"Summe", "Limit", "Prognose"}));
    // The legend under the labels of the days, not on them.
    page.resize(420, 320);
    page.show();
    QTRY_VERIFY2(labelProblem(page.chartWidget()).isEmpty(),
                 qPrintable(labelProblem(page.chartWidget())));
    page.viewBox()->setCurrentIndex(4); // hours: no period, no lines
    QCOMPARE(view->chart()->series().size(), 1);
}

void TestHistoryPage::limitFromTheSettings_data()
{
    QTest::addColumn<QString>("costLimit");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("outlook");
    // Only the 0,30 DM of 04.03. count: 30 + 30 x 19 / 12 = 77,5 cents at the period's end.
    QTest::newRow("a cost limit")
        << "20,00" << QStringList{"Summe", "Limit", "Warnschwelle", "Prognose"}
        << "Limit wird beim jetzigen Verbrauch bis zum 03.04.2024 nicht erreicht";
    QTest::newRow("a limit within reach")
        << "0,50" << QStringList{"Summe", "Limit", "Warnschwelle", "Prognose"}
        << "Limit voraussichtlich erreicht am 23.03."; // 30 + 8 x 2,5 = 50 on the 8th day on
    QTest::newRow("no limit") << "" << QStringList{} << QString();
}

// The billing settings of the store give the period and its limit; the bill, the forecast.
void TestHistoryPage::limitFromTheSettings()
{
    QFETCH(QString, costLimit);
    QTemporaryDir config;
    const SettingsStore store(config.path());
    QVERIFY(writeOption(store, Billing::Kostenlimit, costLimit));
    QVERIFY(writeOption(store, Billing::Stichtag, QStringLiteral("4")));
    const QString path = m_dir.filePath(QStringLiteral("protokoll.dbx"));
    QVERIFY(writeLog(path, exampleLog()));
    HistoryPage page(path, store, m_clock);
    QVERIFY(page.refresh());
    page.viewBox()->setCurrentIndex(int(HistoryView::BillingPeriod));
    const HistoryChartData& data = page.shownData();
    QCOMPARE(data.categories.first(), QString("4. Mär 2024")); // 04.03. to 03.04.2024
    QCOMPARE(data.categories.size(), 31);
    QStringList lines;
    for (const HistoryChartLine& line : data.lines)
        lines << line.name;
    QTEST(lines, "lines");
    auto* view = qobject_cast<QChartView*>(page.chartWidget());
    QCOMPARE(view->chart()->series().size(), 1 + lines.size());
    if (!lines.isEmpty())
        QCOMPARE(data.lines[1].points.first().y(), parseCostLimit(costLimit).value_or(0) * 1.0);
    QFETCH(QString, outlook);
    auto* shown = page.findChild<QLabel*>("lblLimitPrognose");
    QCOMPARE(shown->text(), outlook);
    QCOMPARE(shown->isVisibleTo(&page), !outlook.isEmpty());
}

void TestHistoryPage::contractChooser_data()
{
    QTest::addColumn<int>("contracts");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QString>("firstDay");
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<double>("limit");
    QTest::addColumn<QString>("headerLine");
    // "Festnetz" (Stichtag 1, limit 20,00) holds T-Online: 01.03. to 31.03.2024 with 1,20 DM on
    // the 1st and 0,30 DM on the 4th. "Mobil" (Stichtag 2, limit 10,00) holds AOL: 02.03. to
    // 01.04.2024 with 12,34 DM on the 3rd, its second day.
    QList<double> festnetz = zeros(31);
    festnetz[0] = 120;
    festnetz[3] = 30;
    QTest::newRow("first of two") << 2 << 0 << "1. Mär 2024" << festnetz << 2000.0
                                  << "Vertrag: Festnetz";
    QList<double> mobil = zeros(31);
    mobil[1] = 1234;
    QTest::newRow("second of two")
        << 2 << 1 << "2. Mär 2024" << mobil << 1000.0 << "Vertrag: Mobil";
    // One contract: no chooser, and every entry's bars as before there were several.
    QList<double> all = festnetz;
    all[2] = 1234;
    QTest::newRow("one: as before") << 1 << 0 << "1. Mär 2024" << all << 2000.0 << QString();
}

// With several contracts the billing view shows the chosen one's period, entries and limit.
void TestHistoryPage::contractChooser()
{
    QFETCH(int, contracts);
    QFETCH(int, chosen);
    QFETCH(QString, headerLine);
    QTemporaryDir config;
    const SettingsStore store(config.path());
    QList<SettingsValue> values{{"Vertrag1", "Name", "Festnetz"},
                                {"Vertrag1", "Auswahl", "1"},
                                {"Vertrag1", "Verbindungsliste", "T-Online"},
                                {"Vertrag1", "Stichtag", "1"},
                                {"Vertrag1", "Kostenlimit", "20,00"}};
    if (contracts > 1) {
        values << SettingsValue{"Vertrag2", "Name", "Mobil"}
               << SettingsValue{"Vertrag2", "Auswahl", "1"}
               << SettingsValue{"Vertrag2", "Verbindungsliste", "AOL"}
               << SettingsValue{"Vertrag2", "Stichtag", "2"}
               << SettingsValue{"Vertrag2", "Kostenlimit", "10,00"};
    }
    QVERIFY(store.setValues("Tarifwacht 2000", values));
    const QString path = m_dir.filePath(QStringLiteral("protokoll.dbx"));
    QVERIFY(writeLog(path, exampleLog()));
    HistoryPage page(path, store, m_clock);
    QVERIFY(page.refresh());
    page.viewBox()->setCurrentIndex(int(HistoryView::BillingPeriod));
    QComboBox* chooser = page.contractBox();
    QCOMPARE(chooser->objectName(), "cboVertrag");
    QCOMPARE(chooser->isVisibleTo(&page), contracts > 1);
    QCOMPARE(chooser->count(), contracts);
    chooser->setCurrentIndex(chosen);
    const HistoryChartData& data = page.shownData();
    QTEST(data.categories.first(), "firstDay");
    QTEST(data.values, "values");
    QVERIFY(!data.lines.isEmpty());
    QTEST(data.lines[1].points.first().y(), "limit");
    QCOMPARE(page.pictureHeader().contains(headerLine), !headerLine.isEmpty());
    // The views beside the period are the whole log's, whichever contract is chosen.
    page.viewBox()->setCurrentIndex(int(HistoryView::Connections));
    page.rangeBox()->setCurrentIndex(int(HistoryRange::WholeLog));
    QVERIFY(!chooser->isEnabled());
    QCOMPARE(page.shownData().values, (QList<double>{150, 1234}));
}

void TestHistoryPage::savesPicture_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("saved");
    QTest::newRow("PNG") << "verlauf.png" << true;
    QTest::newRow("SVG") << "verlauf.svg" << true;
    QTest::newRow("no such directory") << "fehlt/verlauf.png" << false;
}

void TestHistoryPage::savesPicture()
{
    QFETCH(QString, name);
    QFETCH(bool, saved);
    const auto section = sectionOn(exampleLog());
    HistoryPage* page = section->historyPage();
    const QString path = m_dir.filePath(name);
    // Once laid out, as a user sees it before saving.
    QTRY_VERIFY(page->chartWidget()->height() > 100);
    QCOMPARE(page->saveChart(path), saved);
    QCOMPARE(QFile::exists(path), saved);
    if (!saved)
        return;
    // Title, measure, view and period above the chart.
    QCOMPARE(page->pictureHeader(),
             (QStringList{"Tarifwacht 2000 - Verlauf: Kosten, Letzte 31 Tage",
                          "14.02.2024 bis 15.03.2024"}));
    if (name.endsWith(".png")) {
        const QImage image(path);
        QCOMPARE(image.width(), page->chartWidget()->width() * 2);
        QVERIFY(image.height() > page->chartWidget()->height() * 2 + 40);
        // Text in the band above the chart: not all of one colour.
        const QRgb background = image.pixel(0, 0);
        bool written = false;
        for (int y = 0; y < 40 && !written; ++y) {
            for (int x = 0; x < image.width() / 2 && !written; ++x)
                written = image.pixel(x, y) != background;
        }
        QVERIFY(written);
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray svg = file.readAll();
        QVERIFY(svg.contains("<svg"));
        QVERIFY(svg.contains("</svg>"));
        QVERIFY(svg.contains("Tarifwacht 2000 - Verlauf: Kosten, Letzte 31 Tage"));
        QVERIFY(svg.contains("14.02.2024 bis 15.03.2024"));
    }
}

void TestHistoryPage::hoverShowsTheValue()
{
    const auto section = sectionOn(exampleLog());
    HistoryPage* page = section->historyPage();
    page->viewBox()->setCurrentIndex(1); // this month
    QBarSet* set = barsOf(page->chartWidget());
    QVERIFY(set);
    emit set->hovered(true, 2);
    QCOMPARE(QToolTip::text(), QString("Sonntag, 3. März 2024: 12,34 DM"));
    page->measureBox()->setCurrentIndex(1);
    set = barsOf(page->chartWidget());
    emit set->hovered(true, 2);
    QCOMPARE(QToolTip::text(), QString("Sonntag, 3. März 2024: 01:02:03"));
}

void TestHistoryPage::everyNameLabelled_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<int>("pointSize"); // 0: as it is
    QTest::addColumn<QStringList>("shares");
    // 40 characters each, alike at the start and at the end.
    QTest::newRow("connections") << 6 << 0 << QStringList{"(10 %)", "(20 %)", "(30 %)", "(40 %)"};
    QTest::newRow("users") << 7 << 0 << QStringList{"(10 %)", "(20 %)", "(30 %)", "(40 %)"};
    QTest::newRow("connections, large text")
        << 6 << 18 << QStringList{"(10 %)", "(20 %)", "(30 %)", "(40 %)"};
}

// Every bar carries its name and its share, however long the names.
void TestHistoryPage::everyNameLabelled()
{
    QFETCH(int, view);
    QFETCH(int, pointSize);
    QFETCH(QStringList, shares);
    QStringList names;
    QStringList users;
    QStringList records;
    for (int i = 1; i <= 4; ++i) {
        names << QStringLiteral("Deutsche Telekom T-Online ISDN Tarif Nr%1").arg(i);
        users << QStringLiteral("Benutzerkonto mit einem langen Namen Nr%1").arg(i);
        records << at(QStringLiteral("0%1.03.2024, 10:00:00").arg(i), "00:10:00",
                      QStringLiteral("%1,00 DM").arg(i), names.last(), users.last());
    }
    QCOMPARE(names.first().size(), 40);
    QCOMPARE(users.first().size(), 40);
    // The chart's labels take the program's font when the chart is made.
    const QFont normal = QApplication::font();
    if (pointSize > 0) {
        QFont font = normal;
        font.setPointSize(pointSize);
        QApplication::setFont(font);
    }
    const auto section = sectionOn(logOf(records));
    const auto restoreFont = qScopeGuard([&] { QApplication::setFont(normal); });
    HistoryPage* page = section->historyPage();
    page->viewBox()->setCurrentIndex(view);
    const QStringList& full = view == 6 ? names : users;
    // What is wrong with the labels as laid out, or nothing.
    const auto problem = [&]() -> QString {
        const QStringList labels = barLabels(page->chartWidget());
        if (labels.size() != 4)
            return QStringLiteral("labels: ") + labels.join(u'|');
        for (int i = 0; i < 4; ++i) {
            // Whole where the plot has the room; cut in the middle where it has not, so that the
            // start and the distinguishing end stay.
            const QString name = labels[i].chopped(shares[i].size()).trimmed();
            if (!labels[i].endsWith(shares[i]) || !name.startsWith(full[i].left(4)) ||
                !name.endsWith(full[i].right(3)) || (pointSize == 0 && name != full[i]))
                return labels[i];
        }
        return labelProblem(page->chartWidget());
    };
    QTRY_VERIFY2(problem().isEmpty(), qPrintable(problem()));
}

void TestHistoryPage::viewsFollowThePeriod_data()
{
    QTest::addColumn<int>("range");
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<QString>("period");
    QTest::newRow("billing period")
        << 0 << QList<double>{150, 1234} << "Abrechnungszeitraum: 01.03.2024 bis 31.03.2024";
    QTest::newRow("last 31 days") << 1 << QList<double>{150, 1234}
                                  << "Letzte 31 Tage: 14.02.2024 bis 15.03.2024";
    QTest::newRow("12 months") << 2 << QList<double>{650, 1234}
                               << "Letzte 12 Monate: 01.04.2023 bis 15.03.2024";
    QTest::newRow("whole log") << 3 << QList<double>{650, 1434}
                               << "Gesamtes Protokoll: 01.02.2023 bis 04.03.2024";
}

// The connection view counts what lies in the period chosen, and says which.
void TestHistoryPage::viewsFollowThePeriod()
{
    QFETCH(int, range);
    const QByteArray log =
        exampleLog() + logOf({at("10.01.2024, 10:00:00", "00:10:00", "5,00 DM", "T-Online", "anna"),
                              at("01.02.2023, 10:00:00", "00:10:00", "2,00 DM", "AOL", "anna")});
    const auto section = sectionOn(log);
    HistoryPage* page = section->historyPage();
    QVERIFY(!page->rangeBox()->isEnabled()); // the days have their own period
    page->viewBox()->setCurrentIndex(int(HistoryView::Connections));
    QVERIFY(page->rangeBox()->isEnabled());
    page->rangeBox()->setCurrentIndex(range);
    QTEST(valuesOf(barsOf(page->chartWidget())), "values");
    QTEST(page->findChild<QLabel*>("lblZeitraum")->text(), "period");
}

// The labels under the days name month and year where the axis starts and where it crosses
// into another month, also where the others are thinned.
void TestHistoryPage::dayAxisOnScreen()
{
    const auto section = sectionOn(exampleLog());
    HistoryPage* page = section->historyPage();
    QTRY_VERIFY(barLabels(page->chartWidget()).contains("14. Feb 2024"));
    const QStringList labels = barLabels(page->chartWidget());
    QVERIFY2(labels.contains("1. Mär"), qPrintable(labels.join(u',')));
    QVERIFY(labels.size() < 31); // thinned at this width
}

void TestHistoryPage::labelsWholeAndApart_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<int>("measure");
    QTest::addColumn<bool>("english");
    QTest::addColumn<int>("pointSize"); // 0: as it is
    for (int view = 0; view < kHistoryViewCount; ++view) {
        for (const bool english : {false, true}) {
            QTest::addRow("%s, cost, %s", qPrintable(historyViewNames().value(view)),
                          english ? "English" : "German")
                << view << 0 << english << 0;
        }
    }
    QTest::newRow("connections, volume, large text") << 6 << 3 << true << 16;
    QTest::newRow("last 31 days, online time, large text") << 0 << 1 << false << 16;
}

// Every label the chart shows stands whole in the view and apart from the others: the value
// axis' money under names read "0,00 E..." where the chart cut it to its share of the axis.
void TestHistoryPage::labelsWholeAndApart()
{
    QFETCH(int, view);
    QFETCH(int, measure);
    QFETCH(bool, english);
    QFETCH(int, pointSize);
    QVERIFY(useLanguage(english ? Language::English : Language::German));
    const QFont normal = QApplication::font();
    const auto restore = qScopeGuard([&] {
        QApplication::setFont(normal);
        useLanguage(Language::German);
    });
    if (pointSize > 0) {
        QFont font = normal;
        font.setPointSize(pointSize);
        QApplication::setFont(font);
    }
    const auto section = sectionOn(exampleLog());
    HistoryPage* page = section->historyPage();
    page->viewBox()->setCurrentIndex(view);
    page->measureBox()->setCurrentIndex(measure);
    QTRY_VERIFY2(labelProblem(page->chartWidget()).isEmpty(),
                 qPrintable(labelProblem(page->chartWidget())));
    QVERIFY(!valueAxisLabels(page->chartWidget()).isEmpty());
    QVERIFY(!barLabels(page->chartWidget()).isEmpty());
}

// A button opens the chart in a window of its own that follows the page and keeps its size.
void TestHistoryPage::chartInItsOwnWindow()
{
    QTemporaryDir config;
    const SettingsStore store(config.path());
    {
        const auto section = sectionOn(exampleLog(), store);
        HistoryPage* page = section->historyPage();
        QVERIFY(page->refresh());
        QTest::mouseClick(page->findChild<QPushButton*>("cmdEigenesFenster"), Qt::LeftButton);
        HistoryWindow* window = page->ownWindow();
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QVERIFY(window->isWindow());
        QCOMPARE(window->windowModality(), Qt::NonModal);
        QVERIFY(window->maximumWidth() > 2000);
        QCOMPARE(valuesOf(barsOf(window->chart()->widget())),
                 valuesOf(barsOf(page->chartWidget())));
        page->viewBox()->setCurrentIndex(int(HistoryView::Users));
        QCOMPARE(valuesOf(barsOf(window->chart()->widget())), (QList<double>{120, 1264}));
        window->resize(700, 500);
        window->close();
        QCOMPARE(readOption(store, Options::VerlaufFenster), QString("700x500"));
    }
    const auto section = sectionOn(exampleLog(), store);
    HistoryPage* page = section->historyPage();
    QVERIFY(page->refresh());
    QTest::mouseClick(page->findChild<QPushButton*>("cmdEigenesFenster"), Qt::LeftButton);
    QVERIFY(page->ownWindow());
    QCOMPARE(page->ownWindow()->size(), QSize(700, 500));
    // Larger than the page: the chart takes the room.
    QVERIFY(page->ownWindow()->chart()->widget()->width() > page->chartWidget()->width());
    page->ownWindow()->close();
}

QTEST_MAIN(TestHistoryPage)
#include "test_history_page.moc"
