// SPDX-License-Identifier: GPL-3.0-or-later
// The "Verlauf" page of the "Verbindung" section: read when its tab is chosen, the chart module's
// series hold the bars of the view chosen, the message and the way back when there is nothing to
// show, and the picture saved as PNG and SVG.

#include "common/message_box.h"
#include "fixture_log.h"
#include "manual_clock.h"
#include "reports/billing_settings.h"
#include "reports/connection_section.h"
#include "reports/history_page.h"

#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QImage>
#include <QLineSeries>
#include <QPushButton>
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
        if (auto* bars = qobject_cast<QBarSeries*>(series))
            return bars->barSets().value(0);
    }
    return nullptr;
}

QList<double> valuesOf(const QBarSet* set)
{
    QList<double> values;
    for (int i = 0; i < set->count(); ++i)
        values << set->at(i);
    return values;
}

QStringList valueAxisLabels(QWidget* chartWidget)
{
    auto* view = qobject_cast<QChartView*>(chartWidget);
    const auto axes = view->chart()->axes(Qt::Vertical);
    auto* axis = axes.isEmpty() ? nullptr : qobject_cast<QCategoryAxis*>(axes.first());
    return axis ? axis->categoriesLabels() : QStringList();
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
    void savesPicture_data();
    void savesPicture();
    void hoverShowsTheValue();

private:
    // The section on the log at `log` (none when empty), its "Verlauf" tab chosen, on 15.03.2024.
    std::unique_ptr<ConnectionSection> sectionOn(const QByteArray& log);

    QTemporaryDir m_dir;
    ManualClock m_clock;
};

void TestHistoryPage::initTestCase()
{
    MessageBox::setUnattended(true);
    m_clock.setNow(QDateTime(QDate(2024, 3, 15), QTime(12, 0)));
}

std::unique_ptr<ConnectionSection> TestHistoryPage::sectionOn(const QByteArray& log)
{
    const QString path = m_dir.filePath(QStringLiteral("protokoll.dbx"));
    QFile::remove(path);
    if (!log.isNull() && !writeLog(path, log))
        qFatal("cannot write the fixture log");
    auto section = std::make_unique<ConnectionSection>();
    section->setLogPath(path);
    section->setClock(&m_clock);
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
    QTEST(valueAxisLabels(page->chartWidget()), "valueLabels");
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
    HistoryPage page;
    page.setLogPath(path);
    page.setClock(&m_clock);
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
    page.viewBox()->setCurrentIndex(4); // hours: no period, no lines
    QCOMPARE(view->chart()->series().size(), 1);
}

void TestHistoryPage::limitFromTheSettings_data()
{
    QTest::addColumn<QString>("costLimit");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("a cost limit") << "20,00" << QStringList{"Summe", "Limit", "Prognose"};
    QTest::newRow("no limit") << "" << QStringList{};
}

// The billing settings of the store give the period and its limit; the bill, the forecast.
void TestHistoryPage::limitFromTheSettings()
{
    QFETCH(QString, costLimit);
    QTemporaryDir config;
    const SettingsStore store(config.path());
    QVERIFY(writeBillingValue(store, Billing::Kostenlimit, costLimit));
    QVERIFY(writeBillingValue(store, Billing::Stichtag, QStringLiteral("4")));
    const QString path = m_dir.filePath(QStringLiteral("protokoll.dbx"));
    QVERIFY(writeLog(path, exampleLog()));
    HistoryPage page;
    page.setLogPath(path);
    page.setClock(&m_clock);
    page.setSettingsStore(&store);
    QVERIFY(page.refresh());
    page.viewBox()->setCurrentIndex(int(HistoryView::BillingPeriod));
    const HistoryChartData& data = page.shownData();
    QCOMPARE(data.categories.first(), QString("4.")); // 04.03. to 03.04.2024
    QCOMPARE(data.categories.size(), 31);
    QStringList lines;
    for (const HistoryChartLine& line : data.lines)
        lines << line.name;
    QTEST(lines, "lines");
    auto* view = qobject_cast<QChartView*>(page.chartWidget());
    QCOMPARE(view->chart()->series().size(), 1 + lines.size());
    if (!lines.isEmpty())
        QCOMPARE(data.lines[1].points.first().y(), 2000.0);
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
    if (name.endsWith(".png")) {
        const QImage image(path);
        QCOMPARE(image.size(), page->chartWidget()->size() * 2);
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray svg = file.readAll();
        QVERIFY(svg.contains("<svg"));
        QVERIFY(svg.contains("</svg>"));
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

QTEST_MAIN(TestHistoryPage)
#include "test_history_page.moc"
