// SPDX-License-Identifier: GPL-3.0-or-later
#include "tariff/tariff_help.h"

#include "common/language.h"
#include "tariff/tariff_widgets.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

using namespace TariffWidgets;

Form6::Form6(QWidget* owner, Currency currency)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(Tarifwacht::tr("Hilfe"));

    // One example range to a line, so the three read as the schema to follow; the breaks are in
    // the text, so no font can run two ranges together.
    QLabel* examples = namedLabel(QStringLiteral("Label2"),
                                  QStringLiteral("00:00 - 08:59   0,06 %1\n"
                                                 "09:00 - 17:59   0,06 %1\n"
                                                 "18:00 - 00:00   0,06 %1")
                                      .arg(currencyWord(currency)),
                                  this);
    QLabel* rule = wrappedLabel(QStringLiteral("Label3"),
                                Tarifwacht::tr("Sie dürfen keine Zeiten angeben, die Tage "
                                               "überschreiten, etwa 23:00 - 07:59! Folgen Sie dem "
                                               "obigen Schema!"),
                                this);
    rule->setMinimumWidth(examples->sizeHint().width() + 40);
    QPushButton* ok =
        makeNamed<QPushButton>(QStringLiteral("Command4"), Tarifwacht::tr("OK"), this);
    ok->setDefault(true);

    auto* layout = new QGridLayout(this);
    layout->addWidget(dialogIcon(this), 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(namedLabel(QStringLiteral("Label1"),
                                 Tarifwacht::tr("Legen Sie neue Tarife bitte folgendermaßen fest:"),
                                 this),
                      0, 1);
    layout->addWidget(examples, 1, 1);
    layout->addWidget(rule, 2, 1);
    layout->addWidget(ok, 3, 0, 1, 2, Qt::AlignHCenter);
    layout->setVerticalSpacing(10);
    layout->setHorizontalSpacing(12);

    // OK is the default and the cancel button: Enter and Escape (QDialog's reject) both close.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    makeFixedDialog(this);
}
