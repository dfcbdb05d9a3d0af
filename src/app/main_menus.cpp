// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_menus.h"

#include "common/language.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

std::array<QAction*, 3> buildMainMenus(QMenuBar* bar, const MainMenuHandlers& handlers)
{
    QMenu* file = bar->addMenu(Tarifwacht::tr("&Datei"));
    QAction* status = file->addAction(Tarifwacht::tr("&Statusfenster anzeigen..."));
    status->setObjectName(QStringLiteral("mnuStatus"));
    // The bar is the connection's context object, so the handler is no longer called once the bar
    // is destroyed.
    QObject::connect(status, &QAction::triggered, bar, handlers.showStatusWindow);
    file->addSeparator();
    QAction* quit = file->addAction(Tarifwacht::tr("&Beenden"));
    quit->setObjectName(QStringLiteral("mnuBeenden"));
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    QObject::connect(quit, &QAction::triggered, bar, handlers.quit);

    QMenu* view = bar->addMenu(Tarifwacht::tr("&Ansicht"));
    // QT_TRANSLATE_NOOP only marks the names for translation; translated() looks them up when each
    // action is made.
    const char* const names[] = {QT_TRANSLATE_NOOP("Tarifwacht", "&Verbindungen"),
                                 QT_TRANSLATE_NOOP("Tarifwacht", "&Protokoll"),
                                 QT_TRANSLATE_NOOP("Tarifwacht", "&Einstellungen")};
    std::array<QAction*, 3> sections{};
    for (int i = 0; i < 3; ++i) {
        sections[i] = view->addAction(translated(names[i]));
        sections[i]->setObjectName(QStringLiteral("mnuAnsicht(%1)").arg(i));
        sections[i]->setCheckable(true);
        // Copies the handler so the lambda does not refer to `handlers`, a reference that need not
        // outlive this call.
        const auto open = handlers.openSection;
        // Index i is captured by value and becomes Section(i), so the menu order must match the
        // order of Section.
        QObject::connect(sections[i], &QAction::triggered, bar, [open, i] { open(Section(i)); });
    }
    // The first section is the one checked at the start; openSection later moves the check.
    sections[0]->setChecked(true);

    QMenu* help = bar->addMenu(QStringLiteral("&?"));
    QAction* about = help->addAction(Tarifwacht::tr("Inf&o..."));
    about->setObjectName(QStringLiteral("mnuInfo"));
    QObject::connect(about, &QAction::triggered, bar, handlers.showAbout);
    return sections;
}
