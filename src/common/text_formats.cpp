// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/text_formats.h"

#include "common/language.h"
#include "common/written_forms.h"

#include <QLocale>

#include <algorithm>

namespace {

// Only the ASCII digits 0 to 9 count, so digits of other scripts are never read as numbers.
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Reads a run of 1..maxDigits ASCII digits at pos; advances pos. nullopt when there is none or
// the run is longer than maxDigits.
std::optional<qint64> readDigits(QStringView text, qsizetype& pos, int maxDigits)
{
    // The cap keeps the value from overflowing qint64 while maxDigits stays below 19. For example,
    // "0123x" with maxDigits 4 gives 123 and leaves pos on the x. On failure pos may already have
    // moved, and the callers then give up on the whole text.
    qint64 value = 0;
    int count = 0;
    while (pos < text.size() && isDigit(text[pos])) {
        if (++count > maxDigits)
            return std::nullopt;
        value = value * 10 + (text[pos].unicode() - u'0');
        ++pos;
    }
    if (count == 0)
        return std::nullopt;
    return value;
}

// Exactly n digits at pos.
std::optional<int> readFixedDigits(QStringView text, qsizetype& pos, int n)
{
    // The length is checked first, and pos moves only on success, so a failed read leaves pos
    // where it was.
    if (pos + n > text.size())
        return std::nullopt;
    int value = 0;
    for (int i = 0; i < n; ++i) {
        const QChar c = text[pos + i];
        if (!isDigit(c))
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    pos += n;
    return value;
}

// Compared character by character: the log's readers call this for every field of every line.
bool expect(QStringView text, qsizetype& pos, QStringView what)
{
    // The negative-pos guard keeps text[pos + i] in range. On a mismatch pos stays unchanged.
    if (pos < 0 || text.size() - pos < what.size())
        return false;
    for (qsizetype i = 0; i < what.size(); ++i) {
        if (text[pos + i] != what[i])
            return false;
    }
    pos += what.size();
    return true;
}

QString twoDigits(qint64 value)
{
    // Pads to at least two characters and never cuts: 7 gives "07", 123 stays "123".
    return QString::number(value).rightJustified(2, u'0');
}

QString groupThousands(const QString& digits)
{
    // A point goes before each digit that has a multiple of three digits after it. For "1234567"
    // (n = 7) that is i = 1 and i = 4, giving "1.234.567".
    QString grouped;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            grouped += u'.';
        grouped += digits[i];
    }
    return grouped;
}

QString formatMoneyWith(qint64 pfennig, bool grouped, Currency currency = Currency::DM)
{
    // Work on the magnitude as unsigned so that the most negative value formats too.
    const bool negative = pfennig < 0;
    // 0 - quint64(x) wraps to the magnitude, so -12345 yields magnitude 12345 and formats as
    // "-123,45 DM" (or "EUR").
    const quint64 magnitude = negative ? 0 - quint64(pfennig) : quint64(pfennig);
    QString whole = QString::number(magnitude / 100);
    if (grouped)
        whole = groupThousands(whole);
    return (negative ? QStringLiteral("-") : QString()) + whole + u',' +
           twoDigits(qint64(magnitude % 100)) +
           (currency == Currency::DM ? QStringLiteral(" DM") : QStringLiteral(" EUR"));
}

// The whole DM of an amount: plain digits ("1234"), or, where the form allows, grouped by points
// as the viewer's totals show them ("1.234"): a first group of one to three digits without a
// leading zero, then groups of exactly three. Anything in between ("1.23", "1.2345") is no amount.
std::optional<qint64> readWholeDm(QStringView text, qsizetype& pos, const MoneyForm& form)
{
    // Grouped example "12.345": readDigits takes "12" and stops at the point, firstGroup is 2,
    // then ".345" adds a group, making digits 5 and whole 12 * 1000 + 345 = 12345. "0.123" fails
    // on the leading zero, and "1.23" fails because readFixedDigits wants three digits.
    const qsizetype start = pos;
    auto whole = readDigits(text, pos, form.wholeDigits);
    if (!whole || !form.grouped || pos >= text.size() || text[pos] != u'.')
        return whole;
    const qsizetype firstGroup = pos - start;
    if (firstGroup > 3 || text[start] == u'0')
        return std::nullopt;
    int digits = int(firstGroup);
    while (expect(text, pos, u".")) {
        const auto group = readFixedDigits(text, pos, 3);
        digits += 3;
        if (!group || digits > form.wholeDigits)
            return std::nullopt;
        whole = *whole * 1000 + *group;
    }
    return whole;
}

struct ClockReading {
    // The hours are 64 bits because durations may have up to nine hour digits.
    qint64 hours = 0;
    int minutes = 0;
    int seconds = 0;
};

// "h:mm:ss" from `pos` to the end of `text`, the hours of up to `hourDigits` digits; minutes and
// seconds below 60.
std::optional<ClockReading> readClockToEnd(QStringView text, qsizetype pos, int hourDigits)
{
    // Minutes and seconds need exactly two digits: "1:05:09" reads as 1, 5, 9, while "1:5:09" and
    // "1:05:09x" fail.
    const auto hours = readDigits(text, pos, hourDigits);
    if (!hours || !expect(text, pos, u":"))
        return std::nullopt;
    const auto minutes = readFixedDigits(text, pos, 2);
    if (!minutes || *minutes > 59 || !expect(text, pos, u":"))
        return std::nullopt;
    const auto seconds = readFixedDigits(text, pos, 2);
    if (!seconds || *seconds > 59 || pos != text.size())
        return std::nullopt;
    return ClockReading{*hours, *minutes, *seconds};
}

} // namespace

