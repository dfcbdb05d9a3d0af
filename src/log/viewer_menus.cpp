// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/viewer_menus.h"

#include "common/language.h"

#include <QAction>
#include <QMenu>

#include <array>
#include <utility>

// Builds the log viewer's menu bar: "&Filter" with defining, removing and three quick filters, and
// "&Protokoll" with two deletions of rows, deleting the whole log, and export. Each action emits a
// signal of this class and does nothing else; the menus and actions get object names by which they
// can be looked up. The remove-filter action is kept in m_removeFilter so that setFilterRemovable
// can switch it on and off later.
ViewerMenus::ViewerMenus(QWidget* parent)
    : QMenuBar(parent)
{
    // Adds an action connected to one of the parameterless signals and gives it its object name.
    const auto add = [this](QMenu* menu, const QString& name, const QString& text,
                            void (ViewerMenus::*chosen)()) {
        QAction* action = menu->addAction(text, this, chosen);
        action->setObjectName(name);
        return action;
    };
    QMenu* filter = addMenu(Tarifwacht::tr("&Filter"));
    filter->setObjectName(QStringLiteral("Filter"));
    add(filter, QStringLiteral("Filterdefinieren"), Tarifwacht::tr("Filter &definieren..."),
        &ViewerMenus::defineFilterChosen);
    m_removeFilter = add(filter, QStringLiteral("Filterentfernen"),
                         Tarifwacht::tr("Filter &entfernen"), &ViewerMenus::removeFilterChosen);
    // Starts disabled, since no filter applies yet; setFilterRemovable changes it.
    m_removeFilter->setEnabled(false);
    filter->addSeparator()->setObjectName(QStringLiteral("TrennDich"));
    // QT_TRANSLATE_NOOP only marks the texts for translation; translated() looks them up when the
    // menu is built. Entry i here goes with entry i of `filters`, so both arrays must keep the
    // same order.
    const std::array<std::pair<const char16_t*, const char*>, 3> quick = {
        {{u"Allevonheute", QT_TRANSLATE_NOOP("Tarifwacht", "Alle von &heute")},
         {u"AllevondieserWoche", QT_TRANSLATE_NOOP("Tarifwacht", "Alle von dieser &Woche")},
         {u"AllevondiesemMonat", QT_TRANSLATE_NOOP("Tarifwacht", "Alle von diesem &Monat")}}};
    const std::array<QuickFilter, 3> filters = {QuickFilter::Today, QuickFilter::ThisWeek,
                                                QuickFilter::ThisMonth};
    for (size_t i = 0; i < quick.size(); ++i) {
        QAction* action =
            filter->addAction(translated(quick[i].second), this,
                              [this, which = filters[i]] { emit quickFilterChosen(which); });
        action->setObjectName(QString::fromUtf16(quick[i].first));
    }

    QMenu* log = addMenu(Tarifwacht::tr("&Protokoll"));
    log->setObjectName(QStringLiteral("Protokoll"));
    // Shift+Delete deletes every row listed and Delete alone only the marked ones; the bool of
    // deleteChosen tells them apart.
    QAction* shown = log->addAction(Tarifwacht::tr("Angezeigtes &löschen"), this,
                                    [this] { emit deleteChosen(false); });
    shown->setObjectName(QStringLiteral("AngezeigtesLöschen"));
    shown->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Delete));
    QAction* marked = log->addAction(Tarifwacht::tr("Markiertes lö&schen"), this,
                                     [this] { emit deleteChosen(true); });
    marked->setObjectName(QStringLiteral("MarkiertesLöschen"));
    marked->setShortcut(QKeySequence(Qt::Key_Delete));
    add(log, QStringLiteral("GesamtesProtokollLöschen"),
        Tarifwacht::tr("&Gesamtes Protoll löschen"), &ViewerMenus::deleteWholeLogChosen);
    log->addSeparator();
    add(log, QStringLiteral("Exportieren"), Tarifwacht::tr("&Exportieren..."),
        &ViewerMenus::exportChosen);
}

void ViewerMenus::setFilterRemovable(bool removable)
{
    m_removeFilter->setEnabled(removable);
}
