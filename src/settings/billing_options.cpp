// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/billing_options.h"

#include "common/app_info.h"
#include "common/clock.h"
#include "common/language.h"
#include "common/message_box.h"
#include "common/text_formats.h"
#include "common/widget_factory.h"
#include "settings/provider_count_box.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// OptionKey names and default texts are UTF-16 literals, and this turns one into a QString.
QString text(const char16_t* chars)
{
    return QString::fromUtf16(chars);
}

// One row of the form: the field it edits, its object name, its caption still untranslated
// (translated() does that when the row is built) and its maximum width, counted in widths of the
// digit 0.
struct FieldLook {
    ContractField field;
    const char* name;
    const char* caption;
    int widthInDigits;
};

// The rows appear in this order. The constructor puts a hang-up box beside the CostLimit row and
// beside the row of the field right after it, which the code takes as the volume limit.
const FieldLook kFormFields[] = {
    {ContractField::Name, "txtName", QT_TRANSLATE_NOOP("Tarifwacht", "Na&me:"), 28},
    {ContractField::StartDay, "txtStichtag",
     QT_TRANSLATE_NOOP("Tarifwacht", "&Stichtag (Tag des Monats):"), 14},
    {ContractField::CostLimit, "txtKostenlimit", QT_TRANSLATE_NOOP("Tarifwacht", "&Kostenlimit:"),
     14},
    {ContractField::VolumeLimit, "txtVolumenlimit",
     QT_TRANSLATE_NOOP("Tarifwacht", "&Volumenlimit (MB):"), 14},
    {ContractField::WarningPercent, "txtWarnung",
     QT_TRANSLATE_NOOP("Tarifwacht", "&Warnung bei (%):"), 14},
    {ContractField::BaseFee, "txtGrundgebuehr", QT_TRANSLATE_NOOP("Tarifwacht", "&Grundgebühr:"),
     14},
    {ContractField::IncludedVolume, "txtInklusivvolumen",
     QT_TRANSLATE_NOOP("Tarifwacht", "&Inklusivvolumen (MB):"), 14},
    {ContractField::FreeMinutes, "txtFreiminuten", QT_TRANSLATE_NOOP("Tarifwacht", "&Freiminuten:"),
     14},
};

// These are the two figures from the provider's count box. A non-empty one is stored together with
// the box's moment.
bool isProviderFigure(ContractField field)
{
    return field == ContractField::ProviderVolume || field == ContractField::ProviderAmount;
}

// A contract set to count all connections lists nothing, even if its list still holds names, so it
// never owns an entry in setEntries.
bool lists(const BillingSettings& billing, const QString& entry)
{
    return billing.onlyListedEntries && billing.counts(entry);
}

} // namespace