std::optional<qint64> readMoneyNumber(QStringView text, const MoneyForm& form)
{
    // The sign is read only when the form allows one. With decimals, "-3,5" gives whole 3, one
    // decimal digit and so 3 * 100 + 5 * 10 = 350, returned as -350. "3," fails because readDigits
    // needs at least one digit.
    qsizetype pos = 0;
    const bool negative = form.withSign && expect(text, pos, u"-");
    const auto whole = readWholeDm(text, pos, form);
    if (!whole)
        return std::nullopt;
    if (pos == text.size() && form.leastDecimals == 0)
        return *whole * 100;
    if (!expect(text, pos, u","))
        return std::nullopt;
    const qsizetype decimalsStart = pos;
    const auto decimals = readDigits(text, pos, 2);
    const qsizetype count = pos - decimalsStart;
    if (!decimals || count < std::max(form.leastDecimals, 1) || pos != text.size())
        return std::nullopt;
    const qint64 value = *whole * 100 + (count == 1 ? *decimals * 10 : *decimals);
    return negative ? -value : value;
}

std::optional<qint64> parseMoney(QStringView text)
{
    // Only the "DM" unit is stripped here; the number itself goes to readMoneyNumber with its
    // default form.
    text = text.trimmed();
    if (text.endsWith(u"DM")) {
        text.chop(2);
        // "0,78 DM" has exactly one blank before the unit; "0,78DM" and "0,78   DM" are taken too.
        text = text.trimmed();
    }
    return readMoneyNumber(text);
}

std::optional<Amount> parseAmount(QStringView text, Currency bare)
{
    // Only one unit word at the end is stripped, the first of the three that matches. Without a
    // unit the amount takes the `bare` currency.
    text = text.trimmed();
    Currency currency = bare;
    for (const QStringView word : {u"DM", u"EUR", u"€"}) {
        if (text.endsWith(word)) {
            text.chop(word.size());
            text = text.trimmed();
            currency = *currencyOfWord(word);
            break;
        }
    }
    const auto cents = readMoneyNumber(text);
    if (!cents)
        return std::nullopt;
    return Amount{*cents, currency};
}

bool hasUnknownCurrency(QStringView text)
{
    // True only for a readable number followed by a word that is no known currency and holds no
    // digit. "12,50 USD" gives numberEnd 5 and word "USD", so true; "12,50 DM", "12,50" and "12,50
    // x3" give false.
    text = text.trimmed();
    qsizetype numberEnd = 0;
    while (numberEnd < text.size() && (isDigit(text[numberEnd]) || text[numberEnd] == u',' ||
                                       text[numberEnd] == u'.' || text[numberEnd] == u'-'))
        ++numberEnd;
    const QStringView word = text.sliced(numberEnd).trimmed();
    if (word.isEmpty() || currencyOfWord(word) || !readMoneyNumber(text.first(numberEnd)))
        return false;
    return std::none_of(word.begin(), word.end(), isDigit);
}

QString formatMoney(qint64 pfennig)
{
    return formatMoneyWith(pfennig, false);
}

QString formatMoneyGrouped(qint64 pfennig)
{
    return formatMoneyWith(pfennig, true);
}

QString formatMoney(qint64 cents, Currency currency)
{
    return formatMoneyWith(cents, false, currency);
}

QString formatMoneyGrouped(qint64 cents, Currency currency)
{
    return formatMoneyWith(cents, true, currency);
}

