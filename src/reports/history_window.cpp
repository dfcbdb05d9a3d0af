// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/history_window.h"

#include "common/language.h"
#include "common/options.h"
#include "common/widget_factory.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

// The chart exists only when a factory is given and it returns one. Period text, chart with
// stretch 1 and outlook stack top to bottom. The saved size is used when valid, else 800×500, and
// in either case it is bounded to the primary screen's available area.
HistoryWindow::HistoryWindow(CreateHistoryChartFunction create, const SettingsStore& store,
                             QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_store(store)
    , m_period(namedLabel(QStringLiteral("lblZeitraum"), QString(), this))
    , m_outlook(namedLabel(QStringLiteral("lblLimitPrognose"), QString(), this))
{
    setObjectName(QStringLiteral("frmVerlauf"));
    setWindowTitle(Tarifwacht::tr("Tarifwacht 2000 - Verlauf"));
    setWindowModality(Qt::NonModal);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_period);
    if (create)
        m_chart.reset(create(kHistoryChartInterfaceVersion, this));
    if (m_chart)
        layout->addWidget(m_chart->widget(), 1);
    layout->addWidget(m_outlook);
    m_outlook->hide();

    QSize size = readSetting(store, Options::VerlaufFenster);
    if (!size.isValid())
        size = QSize(800, 500);
    // Never larger than the screen it opens on.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableSize());
    resize(size);
}

HistoryWindow::~HistoryWindow() = default;

// Without a chart only the two texts change.
void HistoryWindow::showData(const HistoryChartData& data, const HistoryChartColours& colours,
                             const QString& periodText)
{
    m_period->setText(periodText);
    m_outlook->setText(data.outlook);
    m_outlook->setVisible(!data.outlook.isEmpty());
    if (m_chart)
        m_chart->show(data, colours);
}

void HistoryWindow::hideEvent(QHideEvent* event)
{
    // Kept when the window is closed, not at every step of a resize.
    writeOption(m_store, Options::VerlaufFenster,
                QStringLiteral("%1x%2").arg(width()).arg(height()));
    QWidget::hideEvent(event);
}
