// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/billing_options.h"

#include "common/app_info.h"
#include "common/language.h"
#include "common/message_box.h"
#include "common/widget_factory.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const OptionKey* keyOf(BillingField field)
{
    switch (field) {
    case BillingField::StartDay:
        return &Billing::Stichtag;
    case BillingField::CostLimit:
        return &Billing::Kostenlimit;
    case BillingField::VolumeLimit:
        return &Billing::Volumenlimit;
    case BillingField::WarningPercent:
        return &Billing::Warnung;
    }
    return &Billing::Stichtag;
}

} // namespace

BillingOptions::BillingOptions(const SettingsStore& store, QWidget* parent)
    : QWidget(parent)
    , m_store(store)
    , m_all(new QRadioButton(Tarifwacht::tr("&Alle Verbindungen zählen"), this))
    , m_listed(new QRadioButton(Tarifwacht::tr("&Nur die angehakten Einträge zählen:"), this))
    , m_entries(new QListWidget(this))
{
    setObjectName(QStringLiteral("frmEinst(4)"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(wrappedLabel(QStringLiteral("LabelAbrechnung"),
                                   Tarifwacht::tr("Legen Sie hier Ihren Abrechnungszeitraum und "
                                                  "Ihre Limits fest. Leere Limits gelten nicht."),
                                   this));
    auto* form = new QFormLayout;
    const char* const names[] = {"txtStichtag", "txtKostenlimit", "txtVolumenlimit", "txtWarnung"};
    const char* const captions[] = {QT_TRANSLATE_NOOP("Tarifwacht", "&Stichtag (Tag des Monats):"),
                                    QT_TRANSLATE_NOOP("Tarifwacht", "&Kostenlimit:"),
                                    QT_TRANSLATE_NOOP("Tarifwacht", "&Volumenlimit (MB):"),
                                    QT_TRANSLATE_NOOP("Tarifwacht", "&Warnung bei (%):")};
    for (int i = 0; i < 4; ++i) {
        m_fields[i] = new QLineEdit(this);
        m_fields[i]->setObjectName(QString::fromLatin1(names[i]));
        m_fields[i]->setMaximumWidth(m_fields[i]->fontMetrics().horizontalAdvance(u'0') * 14);
        connect(m_fields[i], &QLineEdit::editingFinished, this,
                [this, i] { this->store(BillingField(i)); });
        const int limit = i - int(BillingField::CostLimit);
        if (limit != 0 && limit != 1) {
            form->addRow(translated(captions[i]), m_fields[i]);
            continue;
        }
        // Beside each limit its "Verbindung trennen", so that each limit carries its own choice.
        m_hangUp[limit] = new QCheckBox(Tarifwacht::tr("Verbindung &trennen"), this);
        m_hangUp[limit]->setObjectName(limit == 0 ? QStringLiteral("chkKostenlimitTrennen")
                                                  : QStringLiteral("chkVolumenlimitTrennen"));
        m_hangUp[limit]->setToolTip(
            Tarifwacht::tr("Bei 100 % wird die Verbindung nach 30 Sekunden getrennt, wenn Sie "
                           "nicht „Weiter surfen“ wählen."));
        connect(m_hangUp[limit], &QCheckBox::clicked, this, [this, limit](bool checked) {
            const OptionKey& key =
                limit == 0 ? Billing::KostenlimitTrennen : Billing::VolumenlimitTrennen;
            emit written(
                writeOption(m_store, key, checked ? QStringLiteral("1") : QStringLiteral("0")));
        });
        auto* row = new QHBoxLayout;
        row->addWidget(m_fields[i]);
        row->addWidget(m_hangUp[limit]);
        row->addStretch(1);
        // A layout in the row has no buddy of its own: the label names the field.
        auto* caption = new QLabel(translated(captions[i]), this);
        caption->setBuddy(m_fields[i]);
        form->addRow(caption, row);
    }
    layout->addLayout(form);
    m_all->setObjectName(QStringLiteral("optAlle"));
    m_listed->setObjectName(QStringLiteral("optAngehakte"));
    auto* group = new QButtonGroup(this);
    group->addButton(m_all);
    group->addButton(m_listed);
    layout->addWidget(m_all);
    layout->addWidget(m_listed);
    m_entries->setObjectName(QStringLiteral("lstEintraege"));
    m_entries->setAccessibleName(Tarifwacht::tr("Einträge, die zählen"));
    layout->addWidget(m_entries, 1);
    connect(m_all, &QRadioButton::clicked, this, &BillingOptions::storeSelection);
    connect(m_listed, &QRadioButton::clicked, this, &BillingOptions::storeSelection);
    connect(m_entries, &QListWidget::itemChanged, this, [this] {
        if (!m_loading)
            storeSelection();
    });
}

void BillingOptions::load()
{
    const BillingSettings settings = readBillingSettings(m_store);
    m_fields[int(BillingField::StartDay)]->setText(QString::number(settings.startDay));
    // A limit shows as stored when it reads, else empty: the program reads it as none.
    for (const BillingField field : {BillingField::CostLimit, BillingField::VolumeLimit}) {
        const QString stored = readOption(m_store, *keyOf(field));
        m_fields[int(field)]->setText(shownBillingText(field, stored));
    }
    m_fields[int(BillingField::WarningPercent)]->setText(QString::number(settings.warningPercent));
    m_hangUp[0]->setChecked(settings.hangUpAtCostLimit);
    m_hangUp[1]->setChecked(settings.hangUpAtVolumeLimit);
    (settings.onlyListedEntries ? m_listed : m_all)->setChecked(true);
    setEntries({});
}

void BillingOptions::setEntries(const QStringList& entries)
{
    const BillingSettings settings = readBillingSettings(m_store);
    QStringList names = entries;
    for (const QString& ticked : settings.entries) {
        if (!names.contains(ticked))
            names << ticked;
    }
    m_loading = true;
    m_entries->clear();
    for (const QString& name : names) {
        QListWidgetItem* item = addName(m_entries, name);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(settings.entries.contains(name) ? Qt::Checked : Qt::Unchecked);
    }
    m_loading = false;
}

void BillingOptions::store(BillingField which)
{
    if (m_refusing || m_loading)
        return;
    QLineEdit* edit = m_fields[int(which)];
    const QString text = edit->text().trimmed();
    const QString stored = readOption(m_store, *keyOf(which));
    if (text == shownBillingText(which, stored) && !text.isEmpty())
        return;
    const QString problem = billingInputProblem(which, text);
    if (!problem.isEmpty()) {
        // The field shows what counts again before the message takes the focus, which would
        // finish the editing a second time.
        m_refusing = true;
        load();
        MessageBox::error(this, problem);
        m_refusing = false;
        return;
    }
    const QString toStore = storedBillingText(which, text).value_or(text);
    if (toStore == stored.trimmed())
        return;
    emit written(writeOption(m_store, *keyOf(which), toStore));
}

void BillingOptions::storeSelection()
{
    QStringList ticked;
    for (int i = 0; i < m_entries->count(); ++i) {
        if (m_entries->item(i)->checkState() == Qt::Checked)
            ticked << nameOf(m_entries->item(i));
    }
    const bool stored = writeEntrySelection(m_store, m_listed->isChecked(), ticked);
    emit written(stored);
}
