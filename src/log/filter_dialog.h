// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "log/log_filter.h"

#include <QDialog>
#include <QStringList>

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// Form5: the filter dialog of the log viewer, six criteria a record must all meet.
class Form5 : public QDialog {
    Q_OBJECT
public:
    // `entries`: the dial-up entries, listed after "<Standardtarif>"; `users`: the user names of
    // the log; `today` sets the default period, the first of its month to itself.
    // `currency`: the amounts' currency, that of the cost bounds.
    Form5(const QStringList& entries, const QStringList& users, QDate today,
          QWidget* parent = nullptr, Currency currency = Currency::DM);

    // The criteria read when "&Filtern!" closed the dialog.
    const LogCriteria& criteria() const { return m_criteria; }

private:
    QWidget* makeCriteria();
    QWidget* makeSidePanel();
    void filter();
    void refuse(int field);

    std::array<QCheckBox*, 7> m_marks{};
    std::array<QLineEdit*, 14> m_bounds{}; // numbered as CriteriaForm::bounds; 8 to 11 unused
    QComboBox* m_entries = nullptr;
    QComboBox* m_users = nullptr;
    QPushButton* m_filter = nullptr;
    QPushButton* m_cancel = nullptr;
    LogCriteria m_criteria;
    Currency m_currency;
};