namespace {

// The German forms' points and commas in English places; both ways, as the swap is its own inverse.
QString swapPointAndComma(QStringView text)
{
    // The shown form and the stored form convert both ways: "1.234,50" becomes "1,234.50" and
    // back.
    QString swapped = text.toString();
    for (QChar& c : swapped) {
        if (c == u'.')
            c = u',';
        else if (c == u',')
            c = u'.';
    }
    return swapped;
}

} // namespace

QString shownMoney(qint64 cents, Currency currency, bool grouped)
{
    // The amount is always built in the German form and then swapped for English: 123450 cents
    // grouped in EUR shows as "1,234.50 EUR".
    const QString german = formatMoneyWith(cents, grouped, currency);
    return currentLanguage() == Language::English ? swapPointAndComma(german) : german;
}

QString shownDate(QDate date)
{
    // An invalid date shows as empty text. English shows "1999-12-13", German "13.12.1999".
    if (!date.isValid())
        return {};
    if (currentLanguage() == Language::English)
        return date.toString(Qt::ISODate);
    return formatLogDate(date);
}

QString shownDateFormat()
{
    // These patterns describe the same layouts that shownDate writes in each language.
    return currentLanguage() == Language::English ? QStringLiteral("yyyy-MM-dd")
                                                  : QStringLiteral("dd.MM.yyyy");
}

QString shownDateTime(const QDateTime& moment)
{
    // German gives the log form "13.12.1999, 14:05:09"; English gives "1999-12-13 14:05:09", with
    // a blank and no comma.
    if (currentLanguage() != Language::English)
        return formatLogTimestamp(moment);
    return shownDate(moment.date()) + u' ' + moment.time().toString(QStringLiteral("HH:mm:ss"));
}

QString storedNumberText(QStringView shown)
{
    // Turns text typed in the shown form back into the German form that the readers above take; in
    // German it passes unchanged.
    return currentLanguage() == Language::English ? swapPointAndComma(shown) : shown.toString();
}

std::optional<qint64> parseDuration(QStringView text)
{
    // Up to nine hour digits and no sign: "123:04:05" gives 123 * 3600 + 4 * 60 + 5 = 443045.
    const auto clock = readClockToEnd(text, 0, 9);
    if (!clock)
        return std::nullopt;
    return clock->hours * 3600 + clock->minutes * 60 + clock->seconds;
}

QString formatDuration(qint64 seconds)
{
    // The hours are not cut to two digits: 360000 gives "100:00:00", 3725 gives "01:02:05", and
    // -65 gives "-00:01:05".
    const bool negative = seconds < 0;
    const quint64 magnitude = negative ? 0 - quint64(seconds) : quint64(seconds);
    return (negative ? QStringLiteral("-") : QString()) + twoDigits(qint64(magnitude / 3600)) +
           u':' + twoDigits(qint64(magnitude / 60 % 60)) + u':' + twoDigits(qint64(magnitude % 60));
}

QString formatLogTimestamp(const QDateTime& moment)
{
    // parseLogTimestamp reads exactly this layout: the date, ", ", then two-digit hours, minutes
    // and seconds.
    const QTime t = moment.time();
    return formatLogDate(moment.date()) + u", " + twoDigits(t.hour()) + u':' +
           twoDigits(t.minute()) + u':' + twoDigits(t.second());
}

QString formatLogDate(QDate date)
{
    // The year is padded to four digits, so year 999 becomes "0999".
    return twoDigits(date.day()) + u'.' + twoDigits(date.month()) + u'.' +
           QString::number(date.year()).rightJustified(4, u'0');
}

namespace {

std::optional<QDate> readGermanDate(QStringView text, qsizetype& pos)
{
    // Day and month take one or two digits, and the year two or four. Two-digit years pivot at 30:
    // "01.02.29" is 2029 and "01.02.30" is 1930. Three-digit years and impossible days such as
    // 31.02. give nullopt.
    const auto day = readDigits(text, pos, 2);
    if (!day || !expect(text, pos, u"."))
        return std::nullopt;
    const auto month = readDigits(text, pos, 2);
    if (!month || !expect(text, pos, u"."))
        return std::nullopt;
    const qsizetype yearStart = pos;
    const auto year = readDigits(text, pos, 4);
    if (!year)
        return std::nullopt;
    qint64 fullYear = *year;
    const qsizetype yearDigits = pos - yearStart;
    if (yearDigits == 2)
        fullYear += fullYear < 30 ? 2000 : 1900;
    else if (yearDigits != 4)
        return std::nullopt;
    const QDate date{int(fullYear), int(*month), int(*day)};
    if (!date.isValid())
        return std::nullopt;
    return date;
}

} // namespace

std::optional<QDate> parseGermanDate(QStringView text)
{
    // Nothing may follow the date.
    qsizetype pos = 0;
    const auto date = readGermanDate(text, pos);
    if (!date || pos != text.size())
        return std::nullopt;
    return date;
}

