// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/sections.h"

QString sectionTitle(Section section)
{
    switch (section) {
    case Section::Verbindung:
        return QStringLiteral("Verbindung");
    case Section::Protokoll:
        return QStringLiteral("Protokoll");
    case Section::Einstellungen:
        return QStringLiteral("Einstellungen");
    }
    return {};
}
