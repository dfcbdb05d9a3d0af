// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/money.h"

#include <QDialog>

// Form6: the tariff entry help "Hilfe", opened from the wizard's "&?".
class Form6 : public QDialog {
    Q_OBJECT
public:
    // The examples are priced in `currency`.
    explicit Form6(QWidget* owner, Currency currency = Currency::DM);
};
