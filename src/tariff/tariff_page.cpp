// SPDX-License-Identifier: GPL-3.0-or-later
#include "tariff/tariff_page.h"

#include "common/language.h"
#include "common/message_box.h"
#include "common/options.h"
#include "common/text_formats.h"
#include "common/widget_factory.h"
#include "tariff/connection_tariff_dialog.h"
#include "tariff/data_tariff_fields.h"
#include "tariff/range_table_pair.h"
#include "tariff/tariff_store.h"
#include "tariff/tariff_widgets.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace TariffWidgets;

namespace {

QString standardTariff()
{
    return QString::fromUtf16(Tariffs::kStandardTariff);
}

// A button as wide as its caption: "&Edit" and "&Def." stand beside the selector.
void fitToCaption(QPushButton* button)
{
    const int textWidth = button->fontMetrics().horizontalAdvance(button->text().remove(u'&'));
    button->setFixedWidth(std::max(textWidth + 20, button->minimumSizeHint().height() * 2));
}

} // namespace

TariffPage::TariffPage(const SettingsStore& store, QWidget* parent)
    : QWidget(parent)
    , m_store(store)
    , m_selector(new QComboBox(this))
    , m_edit(makeNamed<QPushButton>(QStringLiteral("Command3"), Tarifwacht::tr("&Edit"), this))
    , m_useStandard(
          makeNamed<QPushButton>(QStringLiteral("Command4"), Tarifwacht::tr("&Def."), this))
    , m_detailsOrNote(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("frmEinst(0)"));
    m_selector->setObjectName(QStringLiteral("Combo1"));
    m_selector->setEditable(false);
    // Entry names can be long; the list may not push the page wider than the window.
    m_selector->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_selector->setMinimumContentsLength(12);
    fitToCaption(m_edit);
    fitToCaption(m_useStandard);
    m_edit->setToolTip(Tarifwacht::tr("Tarif bearbeiten"));
    m_useStandard->setToolTip(Tarifwacht::tr("Standardtarif nutzen"));

    QLabel* caption = namedLabel(QStringLiteral("Label11"), Tarifwacht::tr("Tarif:"), this);
    caption->setBuddy(m_selector);
    auto* selectorRow = new QHBoxLayout;
    selectorRow->addWidget(caption);
    selectorRow->addWidget(m_selector, 1);
    selectorRow->addWidget(m_edit);
    selectorRow->addWidget(m_useStandard);

    // Frame5 lies over the note and its button: showing it hides them, hiding it uncovers them.
    m_details = makeDetails();
    m_note = makeNote();
    m_detailsOrNote->addWidget(m_details);
    m_detailsOrNote->addWidget(m_note);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(namedLabel(QStringLiteral("Label5"),
                                 Tarifwacht::tr("Definieren Sie hier verschiedene Tarife."), this));
    layout->addLayout(selectorRow);
    layout->addWidget(m_detailsOrNote, 1);

    connect(m_selector, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            display();
    });
    connect(m_edit, &QPushButton::clicked, this, &TariffPage::editTariff);
    connect(m_useStandard, &QPushButton::clicked, this, &TariffPage::useStandardTariff);
    fillTariffSelector({});
}

