// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The "Einstellungen" section: the tariff page and the three option pages. Every option is stored
// the moment its control is clicked; a click that cannot be stored shows an error, once per run of
// failing clicks.

#include "common/settings_store.h"
#include "settings/module11.h"

#include <QStringList>
#include <QWidget>

class BillingOptions;
class Clock;
class HolidayOptions;
class QCheckBox;
class QComboBox;
class QTabWidget;
class TariffPage;

class SettingsSection : public QWidget {
    Q_OBJECT
public:
    // autostartCommand: the program's path and options, as the autostart entry runs them. `clock`
    // gives the moment the provider's count of a contract defaults to; nullptr: the system's.
    SettingsSection(const SettingsStore& store, const Module11& registry,
                    QStringList autostartCommand, QWidget* parent = nullptr,
                    const Clock* clock = nullptr);

    // Sets the controls from the stored options and the autostart entry (storing nothing).
    void loadOptions();
    // The tariff selector: the standard tariff first, then the dial-up entries.
    void fillTariffSelector(const QStringList& entries);

    QTabWidget* TabStrip2() const { return m_tabs; }
    TariffPage* tariffPage() const { return m_tariffPage; }

signals:
    void showStatusWindowRequested();
    // An option of "Abrechnung" was stored.
    void billingChanged();

private:
    QWidget* makeTimerPage();
    QWidget* makeStatusWindowPage();
    QWidget* makeMiscellaneousPage();
    QCheckBox* optionBox(const QString& name, const QString& text, QWidget* page);
    void reportWrite(bool written);

    const SettingsStore& m_store;
    const Module11& m_registry;
    QStringList m_autostartCommand;
    QTabWidget* m_tabs;
    TariffPage* m_tariffPage;
    QCheckBox* m_check[4] = {};
    QCheckBox* m_volumeLine = nullptr; // the status window's third line
    QComboBox* m_startMode = nullptr;
    QComboBox* m_currency = nullptr;  // "Währung"
    bool m_writeFailureShown = false; // since the last option that was stored
    HolidayOptions* m_holidays = nullptr;
    BillingOptions* m_billing = nullptr;
};
