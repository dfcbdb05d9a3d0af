// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/section_sizes.h"

#include "app/app_style.h"
#include "common/app_info.h"
#include "common/language.h"
#include "common/private_file.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QScreen>
#include <QStyle>

namespace {

// Far beyond any screen; a larger number in the file is not taken.
constexpr int kLargestSide = 16384;

// Parses one side length. A non-number, zero, a negative value or anything above kLargestSide
// gives nullopt; for example "0" and "20000" are both refused.
std::optional<int> side(const QByteArray& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < 1 || value > kLargestSide)
        return std::nullopt;
    return value;
}

} // namespace

// Joins version, language, application font, logical DPI, device pixel ratio, style name and
// currency with '|'. Any difference makes kept sizes not match. simplified() turns any newline
// into a space, so the string fits on the file's first line. Without a screen the two screen
// fields are empty.
QString sectionSizeConditions(const QString& currency)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QStyle* style = QApplication::style();
    return QStringList{QString::fromLatin1(kVersionText),
                       currentLanguage() == Language::English ? QStringLiteral("en")
                                                              : QStringLiteral("de"),
                       QApplication::font().toString(),
                       screen ? QString::number(screen->logicalDotsPerInch()) : QString(),
                       screen ? QString::number(screen->devicePixelRatio()) : QString(),
                       styleName(style),
                       currency}
        .join(u'|')
        .simplified();
}

QString sectionSizesFile(const QString& configDir)
{
    return QDir(configDir).filePath(QStringLiteral("tarifwacht.fenster"));
}

// Any failure gives nullopt, so the caller acts as on a first start: a missing file, a file over
// 4096 bytes, a first line that differs from `conditions`, or a second line that is not four valid
// sides.
std::optional<SectionSizes> readSectionSizes(const QString& file, const QString& conditions)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly) || in.size() > 4096)
        return std::nullopt;
    const QList<QByteArray> lines = in.readAll().split('\n');
    if (lines.size() < 2 || QString::fromUtf8(lines[0]) != conditions)
        return std::nullopt;
    // simplified() first, so extra spaces or a trailing carriage return do not add empty fields to
    // the split.
    const QList<QByteArray> numbers = lines[1].simplified().split(' ');
    if (numbers.size() != 4)
        return std::nullopt;
    const auto w = side(numbers[0]), h = side(numbers[1]);
    const auto minW = side(numbers[2]), minH = side(numbers[3]);
    if (!w || !h || !minW || !minH)
        return std::nullopt;
    return SectionSizes{QSize(*w, *h), QSize(*minW, *minH)};
}

// Writes the format readSectionSizes expects: the conditions line, then the hint's width and
// height and the minimum's width and height, for example "800 600 640 480".
bool writeSectionSizes(const QString& file, const QString& conditions, const SectionSizes& sizes)
{
    const QByteArray content = conditions.toUtf8() + '\n' + QByteArray::number(sizes.hint.width()) +
                               ' ' + QByteArray::number(sizes.hint.height()) + ' ' +
                               QByteArray::number(sizes.minimum.width()) + ' ' +
                               QByteArray::number(sizes.minimum.height()) + '\n';
    // An older file after a power loss only costs start-up time: no sync of the directory.
    return PrivateFile::replaceFile(file, content, PrivateFile::DirectorySync::No);
}
