// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_section.h"

#include "common/language.h"
#include "common/message_box.h"
#include "common/options.h"
#include "common/widget_factory.h"
#include "settings/autostart.h"
#include "settings/billing_options.h"
#include "settings/holiday_options.h"
#include "tariff/currency_choice.h"
#include "tariff/tariff_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// wrappedLabel with an indent; page introductions keep the default 0, and explanations under a
// check box pass kExplanationIndent.
QLabel* textLabel(const QString& name, const QString& text, QWidget* parent, int indent = 0)
{
    QLabel* label = wrappedLabel(name, text, parent);
    label->setIndent(indent);
    return label;
}

// The page in a frameless scroll area on the tab's own background: with large fonts or a high
// scale the page scrolls rather than being squeezed until its texts are cut.
QWidget* scrolling(QWidget* page, const QString& title)
{
    // The area is created under the page's parent, then setWidget moves the page into it; its
    // object name follows from the page's, for example "frmEinst(1)Scroll".
    auto* area = new QScrollArea(page->parentWidget());
    area->setObjectName(page->objectName() + QStringLiteral("Scroll"));
    area->setAccessibleName(title);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(page);
    // Both the viewport and the page leave their background unpainted, so the tab's own background
    // shows through.
    area->viewport()->setAutoFillBackground(false);
    page->setAutoFillBackground(false);
    return area;
}

// Indent of the explanations under their check boxes: past the box itself.
constexpr int kExplanationIndent = 20;

// Index i here is the option stored by m_check[i] in the loop of makeMiscellaneousPage;
// m_check[3], the autostart box, is handled separately and has no entry.
const Option<bool>* const kCheckOptions[] = {&Options::Check1, &Options::Check2, &Options::Check3};

} // namespace

