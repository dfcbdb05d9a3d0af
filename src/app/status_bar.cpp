// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/status_bar.h"

#include "common/text_formats.h"
#include "tariff/day_kind.h"

#include <QLabel>

MainStatusBar::MainStatusBar(QWidget* parent)
    : QStatusBar(parent)
{
    setObjectName(QStringLiteral("StatusBar1"));
    m_date = new QLabel(this);
    m_date->setObjectName(QStringLiteral("StatusBar1.Panel1"));
    m_dayKind = new QLabel(this);
    m_dayKind->setObjectName(QStringLiteral("StatusBar1.Panel2"));
    // The date panel takes the stretch. The day kind is permanent, so a message from showMessage
    // covers the date but leaves the day kind on the right.
    addWidget(m_date, 1);
    addPermanentWidget(m_dayKind);
    setSizeGripEnabled(false);
    // A note that times out or is cleared leaves an empty message, so the tool tip set by showNote
    // goes with it.
    connect(this, &QStatusBar::messageChanged, this, [this](const QString& text) {
        if (text.isEmpty())
            setToolTip(QString());
    });
}

void MainStatusBar::showDay(QDate date, DayType type)
{
    m_date->setText(formatDateLine(date));
    m_dayKind->setText(dayTypeText(type));
}

void MainStatusBar::showNote(const QString& summary, const QString& detail, int ms)
{
    // The fixed window's status bar holds a short text; the whole one is its tool tip.
    showMessage(summary, ms);
    // Without a detail, the summary itself becomes the tool tip.
    setToolTip(detail.isEmpty() ? summary : detail);
}
