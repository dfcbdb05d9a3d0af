#include "dialup/ras_control.h"

QStringList listEntries(RASControl& control)
{
    QStringList names;
    const int count = control.EntryCount().value_or(0);
    for (int i = 0; i < count; ++i) {
        control.setEntryIndex(i);
        if (const auto name = control.EntryName())
            names.append(*name);
    }
    return names;
}
