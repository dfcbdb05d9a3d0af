// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/report_output.h"

#include "common/language.h"
#include "common/text_formats.h"
#include "common/volume_text.h"
#include "log/record_export.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>

#include <vector>

namespace {

QString isoDate(QDate date)
{
    return date.toString(Qt::ISODate);
}

// Example: 1234567 becomes "1,234,567" in English and "1.234.567" in German.
QString groupedNumber(qint64 value)
{
    // Grouped as the language of the interface writes numbers, like the amounts beside them.
    return currentLanguage() == Language::English
               ? QLocale(QLocale::English, QLocale::UnitedKingdom).toString(value)
               : QLocale(QLocale::German, QLocale::Germany).toString(value);
}

// The names and values of one line of totals, in the order of the keys.
struct Field {
    const char* name;
    // Number values are written as they stand, Text values as JSON strings or CSV fields, and Null
    // as JSON null or an empty CSV value.
    enum Kind { Number, Text, Null } kind;
    // Digits for Number, UTF-8 for Text, empty for Null.
    QByteArray value;
};

Field number(const char* name, qint64 value)
{
    return {name, Field::Number, QByteArray::number(value)};
}

Field optionalNumber(const char* name, const std::optional<qint64>& value)
{
    return value ? number(name, *value) : Field{name, Field::Null, {}};
}

Field text(const char* name, const QString& value, bool present = true)
{
    // With present false the field is Null. Totals without records use this for their first and
    // last days.
    return present ? Field{name, Field::Text, value.toUtf8()} : Field{name, Field::Null, {}};
}

// This order becomes both the key order of the JSON objects and the CSV columns. The cost appears
// twice, as cents and as a decimal text. Byte counts are null unless the totals have them, and the
// first and last days are null without records.
std::vector<Field> totalsFields(const Totals& totals)
{
    const bool any = totals.records > 0;
    return {number("records", totals.records),
            number("duration_seconds", totals.seconds),
            number("units", totals.units),
            number("cost_cents", totals.cost.cents()),
            text("cost", QString::fromLatin1(centsAsDecimal(totals.cost.cents()))),
            optionalNumber("received_bytes", totals.hasReceived
                                                 ? std::optional<qint64>(totals.receivedBytes)
                                                 : std::nullopt),
            optionalNumber("sent_bytes",
                           totals.hasSent ? std::optional<qint64>(totals.sentBytes) : std::nullopt),
            text("first", isoDate(totals.first), any),
            text("last", isoDate(totals.last), any)};
}

// Currency first, then the totals, then the per-day figures, each null when Totals gives none. The
// days are clamped at 0. The most frequent names are null without records, and the skipped lines
// come last.
std::vector<Field> summaryFields(const Aggregation& aggregation)
{
    const Totals& totals = aggregation.totals;
    const bool any = totals.records > 0;
    std::vector<Field> fields{text("currency", currencyWord(totals.cost.currency()))};
    for (Field& field : totalsFields(totals))
        fields.push_back(std::move(field));
    fields.push_back(number("days", std::max<qint64>(0, totals.dayCount())));
    fields.push_back(optionalNumber("duration_seconds_per_day", totals.secondsPerDay()));
    fields.push_back(optionalNumber("cost_cents_per_day", totals.centsPerDay()));
    fields.push_back(optionalNumber("records_per_day", totals.recordsPerDay()));
    fields.push_back(text("most_frequent_connection", aggregation.mostFrequentConnection, any));
    fields.push_back(text("most_frequent_user", aggregation.mostFrequentUser, any));
    fields.push_back(number("skipped_lines", aggregation.skippedLines));
    return fields;
}

// Writes no leading indent before "{" and no newline after "}"; the caller places both. Example:
// fields a = 1 and b = null with indent "" give "{", "  \"a\": 1,", "  \"b\": null", "}" on four
// lines. No fields give "{" followed by a newline and "}".
void appendJsonObject(QByteArray& out, const std::vector<Field>& fields, const char* indent)
{
    out.append("{");
    bool first = true;
    for (const Field& field : fields) {
        out.append(first ? "\n" : ",\n");
        first = false;
        out.append(indent);
        out.append("  \"");
        out.append(field.name);
        out.append("\": ");
        switch (field.kind) {
        case Field::Number:
            out.append(field.value);
            break;
        case Field::Text:
            appendJsonString(out, field.value);
            break;
        case Field::Null:
            out.append("null");
            break;
        }
    }
    out.append('\n');
    out.append(indent);
    out.append('}');
}

QByteArray json(const Aggregation& aggregation)
{
    QByteArray out;
    appendJsonObject(out, summaryFields(aggregation), "");
    if (aggregation.grouping != Grouping::None) {
        // Reopens the summary object, so the groups array becomes its last key.
        out.chop(2); // "\n}"
        out.append(",\n  \"groups\": [");
        bool first = true;
        for (const Group& group : aggregation.groups) {
            out.append(first ? "\n    " : ",\n    ");
            first = false;
            std::vector<Field> fields{text("key", groupKey(aggregation.grouping, group))};
            for (Field& field : totalsFields(group.totals))
                fields.push_back(std::move(field));
            appendJsonObject(out, fields, "    ");
        }
        // No groups give "\"groups\": []" closed straight away; otherwise the array closes on its
        // own line.
        out.append(first ? "]\n}" : "\n  ]\n}");
    }
    out.append('\n');
    return out;
}

// Names are written bare, values through appendCsvField. Every line ends in CRLF.
void appendCsvLine(QByteArray& out, const std::vector<Field>& fields, bool names)
{
    bool first = true;
    for (const Field& field : fields) {
        if (!first)
            out.append(',');
        first = false;
        if (names)
            out.append(field.name);
        else
            appendCsvField(out, field.value, ',');
    }
    out.append("\r\n");
}

// Ungrouped: one line of names and one of values, from the summary fields. Grouped: one line per
// group under a header without currency or summary columns, and no sum line.
QByteArray csv(const Aggregation& aggregation)
{
    QByteArray out;
    if (aggregation.grouping == Grouping::None) {
        const std::vector<Field> fields = summaryFields(aggregation);
        appendCsvLine(out, fields, true);
        appendCsvLine(out, fields, false);
        return out;
    }
    std::vector<Field> fields{text("key", QString())};
    // Only the names of this line are written, so default Totals serve just to give the columns.
    for (Field& field : totalsFields(Totals()))
        fields.push_back(std::move(field));
    appendCsvLine(out, fields, true);
    for (const Group& group : aggregation.groups) {
        std::vector<Field> row{text("key", groupKey(aggregation.grouping, group))};
        for (Field& field : totalsFields(group.totals))
            row.push_back(std::move(field));
        appendCsvLine(out, row, false);
    }
    return out;
}

// Gives the heading of the first table column. None gives an empty string.
QString groupingTitle(Grouping grouping)
{
    switch (grouping) {
    case Grouping::None:
        break;
    case Grouping::Day:
        return Tarifwacht::tr("Tag");
    case Grouping::Week:
        return Tarifwacht::tr("Woche");
    case Grouping::Month:
        return Tarifwacht::tr("Monat");
    case Grouping::Year:
        return Tarifwacht::tr("Jahr");
    case Grouping::Hour:
        return Tarifwacht::tr("Stunde");
    case Grouping::Weekday:
        return Tarifwacht::tr("Wochentag");
    case Grouping::Connection:
        return Tarifwacht::tr("Verbindung");
    case Grouping::User:
        return Tarifwacht::tr("Benutzer");
    }
    return {};
}

// Columns: the first left-aligned, the others right-aligned, two blanks apart.
QString table(const std::vector<QStringList>& rows)
{
    // Rows may differ in length. Each column is as wide as its longest cell in any row, header and
    // sum line included.
    std::vector<qsizetype> widths;
    for (const QStringList& row : rows) {
        widths.resize(std::max(widths.size(), size_t(row.size())), 0);
        for (qsizetype i = 0; i < row.size(); ++i)
            widths[size_t(i)] = std::max(widths[size_t(i)], row[i].size());
    }
    QString out;
    for (const QStringList& row : rows) {
        QString line;
        for (qsizetype i = 0; i < row.size(); ++i) {
            if (i > 0)
                line += QStringLiteral("  ");
            // Example: rows ("Tag", "3") and ("Summe", "12") give widths 5 and 2, and lines "Tag
            // 3" and "Summe  12".
            line +=
                i == 0 ? row[i].leftJustified(widths[0]) : row[i].rightJustified(widths[size_t(i)]);
        }
        // Blanks at the end come from a left-justified single cell or from an empty last cell.
        while (line.endsWith(u' '))
            line.chop(1);
        out += line + u'\n';
    }
    return out;
}

// received and sent follow the overall totals, so every row gets the same columns. A group without
// the value shows a dash there.
QStringList totalsColumns(const Totals& totals, bool received, bool sent)
{
    QStringList columns{groupedNumber(totals.records), formatDuration(totals.seconds),
                        groupedNumber(totals.units),
                        shownMoney(totals.cost.cents(), totals.cost.currency())};
    if (received)
        columns << (totals.hasReceived ? formatByteCount(totals.receivedBytes, true)
                                       : QStringLiteral("–"));
    if (sent)
        columns << (totals.hasSent ? formatByteCount(totals.sentBytes, true) : QStringLiteral("–"));
    return columns;
}

// Caption and value pairs, with the captions padded to the longest one plus a blank. A single day
// gets the singular. The per-day lines show a dash where the totals give no value.
QString summaryText(const Aggregation& aggregation)
{
    const Totals& totals = aggregation.totals;
    std::vector<QStringList> rows;
    const auto add = [&](const QString& caption, const QString& value) {
        rows.push_back({caption, value});
    };
    if (totals.records > 0) {
        QString period = shownDate(totals.first) + Tarifwacht::tr(" bis ") + shownDate(totals.last);
        if (totals.dayCount() > 0)
            period += totals.dayCount() == 1
                          ? Tarifwacht::tr(" (1 Tag)")
                          : Tarifwacht::tr(" (%1 Tage)").arg(groupedNumber(totals.dayCount()));
        add(Tarifwacht::tr("Zeitraum:"), period);
    } else {
        add(Tarifwacht::tr("Zeitraum:"), Tarifwacht::tr("keine Verbindungen"));
    }
    add(Tarifwacht::tr("Verbindungen:"), groupedNumber(totals.records));
    add(Tarifwacht::tr("Verbindungsdauer:"), formatDuration(totals.seconds));
    add(Tarifwacht::tr("Einheiten:"), groupedNumber(totals.units));
    add(Tarifwacht::tr("Kosten:"), shownMoney(totals.cost.cents(), totals.cost.currency()));
    if (totals.hasReceived)
        add(Tarifwacht::tr("Empfangen:"), formatByteCount(totals.receivedBytes, true));
    if (totals.hasSent)
        add(Tarifwacht::tr("Gesendet:"), formatByteCount(totals.sentBytes, true));
    const auto orDash = [](const std::optional<QString>& value) {
        return value.value_or(QStringLiteral("–"));
    };
    const auto seconds = totals.secondsPerDay();
    const auto cents = totals.centsPerDay();
    const auto records = totals.recordsPerDay();
    add(Tarifwacht::tr("Verbindungsdauer pro Tag:"),
        orDash(seconds ? std::optional(formatDuration(*seconds)) : std::nullopt));
    add(Tarifwacht::tr("Kosten pro Tag:"),
        orDash(cents ? std::optional(shownMoney(*cents, totals.cost.currency(), false))
                     : std::nullopt));
    add(Tarifwacht::tr("Einwahlen pro Tag:"),
        orDash(records ? std::optional(QString::number(*records)) : std::nullopt));
    if (totals.records > 0) {
        add(Tarifwacht::tr("Häufigste Verbindung:"), aggregation.mostFrequentConnection);
        add(Tarifwacht::tr("Häufigster Benutzer:"), aggregation.mostFrequentUser);
    }
    if (aggregation.skippedLines > 0)
        add(Tarifwacht::tr("Zeilen ohne Verbindung:"), groupedNumber(aggregation.skippedLines));
    qsizetype width = 0;
    for (const QStringList& row : rows)
        width = std::max(width, row[0].size());
    QString out;
    for (const QStringList& row : rows)
        out += row[0].leftJustified(width + 1) + row[1] + u'\n';
    return out;
}

QByteArray text(const Aggregation& aggregation)
{
    QString out;
    // Grouped reports put a table of the groups and a "Summe" line of the overall totals above the
    // summary, with a blank line between them.
    if (aggregation.grouping != Grouping::None) {
        const Totals& totals = aggregation.totals;
        const bool received = totals.hasReceived;
        const bool sent = totals.hasSent;
        QStringList header{groupingTitle(aggregation.grouping), Tarifwacht::tr("Verbindungen"),
                           Tarifwacht::tr("Dauer"), Tarifwacht::tr("Einheiten"),
                           Tarifwacht::tr("Kosten")};
        if (received)
            header << Tarifwacht::tr("Empfangen");
        if (sent)
            header << Tarifwacht::tr("Gesendet");
        std::vector<QStringList> rows{header};
        for (const Group& group : aggregation.groups)
            rows.push_back(QStringList{groupLabel(aggregation.grouping, group)} +
                           totalsColumns(group.totals, received, sent));
        rows.push_back(QStringList{Tarifwacht::tr("Summe")} +
                       totalsColumns(totals, received, sent));
        out += table(rows) + u'\n';
    }
    out += summaryText(aggregation);
    return out.toUtf8();
}

} // namespace

