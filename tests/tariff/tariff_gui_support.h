// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Helpers for the tests of the tariff windows: acting on a modal dialog once it is open, and
// reading what the settings store holds.

#include "common/app_info.h"
#include "common/settings_store.h"
#include "tariff/tariff_types.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMap>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <functional>

Q_DECLARE_METATYPE(TariffRange)

namespace QTest {
template <> inline char* toString(const TariffRange& row)
{
    return qstrdup(QStringLiteral("{%1, %2, %3, %4}")
                       .arg(row.von, row.bis, row.Dauer, row.Preis)
                       .toUtf8()
                       .constData());
}
} // namespace QTest

namespace TariffTest {

// Runs `action` as soon as a modal dialog of type T is the active modal window, that is, from
// inside its exec(). Call it before the click that opens the dialog; the action must close the
// dialog (or leave it to a later step). Gives up after a few seconds so that a dialog that never
// opens cannot act on a later one.
template <typename T> void whenOpen(std::function<void(T*)> action)
{
    auto* timer = new QTimer;
    auto* waited = new QElapsedTimer;
    waited->start();
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, waited, action] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        const bool giveUp = waited->elapsed() > 5000;
        if ((!dialog || !dialog->isVisible()) && !giveUp)
            return;
        timer->stop();
        timer->deleteLater();
        delete waited;
        if (giveUp) {
            qWarning("whenOpen: the dialog %s did not open", T::staticMetaObject.className());
            return;
        }
        action(dialog);
    });
    timer->start();
}

template <typename T> T* child(QObject* parent, const QString& name)
{
    T* found = parent->findChild<T*>(name);
    if (!found)
        qWarning("no child %s", qPrintable(name));
    return found;
}

// Everything the store holds under the application title: "section/key" -> value.
inline QMap<QString, QString> storeContents(const SettingsStore& store)
{
    QMap<QString, QString> contents;
    QSettings settings(store.filePath(applicationTitle()), QSettings::IniFormat);
    for (const QString& key : settings.allKeys())
        contents.insert(key, settings.value(key).toString());
    return contents;
}

// The keys of one section.
inline QStringList sectionKeys(const SettingsStore& store, const QString& section)
{
    QSettings settings(store.filePath(applicationTitle()), QSettings::IniFormat);
    settings.beginGroup(SettingsStore::encodeSectionName(section));
    return settings.childKeys();
}

inline TariffRange range(const char* von, const char* bis, const char* dauer, const char* preis)
{
    return {QString::fromUtf8(von), QString::fromUtf8(bis), QString::fromUtf8(dauer),
            QString::fromUtf8(preis)};
}

// Sets the four fields of the range dialog (or of any window with its field names) as a user
// would choose and type them.
inline void fillRangeDialog(QWidget* dialog, const TariffRange& row)
{
    auto* from = child<QComboBox>(dialog, "Combo1");
    auto* to = child<QComboBox>(dialog, "Combo2");
    from->setCurrentIndex(from->findText(row.von));
    to->setCurrentIndex(to->findText(row.bis));
    child<QLineEdit>(dialog, "Text1")->setText(row.Dauer);
    child<QLineEdit>(dialog, "Text2")->setText(row.Preis);
}

} // namespace TariffTest
