// SPDX-License-Identifier: GPL-3.0-or-later
#include "tariff/range_dialog.h"

#include "common/language.h"
#include "common/message_box.h"
#include "tariff/tariff_numbers.h"
#include "tariff/tariff_widgets.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace TariffWidgets;

namespace {

QString hourText(int hour, const char16_t* minutes)
{
    return QString::number(hour).rightJustified(2, u'0') + u':' + QString::fromUtf16(minutes);
}

QComboBox* hourList(const QString& name, const char16_t* minutes, QWidget* parent)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    for (int hour = 0; hour < 24; ++hour)
        list->addItem(hourText(hour, minutes));
    return list;
}

} // namespace

frmNewTarif::frmNewTarif(QWidget* owner, Currency currency)
    : QDialog(owner)
    , m_from(hourList(QStringLiteral("Combo1"), u"00", this))
    , m_to(hourList(QStringLiteral("Combo2"), u"59", this))
    , m_unitLength(textField(QStringLiteral("Text1"), QStringLiteral("60"), this))
    , m_unitPrice(textField(QStringLiteral("Text2"), QStringLiteral("0,06"), this))
    , m_currency(currency)
{
    setObjectName(QStringLiteral("frmNewTarif"));
    setWindowTitle(Tarifwacht::tr("Tarif hinzufügen..."));
    m_from->setCurrentIndex(0);
    m_to->setCurrentIndex(m_to->count() - 1);
    m_unitLength->setMaxLength(20);
    m_unitPrice->setMaxLength(20);

    auto* heading = new QHBoxLayout;
    heading->addWidget(dialogIcon(this));
    heading->addWidget(
        namedLabel(QStringLiteral("Label1"),
                   Tarifwacht::tr("Definieren Sie hier bitte einen neuen Tarifzeitraum."), this),
        1);

    // Two sentences with their fields in them: "Der Tarifbereich gilt zwischen [von] und [bis]
    // Uhr." and "Eine Einheit dauert [n] Sek. und kostet [p] DM." The words between the fields
    // are labels of their own, so they sit beside the fields whatever the font; one label with a
    // run of blanks for a field to cover would line up in one font only. The first fields of both
    // lines share a column.
    const auto rest = [](std::initializer_list<QWidget*> widgets) {
        auto* line = new QHBoxLayout;
        for (QWidget* widget : widgets)
            line->addWidget(widget);
        line->addStretch(1);
        return line;
    };
    auto* sentences = new QGridLayout;
    sentences->addWidget(namedLabel(QStringLiteral("Label2"),
                                    Tarifwacht::tr("Der Tarifbereich gilt zwischen"), this),
                         0, 0);
    sentences->addWidget(m_from, 0, 1);
    sentences->addLayout(
        rest({namedLabel(QStringLiteral("Label3"), Tarifwacht::tr("und"), this), m_to,
              namedLabel(QStringLiteral("Label3b"), Tarifwacht::tr("Uhr."), this)}),
        0, 2);
    sentences->addWidget(
        namedLabel(QStringLiteral("Label5"), Tarifwacht::tr("Eine Einheit dauert"), this), 1, 0);
    sentences->addWidget(m_unitLength, 1, 1);
    sentences->addLayout(
        rest({namedLabel(QStringLiteral("Label4"), Tarifwacht::tr("Sek. und kostet"), this),
              m_unitPrice,
              namedLabel(QStringLiteral("Label4b"), currencyWord(m_currency) + u'.', this)}),
        1, 2);
    // The text fields as wide as the hour lists above them.
    const int fieldWidth = m_from->sizeHint().width();
    m_unitLength->setFixedWidth(fieldWidth);
    m_unitPrice->setFixedWidth(fieldWidth);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(heading);
    layout->addSpacing(6);
    layout->addLayout(sentences);
    layout->addSpacing(6);
    layout->addWidget(
        okCancelButtons(this, QStringLiteral("Command1"), QStringLiteral("Command2")));

    makeFixedDialog(this);
}

RangeDialogResult frmNewTarif::ask(QWidget* owner, Currency currency)
{
    frmNewTarif dialog(owner, currency);
    dialog.exec();
    return dialog.range();
}

void frmNewTarif::accept()
{
    // The values go into the store as typed (without blanks around), and the meter computes with
    // them at every unit: only texts it can read are taken.
    const QString unitLength = m_unitLength->text().trimmed();
    const QString unitPrice = m_unitPrice->text().trimmed();
    if (!isAcceptedUnitLength(unitLength)) {
        refuse(m_unitLength, Tarifwacht::tr("Eine Einheit muss eine positive Anzahl Sekunden "
                                            "dauern, zum Beispiel 60 oder 7,5."));
        return;
    }
    if (!isAcceptedUnitPrice(unitPrice)) {
        refuse(m_unitPrice, Tarifwacht::tr("Eine Einheit muss einen Betrag in %1 kosten, mit "
                                           "höchstens vier Stellen nach dem Komma, zum Beispiel "
                                           "0,06.")
                                .arg(currencyWord(m_currency)));
        return;
    }
    m_range = TariffRange{m_from->currentText(), m_to->currentText(), unitLength, unitPrice};
    QDialog::accept();
}

void frmNewTarif::reject()
{
    m_range.reset();
    QDialog::reject();
}

void frmNewTarif::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmNewTarif::refuse(QLineEdit* field, const QString& message)
{
    MessageBox::error(this, message);
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
}
