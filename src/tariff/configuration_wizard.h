// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/settings_store.h"
#include "settings/module11.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QRadioButton;
class QComboBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class RangeTablePair;

// Form2: the configuration wizard of the first start. Five pages ask what costs money (time,
// data or both), for the standard tariff, base fee and free minutes (and the data price), the
// automatic start and the status window; a tariff of data alone skips the range tables; finishing
// stores them and "Start" = "1" and accepts (or, when the settings file cannot be written, says so
// and stays on its last page), cancelling (after a question) stores nothing and rejects.
class Form2 : public QDialog {
    Q_OBJECT
public:
    static constexpr int kPageCount = 5;

    // On finishing with Check1 ticked, the wizard registers `autostartCommand` (the program's path
    // and its options) as the start at log-on in `registry`.
    Form2(const SettingsStore& store, const Module11& registry, QStringList autostartCommand,
          QWidget* parent = nullptr);

    int pageIndex() const { return m_pageIndex; }
    RangeTablePair& tables() const { return *m_tables; }

    // Every way of closing comes here: asks before it lets the wizard go unfinished.
    void reject() override;

private:
    QWidget* makeWelcomePage();
    QWidget* makeIntroductionPage();
    QWidget* makeRangesPage();
    QWidget* makeExtrasPage();
    QWidget* makeGeneralPage();
    QWidget* makePage(int index);

    void next();
    void back();
    void showPage(int index);
    void finish();
    // What costs money, chosen on the second page.
    bool timeCosts() const;
    bool dataCosts() const;

    const SettingsStore& m_store;
    const Module11& m_registry;
    QStringList m_autostartCommand;
    QStackedWidget* m_pages;
    RangeTablePair* m_tables = nullptr;
    QLineEdit* m_baseFee = nullptr;
    QLineEdit* m_freeMinutes = nullptr;
    QComboBox* m_currency = nullptr; // "Währung", on the base-fee page
    QRadioButton* m_time = nullptr;
    QRadioButton* m_data = nullptr;
    QRadioButton* m_both = nullptr;
    QWidget* m_dataFields = nullptr; // block size and price, on the base-fee page
    QLineEdit* m_blockKb = nullptr;
    QLineEdit* m_blockPrice = nullptr;
    QCheckBox* m_autostart = nullptr;
    QCheckBox* m_statusWindow = nullptr;
    QPushButton* m_back;
    QPushButton* m_next;
    QPushButton* m_cancel;
    int m_pageIndex = 0;
    bool m_finished = false;
};