BillingOptions::BillingOptions(const SettingsStore& store, QWidget* parent, const Clock* clock)
    : QWidget(parent)
    , m_store(store)
    , m_clock(clock)
{
    // Without a clock given, the widget owns a SystemClock for as long as it lives, and m_clock
    // points at it.
    if (!m_clock) {
        m_ownClock = std::make_unique<SystemClock>();
        m_clock = m_ownClock.get();
    }
    setObjectName(QStringLiteral("frmEinst(4)"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(wrappedLabel(QStringLiteral("LabelAbrechnung"),
                                   Tarifwacht::tr("Legen Sie hier Ihren Abrechnungszeitraum und "
                                                  "Ihre Limits fest. Leere Limits gelten nicht."),
                                   this));
    layout->addWidget(makeContractRow());
    auto* form = new QFormLayout;
    for (const FieldLook& look : kFormFields) {
        // This is a reference into m_fields, so the new edit fills this field's slot. The two
        // provider figures get their slots from the provider box further down.
        QLineEdit*& edit = m_fields[int(look.field)];
        edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(look.name));
        edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(u'0') * look.widthInDigits);
        // editingFinished comes when the field loses the focus or Return is pressed. look is
        // captured by copy, so each edit stores its own field.
        connect(edit, &QLineEdit::editingFinished, this, [this, look] { this->store(look.field); });
        // The offset from CostLimit picks the hang-up box: 0 for the cost limit and 1 for the
        // field after it, the volume limit. Any other offset gives a plain row with only the
        // caption and the edit.
        const int limit = int(look.field) - int(ContractField::CostLimit);
        if (limit != 0 && limit != 1) {
            form->addRow(translated(look.caption), edit);
            continue;
        }
        // Beside each limit its "Verbindung trennen", so that each limit carries its own choice.
        m_hangUp[limit] = new QCheckBox(Tarifwacht::tr("Verbindung &trennen"), this);
        m_hangUp[limit]->setObjectName(limit == 0 ? QStringLiteral("chkKostenlimitTrennen")
                                                  : QStringLiteral("chkVolumenlimitTrennen"));
        m_hangUp[limit]->setToolTip(
            Tarifwacht::tr("Bei 100 % wird die Verbindung nach 30 Sekunden getrennt, wenn Sie "
                           "nicht „Weiter surfen“ wählen."));
        // clicked comes only from the user, not from setChecked in showContract, so loading a
        // contract never writes the box back.
        connect(m_hangUp[limit], &QCheckBox::clicked, this,
                [this, limit](bool checked) { storeHangUp(limit, checked); });
        auto* row = new QHBoxLayout;
        row->addWidget(edit);
        row->addWidget(m_hangUp[limit]);
        row->addStretch(1);
        // A layout in the row has no buddy of its own: the label names the field.
        auto* caption = new QLabel(translated(look.caption), this);
        caption->setBuddy(edit);
        form->addRow(caption, row);
    }
    layout->addLayout(form);
    // The box's edits take part in m_fields like the form's, so showContract fills them, and store
    // handles their editing through figureEdited.
    auto* provider = new ProviderCountBox(this);
    m_moment = provider->moment();
    m_fields[int(ContractField::ProviderVolume)] = provider->volume();
    m_fields[int(ContractField::ProviderAmount)] = provider->amount();
    connect(provider, &ProviderCountBox::figureEdited, this, &BillingOptions::store);
    connect(provider, &ProviderCountBox::momentEdited, this, &BillingOptions::storeMoment);
    connect(provider, &ProviderCountBox::resetClicked, this, &BillingOptions::resetProvider);
    layout->addWidget(provider);

    m_all = new QRadioButton(Tarifwacht::tr("&Alle Verbindungen zählen"), this);
    m_listed = new QRadioButton(Tarifwacht::tr("&Nur die angehakten Einträge zählen:"), this);
    m_all->setObjectName(QStringLiteral("optAlle"));
    m_listed->setObjectName(QStringLiteral("optAngehakte"));
    m_all->setToolTip(Tarifwacht::tr("Mit mehreren Verträgen: alle Einträge, die kein anderer "
                                     "Vertrag angehakt hat."));
    auto* group = new QButtonGroup(this);
    group->addButton(m_all);
    group->addButton(m_listed);
    layout->addWidget(m_all);
    layout->addWidget(m_listed);
    m_entries = new QListWidget(this);
    m_entries->setObjectName(QStringLiteral("lstEintraege"));
    m_entries->setAccessibleName(Tarifwacht::tr("Einträge, die zählen"));
    m_entries->setMinimumHeight(m_entries->fontMetrics().height() * 5);
    layout->addWidget(m_entries, 1);
    connect(m_all, &QRadioButton::clicked, this, &BillingOptions::storeSelection);
    connect(m_listed, &QRadioButton::clicked, this, &BillingOptions::storeSelection);
    // itemChanged also fires when the code sets a check state, as setEntries and the refusal in
    // storeSelection do. m_loading and m_refusing keep those changes from being stored.
    connect(m_entries, &QListWidget::itemChanged, this, [this] {
        if (!m_loading)
            storeSelection();
    });
}

BillingOptions::~BillingOptions() = default;

QWidget* BillingOptions::makeContractRow()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    m_contracts = new QComboBox(row);
    m_contracts->setObjectName(QStringLiteral("cboVertrag"));
    m_contracts->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_contracts->setMinimumContentsLength(12);
    auto* caption = namedLabel(QStringLiteral("lblVertrag"), Tarifwacht::tr("Ve&rtrag:"), row);
    caption->setBuddy(m_contracts);
    m_new = new QPushButton(Tarifwacht::tr("N&eu"), row);
    m_new->setObjectName(QStringLiteral("cmdVertragNeu"));
    m_rename = new QPushButton(Tarifwacht::tr("&Umbenennen"), row);
    m_rename->setObjectName(QStringLiteral("cmdVertragUmbenennen"));
    m_delete = new QPushButton(Tarifwacht::tr("&Löschen"), row);
    m_delete->setObjectName(QStringLiteral("cmdVertragLoeschen"));
    layout->addWidget(caption);
    layout->addWidget(m_contracts);
    layout->addWidget(m_new);
    layout->addWidget(m_rename);
    layout->addWidget(m_delete);
    layout->addStretch(1);
    // activated comes only from the user's choice. Contracts are numbered from 1, the combo's
    // items from 0.
    connect(m_contracts, &QComboBox::activated, this, [this](int index) {
        m_number = index + 1;
        showContract();
    });
    connect(m_new, &QPushButton::clicked, this, &BillingOptions::addNewContract);
    // Renaming only puts the cursor in the name field; the new name is stored by store(Name) when
    // that field's editing finishes.
    connect(m_rename, &QPushButton::clicked, this, [this] {
        QLineEdit* name = m_fields[int(ContractField::Name)];
        name->setFocus(Qt::OtherFocusReason);
        name->selectAll();
    });
    connect(m_delete, &QPushButton::clicked, this, &BillingOptions::deleteShownContract);
    return row;
}

