// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/log_model.h"

#include "common/language.h"
#include "common/text_formats.h"
#include "common/volume_text.h"

#include <QBrush>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPalette>

#include <algorithm>
#include <array>
#include <limits>

namespace {

const std::array<const char*, kLogColumnCount> kTitles = {
    QT_TRANSLATE_NOOP("Tarifwacht", "Beginn"),    QT_TRANSLATE_NOOP("Tarifwacht", "Dauer"),
    QT_TRANSLATE_NOOP("Tarifwacht", "Einh."),     QT_TRANSLATE_NOOP("Tarifwacht", "Kosten"),
    QT_TRANSLATE_NOOP("Tarifwacht", "Tarif"),     QT_TRANSLATE_NOOP("Tarifwacht", "Benutzer"),
    QT_TRANSLATE_NOOP("Tarifwacht", "Empfangen"), QT_TRANSLATE_NOOP("Tarifwacht", "Gesendet")};

bool isVolumeColumn(int column)
{
    return column == int(LogField::Received) || column == int(LogField::Sent);
}

// What the tool tip of a row that the totals leave out says after "nicht gezählt: ".
QString faultText(RecordFault fault)
{
    switch (fault) {
    case RecordFault::None:
        break;
    case RecordFault::EmptyLine:
        return Tarifwacht::tr("die Zeile ist leer.");
    case RecordFault::MissingSeparators:
        return Tarifwacht::tr("die Zeile hat keine sechs durch „|“ getrennten Felder.");
    case RecordFault::LongLine:
        return Tarifwacht::tr("die Zeile ist länger als %1 Zeichen.").arg(LogTable::kLongLine);
    case RecordFault::LineEnd:
        return Tarifwacht::tr("die Zeile endet nicht mit CR LF.");
    case RecordFault::Date:
        return Tarifwacht::tr("„Beginn“ hat kein Datum wie 13.12.1999.");
    case RecordFault::Duration:
        return Tarifwacht::tr("„Dauer“ ist keine Dauer wie 00:12:40.");
    case RecordFault::Units:
        return Tarifwacht::tr("„Einh.“ ist keine ganze Zahl.");
    case RecordFault::Cost:
        return Tarifwacht::tr("„Kosten“ ist kein Betrag wie 0,78 DM oder 1.234,56 DM.");
    case RecordFault::UnknownCurrency:
        return Tarifwacht::tr("„Kosten“ ist weder in DM noch in EUR.");
    }
    return {};
}

// A view counts rows in int; a table beyond that shows its first rows only.
int clampedCount(size_t count)
{
    return int(std::min<size_t>(count, size_t(std::numeric_limits<int>::max())));
}

} // namespace

LogModel::LogModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void LogModel::setTable(LogTable table)
{
    beginResetModel();
    m_table = std::move(table);
    m_allTotals.reset();
    m_all = true;
    m_rows = {};
    endResetModel();
}

void LogModel::showAll()
{
    beginResetModel();
    m_all = true;
    m_rows = {};
    endResetModel();
}

void LogModel::setRows(std::vector<qsizetype> rows)
{
    beginResetModel();
    m_all = false;
    m_rows = std::move(rows);
    endResetModel();
}

std::vector<qsizetype> LogModel::shownRows() const
{
    return m_all ? allRows(m_table) : m_rows;
}

LogTotals LogModel::totals() const
{
    if (!m_all)
        return totalsOf(m_table, m_rows);
    // The table does not change while it is shown: removing a filter needs no pass.
    if (!m_allTotals)
        m_allTotals = totalsOf(m_table);
    return *m_allTotals;
}

std::vector<qsizetype> LogModel::tableRows(const QItemSelection& selection) const
{
    std::vector<qsizetype> rows;
    for (const QItemSelectionRange& range : selection) {
        if (!range.isValid() || range.model() != this)
            continue;
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows.push_back(tableRow(row));
    }
    // Ranges of several columns of one row, or overlapping ranges, name a row more than once.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

namespace {

// A field in the form the rest of the screen shows: the log's German forms of a date and an
// amount in English ones; anything that does not read, as the log holds it.
QString shownField(const QString& text, LogField field)
{
    if (field == LogField::Connection)
        return shownEntryName(text);
    if (currentLanguage() != Language::English)
        return text;
    if (field == LogField::Begin) {
        if (const auto moment = parseLogTimestamp(text))
            return shownDateTime(*moment);
    } else if (field == LogField::Cost) {
        if (const auto amount = parseAmount(text);
            amount && text.trimmed().endsWith(currencyWord(amount->currency)))
            return shownMoney(amount->cents, amount->currency, false);
    }
    return text;
}

} // namespace

int LogModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : clampedCount(m_all ? size_t(m_table.size()) : m_rows.size());
}

int LogModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kLogColumnCount;
}

QVariant LogModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const qsizetype row = tableRow(index.row());
    switch (role) {
    case Qt::DisplayRole:
        // The volume in the units the connection page shows; an empty cell where it is unknown.
        if (isVolumeColumn(index.column())) {
            const auto bytes = readVolumeText(m_table.fieldBytes(row, LogField(index.column())));
            return bytes ? formatVolume(*bytes) : QString();
        }
        // Names as every window shows them (a damaged line of megabytes would make every repaint
        // crawl, and no real field is this long), in the interface's language.
        if (index.column() == int(LogField::Connection) || index.column() == int(LogField::User))
            return shownField(
                shownName(m_table.fieldStart(row, LogField(index.column()), kShownNameLength + 1)),
                LogField(index.column()));
        return shownField(m_table.fieldStart(row, LogField(index.column()), LogTable::kLongLine),
                          LogField(index.column()));
    // A row the totals leave out is dimmed and says why, so totals that differ from the rows
    // listed are explained where the difference is.
    case Qt::ForegroundRole:
        if (m_table.countsAsRecord(row))
            return {};
        return QBrush(QGuiApplication::palette().color(QPalette::Disabled, QPalette::Text));
    case Qt::ToolTipRole: {
        const RecordFault fault = m_table.readRecord(row).fault;
        if (fault == RecordFault::None && isVolumeColumn(index.column())) {
            const auto bytes = readVolumeText(m_table.fieldBytes(row, LogField(index.column())));
            return bytes ? QVariant(formatByteCount(*bytes)) : QVariant();
        }
        if (fault == RecordFault::None)
            return {};
        return QString(Tarifwacht::tr("Dieser Eintrag wird in den Summen nicht gezählt: ") +
                       faultText(fault));
    }
    default:
        return {};
    }
}

QVariant LogModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= kLogColumnCount)
        return {};
    return translated(kTitles[size_t(section)]);
}