SettingsSection::SettingsSection(const SettingsStore& store, const Module11& registry,
                                 QStringList autostartCommand, QWidget* parent, const Clock* clock)
    : QWidget(parent)
    , m_store(store)
    , m_registry(registry)
    , m_autostartCommand(std::move(autostartCommand))
    , m_tabs(new QTabWidget(this))
    , m_tariffPage(new TariffPage(store, this))
{
    setObjectName(QStringLiteral("frmDetails(2)"));
    m_tabs->setObjectName(QStringLiteral("TabStrip2"));
    m_tabs->setAccessibleName(Tarifwacht::tr("Einstellungen"));
    // Every tab's title is read whole: the window grows to the tabs rather than hiding some
    // behind arrows or cutting them short.
    m_tabs->setUsesScrollButtons(false);
    m_tabs->setElideMode(Qt::ElideNone);
    // The tariff page goes in as it is, without a scroll area.
    m_tabs->addTab(m_tariffPage, Tarifwacht::tr("Tarife"));
    const auto addScrolling = [this](QWidget* page, const QString& title) {
        m_tabs->addTab(scrolling(page, title), title);
    };
    // The order of the pages matters: makeMiscellaneousPage connects m_check[0] to m_check[2],
    // which the Timer and status window pages create, so it must run after both.
    addScrolling(makeTimerPage(), Tarifwacht::tr("Timer"));
    addScrolling(makeStatusWindowPage(), Tarifwacht::tr("Statusfenster"));
    addScrolling(makeMiscellaneousPage(), Tarifwacht::tr("Verschiedenes"));
    m_billing = new BillingOptions(store, this, clock);
    addScrolling(m_billing, Tarifwacht::tr("Abrechnung"));
    // The write is reported first, so a failure message comes before billingChanged reaches its
    // listeners.
    connect(m_billing, &BillingOptions::written, this, [this](bool stored) {
        reportWrite(stored);
        emit billingChanged();
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabs);
}

QCheckBox* SettingsSection::optionBox(const QString& name, const QString& text, QWidget* page)
{
    auto* box = new QCheckBox(text, page);
    box->setObjectName(name);
    return box;
}

QWidget* SettingsSection::makeTimerPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("frmEinst(1)"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(textLabel(QStringLiteral("Label19"),
                                Tarifwacht::tr("Aktivieren Sie hier verschiedene Timer, die "
                                               "akustische Signale zu bestimmten Ereignissen "
                                               "abspielen."),
                                page));
    // m_check[0] and m_check[1] are created here and connected later, in makeMiscellaneousPage.
    m_check[0] = optionBox(QStringLiteral("Check1"),
                           Tarifwacht::tr("Signal zu &Beginn jeder Einheit"), page);
    layout->addWidget(m_check[0]);
    layout->addWidget(
        textLabel(QStringLiteral("Label20"),
                  Tarifwacht::tr("So erfahren Sie immer, wann eine neue Einheit begonnen hat."),
                  page, kExplanationIndent));
    m_check[1] =
        optionBox(QStringLiteral("Check2"), Tarifwacht::tr("Signal nach jeden &5 Einheiten"), page);
    layout->addWidget(m_check[1]);
    layout->addWidget(textLabel(QStringLiteral("Label21"),
                                Tarifwacht::tr("So erhalten Sie einen Überblick, wieviele "
                                               "Einheiten sie bereits versurft haben."),
                                page, kExplanationIndent));
    layout->addStretch(1);
    return page;
}

QWidget* SettingsSection::makeStatusWindowPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("frmEinst(2)"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(textLabel(QStringLiteral("Label32"),
                                Tarifwacht::tr("Mit dem Statusfenster behalten Sie während einer "
                                               "Onlinesession immer die Kosten unter Kontrolle!"),
                                page));
    layout->addWidget(textLabel(QStringLiteral("Label36"),
                                Tarifwacht::tr("Das Fenster ist frei auf dem Bildschirm "
                                               "positionierbar und erscheint ständig sichtbar im "
                                               "Vordergrund."),
                                page));
    m_check[2] =
        optionBox(QStringLiteral("Check3"), Tarifwacht::tr("Statusfenster anzei&gen"), page);
    layout->addWidget(m_check[2]);
    m_volumeLine = optionBox(QStringLiteral("Check5"),
                             Tarifwacht::tr("Daten&volumen als dritte Zeile anzeigen"), page);
    layout->addWidget(m_volumeLine);
    // Stores "1" for ticked and "0" for not ticked, as the other check boxes do.
    connect(m_volumeLine, &QCheckBox::clicked, this, [this](bool ticked) {
        reportWrite(writeOption(m_store, Options::StatusVolumen,
                                ticked ? QStringLiteral("1") : QStringLiteral("0")));
    });
    auto* showNow = new QPushButton(Tarifwacht::tr("&Statusfenster jetzt öffnen"), page);
    showNow->setObjectName(QStringLiteral("Command6"));
    // The button only emits a signal; opening the window is left to whoever connects it.
    connect(showNow, &QPushButton::clicked, this, &SettingsSection::showStatusWindowRequested);
    layout->addWidget(showNow, 0, Qt::AlignLeft);
    layout->addStretch(1);
    return page;
}

QWidget* SettingsSection::makeMiscellaneousPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("frmEinst(3)"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(textLabel(QStringLiteral("Label33"),
                                Tarifwacht::tr("Nehmen Sie hier einige weitere Einstellugen vor."),
                                page));
    m_check[3] = optionBox(QStringLiteral("Check4"),
                           Tarifwacht::tr("Tarifwacht beim Systemstart &laden"), page);
    layout->addWidget(m_check[3]);
    layout->addWidget(textLabel(QStringLiteral("Label34"),
                                Tarifwacht::tr("Empfohlen! Ansonsten kann Tarifwacht das "
                                               "DFÜ-Netzwerk nicht auf Verbindungen überwachen."),
                                page, kExplanationIndent));
    auto* startCaption = textLabel(QStringLiteral("Label35"),
                                   Tarifwacht::tr("Wie soll Tarifwacht gestartet werden?"), page);
    layout->addWidget(startCaption);
    m_startMode = new QComboBox(page);
    m_startMode->setObjectName(QStringLiteral("Combo3"));
    // The item's index is what gets stored as Startart: 0 for Standard, 1 for Minimiert.
    m_startMode->addItems({Tarifwacht::tr("Standard"), Tarifwacht::tr("Minimiert")});
    startCaption->setBuddy(m_startMode);
    layout->addWidget(m_startMode, 0, Qt::AlignLeft);
    auto* currencyCaption = textLabel(QStringLiteral("lblWaehrung"),
                                      Tarifwacht::tr("In welcher &Währung rechnen Sie ab?"), page);
    layout->addWidget(currencyCaption);
    // The list is built with the stored currency already chosen.
    m_currency = currencyList(chosenCurrency(m_store), page);
    currencyCaption->setBuddy(m_currency);
    layout->addWidget(m_currency, 0, Qt::AlignLeft);
    m_holidays = new HolidayOptions(m_store, page);
    // Holiday writes go through the same reportWrite, so they share the run of failures with the
    // other options.
    connect(m_holidays, &HolidayOptions::written, this, &SettingsSection::reportWrite);
    layout->addWidget(m_holidays);
    layout->addStretch(1);

    // clicked and activated come from the user only, so setting the controls stores nothing.
    for (int i = 0; i < 3; ++i) {
        connect(m_check[i], &QCheckBox::clicked, this, [this, i](bool ticked) {
            reportWrite(writeOption(m_store, *kCheckOptions[i],
                                    ticked ? QStringLiteral("1") : QStringLiteral("0")));
        });
    }
    // The autostart box writes to the Run key through the registry routines, not to the settings
    // store.
    connect(m_check[3], &QCheckBox::clicked, this, [this](bool ticked) {
        reportWrite(ticked ? RegisterAutostart(m_registry, m_autostartCommand)
                           : RemoveAutostart(m_registry));
    });
    connect(m_startMode, &QComboBox::activated, this, [this](int index) {
        reportWrite(writeOption(m_store, Options::Startart, QString::number(index)));
    });
    connect(m_currency, &QComboBox::activated, this, [this] {
        // changeCurrency decides whether the currency is stored; whatever it returns, the list is
        // then reset to the stored currency below, so a refused change does not stay on screen.
        const bool written = changeCurrency(this, m_store, listedCurrency(m_currency));
        reportWrite(written);
        // The list shows what is stored; the tariff page shows the prices as they now stand.
        showCurrency(m_currency, chosenCurrency(m_store));
        m_tariffPage->display();
    });
    return page;
}

// A click whose option could not be stored says so, but only the first of a run of such clicks:
// someone clicking through the options on a full disk hears it once, not at every box. A click
// that is stored again ends the run, so the next failure is told again.
void SettingsSection::reportWrite(bool written)
{
    // Example: fail, fail, stored, fail shows two messages: one for the first failure and one for
    // the last.
    if (written) {
        m_writeFailureShown = false;
        return;
    }
    if (m_writeFailureShown)
        return;
    m_writeFailureShown = true;
    MessageBox::error(this, settingsNotSavedText());
}

void SettingsSection::loadOptions()
{
    // The boxes show what the program will do with the stored text.
    m_check[0]->setChecked(unitSignalOn(m_store));
    m_check[1]->setChecked(fiveUnitSignalOn(m_store));
    m_check[2]->setChecked(statusWindowOn(m_store));
    // The box is ticked only when the autostart entry matches m_autostartCommand, as
    // isAutostartRegistered judges it.
    m_check[3]->setChecked(isAutostartRegistered(m_registry, m_autostartCommand));
    m_volumeLine->setChecked(statusVolumeLineOn(m_store));
    // Any stored start mode other than Minimised shows as Standard, at index 0.
    m_startMode->setCurrentIndex(
        readSetting(m_store, Options::Startart) == StartMode::Minimised ? 1 : 0);
    showCurrency(m_currency, chosenCurrency(m_store));
    m_holidays->load();
    m_billing->load();
}

void SettingsSection::fillTariffSelector(const QStringList& entries)
{
    // The same entries go to both the tariff selector and the billing options, so the two always
    // list the same choices.
    m_tariffPage->fillTariffSelector(entries);
    m_billing->setEntries(entries);
}
