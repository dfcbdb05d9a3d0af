// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/sections.h"

#include <QCoreApplication>

// Looked up in the "Tarifwacht" context, with the German word as the source text.
QString sectionTitle(Section section)
{
    switch (section) {
    case Section::Verbindung:
        return QCoreApplication::translate("Tarifwacht", "Verbindung");
    case Section::Protokoll:
        return QCoreApplication::translate("Tarifwacht", "Protokoll");
    case Section::Einstellungen:
        return QCoreApplication::translate("Tarifwacht", "Einstellungen");
    }
    // Only a value outside the three cases gets here, and it gets an empty title.
    return {};
}
