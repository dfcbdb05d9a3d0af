// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/connection_section.h"

#include "common/accessible_names.h"
#include "common/language.h"
#include "common/message_box.h"
#include "common/options.h"
#include "common/readable_colours.h"
#include "common/text_formats.h"
#include "common/widget_factory.h"
#include "monitor/connection_model.h"
#include "reports/billing_page.h"
#include "reports/history_page.h"
#include "reports/statistics.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHelpEvent>
#include <QPainter>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabWidget>
#include <QToolTip>
#include <QVBoxLayout>

#include <iterator>

QSize ElidedLabel::minimumSizeHint() const
{
    // Room for "…" at least; any more the label takes when the page has it.
    const QSize hint = QLabel::minimumSizeHint();
    const int least = fontMetrics().horizontalAdvance(QStringLiteral("W…")) + 2 * margin() +
                      contentsMargins().left() + contentsMargins().right();
    return {std::min(hint.width(), least), hint.height()};
}

QRect ElidedLabel::textRect() const
{
    return contentsRect().adjusted(margin(), margin(), -margin(), -margin());
}

bool ElidedLabel::isElided() const
{
    return fontMetrics().horizontalAdvance(text()) > textRect().width();
}

QString ElidedLabel::shownText() const
{
    return isElided() ? fontMetrics().elidedText(text(), Qt::ElideRight, textRect().width())
                      : text();
}

// Worked out when asked, so the tool tip follows every change of the text and of the width.
bool ElidedLabel::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        if (isElided()) {
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    return QLabel::event(event);
}

void ElidedLabel::paintEvent(QPaintEvent* event)
{
    if (!isElided()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    style()->drawItemText(&painter, textRect(),
                          int(QStyle::visualAlignment(layoutDirection(), alignment())), palette(),
                          isEnabled(), shownText(), foregroundRole());
}

namespace {

// A long name is cut off with "…" on the connection page (ElidedLabel); the statistics page
// gives it a second line instead.
template <typename Label = ValueLabel>
QLabel* valueLabel(const QString& name, const QString& text, QWidget* parent)
{
    auto* label = makeNamed<Label>(name, text, parent);
    // Entry and user names are shown as they are, never read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

// The names come from the dial-up service, which may give megabytes: the labels get them cut
// (shownName), so that neither the layout nor a paint ever goes through a whole one.
void ConnectionSection::showConnection(const ConnectionModel& connection)
{
    for (int field = 0; field < ConnectionModel::FieldCount; ++field)
        m_current[field]->setText(shownName(connection.text(ConnectionModel::Field(field))));
    connect(&connection, &ConnectionModel::textChanged, this,
            [this](ConnectionModel::Field field, const QString& text) {
                m_current[field]->setText(shownName(text));
            });
}

ConnectionSection::ConnectionSection(const QString& logPath, const SettingsStore& store,
                                     const Clock& clock, QWidget* parent, Pages pages)
    : QWidget(parent)
    , m_logPath(logPath)
    , m_store(store)
    , m_clock(clock)
    , m_tabs(new QTabWidget(this))
{
    setObjectName(QStringLiteral("frmDetails(0)"));
    m_tabs->setObjectName(QStringLiteral("TabStrip1"));
    m_tabs->setAccessibleName(Tarifwacht::tr("Verbindung"));
    m_tabs->addTab(makeConnectionPage(), Tarifwacht::tr("Letzte Verbindung"));
    // The other pages stand in by an empty page until they are first chosen, when so asked.
    for (const char* title : kLaterPageTitles)
        m_tabs->addTab(new QWidget(this), translated(title));
    if (pages == Pages::AllNow) {
        for (int index = 1; index < m_tabs->count(); ++index)
            buildPage(index);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabs);
    // By position: the first tab's caption changes while a connection runs.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        buildPage(index);
        if (index == 1)
            showStatistics();
        else if (m_history && m_tabs->widget(index) == m_history)
            showHistory();
    });
}

// Tabs 1 to 3: "Statistik", "Abrechnung", "Verlauf".
const char* const ConnectionSection::kLaterPageTitles[3] = {
    QT_TRANSLATE_NOOP("Tarifwacht", "Statistik"), QT_TRANSLATE_NOOP("Tarifwacht", "Abrechnung"),
    QT_TRANSLATE_NOOP("Tarifwacht", "Verlauf")};

void ConnectionSection::buildPage(int index)
{
    QWidget* page = nullptr;
    if (index == 1 && !m_statistics[0]) {
        page = makeStatisticsPage();
    } else if (index == 2 && !m_billing) {
        m_billing = new BillingPage(this);
        connect(m_billing, &BillingPage::shown, this, &ConnectionSection::billingShown);
        if (m_pendingBills)
            m_billing->showBills(*m_pendingBills);
        m_pendingBills.reset();
        // The bill has more rows than the other pages; with large fonts or a high scale they
        // scroll rather than being squeezed until their texts are cut.
        auto* billingScroll = new QScrollArea(this);
        billingScroll->setObjectName(QStringLiteral("BillingScroll"));
        billingScroll->setAccessibleName(Tarifwacht::tr("Abrechnung"));
        billingScroll->setFrameShape(QFrame::NoFrame);
        billingScroll->setWidgetResizable(true);
        billingScroll->setWidget(m_billing);
        billingScroll->viewport()->setAutoFillBackground(false);
        m_billing->setAutoFillBackground(false);
        page = billingScroll;
    } else if (index == 3 && !m_history) {
        m_history = new HistoryPage(m_logPath, m_store, m_clock, this);
        page = m_history;
    }
    if (!page)
        return;
    QWidget* standIn = m_tabs->widget(index);
    const QSignalBlocker quiet(m_tabs); // the page replaces its stand-in; nothing was chosen
    const bool chosen = m_tabs->currentIndex() == index;
    m_tabs->insertTab(index, page, m_tabs->tabText(index));
    m_tabs->removeTab(index + 1);
    if (chosen)
        m_tabs->setCurrentIndex(index);
    delete standIn;
}

HistoryPage* ConnectionSection::historyPage()
{
    buildPage(3);
    return m_history;
}

BillingPage* ConnectionSection::billingPage()
{
    buildPage(2);
    return m_billing;
}

void ConnectionSection::showBills(const std::vector<ContractBudget>& contracts)
{
    if (m_billing)
        m_billing->showBills(contracts);
    else
        m_pendingBills = contracts;
}

QWidget* ConnectionSection::makeConnectionPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("Frame3"));
    auto* grid = new QGridLayout(page);
    // The connection's seven texts, then its data volume.
    const char* const captions[] = {QT_TRANSLATE_NOOP("Tarifwacht", "Verbindungsbeginn:"),
                                    QT_TRANSLATE_NOOP("Tarifwacht", "Dauer:"),
                                    QT_TRANSLATE_NOOP("Tarifwacht", "Einheiten:"),
                                    QT_TRANSLATE_NOOP("Tarifwacht", "Kosten:"),
                                    QT_TRANSLATE_NOOP("Tarifwacht", "Verbindung:"),
                                    QT_TRANSLATE_NOOP("Tarifwacht", "Gerät:"),
                                    QT_TRANSLATE_NOOP("Tarifwacht", "Benutzer:"),
                                    QT_TRANSLATE_NOOP("Tarifwacht", "Empfangen:"),
                                    QT_TRANSLATE_NOOP("Tarifwacht", "Gesendet:")};
    static_assert(std::size(captions) == ConnectionModel::FieldCount);
    for (int i = 0; i < ConnectionModel::FieldCount; ++i) {
        grid->addWidget(new QLabel(translated(captions[i]), page), i, 0);
        m_current[i] =
            valueLabel<ElidedLabel>(QStringLiteral("lblCurrent(%1)").arg(i), QString(), page);
        nameValueLabel(m_current[i], translated(captions[i]));
        grid->addWidget(m_current[i], i, 1);
    }
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(ConnectionModel::FieldCount, 1);
    return page;
}

