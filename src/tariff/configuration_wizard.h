// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/settings_store.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class RangeTablePair;

// Form2: the configuration wizard of the first start. Five pages ask for the standard tariff,
// base fee and free minutes, the automatic start and the status window; finishing stores them
// and "Start" = "1" and accepts (or, when the settings file cannot be written, says so and stays on
// its last page), cancelling (after a question) stores nothing and rejects.
class Form2 : public QDialog {
    Q_OBJECT
public:
    static constexpr int kPageCount = 5;

    // registerAutostart writes the autostart entry (RegisterAutostart with the program's path);
    // it is called on finishing when Check1 is ticked. It comes in as a function so that the
    // tariff library need not link the settings library, which links this one.
    Form2(const SettingsStore& store, std::function<void()> registerAutostart,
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

    const SettingsStore& m_store;
    std::function<void()> m_registerAutostart;
    QStackedWidget* m_pages;
    RangeTablePair* m_tables = nullptr;
    QLineEdit* m_baseFee = nullptr;
    QLineEdit* m_freeMinutes = nullptr;
    QCheckBox* m_autostart = nullptr;
    QCheckBox* m_statusWindow = nullptr;
    QPushButton* m_back;
    QPushButton* m_next;
    QPushButton* m_cancel;
    int m_pageIndex = 0;
    bool m_finished = false;
};
