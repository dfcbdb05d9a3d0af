// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_tray.h"

#include "app/status_frame.h"
#include "common/app_info.h"
#include "common/colours.h"
#include "common/language.h"
#include "monitor/connection_model.h"
#include "monitor/connection_watcher.h"

#include <QMenu>
#include <QPainter>

namespace {

// The tray picture with a warning emblem: an amber disc with "!" in the lower right corner.
QIcon withWarningEmblem(const QIcon& icon)
{
    QIcon marked;
    // One pixmap for each of six sizes, so the icon can pick the closest size the tray asks for.
    for (const int size : {16, 22, 24, 32, 48, 64}) {
        QPixmap pixmap = icon.pixmap(size, size);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // The disc is 55% of the side, in the lower right corner. At 32 px, d is 17.6 and the disc
        // spans 14.4 to 32.
        const qreal d = size * 0.55;
        const QRectF disc(size - d, size - d, d, d);
        // The pen grows with the size and is at least 1 px: 48 px gives 2.
        painter.setPen(QPen(Qt::black, std::max(1.0, size / 24.0)));
        painter.setBrush(Colours::BudgetWarning);
        // Shrinking by half a pixel keeps the outline inside the pixmap's edge.
        painter.drawEllipse(disc.adjusted(0.5, 0.5, -0.5, -0.5));
        QFont font = painter.font();
        font.setBold(true);
        // The "!" is 80% of the disc's diameter, e.g. int(17.6 × 0.8) = 14 px at size 32.
        font.setPixelSize(int(d * 0.8));
        painter.setFont(font);
        painter.drawText(disc, Qt::AlignCenter, QStringLiteral("!"));
        // The painter must end before the pixmap is copied into the icon.
        painter.end();
        marked.addPixmap(pixmap);
    }
    return marked;
}

} // namespace

// The icon starts with the offline picture; showPicture changes it later.
MainTray::MainTray(QWidget* window)
    : QSystemTrayIcon(statusIcon(false), window)
{
    setObjectName(QStringLiteral("TrayIcon"));
    setToolTip(applicationTitle());

    // Parented to the window, so the menu is deleted with it, not with the tray icon.
    auto* popup = new QMenu(window);
    popup->setObjectName(QStringLiteral("mnuPopup"));
    QAction* open = popup->addAction(Tarifwacht::tr("Fenster &öffnen"));
    open->setObjectName(QStringLiteral("mnuOeffnen"));
    popup->setDefaultAction(open); // drawn bold
    connect(open, &QAction::triggered, this, &MainTray::openWanted);
    QAction* quit = popup->addAction(Tarifwacht::tr("&Beenden"));
    quit->setObjectName(QStringLiteral("mnuPopupBeenden"));
    connect(quit, &QAction::triggered, this, &MainTray::quitWanted);
    setContextMenu(popup); // the right button opens it

    // Only Trigger, a plain click, opens the window. The right button is served by the context
    // menu, and other reasons are ignored.
    connect(this, &QSystemTrayIcon::activated, this, [this](ActivationReason reason) {
        if (reason == Trigger)
            emit openWanted();
    });
}

void MainTray::showPicture(bool online, bool warning)
{
    const QIcon icon = statusIcon(online);
    setIcon(warning ? withWarningEmblem(icon) : icon);
}

void MainTray::follow(const ConnectionWatcher& watcher, const ConnectionModel& model)
{
    // The watcher and model are captured by reference, so they must live as long as this
    // connection does.
    connect(&model, &ConnectionModel::textChanged, this,
            [this, &watcher, &model](ConnectionModel::Field field) {
                // Only changes to the received, sent or data fields rebuild the meter lines.
                if (field != ConnectionModel::Received && field != ConnectionModel::Sent &&
                    field != ConnectionModel::Data)
                    return;
                // The lines are rebuilt from nothing each time. While the watcher is not metering
                // they stay empty, and the tool tip drops them.
                m_meterLines.clear();
                if (watcher.isMetering()) {
                    if (const QString volume = model.volumeSummary(); !volume.isEmpty())
                        m_meterLines << volume;
                    if (const QString data = model.text(ConnectionModel::Data); !data.isEmpty())
                        m_meterLines << Tarifwacht::tr("Daten: %1").arg(data);
                }
                composeToolTip();
            });
    // Going offline clears the meter lines and the running text but keeps the warnings, which only
    // showBudget replaces.
    connect(&watcher, &ConnectionWatcher::wentOffline, this, [this] {
        m_meterLines.clear();
        m_running.clear();
        composeToolTip();
    });
}

void MainTray::showBudget(const QString& running, const QStringList& warnings)
{
    // Both values are kept so that composeToolTip can combine them with the meter lines, which
    // arrive separately.
    m_running = running;
    m_warnings = warnings;
    composeToolTip();
}

void MainTray::composeToolTip()
{
    // Order of the lines: title, running connection, meter lines, then one warning line joining
    // every warning.
    QStringList tip{applicationTitle()};
    if (!m_running.isEmpty())
        tip << m_running;
    tip << m_meterLines;
    if (!m_warnings.isEmpty())
        tip << Tarifwacht::tr("Warnung – ") + m_warnings.join(QStringLiteral(", "));
    setToolTip(tip.join(u'\n'));
}