// Keys for CSV and JSON. A day is a Julian day number shown as an ISO date. Week and month values
// hold the year times 100 plus the week or month, written as four and two digits padded with
// zeros. A negative hour gives an empty key.
QString groupKey(Grouping grouping, const Group& group)
{
    const qint64 value = group.value;
    switch (grouping) {
    case Grouping::None:
        break;
    case Grouping::Day:
        return isoDate(QDate::fromJulianDay(value));
    case Grouping::Week:
        return QStringLiteral("%1-W%2")
            .arg(value / 100, 4, 10, QLatin1Char('0'))
            .arg(value % 100, 2, 10, QLatin1Char('0'));
    case Grouping::Month:
        return QStringLiteral("%1-%2")
            .arg(value / 100, 4, 10, QLatin1Char('0'))
            .arg(value % 100, 2, 10, QLatin1Char('0'));
    case Grouping::Year:
        return QString::number(value);
    case Grouping::Hour:
        return value < 0 ? QString() : QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
    case Grouping::Weekday:
        return QString::number(value);
    case Grouping::Connection:
    case Grouping::User:
        return group.name;
    }
    return {};
}

// The readable forms for the text table. The week shows the week before the year, and a negative
// hour stands for records without a time of day.
QString groupLabel(Grouping grouping, const Group& group)
{
    const qint64 value = group.value;
    switch (grouping) {
    case Grouping::None:
        break;
    case Grouping::Day:
        return shownDate(QDate::fromJulianDay(value));
    case Grouping::Week:
        return Tarifwacht::tr("KW %1/%2")
            .arg(value % 100, 2, 10, QLatin1Char('0'))
            .arg(value / 100);
    case Grouping::Month:
        return monthName(int(value % 100)) + u' ' + QString::number(value / 100);
    case Grouping::Year:
        return QString::number(value);
    case Grouping::Hour:
        return value < 0 ? Tarifwacht::tr("ohne Uhrzeit")
                         : Tarifwacht::tr("%1 Uhr").arg(value, 2, 10, QLatin1Char('0'));
    case Grouping::Weekday:
        return weekdayName(int(value));
    case Grouping::Connection:
    case Grouping::User:
        return group.name;
    }
    return {};
}

// Text is also the result for any value the switch does not list.
QByteArray formatReport(const Aggregation& aggregation, ReportFormat format)
{
    switch (format) {
    case ReportFormat::Text:
        break;
    case ReportFormat::Csv:
        return csv(aggregation);
    case ReportFormat::Json:
        return json(aggregation);
    }
    return text(aggregation);
}