std::optional<QDate> parseShownDate(QStringView text)
{
    // The ISO form is tried only in English and only when the dashes sit at positions 4 and 7. Any
    // other text, in either language, falls through to the German reader. Each ++pos steps over a
    // dash already checked.
    if (currentLanguage() == Language::English && text.size() == 10 && text[4] == u'-' &&
        text[7] == u'-') {
        qsizetype pos = 0;
        const auto year = readFixedDigits(text, pos, 4);
        ++pos;
        const auto month = readFixedDigits(text, pos, 2);
        ++pos;
        const auto day = readFixedDigits(text, pos, 2);
        if (year && month && day && QDate(*year, *month, *day).isValid())
            return QDate(*year, *month, *day);
        return std::nullopt;
    }
    return parseGermanDate(text);
}

std::optional<QDateTime> parseLogTimestamp(QStringView text)
{
    // The hours take at most two digits, and QTime also refuses an hour of 24 or more.
    qsizetype pos = 0;
    const auto date = readGermanDate(text, pos);
    if (!date || !expect(text, pos, u", "))
        return std::nullopt;
    const auto clock = readClockToEnd(text, pos, 2);
    if (!clock)
        return std::nullopt;
    const QTime time(int(clock->hours), clock->minutes, clock->seconds);
    if (!time.isValid())
        return std::nullopt;
    return QDateTime(*date, time);
}

std::optional<QDate> recordDate(QStringView beginField)
{
    // Examples: "13.12.1999", "13.12.1999, 14:05" and "13.12.1999 14:05" give the date.
    // "13.12.1999x" and "13.12.1999 a, b" give nullopt.
    if (const auto written = writtenRecordDate(beginField))
        return *written;
    // Read from the start: a date holds no comma and no blank, so it is the text before the first
    // comma when it stops at one, and when it stops at a blank of a field without any comma.
    qsizetype pos = 0;
    const auto date = readGermanDate(beginField, pos);
    if (!date || pos == beginField.size() || beginField[pos] == u',')
        return date;
    if (beginField[pos] == u' ' && !beginField.sliced(pos).contains(u','))
        return date;
    return std::nullopt;
}

QString shownEntryName(const QString& name)
{
    // The name is compared with the untranslated text, so only the exact German marker is shown
    // translated; every other name shows as stored.
    static const char* const standard = QT_TRANSLATE_NOOP("Tarifwacht", "<Standardtarif>");
    return name == QLatin1String(standard) ? translated(standard) : name;
}

namespace {

QLocale interfaceLocale()
{
    // The locale follows the interface language, not the system, so names of days and months match
    // the rest of the text.
    return currentLanguage() == Language::English ? QLocale(QLocale::English, QLocale::UnitedStates)
                                                  : QLocale(QLocale::German, QLocale::Germany);
}

} // namespace

QString weekdayName(int dayOfWeek, QLocale::FormatType format)
{
    // Outside 1 (Monday) to 7 the result is empty, not a locale default.
    if (dayOfWeek < 1 || dayOfWeek > 7)
        return {};
    return interfaceLocale().dayName(dayOfWeek, format);
}

QString monthName(int month, QLocale::FormatType format)
{
    // Outside 1 to 12 the result is empty.
    if (month < 1 || month > 12)
        return {};
    return interfaceLocale().monthName(month, format);
}

QString formatDateLine(QDate date)
{
    // German puts a point after the day: "Montag, 13. Dezember 1999".
    if (!date.isValid())
        return {};
    // English has no point after the day: "Monday, 13 December 1999".
    const QString day =
        QString::number(date.day()) + (currentLanguage() == Language::English ? u" " : u". ");
    return weekdayName(date.dayOfWeek()) + u", " + day + monthName(date.month()) + u' ' +
           QString::number(date.year());
}

QString shownName(const QString& name)
{
    // The name is cut to kShownNameLength characters and stepped back by one where the cut would
    // split a surrogate pair. Control characters and line or paragraph separators become blanks,
    // so the name stays on one line, and a cut name ends in "…".
    qsizetype length = std::min(name.size(), kShownNameLength);
    // Never half of a surrogate pair.
    if (length < name.size() && length > 0 && name.at(length - 1).isHighSurrogate())
        --length;
    QString shown = name.first(length);
    for (QChar& c : shown) {
        const QChar::Category category = c.category();
        if (category == QChar::Other_Control || category == QChar::Separator_Line ||
            category == QChar::Separator_Paragraph)
            c = u' ';
    }
    if (length < name.size())
        shown += u'…';
    return shown;
}