QWidget* TariffPage::makeDetails()
{
    auto* details = new QWidget(m_detailsOrNote);
    details->setObjectName(QStringLiteral("Frame5"));
    // With large fonts or a high scale the details scroll rather than being squeezed until the
    // data and pass fields overlap; with room to spare the tables take it.
    auto* scroll = new QScrollArea(details);
    scroll->setObjectName(QStringLiteral("Frame5Scroll"));
    scroll->setAccessibleName(Tarifwacht::tr("Tarife"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* frame = new QWidget(scroll);
    scroll->setWidget(frame);
    scroll->viewport()->setAutoFillBackground(false);
    frame->setAutoFillBackground(false);
    auto* detailsLayout = new QVBoxLayout(details);
    detailsLayout->setContentsMargins(0, 0, 0, 0);
    detailsLayout->addWidget(scroll);
    m_tables = new RangeTablePair(QStringLiteral("TabStrip3"), frame);
    m_baseFee = new QLineEdit(frame);
    m_baseFee->setObjectName(QStringLiteral("Text1"));
    m_freeMinutes = new QLineEdit(frame);
    m_freeMinutes->setObjectName(QStringLiteral("Text2"));
    // The captions beside them are split over other texts ("DM   Freiminuten:").
    m_baseFee->setAccessibleName(Tarifwacht::tr("Grundgebühr"));
    m_freeMinutes->setAccessibleName(Tarifwacht::tr("Freiminuten"));
    m_baseFee->setReadOnly(true);
    m_freeMinutes->setReadOnly(true);
    // Wide enough for the largest amounts a tariff sensibly holds, in whatever font is in use.
    fitFieldTo(m_baseFee, QStringLiteral("99.999,99"));
    fitFieldTo(m_freeMinutes, QStringLiteral("99999"));

    auto* extras = new QHBoxLayout;
    extras->addWidget(namedLabel(QStringLiteral("Label16"), Tarifwacht::tr("Grundgebühr:"), frame));
    extras->addWidget(m_baseFee);
    m_currencyCaption =
        namedLabel(QStringLiteral("Label17"), Tarifwacht::tr("DM   Freiminuten:"), frame);
    extras->addWidget(m_currencyCaption);
    extras->addWidget(m_freeMinutes);
    extras->addWidget(namedLabel(QStringLiteral("Label18"), Tarifwacht::tr("Min."), frame));
    extras->addStretch(1);

    m_data = new DataTariffFields(DataTariffFields::Mode::Show, frame);

    m_unreadable = wrappedLabel(QStringLiteral("UnreadableValues"), QString(), frame);
    m_unreadable->hide();

    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tables, 1);
    layout->addLayout(extras);
    layout->addWidget(m_data);
    layout->addWidget(m_unreadable);
    return details;
}

QWidget* TariffPage::makeNote()
{
    auto* note = new QWidget(m_detailsOrNote);
    note->setObjectName(QStringLiteral("Note"));
    QPushButton* define = makeNamed<QPushButton>(QStringLiteral("Command2"),
                                                 Tarifwacht::tr("&Tarif definieren..."), note);
    auto* layout = new QVBoxLayout(note);
    layout->setContentsMargins(0, 6, 0, 0);
    layout->addWidget(wrappedLabel(QStringLiteral("Label13"),
                                   Tarifwacht::tr("Für diese DFÜ-Verbindung wurde bis jetzt kein "
                                                  "gesonderter Tarif definiert. Es wird der "
                                                  "Standardtarif für die Abrechnung verwendet."),
                                   note));
    layout->addWidget(wrappedLabel(
        QStringLiteral("Label15"),
        Tarifwacht::tr("Klicken Sie auf 'Tarif definieren' um ihn zu erstellen."), note));
    layout->addWidget(define, 0, Qt::AlignLeft);
    layout->addStretch(1);
    connect(define, &QPushButton::clicked, this, &TariffPage::defineTariff);
    return note;
}

void TariffPage::fillTariffSelector(const QStringList& entries)
{
    {
        const QSignalBlocker blocker(m_selector);
        m_selector->clear();
        // Shown in the interface's language, stored by the name the settings hold.
        m_selector->addItem(shownEntryName(standardTariff()), standardTariff());
        addNames(m_selector, entries);
        m_selector->setCurrentIndex(0);
    }
    display();
    setDetailsShown(true);
}

QString TariffPage::selectedTariff() const
{
    return currentName(m_selector);
}

void TariffPage::setDetailsShown(bool shown)
{
    m_detailsOrNote->setCurrentWidget(shown ? m_details : m_note);
}

void TariffPage::display()
{
    const QString name = selectedTariff();
    const bool own = HasOwnTariff(m_store, name);
    const bool standard = name == standardTariff();
    setDetailsShown(own);
    // The standard tariff always applies (60 seconds at 0,06 DM where nothing is stored), so it
    // can always be edited, also from the details the section shows on opening; it can never be
    // removed.
    m_edit->setEnabled(own || standard);
    m_useStandard->setEnabled(own && !standard);
    m_currencyCaption->setText(currencyWord(chosenCurrency(m_store)) +
                               Tarifwacht::tr("   Freiminuten:"));
    const TariffExtras extras = ReadTariffExtras(m_store, name);
    m_baseFee->setText(extras.baseFee);
    m_freeMinutes->setText(extras.freeMinutes);
    m_data->setCurrency(chosenCurrency(m_store));
    m_data->setTexts(readDataTariffTexts(m_store, name));
    showUnreadable(unreadableTariffValues(m_store, name));
    m_tables->setRanges(
        RangeTablePair::WorkingDays,
        ReadTariffRanges(m_store, tariffSection(name, QString::fromUtf16(Tariffs::kWorkingDay))));
    m_tables->setRanges(
        RangeTablePair::Weekends,
        ReadTariffRanges(m_store, tariffSection(name, QString::fromUtf16(Tariffs::kWeekend))));
}

void TariffPage::showUnreadable(const QList<UnreadableValue>& values)
{
    m_unreadable->setVisible(!values.isEmpty());
    if (values.isEmpty())
        return;
    // A hand-edited file may hold many; the first few say where to look.
    constexpr qsizetype kListed = 4;
    QStringList listed;
    for (qsizetype i = 0; i < std::min(kListed, values.size()); ++i) {
        const UnreadableValue& value = values[i];
        const QString day = value.dayKind == QString::fromUtf16(Tariffs::kWorkingDay)
                                ? Tarifwacht::tr("Werktags")
                                : Tarifwacht::tr("Wochenende");
        const QString what = value.length ? Tarifwacht::tr("Taktlänge") : Tarifwacht::tr("Preis");
        listed << Tarifwacht::tr("%1 %2:00 %3 „%4“")
                      .arg(day, QString::number(value.hour).rightJustified(2, u'0'), what,
                           value.value.left(40));
    }
    if (values.size() > kListed)
        listed << Tarifwacht::tr("%1 weitere").arg(values.size() - kListed);
    m_unreadable->setText(
        Tarifwacht::tr("Nicht lesbar: %1. Ein solcher Takt dauert so lange wie der vorige, ein "
                       "solcher Preis kostet nichts. Korrigieren Sie es mit „Edit“.")
            .arg(listed.join(QStringLiteral("; "))));
}

void TariffPage::defineTariff()
{
    Form3 dialog(m_store, selectedTariff(), window());
    dialog.exec();
    display();
}

void TariffPage::editTariff()
{
    Form3 dialog(m_store, selectedTariff(), window());
    dialog.setExtras({m_baseFee->text(), m_freeMinutes->text()});
    dialog.setDataTexts(readDataTariffTexts(m_store, selectedTariff()));
    // Every row with all four fields, in order; the first one marked as in a fresh list.
    for (const auto table : {RangeTablePair::WorkingDays, RangeTablePair::Weekends}) {
        dialog.tables().setRanges(table, m_tables->ranges(table));
        dialog.tables().markRow(table, 0);
    }
    dialog.exec();
    display();
}

void TariffPage::useStandardTariff()
{
    if (MessageBox::question(this,
                             Tarifwacht::tr("Möchten Sie für diese Verbindung den Standardtarif "
                                            "nutzen?"),
                             QMessageBox::Yes) != QMessageBox::Yes)
        return;
    // As in the dialog: the user hears of a removal that did not reach the file, and the display
    // shows the tariff still in place.
    if (!DeleteOwnTariff(m_store, selectedTariff()))
        MessageBox::error(this, settingsNotSavedText());
    display();
}
