// SPDX-License-Identifier: GPL-3.0-or-later
#include "tariff/data_tariff_fields.h"

#include "common/language.h"
#include "common/message_box.h"
#include "tariff/tariff_widgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

using namespace TariffWidgets;

namespace {

// Builds the data and pass groups as one widget, in one of two modes. In Edit mode each choice is
// a drop-down list whose items carry the stored text as data; in Show mode it is a plain label
// showing the translated wording. setTexts maps stored texts onto the fields and choices, and
// texts() maps them back, from the list data or by finding the label's wording among the choices.
// checked() runs the typed texts through storedDataTexts and refusedDataField, and on a refusal
// shows refusalText and puts the cursor in the field. The constructor calls setTexts and
// setCurrency once, so the widget shows defaults until a caller sets its own.
QString text(const char16_t* literal)
{
    return QString::fromUtf16(literal);
}

// A choice: its stored text and what the window shows for it.
struct Choice {
    // The text written to the settings; in Edit mode it is also the list item's data.
    QString stored;
    QString shown;
};

// The first choice of each list is also what an unknown stored text turns into, both in
// choiceIndex and in texts().
QList<Choice> countChoices()
{
    return {{text(Tariffs::kDataCountSum), Tarifwacht::tr("Empfangen + Gesendet")},
            {text(Tariffs::kDataCountLarger), Tarifwacht::tr("das Größere")}};
}

QList<Choice> passDayChoices()
{
    return {{text(Tariffs::kPassDayCalendar), Tarifwacht::tr("Kalendertag")},
            {text(Tariffs::kPassDay24h), Tarifwacht::tr("24 Stunden ab der ersten Verbindung")}};
}

QList<Choice> passBeyondChoices()
{
    return {{text(Tariffs::kPassBeyondDataPrice), Tarifwacht::tr("Datenpreis")},
            {text(Tariffs::kPassBeyondThrottled), Tarifwacht::tr("gedrosselt")}};
}

// A stored text the lists do not hold (hand-edited) reads as the first choice, as the meter
// reads it.
int choiceIndex(const QList<Choice>& choices, const QString& stored)
{
    for (int i = 0; i < choices.size(); ++i) {
        // Blanks around the stored text do not keep it from matching.
        if (choices[i].stored == stored.trimmed())
            return i;
    }
    return 0;
}

QComboBox* choiceList(const QString& name, const QList<Choice>& choices, QWidget* parent)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    for (const Choice& choice : choices)
        list->addItem(choice.shown, choice.stored);
    return list;
}

} // namespace

QString refusalText(DataTariffField field, Currency currency)
{
    QString message;
    // Each message states the rule refusedDataField applies to that field and gives an example
    // that passes it; the two price messages name the currency the prices are typed in.
    switch (field) {
    case DataTariffField::BlockKb:
        message = Tarifwacht::tr("Die Blockgröße ist eine Zahl von Kilobytes (1 kB = 1000 Bytes) "
                                 "aus ganzen Bytes, zum Beispiel 100 oder 1,5; 0 heißt: Daten "
                                 "kosten nichts.");
        break;
    case DataTariffField::BlockPrice:
        message = Tarifwacht::tr("Ein Block muss einen Betrag in %1 kosten, mit höchstens vier "
                                 "Stellen nach dem Komma, zum Beispiel 0,09.")
                      .arg(currencyWord(currency));
        break;
    case DataTariffField::PassPrice:
        message = Tarifwacht::tr("Der Pass muss einen Betrag in %1 kosten, mit höchstens vier "
                                 "Stellen nach dem Komma, zum Beispiel 1,99; 0 heißt: kein Pass.")
                      .arg(currencyWord(currency));
        break;
    case DataTariffField::PassVolumeKb:
        message = Tarifwacht::tr("Das enthaltene Volumen ist eine Zahl von Kilobytes (1 kB = 1000 "
                                 "Bytes) aus ganzen Bytes, zum Beispiel 1000000; 0 heißt: keines.");
        break;
    }
    return message;
}