// Any field other than VolumeLimit gives the cost-limit box.
QCheckBox* BillingOptions::hangUpBox(BillingField limit) const
{
    return m_hangUp[limit == BillingField::VolumeLimit ? 1 : 0];
}

void BillingOptions::load()
{
    // Before there were several contracts "Abrechnung" held the only one; copied once, it stays
    // for an older program.
    migrateBillingToContracts(m_store);
    m_read = readContracts(m_store);
    // This keeps the shown number within the contracts read; for example, number 3 becomes 2 after
    // the store shrank to 2 contracts.
    m_number = std::clamp(m_number, 1, int(m_read.size()));
    m_loading = true;
    m_contracts->clear();
    for (const Contract& contract : m_read)
        m_contracts->addItem(shownContractName(contract.name));
    m_contracts->setCurrentIndex(m_number - 1);
    m_loading = false;
    showContract();
}

// The stored text of the shown contract's key. The first contract without its section yet is
// "Abrechnung"; its "Verbindung trennen" may still stand only there.
QString BillingOptions::storedText(const OptionKey& key) const
{
    // The shown contract's own section is looked up first, and what stands there wins over any
    // older key.
    const QString section = contractSection(m_number);
    if (const auto stored = m_store.find(applicationTitle(), section, text(key.name)))
        return *stored;
    // The older key under "Abrechnung" is looked at only for contract 1 and only where
    // billingKeyOf gives one. It is read when that contract has no section yet, and for the two
    // hang-up keys even when it has one. Keys are told apart by address, so key must be the
    // Contracts object itself. For example, a section without KostenlimitTrennen reads that flag
    // from "Abrechnung", but a missing Kostenlimit gives the default text.
    const OptionKey* older = m_number == 1 ? billingKeyOf(key) : nullptr;
    const bool fromBilling = older && (!m_store.sections(applicationTitle()).contains(section) ||
                                       &key == &Contracts::KostenlimitTrennen ||
                                       &key == &Contracts::VolumenlimitTrennen);
    return fromBilling ? readOption(m_store, *older) : text(key.defaultText);
}

void BillingOptions::showContract()
{
    const Contract& contract = m_read.at(m_number - 1);
    m_loading = true;
    // Every field first gets its stored text in shown form. Name, start day and warning percentage
    // are then overwritten with the values as read into the contract, so a bad hand-edited start
    // day shows as the day the program uses.
    for (int i = 0; i < kContractFieldCount; ++i) {
        const auto field = ContractField(i);
        m_fields[i]->setText(shownContractText(field, storedText(contractKey(field))));
    }
    m_fields[int(ContractField::Name)]->setText(shownContractName(contract.name));
    m_fields[int(ContractField::StartDay)]->setText(QString::number(contract.billing.startDay));
    m_fields[int(ContractField::WarningPercent)]->setText(
        QString::number(contract.billing.warningPercent));
    m_hangUp[0]->setChecked(contract.billing.hangUpAtCostLimit);
    m_hangUp[1]->setChecked(contract.billing.hangUpAtVolumeLimit);
    // With no valid stored moment, the provider's moment shows the clock's current time.
    m_moment->setDateTime(contract.provider.moment.isValid() ? contract.provider.moment
                                                             : m_clock->now());
    (contract.billing.onlyListedEntries ? m_listed : m_all)->setChecked(true);
    m_loading = false;
    // This rebuilds the entry list for the newly shown contract from the entries last passed in.
    setEntries(m_knownEntries);
}

