// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/status_frame.h"

#include "common/artwork.h"
#include "common/language.h"
#include "common/readable_colours.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The state text in the warning colour while a limit warns (its "budgetWarning"), otherwise in
// the window's text colour; either matched to the palette it stands on.
void colourStateText(QWidget* label)
{
    const QPalette window = label->parentWidget()->palette();
    const QColor wanted = label->property("budgetWarning").toBool()
                              ? warningTextColour(window)
                              : window.color(QPalette::WindowText);
    if (label->palette().color(QPalette::WindowText) == wanted)
        return;
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, wanted);
    label->setPalette(palette);
}

} // namespace

QIcon statusIcon(bool online)
{
    return artworkIcon(online ? u"status_online" : u"status_offline");
}

StatusFrame::StatusFrame(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("fraStatus"));
    setFrameShape(QFrame::StyledPanel);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    // Both pictures stand at the same place; one of them is shown.
    m_pictures = new QStackedWidget(this);
    for (int i = 0; i < 2; ++i) {
        m_images[i] = new QLabel(m_pictures);
        m_images[i]->setObjectName(QStringLiteral("ImgStatus(%1)").arg(i));
        m_images[i]->setFixedSize(32, 32);
        m_images[i]->setAccessibleName(i == 0 ? Tarifwacht::tr("Online")
                                              : Tarifwacht::tr("Offline"));
        m_pictures->addWidget(m_images[i]);
    }
    // The online picture is drawn when it is first needed; drawing it costs start-up time.
    m_images[1]->setPixmap(statusIcon(false).pixmap(QSize(32, 32), devicePixelRatioF()));
    m_pictures->setCurrentWidget(m_images[1]);
    m_pictures->setFixedSize(32, 32);
    m_state = new QLabel(Tarifwacht::tr("Offline-Zustand."), this);
    m_state->setObjectName(QStringLiteral("lblStatus"));
    followPalette(m_state, colourStateText);
    m_user = new QLabel(this);
    m_user->setObjectName(QStringLiteral("lblUser"));
    layout->addWidget(m_pictures);
    auto* texts = new QVBoxLayout;
    texts->addWidget(m_state);
    texts->addWidget(m_user);
    layout->addLayout(texts, 1);
}

void StatusFrame::showPicture(bool online)
{
    if (online && m_images[0]->pixmap().isNull())
        m_images[0]->setPixmap(statusIcon(true).pixmap(QSize(32, 32), devicePixelRatioF()));
    m_pictures->setCurrentWidget(m_images[online ? 0 : 1]);
}

void StatusFrame::showState(const QString& text)
{
    m_state->setText(text);
}

void StatusFrame::showUser(const QString& userName)
{
    m_user->setText(Tarifwacht::tr("Benutzer: %1").arg(userName));
}

void StatusFrame::showWarnings(const QStringList& warnings)
{
    const bool warning = !warnings.isEmpty();
    m_state->setToolTip(warning ? warnings.join(u'\n') : QString());
    m_state->setProperty("budgetWarning", warning);
    colourStateText(m_state);
}