DataTariffFields::DataTariffFields(Mode mode, QWidget* parent)
    : QWidget(parent)
    , m_mode(mode)
    , m_blockKb(textField(QStringLiteral("txtDatenBlock"), QString(), this))
    , m_blockPrice(textField(QStringLiteral("txtDatenPreis"), QString(), this))
    , m_passPrice(textField(QStringLiteral("txtPass"), QString(), this))
    , m_passVolumeKb(textField(QStringLiteral("txtPassVolumen"), QString(), this))
    , m_blockCurrency(namedLabel(QStringLiteral("lblDatenWaehrung"), QString(), this))
    , m_passCurrency(namedLabel(QStringLiteral("lblPassWaehrung"), QString(), this))
{
    setObjectName(QStringLiteral("DataTariff"));
    const bool edit = mode == Mode::Edit;
    // Wide enough for a size like "1.000.000" or a price like "0,0725".
    for (QLineEdit* field : {m_blockKb, m_blockPrice, m_passPrice, m_passVolumeKb}) {
        // In Show mode the fields can still take focus and be selected, but not changed.
        field->setReadOnly(!edit);
        // Twenty characters is the most any field takes.
        field->setMaxLength(20);
        fitFieldTo(field, QStringLiteral("99999999"));
    }
    // These hold whichever widget stands for each choice in the mode, so the layout and the tab
    // order below are built once for both modes.
    QWidget* count = nullptr;
    QWidget* passDay = nullptr;
    QWidget* passBeyond = nullptr;
    if (edit) {
        count = m_count = choiceList(QStringLiteral("cboDatenZaehlung"), countChoices(), this);
        passDay = m_passDay = choiceList(QStringLiteral("cboPassTag"), passDayChoices(), this);
        passBeyond = m_passBeyond =
            choiceList(QStringLiteral("cboPassDanach"), passBeyondChoices(), this);
    } else {
        // The labels get the same object names as the lists of Edit mode, so each choice goes by
        // one name in either mode.
        const auto shownChoice = [this](const QString& name) {
            QLabel* label = wrappedLabel(name, QString(), this);
            // Plain text, so the wording of a choice is never read as markup.
            label->setTextFormat(Qt::PlainText);
            label->setTextInteractionFlags(Qt::TextSelectableByMouse);
            return label;
        };
        count = m_shownCount = shownChoice(QStringLiteral("cboDatenZaehlung"));
        passDay = m_shownPassDay = shownChoice(QStringLiteral("cboPassTag"));
        passBeyond = m_shownPassBeyond = shownChoice(QStringLiteral("cboPassDanach"));
    }

    // Caption, field, unit; the captions name their fields for the keyboard and screen readers.
    const auto row = [](QGridLayout* grid, int line, int column, QLabel* caption, QWidget* field,
                        QLabel* unit = nullptr, int span = 1) {
        // The caption's mnemonic, such as the B of "&Blockgröße:", moves focus to its field.
        caption->setBuddy(field);
        grid->addWidget(caption, line, column);
        // A choice spans three columns: over the unit column and into the stretching column 3,
        // which gives its long text room.
        grid->addWidget(field, line, column + 1, 1, span);
        if (unit)
            grid->addWidget(unit, line, column + 2);
    };
    auto* data = new QGroupBox(Tarifwacht::tr("Daten"), this);
    data->setObjectName(QStringLiteral("fraDaten"));
    auto* dataGrid = new QGridLayout(data);
    row(dataGrid, 0, 0,
        namedLabel(QStringLiteral("lblDatenBlock"), Tarifwacht::tr("&Blockgröße:"), data),
        m_blockKb, namedLabel(QStringLiteral("lblDatenKb"), Tarifwacht::tr("kB"), data));
    row(dataGrid, 1, 0,
        namedLabel(QStringLiteral("lblDatenPreis"), Tarifwacht::tr("&Preis je Block:"), data),
        m_blockPrice, m_blockCurrency);
    row(dataGrid, 2, 0,
        namedLabel(QStringLiteral("lblDatenZaehlung"), Tarifwacht::tr("&Gezählt:"), data), count,
        nullptr, 3);
    // Column 3 takes the spare width, so the number fields keep theirs; the empty stretching row 3
    // keeps the three data rows at the top of the group.
    dataGrid->setColumnStretch(3, 1);
    dataGrid->setRowStretch(3, 1);

    auto* pass = new QGroupBox(Tarifwacht::tr("Pass"), this);
    pass->setObjectName(QStringLiteral("fraPass"));
    auto* passGrid = new QGridLayout(pass);
    row(passGrid, 0, 0, namedLabel(QStringLiteral("lblPass"), Tarifwacht::tr("Pa&sspreis:"), pass),
        m_passPrice, m_passCurrency);
    row(passGrid, 1, 0,
        namedLabel(QStringLiteral("lblPassVolumen"), Tarifwacht::tr("Enthal&ten:"), pass),
        m_passVolumeKb, namedLabel(QStringLiteral("lblPassKb"), Tarifwacht::tr("kB"), pass));
    row(passGrid, 2, 0, namedLabel(QStringLiteral("lblPassTag"), Tarifwacht::tr("Gilt &je:"), pass),
        passDay, nullptr, 3);
    row(passGrid, 3, 0,
        namedLabel(QStringLiteral("lblPassDanach"), Tarifwacht::tr("Da&nach:"), pass), passBeyond,
        nullptr, 3);
    passGrid->setColumnStretch(3, 1);

    // Rows before columns, as the eye reads them.
    setTabOrder(m_blockKb, m_blockPrice);
    setTabOrder(m_blockPrice, count);
    setTabOrder(count, m_passPrice);
    setTabOrder(m_passPrice, m_passVolumeKb);
    setTabOrder(m_passVolumeKb, passDay);
    setTabOrder(passDay, passBeyond);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(data, 1);
    layout->addWidget(pass, 1);
    // Default texts and the DM word stand until a caller sets a tariff and its currency.
    setTexts({});
    setCurrency(Currency::DM);
}

