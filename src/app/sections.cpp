// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/sections.h"

#include "common/language.h"

#include <QCoreApplication>

// Returns the translated title of each section, looked up in the Tarifwacht translation context.
QString sectionTitle(Section section)
{
    switch (section) {
    case Section::Verbindung:
        return Tarifwacht::tr("Verbindung");
    case Section::Protokoll:
        return Tarifwacht::tr("Protokoll");
    case Section::Einstellungen:
        return Tarifwacht::tr("Einstellungen");
    }
    // This is reached only by a value cast from outside the three enumerators, which gets an empty
    // title.
    return {};
}
