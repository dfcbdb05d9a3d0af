// SPDX-License-Identifier: GPL-3.0-or-later
#include "tariff/configuration_wizard.h"

#include "common/app_info.h"
#include "common/language.h"
#include "common/message_box.h"
#include "common/options.h"
#include "settings/autostart.h"
#include "tariff/currency_choice.h"
#include "tariff/data_tariff_fields.h"
#include "tariff/range_editing.h"
#include "tariff/range_table_pair.h"
#include "tariff/tariff_help.h"
#include "tariff/tariff_widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace TariffWidgets;

namespace {

// Indices into m_pages, in the order makePage builds them. The fifth page, index 4 (kPageCount -
// 1), is the general page and has no constant of its own. next and back compare m_pageIndex with
// these to decide which checks run and which page is skipped.
constexpr int kChoicePage = 1;
constexpr int kRangesPage = 2;
constexpr int kExtrasPage = 3;
// The pages share one place of this width; their wrapped texts take the height they need.
constexpr int kPageWidth = 400;
constexpr QSize kPictureSize(130, 176);
// Indent, in pixels, of the explanation label below each check box on the general page, so the
// text sits under the box's caption rather than under the box.
constexpr int kCheckExplanationIndent = 20;
// Width of the short number fields on the extras page (base fee, free minutes, block size, block
// price).
constexpr int kShortFieldWidth = 70;

// showPage puts this text or finishText on the same button, depending on whether the last page is
// shown.
QString nextText()
{
    return Tarifwacht::tr("&Weiter >");
}

QString finishText()
{
    return Tarifwacht::tr("&Fertigstellen");
}

QString continueText()
{
    return Tarifwacht::tr("Klicken Sie auf 'Weiter' um fortzufahren.");
}

// The single row both range tables open with: 00:00 to 23:59, with length and price kept as texts
// with a decimal comma. finish also uses the field layout of kTimeFree, so both must match what
// the tables hold.
const TariffRange kWholeDay{QStringLiteral("00:00"), QStringLiteral("23:59"), QStringLiteral("60"),
                            QStringLiteral("0,06")};
// A tariff of data alone: time costs nothing at any hour.
const TariffRange kTimeFree{QStringLiteral("00:00"), QStringLiteral("23:59"), QStringLiteral("60"),
                            QStringLiteral("0")};

} // namespace