QWidget* ConnectionSection::makeStatisticsPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("Frame4"));
    auto* grid = new QGridLayout(page);
    int row = 0;
    int headings = 0;
    auto heading = [&](const QString& text) {
        // Some room above the second group, so the two read as two.
        if (row > 0)
            grid->setRowMinimumHeight(row++, 8);
        auto* label = new QLabel(text, page);
        label->setObjectName(QStringLiteral("Heading(%1)").arg(headings));
        setPaletteTextColour(label, headingColour);
        auto* rule = new QFrame(page);
        rule->setObjectName(QStringLiteral("HeadingRule(%1)").arg(headings++));
        rule->setFrameShape(QFrame::HLine);
        rule->setFrameShadow(QFrame::Plain);
        setPaletteTextColour(rule, headingColour);
        grid->addWidget(label, row++, 0, 1, 2);
        grid->addWidget(rule, row++, 0, 1, 2);
    };
    // The value labels show their numbers until the first computation.
    auto value = [&](const QString& caption, int index) {
        grid->addWidget(new QLabel(caption, page), row, 0, Qt::AlignLeft | Qt::AlignTop);
        m_statistics[index] =
            valueLabel(QStringLiteral("lblMonatr(%1)").arg(index), QString::number(index), page);
        nameValueLabel(m_statistics[index], caption);
        grid->addWidget(m_statistics[index], row++, 1);
    };
    heading(Tarifwacht::tr("Durchschnitt pro Tag"));
    value(Tarifwacht::tr("Verbindungsdauer:"), 1);
    value(Tarifwacht::tr("Kosten:"), 2);
    value(Tarifwacht::tr("Einwahlen:"), 3);
    value(Tarifwacht::tr("Datenvolumen:"), 5);
    heading(Tarifwacht::tr("Häufigkeit"));
    value(Tarifwacht::tr("Häufigste Verbindung:"), 0);
    value(Tarifwacht::tr("Häufigster Benutzer:"), 4);
    // A long entry or user name takes a second line rather than running off the page.
    m_statistics[0]->setWordWrap(true);
    m_statistics[4]->setWordWrap(true);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(row, 1);
    return page;
}

// Worked out afresh from the whole log each time the page is chosen.
void ConnectionSection::showStatistics()
{
    const std::optional<LogStatistics> statistics = computeStatistics(m_logPath);
    if (!statistics) {
        MessageBox::information(this, Tarifwacht::tr("Es existiert noch kein Protokoll!"));
        m_tabs->setCurrentIndex(0);
        return;
    }
    const StatisticsTexts texts = statisticsTexts(*statistics, chosenCurrency(m_store));
    // The most frequent names are cut as on the connection page; the figures are short anyway.
    for (int i = 0; i < int(texts.size()); ++i) {
        if (texts[size_t(i)])
            m_statistics[i]->setText(shownName(*texts[size_t(i)]));
    }
    if (const auto volume = volumePerDayText(*statistics))
        m_statistics[5]->setText(*volume);
}

// Read afresh each time the page is chosen, as the statistics are.
void ConnectionSection::showHistory()
{
    if (!m_history->refresh()) {
        MessageBox::information(this, Tarifwacht::tr("Es existiert noch kein Protokoll!"));
        m_tabs->setCurrentIndex(0);
    }
}
