// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/section_bar.h"

#include "common/artwork.h"
#include "common/colours.h"
#include "common/language.h"
#include "common/widget_factory.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Entry i is the picture of Section(i) in the constructor's loop, so the order follows the Section
// enum.
const char16_t* const kPictures[] = {u"section_verbindung", u"section_protokoll",
                                     u"section_einstellungen"};

} // namespace

QColor SectionBar::openColor()
{
    return Colours::OpenSection;
}

QColor SectionBar::closedColor()
{
    return Qt::white;
}

SectionBar::SectionBar(QWidget* parent)
    : QFrame(parent)
{
    setBackground(this, Colours::Band);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(2);
    auto* myData = new QPushButton(Tarifwacht::tr("Meine Daten"), this);
    myData->setObjectName(QStringLiteral("cmdMeineDaten"));
    // Shown but never clickable; nothing is connected to it.
    myData->setEnabled(false);
    layout->addWidget(myData);
    layout->addSpacing(8);

    // The loop index doubles as the Section value, so index i, kPictures[i], m_pictures[i] and
    // m_names[i] all refer to the same section.
    for (int i = 0; i < 3; ++i) {
        const auto section = Section(i);
        auto* picture = new QToolButton(this);
        picture->setObjectName(QStringLiteral("ImgSection(%1)").arg(i));
        picture->setIcon(artworkIcon(kPictures[i]));
        picture->setIconSize(QSize(32, 32)); // 480 x 480 twips
        picture->setAutoRaise(true);
        // StrongFocus lets Tab reach the pictures, and that keyboard focus is what the ring shows.
        picture->setFocusPolicy(Qt::StrongFocus);
        // Routes the pictures' focus events to eventFilter, which moves the ring.
        picture->installEventFilter(this);
        picture->setToolTip(sectionTitle(section));
        picture->setAccessibleName(sectionTitle(section));
        // Each lambda captures its own `section` by value, so each button reports its own section.
        connect(picture, &QToolButton::clicked, this,
                [this, section] { emit sectionClicked(section); });
        m_pictures[i] = picture;

        auto* name = new QLabel(sectionTitle(section), this);
        name->setObjectName(QStringLiteral("lblSection(%1)").arg(i));
        name->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        m_names[i] = name;

        layout->addWidget(picture, 0, Qt::AlignHCenter);
        layout->addWidget(name);
        layout->addSpacing(6);
    }
    layout->addStretch(1);
    // The bar starts with the connection section marked open.
    setOpenSection(Section::Verbindung);
}

void SectionBar::setOpenSection(Section section)
{
    // Only the labels change colour: the open section's label gets openColor, every other gets
    // closedColor.
    for (int i = 0; i < 3; ++i) {
        setTextColour(m_names[i], i == int(section) ? openColor() : closedColor());
    }
}

// Dark lines at the top and left, white ones at the right and bottom: a sunken grey panel.
void SectionBar::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect r = rect().adjusted(0, 0, -1, -1);
    painter.setPen(Colours::DarkGrey);
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(Qt::white);
    painter.drawLine(r.topRight(), r.bottomRight());
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    // Drawn after the frame lines, around the ringed picture and its label together.
    if (m_ringed >= 0) {
        // The style's focus frame is hardly seen on the grey band; a ring round the picture and
        // its name is.
        const QRect section =
            m_pictures[m_ringed]->geometry().united(m_names[m_ringed]->geometry());
        painter.setPen(QPen(Colours::FocusRing, 2));
        painter.setBrush(Qt::NoBrush);
        // Grown by 3 pixels on each side so the 2-pixel pen clears the picture and the label.
        painter.drawRect(section.adjusted(-3, -3, 3, 3));
    }
}

bool SectionBar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        for (int i = 0; i < 3; ++i) {
            if (watched != m_pictures[i])
                continue;
            // A click shows where it went by itself; the ring is for the keyboard.
            const bool keyboard =
                event->type() == QEvent::FocusIn &&
                static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason;
            // Keyboard focus in on picture 1 rings 1. Focus out of picture 1 while 1 is ringed
            // clears it to -1. Focus out of picture 0 or a mouse focus in on picture 2 leaves a
            // ring on 1 where it is.
            const int ringed = keyboard ? i : (m_ringed == i ? -1 : m_ringed);
            // Repaints only when the ring actually moves.
            if (ringed != m_ringed) {
                m_ringed = ringed;
                update();
            }
        }
    }
    // Never consumes the event, so the buttons still get their own focus handling.
    return QFrame::eventFilter(watched, event);
}