// All five pages are built here at once, so every widget pointer the navigation uses is set before
// the first showPage. The store and registry are held by reference and must outlive the dialog.
Form2::Form2(const SettingsStore& store, const Module11& registry, QStringList autostartCommand,
             QWidget* parent)
    : QDialog(parent)
    , m_store(store)
    , m_registry(registry)
    , m_autostartCommand(std::move(autostartCommand))
    , m_pages(new QStackedWidget(this))
    , m_back(makeNamed<QPushButton>(QStringLiteral("Command1"), Tarifwacht::tr("< &Zurück"), this))
    , m_next(makeNamed<QPushButton>(QStringLiteral("Command2"), nextText(), this))
    , m_cancel(
          makeNamed<QPushButton>(QStringLiteral("Command3"), Tarifwacht::tr("&Abbrechen"), this))
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(Tarifwacht::tr("%1 Konfiguration").arg(applicationTitle()));

    m_pages->setFixedWidth(kPageWidth);
    // makePage(2) creates m_tables, and makePage(3) creates m_currency and m_dataFields. The table
    // setup and showPage(0) below depend on this loop having run first.
    for (int index = 0; index < kPageCount; ++index)
        m_pages->addWidget(makePage(index));

    QLabel* picture = namedLabel(QStringLiteral("Image1"), QString(), this);
    picture->setAccessibleName(applicationTitle());
    // The SVG is drawn at the picture size times the device pixel ratio, so it stays sharp on
    // scaled screens, and the label is fixed to that logical size.
    picture->setPixmap(
        QIcon(QStringLiteral(":/artwork/about.svg")).pixmap(kPictureSize, devicePixelRatioF()));
    picture->setFixedSize(kPictureSize);
    auto* body = new QHBoxLayout;
    body->setSpacing(16);
    body->addWidget(picture, 0, Qt::AlignTop);
    body->addWidget(m_pages, 1);

    // The two-tone separator above the buttons.
    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    // As the default button, Next is pressed by Enter anywhere in the dialog, so Enter moves on a
    // page or, on the last page, finishes.
    m_next->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(0);
    buttons->addStretch(1);
    buttons->addWidget(m_back);
    buttons->addWidget(m_next);
    buttons->addSpacing(12);
    buttons->addWidget(m_cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addWidget(line);
    layout->addLayout(buttons);

    connect(m_next, &QPushButton::clicked, this, &Form2::next);
    connect(m_back, &QPushButton::clicked, this, &Form2::back);
    // Cancel goes to the overridden reject, so it asks the same question as Escape and the
    // window's close button, which QDialog also routes to reject.
    connect(m_cancel, &QPushButton::clicked, this, &Form2::reject);

    // Opening: page 0, the whole day at 60 seconds and 0,06 DM in both tables.
    for (const auto table : {RangeTablePair::WorkingDays, RangeTablePair::Weekends}) {
        // Both tables start with kWholeDay as their only row, and that row is marked.
        m_tables->setRanges(table, {kWholeDay});
        m_tables->markRow(table, 0);
    }
    // Sets the button states and the data fields' visibility for page 0 and the preset choice
    // "Zeit", so Back starts disabled.
    showPage(0);

    // A window of its own, the only one of the program: in the task bar, centred on the screen
    // (QDialog centres a dialog without owner), fixed in size.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // With SetFixedSize, the dialog takes the size the layout asks for and cannot be resized by
    // the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Any index above 3 gives the general page. The constructor asks only for 0 to kPageCount - 1.
// Each builder gives its page a layout, which the margins line below needs, because layout() would
// otherwise be null.
QWidget* Form2::makePage(int index)
{
    QWidget* page = nullptr;
    switch (index) {
    case 0:
        page = makeWelcomePage();
        break;
    case 1:
        page = makeIntroductionPage();
        break;
    case 2:
        page = makeRangesPage();
        break;
    case 3:
        page = makeExtrasPage();
        break;
    default:
        page = makeGeneralPage();
        break;
    }
    page->setObjectName(QStringLiteral("Frame(%1)").arg(index));
    // Zero margins let each page's text start flush with the top of the picture beside it.
    page->layout()->setContentsMargins(0, 0, 0, 0);
    return page;
}

QWidget* Form2::makeWelcomePage()
{
    auto* page = new QWidget(m_pages);
    auto* layout = new QVBoxLayout(page);
    QLabel* title =
        boldLabel(QStringLiteral("Label1"), Tarifwacht::tr("Herzlich Willkommen"), page);
    QFont font = title->font();
    // The title is one and a half times the size of the bold label font, for example 12 pt becomes
    // 18 pt.
    font.setPointSizeF(font.pointSizeF() * 1.5);
    title->setFont(font);
    layout->addWidget(title);
    layout->addWidget(namedLabel(QStringLiteral("Label2"),
                                 Tarifwacht::tr("zur Tarifwacht 2000 Konfiguration"), page));
    layout->addSpacing(12);
    layout->addWidget(wrappedLabel(QStringLiteral("Label3"),
                                   Tarifwacht::tr("Mit Tarifwacht 2000 haben Sie das perfekte "
                                                  "Tool, um ihre Onlinekosten zu überwachen."),
                                   page));
    layout->addWidget(wrappedLabel(QStringLiteral("Label4"),
                                   Tarifwacht::tr("Sowohl Verbindungen mit Onlinediensten als "
                                                  "auch denen des DFÜ-Netzwerks lassen sich mit "
                                                  "diesem Programm aufzeichnen, auswerten und "
                                                  "archivieren."),
                                   page));
    // The stretch pushes the last paragraph to the bottom of the page, where the other pages keep
    // their "continue" text.
    layout->addStretch(1);
    layout->addWidget(wrappedLabel(QStringLiteral("Label5"),
                                   Tarifwacht::tr("Bevor Sie loslegen, geben Sie bitte kurz "
                                                  "einige Informationen an. Klicken Sie auf "
                                                  "'Weiter' um damit zu beginnen."),
                                   page));
    return page;
}

QWidget* Form2::makeIntroductionPage()
{
    auto* page = new QWidget(m_pages);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(boldLabel(QStringLiteral("Label8"), Tarifwacht::tr("Standard-Tarif"), page));
    layout->addSpacing(6);
    layout->addWidget(wrappedLabel(QStringLiteral("Label10"),
                                   Tarifwacht::tr("Wenn Sie einen Onlinedienst nutzen, geben Sie "
                                                  "hier bitte dessen Tarif ein."),
                                   page));
    layout->addWidget(wrappedLabel(
        QStringLiteral("Label7"),
        Tarifwacht::tr("Bei Nutzung des DFÜ-Netzwerks können Sie für jede Verbindung einen "
                       "eigenen Tarif definieren. Geben Sie dennoch einen Standard-Tarif an, der "
                       "für alle Verbindungen verwendet wird, die nicht gesondert definiert "
                       "wurden."),
        page));
    layout->addSpacing(6);
    layout->addWidget(
        namedLabel(QStringLiteral("lblKostet"), Tarifwacht::tr("Was kostet Geld?"), page));
    // The three choices share one parent, so Qt's automatic exclusiveness keeps exactly one of
    // them checked. timeCosts and dataCosts rely on that.
    m_time = makeNamed<QRadioButton>(QStringLiteral("optZeit"),
                                     Tarifwacht::tr("Z&eit (Einheiten nach Tarifbereichen)"), page);
    m_data = makeNamed<QRadioButton>(QStringLiteral("optDaten"),
                                     Tarifwacht::tr("&Daten (je angefangenen Block)"), page);
    m_both = makeNamed<QRadioButton>(QStringLiteral("optBeides"), Tarifwacht::tr("&beides"), page);
    // With "Zeit" preset, dataCosts is false and the data fields of the extras page start hidden.
    m_time->setChecked(true);
    for (QRadioButton* choice : {m_time, m_data, m_both})
        layout->addWidget(choice);
    layout->addStretch(1);
    layout->addWidget(wrappedLabel(QStringLiteral("Label6"), continueText(), page));
    return page;
}

QWidget* Form2::makeRangesPage()
{
    auto* page = new QWidget(m_pages);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(boldLabel(QStringLiteral("Label12"), Tarifwacht::tr("Standard-Tarif"), page));
    layout->addSpacing(6);
    layout->addWidget(wrappedLabel(
        QStringLiteral("Label14"),
        Tarifwacht::tr("Definieren Sie hier bitte die Tarifstruktur des Standard-Tarifs."), page));

    // The only place m_tables is created. The constructor and the tables() accessor use it after
    // the pages have been built.
    m_tables = new RangeTablePair(QStringLiteral("TabStrip1"), page);
    m_tables->setMinimumHeight(130);
    QPushButton* add =
        makeNamed<QPushButton>(QStringLiteral("Command4"), Tarifwacht::tr("&Hinzufügen..."), page);
    QPushButton* remove =
        makeNamed<QPushButton>(QStringLiteral("Command5"), Tarifwacht::tr("&Löschen"), page);
    QPushButton* help =
        makeNamed<QPushButton>(QStringLiteral("Command6"), QStringLiteral("&?"), page);
    auto* tableButtons = new QVBoxLayout;
    // The button column starts with a gap as tall as the tab bar, so "Hinzufügen..." lines up with
    // the top of the table under the tabs.
    tableButtons->addSpacing(m_tables->tabStrip()->tabBar()->sizeHint().height());
    tableButtons->addWidget(add);
    tableButtons->addWidget(remove);
    tableButtons->addWidget(help);
    tableButtons->addStretch(1);
    auto* tableRow = new QHBoxLayout;
    tableRow->addWidget(m_tables, 1);
    tableRow->addLayout(tableButtons);
    layout->addLayout(tableRow, 1);

    layout->addWidget(wrappedLabel(
        QStringLiteral("Label11"),
        Tarifwacht::tr("Weitere Einstellungen nehmen Sie bitte auf der folgenden Seite vor."),
        page));
    layout->addWidget(wrappedLabel(QStringLiteral("Label9"), continueText(), page));

    // The currency is chosen on the next page; going back there and choosing again applies here.
    connect(add, &QPushButton::clicked, this,
            [this] { RangeEditing::addRange(this, *m_tables, listedCurrency(m_currency)); });
    // Unlike the connection tariff dialog, which passes Yes, deletion here passes
    // AskOnEmptyTable::No.
    connect(remove, &QPushButton::clicked, this, [this] {
        RangeEditing::deleteMarkedRange(this, *m_tables, RangeEditing::AskOnEmptyTable::No);
    });
    connect(help, &QPushButton::clicked, this, [this] {
        // The help dialog runs modally and is shown in the currency listed at the moment of the
        // click.
        Form6 helpDialog(this, listedCurrency(m_currency));
        helpDialog.exec();
    });
    return page;
}

QWidget* Form2::makeExtrasPage()
{
    auto* page = new QWidget(m_pages);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(boldLabel(QStringLiteral("Label17"), Tarifwacht::tr("Standard-Tarif"), page));
    layout->addSpacing(6);
    layout->addWidget(wrappedLabel(QStringLiteral("Label16"),
                                   Tarifwacht::tr("Nach der Definition der Verbindungsentgelte "
                                                  "geben Sie nun bitte die erweiterten "
                                                  "Eigenschaften an."),
                                   page));
    layout->addSpacing(6);

    // The base fee and the free minutes are never checked by the wizard. finish stores these texts
    // exactly as typed.
    m_baseFee = textField(QStringLiteral("Text1"), QStringLiteral("8,00"), page);
    m_freeMinutes = textField(QStringLiteral("Text2"), QStringLiteral("120"), page);
    m_baseFee->setFixedWidth(kShortFieldWidth);
    m_freeMinutes->setFixedWidth(kShortFieldWidth);
    auto* fields = new QGridLayout;
    QLabel* baseFeeCaption =
        namedLabel(QStringLiteral("Label15"), Tarifwacht::tr("Grundgebühr:"), page);
    baseFeeCaption->setBuddy(m_baseFee);
    fields->addWidget(baseFeeCaption, 0, 0);
    fields->addWidget(m_baseFee, 0, 1);
    // "DM" is only the label's first text. The line after the currency list replaces it with the
    // word of the listed currency.
    QLabel* baseFeeCurrency = namedLabel(QStringLiteral("Label19"), QStringLiteral("DM"), page);
    fields->addWidget(baseFeeCurrency, 0, 2);
    QLabel* minutesCaption =
        namedLabel(QStringLiteral("Label18"), Tarifwacht::tr("Freiminuten:"), page);
    minutesCaption->setBuddy(m_freeMinutes);
    fields->addWidget(minutesCaption, 1, 0);
    fields->addWidget(m_freeMinutes, 1, 1);
    fields->addWidget(namedLabel(QStringLiteral("Label20"), Tarifwacht::tr("Minuten"), page), 1, 2);
    // The currency every price of the program is in, stored with the tariff; a wizard run again
    // shows the one stored.
    m_currency = currencyList(chosenCurrency(m_store), page);
    QLabel* currencyCaption =
        namedLabel(QStringLiteral("lblWaehrung"), Tarifwacht::tr("Währung:"), page);
    currencyCaption->setBuddy(m_currency);
    fields->addWidget(currencyCaption, 2, 0);
    fields->addWidget(m_currency, 2, 1);
    baseFeeCurrency->setText(currencyWord(listedCurrency(m_currency)));
    // The label is the context object of this connection, so the connection ends when the label is
    // destroyed. The same pattern keeps the data price's currency label in step below.
    connect(m_currency, &QComboBox::currentIndexChanged, baseFeeCurrency, [this, baseFeeCurrency] {
        baseFeeCurrency->setText(currencyWord(listedCurrency(m_currency)));
    });
    fields->setColumnStretch(3, 1);
    layout->addLayout(fields);

    // The data price, asked where data costs money.
    m_dataFields = new QWidget(page);
    m_dataFields->setObjectName(QStringLiteral("fraDaten"));
    m_blockKb = textField(QStringLiteral("txtDatenBlock"), QStringLiteral("100"), m_dataFields);
    m_blockPrice = textField(QStringLiteral("txtDatenPreis"), QStringLiteral("0,09"), m_dataFields);
    m_blockKb->setFixedWidth(kShortFieldWidth);
    m_blockPrice->setFixedWidth(kShortFieldWidth);
    // Zero margins keep this grid's columns flush with the fields grid above it.
    auto* dataFields = new QGridLayout(m_dataFields);
    dataFields->setContentsMargins(0, 0, 0, 0);
    QLabel* blockCaption =
        namedLabel(QStringLiteral("lblDatenBlock"), Tarifwacht::tr("Bl&ockgröße:"), m_dataFields);
    blockCaption->setBuddy(m_blockKb);
    dataFields->addWidget(blockCaption, 0, 0);
    dataFields->addWidget(m_blockKb, 0, 1);
    dataFields->addWidget(
        namedLabel(QStringLiteral("lblDatenKb"), Tarifwacht::tr("kB"), m_dataFields), 0, 2);
    QLabel* priceCaption = namedLabel(QStringLiteral("lblDatenPreis"),
                                      Tarifwacht::tr("&Preis je Block:"), m_dataFields);
    priceCaption->setBuddy(m_blockPrice);
    dataFields->addWidget(priceCaption, 1, 0);
    dataFields->addWidget(m_blockPrice, 1, 1);
    QLabel* blockCurrency = namedLabel(QStringLiteral("lblDatenWaehrung"),
                                       currencyWord(listedCurrency(m_currency)), m_dataFields);
    dataFields->addWidget(blockCurrency, 1, 2);
    connect(m_currency, &QComboBox::currentIndexChanged, blockCurrency, [this, blockCurrency] {
        blockCurrency->setText(currencyWord(listedCurrency(m_currency)));
    });
    dataFields->setColumnStretch(3, 1);
    // The captions of both grids in one column width, so the fields line up.
    dataFields->setColumnMinimumWidth(0, fields->itemAtPosition(0, 0)->sizeHint().width());
    layout->addSpacing(6);
    layout->addWidget(m_dataFields);

    layout->addStretch(1);
    layout->addWidget(wrappedLabel(QStringLiteral("Label13"), continueText(), page));
    return page;
}

QWidget* Form2::makeGeneralPage()
{
    auto* page = new QWidget(m_pages);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(
        boldLabel(QStringLiteral("Label25"), Tarifwacht::tr("Allgemeine Einstellungen"), page));
    layout->addSpacing(6);

    m_autostart = new QCheckBox(Tarifwacht::tr("&Tarifwacht 2000 automatisch starten"), page);
    m_autostart->setObjectName(QStringLiteral("Check1"));
    m_autostart->setChecked(true);
    layout->addWidget(m_autostart);
    QLabel* autostartText = wrappedLabel(
        QStringLiteral("Label21"),
        Tarifwacht::tr("Ohne einen automatischen Start des Programms ist es nicht möglich, den "
                       "Verbindungszustand des Systems zu überwachen."),
        page);
    autostartText->setIndent(kCheckExplanationIndent);
    layout->addWidget(autostartText);
    layout->addSpacing(6);

    m_statusWindow =
        new QCheckBox(Tarifwacht::tr("Während einer Verbindung &Statusfenster anzeigen"), page);
    m_statusWindow->setObjectName(QStringLiteral("Check2"));
    m_statusWindow->setChecked(true);
    layout->addWidget(m_statusWindow);
    QLabel* statusWindowText = wrappedLabel(
        QStringLiteral("Label22"),
        Tarifwacht::tr("Mit Hilfe des Statusfensters erfahren Sie die aktuellen Daten ihrer "
                       "Online-Sitzung. Es erscheint rechts oberhalb der Systemuhr und stört sie "
                       "keineswegs."),
        page);
    statusWindowText->setIndent(kCheckExplanationIndent);
    layout->addWidget(statusWindowText);

    layout->addStretch(1);
    layout->addWidget(wrappedLabel(
        QStringLiteral("Label27"),
        Tarifwacht::tr("Klicken Sie auf 'Fertigstellen' um die Konfiguration abzuschließen."),
        page));
    return page;
}

// Every page change goes through here. The data fields' visibility is recomputed on each call, so
// it follows the choice made on page 1 whenever page 3 is reached. Back is disabled only on page
// 0, and the button reads "Fertigstellen" only on page 4.
void Form2::showPage(int index)
{
    m_pageIndex = index;
    m_pages->setCurrentIndex(index);
    m_dataFields->setVisible(dataCosts());
    // No way back from the first page; the last one finishes.
    m_back->setEnabled(index > 0);
    m_next->setText(index == kPageCount - 1 ? finishText() : nextText());
}

// Time costs for "Zeit" and "beides"; only "Daten" makes it false.
bool Form2::timeCosts() const
{
    return !m_data->isChecked();
}

// Data costs for "Daten" and "beides"; only "Zeit" makes it false. With "beides", both this and
// timeCosts are true.
bool Form2::dataCosts() const
{
    return !m_time->isChecked();
}

// Checks come first and keep the wizard on its page when they refuse. Only then is the next page
// chosen, or the wizard finished on the last page.
void Form2::next()
{
    // The tables can change only on their page, so a finished wizard stores tables that passed.
    if (m_pageIndex == kRangesPage && !RangeEditing::checkAllHours(this, *m_tables))
        return;
    if (m_pageIndex == kExtrasPage && dataCosts()) {
        DataTariffTexts data;
        data.blockKb = m_blockKb->text();
        data.blockPrice = m_blockPrice->text();
        // The texts are checked in the form storedDataTexts gives them, the same form finish
        // stores. The refused field gets the focus with its text selected, so typing replaces it.
        if (const auto refused = refusedDataField(storedDataTexts(data))) {
            MessageBox::error(this, refusalText(*refused, listedCurrency(m_currency)));
            QLineEdit* field = *refused == DataTariffField::BlockKb ? m_blockKb : m_blockPrice;
            field->setFocus(Qt::OtherFocusReason);
            field->selectAll();
            return;
        }
    }
    // finish shows its own error and returns when storing fails, so the wizard stays on this page.
    if (m_pageIndex == kPageCount - 1) {
        finish();
        return;
    }
    // A tariff of data alone has no range tables to fill.
    if (m_pageIndex == kChoicePage && !timeCosts()) {
        showPage(kExtrasPage);
        return;
    }
    // For example, from page 1 with "beides" this goes to page 2, while with "Daten" the branch
    // above goes to page 3.
    showPage(m_pageIndex + 1);
}

// Mirrors the skip in next. From page 3 with "Daten", Back returns to page 1. From page 4 it
// always returns to page 3. Page 0 does nothing.
void Form2::back()
{
    if (m_pageIndex == 0)
        return;
    if (m_pageIndex == kExtrasPage && !timeCosts()) {
        showPage(kChoicePage);
        return;
    }
    showPage(m_pageIndex - 1);
}

void Form2::finish()
{
    // The tariff and both options in one rewrite: a store that fails takes none of them, and the
    // wizard stays on its last page with everything entered. "Start" comes with them, so a wizard
    // whose values were not stored runs again at the next start.
    // Data alone: time prices "0" at every hour. Time alone writes no data keys, as before.
    const QList<TariffRange> workingDays =
        timeCosts() ? m_tables->ranges(RangeTablePair::WorkingDays) : QList{kTimeFree};
    const QList<TariffRange> weekends =
        timeCosts() ? m_tables->ranges(RangeTablePair::Weekends) : QList{kTimeFree};
    std::optional<DataTariffTexts> data;
    if (dataCosts()) {
        data.emplace();
        data->blockKb = m_blockKb->text();
        data->blockPrice = m_blockPrice->text();
        // The data texts are stored in the normalised form the extras-page check accepted.
        data = storedDataTexts(*data);
    }
    // One list holds the standard tariff's rows, base fee, free minutes and, only if data costs,
    // the data texts. The options are then appended to it.
    QList<SettingsValue> values =
        tariffValues(QString::fromUtf16(Tariffs::kStandardTariff), workingDays, weekends,
                     {m_baseFee->text(), m_freeMinutes->text()}, data);
    // Check3 stores the status-window box as "1" or "0".
    values.append(optionValue(Options::Check3, m_statusWindow->isChecked() ? QStringLiteral("1")
                                                                           : QStringLiteral("0")));
    // A currency left at what the settings read as stays unwritten, so a wizard run in DM leaves
    // the settings as they always were.
    if (listedCurrency(m_currency) != chosenCurrency(m_store))
        values.append(optionValue(Options::Waehrung, currencyWord(listedCurrency(m_currency))));
    values.append(optionValue(Options::Start, QStringLiteral("1")));
    if (!m_store.setValues(applicationTitle(), values)) {
        MessageBox::error(this, settingsNotSavedText());
        return;
    }
    // Unticked, nothing is written and an earlier registration stays.
    if (m_autostart->isChecked())
        RegisterAutostart(m_registry, m_autostartCommand);
    // Once set, reject closes without asking.
    m_finished = true;
    QDialog::accept();
}

// Before finishing, only a Yes to the question closes the wizard; any other answer leaves it on
// its page with everything entered. After finishing, it rejects without asking.
void Form2::reject()
{
    if (!m_finished &&
        MessageBox::question(this, Tarifwacht::tr("Möchten Sie die Konfiguration wirklich "
                                                  "abbrechen?")) != QMessageBox::Yes)
        return;
    QDialog::reject();
}