void BillingOptions::setEntries(const QStringList& entries)
{
    m_knownEntries = entries;
    // setEntries may be called before load; the contracts are then read here, so m_number has a
    // contract to show.
    if (m_read.empty())
        m_read = readContracts(m_store);
    const Contract& shown = m_read.at(m_number - 1);
    // Ticked names that are no longer among the known entries are kept at the end, so a tick stays
    // visible: known A and B with C ticked gives A, B, C.
    QStringList names = entries;
    for (const QString& ticked : shown.billing.entries) {
        if (!names.contains(ticked))
            names << ticked;
    }
    m_loading = true;
    m_entries->clear();
    for (const QString& name : names) {
        QListWidgetItem* item = addName(m_entries, name);
        // The first contract that ticks an entry has it (contractOf); elsewhere it shows whose.
        const auto owner = std::find_if(m_read.begin(), m_read.end(),
                                        [&](const Contract& c) { return lists(c.billing, name); });
        if (owner != m_read.end() && owner->number != m_number) {
            // Without ItemIsEnabled the item cannot be ticked here. The refusal in storeSelection
            // uses that flag to tell such items apart.
            item->setFlags(Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
            item->setText(Tarifwacht::tr("%1 (im Vertrag „%2“)")
                              .arg(shownName(name), shownContractName(owner->name)));
            item->setToolTip(Tarifwacht::tr("Ein Eintrag zählt nur in einem Vertrag."));
            continue;
        }
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(lists(shown.billing, name) ? Qt::Checked : Qt::Unchecked);
    }
    m_loading = false;
}

void BillingOptions::refuse(const QString& problem)
{
    // The field shows what counts again before the message takes the focus, which would finish
    // the editing a second time.
    m_refusing = true;
    showContract();
    MessageBox::error(this, problem);
    m_refusing = false;
}

bool BillingOptions::write(const QList<ContractValue>& values,
                           const QList<const OptionKey*>& removed)
{
    // The contracts are read again even after a failed write, so m_read follows the store. So does
    // the combo's text, which a new name changes.
    const bool stored = writeContractValues(m_store, m_number, values, removed);
    m_read = readContracts(m_store);
    m_contracts->setItemText(m_number - 1, shownContractName(m_read.at(m_number - 1).name));
    emit written(stored);
    return stored;
}

void BillingOptions::store(ContractField which)
{
    // Edits that arrive while a refusal is open or while the controls are being filled do not come
    // from the user and are dropped.
    if (m_refusing || m_loading)
        return;
    const QString typed = m_fields[int(which)]->text().trimmed();
    const OptionKey& key = contractKey(which);
    // The name is compared with the contract's parsed name, and every other field with the raw
    // stored text.
    const QString stored =
        which == ContractField::Name ? m_read.at(m_number - 1).name : storedText(key);
    const QString shown =
        which == ContractField::Name ? shownContractName(stored) : shownContractText(which, stored);
    // An unchanged non-empty text stops here. An empty field goes on and meets the stored text
    // itself at the check after the conversion.
    if (typed == shown && !typed.isEmpty())
        return;
    // A name is checked together with the contracts read and its own number, and any other field
    // on its own text.
    const QString problem = which == ContractField::Name
                                ? contractNameProblem(typed, m_read, m_number)
                                : contractInputProblem(which, typed);
    if (!problem.isEmpty()) {
        refuse(problem);
        return;
    }
    // storedContractText gives the form to store, or nothing when the typed text is stored as it
    // is.
    const QString toStore = storedContractText(which, typed).value_or(typed);
    if (toStore == stored.trimmed())
        return;
    QList<ContractValue> values{{&key, toStore}};
    // A cleared figure is written alone, without a moment.
    if (isProviderFigure(which) && !toStore.isEmpty()) {
        // A figure of the provider is only worth its moment: both go in the one write.
        if (m_moment->dateTime() > m_clock->now()) {
            refuse(Tarifwacht::tr("Der Stand beim Anbieter kann nicht in der Zukunft liegen."));
            return;
        }
        values.append({&Contracts::AnbieterZeitpunkt, formatLogTimestamp(m_moment->dateTime())});
    }
    write(values);
}

void BillingOptions::storeHangUp(int limit, bool checked)
{
    const OptionKey& key =
        limit == 0 ? Contracts::KostenlimitTrennen : Contracts::VolumenlimitTrennen;
    // This needs no loading guard, since it runs only on the box's clicked signal.
    write({{&key, checked ? QStringLiteral("1") : QStringLiteral("0")}});
}

void BillingOptions::storeMoment()
{
    if (m_refusing || m_loading)
        return;
    const ProviderCount& provider = m_read.at(m_number - 1).provider;
    // Without a figure the moment means nothing yet; it is stored with the first one.
    if (!provider.volume && !provider.amountCents)
        return;
    const QDateTime moment = m_moment->dateTime();
    if (moment == provider.moment)
        return;
    if (moment > m_clock->now()) {
        refuse(Tarifwacht::tr("Der Stand beim Anbieter kann nicht in der Zukunft liegen."));
        return;
    }
    write({{&Contracts::AnbieterZeitpunkt, formatLogTimestamp(moment)}});
}

void BillingOptions::resetProvider()
{
    // The three provider keys are removed in one write that stores nothing. showContract then
    // shows the reread values, with the moment showing the current time when none is read.
    write({},
          {&Contracts::AnbieterZeitpunkt, &Contracts::AnbieterVolumen, &Contracts::AnbieterBetrag});
    showContract();
}

void BillingOptions::storeSelection()
{
    if (m_refusing || m_loading)
        return;
    QStringList ticked;
    // Items owned by another contract are never ticked, so only this contract's choice is
    // collected.
    for (int i = 0; i < m_entries->count(); ++i) {
        const QListWidgetItem* item = m_entries->item(i);
        if (item->checkState() == Qt::Checked)
            ticked << nameOf(item);
    }
    const bool onlyListed = m_listed->isChecked();
    // The choice is checked against all contracts read, together with the shown contract's number.
    const QString problem = entrySelectionProblem(m_read, m_number, onlyListed, ticked);
    if (!problem.isEmpty()) {
        // The list is being changed by its own signal: only the ticks go back, no item is rebuilt.
        m_refusing = true;
        // The radio buttons and the ticks go back to m_read's values, and disabled items stay
        // unticked.
        const BillingSettings& billing = m_read.at(m_number - 1).billing;
        (billing.onlyListedEntries ? m_listed : m_all)->setChecked(true);
        for (int i = 0; i < m_entries->count(); ++i) {
            QListWidgetItem* item = m_entries->item(i);
            const bool ticked = (item->flags() & Qt::ItemIsEnabled) && lists(billing, nameOf(item));
            item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
        }
        MessageBox::error(this, problem);
        m_refusing = false;
        return;
    }
    // The mode and the list go in one write; Auswahl is 1 when only the ticked entries count.
    write({{&Contracts::Auswahl, onlyListed ? QStringLiteral("1") : QStringLiteral("0")},
           {&Contracts::Verbindungsliste, joinEntries(ticked)}});
}

void BillingOptions::addNewContract()
{
    QString name;
    // Names start at one more than the number of contracts read and count up until one is free.
    // With "Vertrag 1" and "Vertrag 3" stored, "Vertrag 3" is taken, so "Vertrag 4" is chosen.
    for (int number = int(m_read.size()) + 1; name.isEmpty(); ++number) {
        const QString candidate = QStringLiteral("Vertrag %1").arg(number);
        if (contractNameProblem(candidate, m_read, 0).isEmpty())
            name = candidate;
    }
    // addContract gives 0 when the contract could not be added, and otherwise its number.
    const int number = addContract(m_store, name);
    emit written(number != 0);
    if (number == 0)
        return;
    m_number = number;
    // load reads the contracts again and shows the new one, whose name is then selected for typing
    // over.
    load();
    QLineEdit* edit = m_fields[int(ContractField::Name)];
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
}

void BillingOptions::deleteShownContract()
{
    // Both the contracts read and the store's own count must hold more than one, so the last
    // contract is never deleted.
    if (m_read.size() <= 1 || storedContractCount(m_store) <= 1) {
        MessageBox::error(this, Tarifwacht::tr("Der letzte Vertrag kann nicht gelöscht werden."));
        return;
    }
    const QString name = shownContractName(m_read.at(m_number - 1).name);
    if (MessageBox::question(this, Tarifwacht::tr("Den Vertrag „%1“ löschen? Das Protokoll "
                                                  "bleibt, wie es ist.")
                                       .arg(name)) != QMessageBox::Yes) {
        return;
    }
    const bool stored = deleteContract(m_store, m_number);
    emit written(stored);
    // The contract before the deleted one is shown next: deleting 3 of 3 shows 2, while deleting 1
    // keeps number 1, now the former second. After a failed delete, load just shows the store
    // again.
    if (stored && m_number > 1)
        --m_number;
    load();
}