void DataTariffFields::setTexts(const DataTariffTexts& texts)
{
    m_blockKb->setText(texts.blockKb);
    m_blockPrice->setText(texts.blockPrice);
    m_passPrice->setText(texts.passPrice);
    m_passVolumeKb->setText(texts.passVolumeKb);
    const auto set = [](QComboBox* list, QLabel* shown, const QList<Choice>& choices,
                        const QString& stored) {
        // Exactly one of list and shown is set, according to the mode; the null one is skipped.
        const int index = choiceIndex(choices, stored);
        if (list)
            list->setCurrentIndex(index);
        if (shown)
            shown->setText(choices[index].shown);
    };
    set(m_count, m_shownCount, countChoices(), texts.count);
    set(m_passDay, m_shownPassDay, passDayChoices(), texts.passDay);
    set(m_passBeyond, m_shownPassBeyond, passBeyondChoices(), texts.passBeyond);
}

DataTariffTexts DataTariffFields::texts() const
{
    const auto stored = [](QComboBox* list, QLabel* shown, const QList<Choice>& choices) {
        // In Show mode the stored text is found again through the label's wording, which setTexts
        // took from the same choices; a wording no choice has gives the first choice.
        if (list)
            return list->currentData().toString();
        for (const Choice& choice : choices) {
            if (choice.shown == shown->text())
                return choice.stored;
        }
        return choices.front().stored;
    };
    // The number fields are returned untrimmed, as typed; checked() trims them through
    // storedDataTexts.
    return {m_blockKb->text(),
            m_blockPrice->text(),
            stored(m_count, m_shownCount, countChoices()),
            m_passPrice->text(),
            stored(m_passDay, m_shownPassDay, passDayChoices()),
            m_passVolumeKb->text(),
            stored(m_passBeyond, m_shownPassBeyond, passBeyondChoices())};
}

void DataTariffFields::setCurrency(Currency currency)
{
    // Both price rows name the same currency that refusalText puts into its messages.
    m_blockCurrency->setText(currencyWord(currency));
    m_passCurrency->setText(currencyWord(currency));
}

QWidget* DataTariffFields::firstField() const
{
    return m_blockKb;
}

QWidget* DataTariffFields::lastField() const
{
    // The list in Edit mode and the label in Show mode: the widget that ends the tab chain set up
    // in the constructor.
    return m_passBeyond ? static_cast<QWidget*>(m_passBeyond) : m_shownPassBeyond;
}

QLineEdit* DataTariffFields::field(DataTariffField which) const
{
    switch (which) {
    case DataTariffField::BlockKb:
        return m_blockKb;
    case DataTariffField::BlockPrice:
        return m_blockPrice;
    case DataTariffField::PassPrice:
        return m_passPrice;
    case DataTariffField::PassVolumeKb:
        // PassVolumeKb breaks out to the return below, so every path gives a field.
        break;
    }
    return m_passVolumeKb;
}

std::optional<DataTariffTexts> DataTariffFields::checked(QWidget* owner, Currency currency)
{
    // Normalizing first means the check and the returned texts both see trimmed fields, with empty
    // ones as "0".
    const DataTariffTexts stored = storedDataTexts(texts());
    const std::optional<DataTariffField> refused = refusedDataField(stored);
    if (!refused)
        return stored;
    MessageBox::error(owner, refusalText(*refused, currency));
    QLineEdit* wrong = field(*refused);
    // With focus and the whole text selected, typing replaces the refused text.
    wrong->setFocus(Qt::OtherFocusReason);
    wrong->selectAll();
    return std::nullopt;
}
