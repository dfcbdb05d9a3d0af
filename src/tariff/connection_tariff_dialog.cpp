// SPDX-License-Identifier: GPL-3.0-or-later
#include "tariff/connection_tariff_dialog.h"

#include "common/language.h"
#include "common/message_box.h"
#include "common/options.h"
#include "common/text_formats.h"
#include "tariff/data_tariff_fields.h"
#include "tariff/range_editing.h"
#include "tariff/range_table_pair.h"
#include "tariff/tariff_widgets.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace TariffWidgets;

namespace {
// Fields for a few digits: a base fee like "8,00", free minutes like "120".
constexpr int kShortFieldWidth = 70;
// The range tables' smallest size in this dialog; the layout may make them larger.
constexpr QSize kTablesSize(340, 150);
} // namespace

// The heading shows shownName of the tariff name, while m_tariffName keeps it as given for saving.
// The fields hold default texts until the caller uses setExtras and setDataTexts.
Form3::Form3(const SettingsStore& store, const QString& tariffName, QWidget* owner)
    : QDialog(owner)
    , m_store(store)
    , m_tariffName(tariffName)
    , m_name(boldLabel(QStringLiteral("Label3"), shownName(tariffName), this))
    , m_tables(new RangeTablePair(QStringLiteral("TabStrip3"), this))
    , m_baseFee(textField(QStringLiteral("Text1"), QStringLiteral("8,00"), this))
    , m_freeMinutes(textField(QStringLiteral("Text2"), QStringLiteral("120"), this))
    , m_data(new DataTariffFields(DataTariffFields::Mode::Edit, this))
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(Tarifwacht::tr("Tarif definieren..."));
    m_name->setTextFormat(Qt::PlainText); // an entry name is shown as it is, never as markup

    auto* headingTexts = new QVBoxLayout;
    headingTexts->addWidget(namedLabel(QStringLiteral("Label2"),
                                       Tarifwacht::tr("Definieren Sie hier bitte den Tarif für die "
                                                      "Verbindung"),
                                       this));
    headingTexts->addWidget(m_name);
    auto* heading = new QHBoxLayout;
    heading->addWidget(dialogIcon(this), 0, Qt::AlignTop);
    heading->addLayout(headingTexts, 1);

    m_tables->setMinimumSize(kTablesSize);
    QPushButton* add =
        makeNamed<QPushButton>(QStringLiteral("Command1"), Tarifwacht::tr("&Hinzufügen..."), this);
    QPushButton* remove =
        makeNamed<QPushButton>(QStringLiteral("Command2"), Tarifwacht::tr("&Löschen"), this);
    auto* tableButtons = new QVBoxLayout;
    tableButtons->addSpacing(m_tables->tabStrip()->tabBar()->sizeHint().height());
    tableButtons->addWidget(add);
    tableButtons->addWidget(remove);
    tableButtons->addStretch(1);
    auto* tableRow = new QHBoxLayout;
    tableRow->addWidget(m_tables, 1);
    tableRow->addLayout(tableButtons);

    m_baseFee->setFixedWidth(kShortFieldWidth);
    m_freeMinutes->setFixedWidth(kShortFieldWidth);
    auto* extras = new QGridLayout;
    extras->addWidget(namedLabel(QStringLiteral("Label16"), Tarifwacht::tr("Grundgebühr:"), this),
                      0, 0);
    extras->addWidget(m_baseFee, 0, 1);
    // The currency word is read from the store once, here. The label does not change while the
    // dialog is open.
    extras->addWidget(
        namedLabel(QStringLiteral("Label17"), currencyWord(chosenCurrency(m_store)), this), 0, 2);
    extras->addWidget(namedLabel(QStringLiteral("Label1"), Tarifwacht::tr("Freiminuten"), this), 1,
                      0);
    extras->addWidget(m_freeMinutes, 1, 1);
    extras->addWidget(namedLabel(QStringLiteral("Label18"), Tarifwacht::tr("Min."), this), 1, 2);
    extras->setColumnStretch(3, 1);
    // The data fields are given the same stored currency as the base-fee label.
    m_data->setCurrency(chosenCurrency(m_store));
    // The data fields follow the free minutes, before the buttons.
    setTabOrder(m_freeMinutes, m_data->firstField());

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(heading);
    layout->addLayout(tableRow);
    layout->addLayout(extras);
    layout->addWidget(m_data);
    layout->addWidget(
        okCancelButtons(this, QStringLiteral("Command3"), QStringLiteral("Command4")));

    // The currency is read from the store at each click, not at construction.
    connect(add, &QPushButton::clicked, this,
            [this] { RangeEditing::addRange(this, *m_tables, chosenCurrency(m_store)); });
    // Here, unlike in the wizard, deletion passes AskOnEmptyTable::Yes.
    connect(remove, &QPushButton::clicked, this, [this] {
        RangeEditing::deleteMarkedRange(this, *m_tables, RangeEditing::AskOnEmptyTable::Yes);
    });
    makeFixedDialog(this);
}

void Form3::setExtras(const TariffExtras& extras)
{
    m_baseFee->setText(extras.baseFee);
    m_freeMinutes->setText(extras.freeMinutes);
}

void Form3::setDataTexts(const DataTariffTexts& texts)
{
    m_data->setTexts(texts);
}

// Three steps in order, each able to stop OK: the data fields' check, the 24-hour check of the
// tables, and the save.
void Form3::accept()
{
    // checked yields no value when a data field is refused, and OK then stops with the dialog
    // unchanged.
    const std::optional<DataTariffTexts> data = m_data->checked(this, chosenCurrency(m_store));
    if (!data)
        return;
    if (!RangeEditing::checkAllHours(this, *m_tables))
        return;
    // A save that did not reach the file keeps the dialog open with everything entered, so the
    // user can free the disk (or the file) and press OK again.
    if (!RangeEditing::saveTariff(m_store, tariffName(), *m_tables,
                                  {m_baseFee->text(), m_freeMinutes->text()},
                                  dataTextsToStore(m_store, tariffName(), *data))) {
        MessageBox::error(this, settingsNotSavedText());
        return;
    }
    QDialog::accept();
}
