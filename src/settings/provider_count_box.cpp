// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/provider_count_box.h"

#include "common/language.h"
#include "common/text_formats.h"
#include "common/widget_factory.h"

#include <QDateTimeEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The editor reaches the three fields through the accessors, to fill them and read them back; this
// box only forwards their edits as signals.
ProviderCountBox::ProviderCountBox(QWidget* parent)
    : QGroupBox(Tarifwacht::tr("Stand beim Anbieter"), parent)
    , m_moment(new QDateTimeEdit(this))
    , m_volume(new QLineEdit(this))
    , m_amount(new QLineEdit(this))
    , m_reset(new QPushButton(Tarifwacht::tr("Zurü&cksetzen"), this))
{
    setObjectName(QStringLiteral("fraAnbieter"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(wrappedLabel(QStringLiteral("lblAnbieter"),
                                   Tarifwacht::tr("Was Ihr Anbieter zu einem Zeitpunkt zählt: Die "
                                                  "Zahlen dieses Zeitraums gehen davon aus und "
                                                  "zählen weiter, was danach begann. Der nächste "
                                                  "Zeitraum beginnt neu."),
                                   this));
    auto* form = new QFormLayout;
    // The fields keep their size hint instead of stretching across the group, so the width limit
    // set below holds.
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    m_moment->setObjectName(QStringLiteral("dtpAnbieterZeitpunkt"));
    // The date is shown as the program shows dates elsewhere, followed by the time with seconds.
    m_moment->setDisplayFormat(shownDateFormat() + QStringLiteral(" HH:mm:ss"));
    m_moment->setCalendarPopup(true);
    form->addRow(Tarifwacht::tr("&Zeitpunkt:"), m_moment);
    m_volume->setObjectName(QStringLiteral("txtAnbieterVolumen"));
    m_amount->setObjectName(QStringLiteral("txtAnbieterBetrag"));
    // Both figures are capped at the width of fourteen "0" digits in the field's own font, enough
    // for a volume or an amount without running across the group.
    for (QLineEdit* edit : {m_volume, m_amount})
        edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(u'0') * 14);
    form->addRow(Tarifwacht::tr("V&olumen (MB):"), m_volume);
    form->addRow(Tarifwacht::tr("&Betrag:"), m_amount);
    layout->addLayout(form);
    m_reset->setObjectName(QStringLiteral("cmdAnbieterZuruecksetzen"));
    m_reset->setToolTip(
        Tarifwacht::tr("Ohne Stand beim Anbieter zählt der ganze Zeitraum, was gemessen wurde."));
    layout->addWidget(m_reset, 0, Qt::AlignLeft);

    // Only the event is passed on; checking the moment and storing it are left to whoever
    // connects.
    connect(m_moment, &QDateTimeEdit::editingFinished, this, &ProviderCountBox::momentEdited);
    // Each figure field reports which field was left, so one slot can handle both.
    connect(m_volume, &QLineEdit::editingFinished, this,
            [this] { emit figureEdited(ContractField::ProviderVolume); });
    connect(m_amount, &QLineEdit::editingFinished, this,
            [this] { emit figureEdited(ContractField::ProviderAmount); });
    // The reset button is only reported; clearing the figures is the editor's task.
    connect(m_reset, &QPushButton::clicked, this, &ProviderCountBox::resetClicked);
}
