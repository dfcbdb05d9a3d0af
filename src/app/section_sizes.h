// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main window is as large as its largest section needs, but building the sections that are
// not shown (the log's and the settings' pages) costs start-up time and memory. So the size the
// sections need together is kept in a small file once every section has been built; a later start
// under the same conditions (program version, language, font, screen resolution and scale,
// style, currency) builds only the section it shows and gives the window the kept size. A
// missing, unreadable or hand-edited file, or one written under other conditions, only means that
// every section is built at start, as on the first start.

#include <QSize>
#include <QString>

#include <optional>

struct SectionSizes {
    QSize hint;    // what the sections would like together
    QSize minimum; // what they need at least
    bool operator==(const SectionSizes&) const = default;
};

// What the sections' sizes depend on, as one line of text.
QString sectionSizeConditions(const QString& currency);

// The file beside the settings.
QString sectionSizesFile(const QString& configDir);

// The sizes kept under `conditions`; nullopt when there are none or they were kept under others.
std::optional<SectionSizes> readSectionSizes(const QString& file, const QString& conditions);
// Keeps the sizes (replacing the file whole); false when the file cannot be written, which
// costs only start-up time.
bool writeSectionSizes(const QString& file, const QString& conditions, const SectionSizes& sizes);
