// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/volume_text.h"

#include "common/language.h"

#include <QLocale>

#include <array>
#include <limits>

namespace {

// parseVolume multiplies a whole part up to qint64's maximum by a unit up to 10^18. 128 bits hold
// that product, and the rounded fraction, so the range checks after them are exact.
__extension__ typedef unsigned __int128 Wide; // exact products of 64-bit counts

// The unit at index i is 1000^i bytes. EB is the last, as qint64 ends below 10 EB.
constexpr std::array<const char16_t*, 7> kUnits = {u"B", u"kB", u"MB", u"GB", u"TB", u"PB", u"EB"};

// Both formatVolume and parseVolume take this sign, so a user types what the screen shows.
QChar decimalSign()
{
    return currentLanguage() == Language::English ? u'.' : u',';
}

} // namespace

QString formatVolume(qint64 bytes)
{
    // Below 1000 there are no decimals: 812 gives "812 B" and -5 gives "0 B".
    if (bytes < 1000)
        return QString::number(std::max<qint64>(bytes, 0)) + u" B";
    const quint64 value = quint64(bytes);
    constexpr std::array<quint64, 3> kScale = {1, 10, 100};
    quint64 unit = 1000;
    size_t unitIndex = 1;
    // Climbs to the largest unit whose whole part stays below 1000, stopping at EB: 1234567 bytes
    // gives MB.
    while (value / unit >= 1000 && unitIndex + 1 < kUnits.size()) {
        unit *= 1000;
        ++unitIndex;
    }
    // Three significant digits: as many after the comma as the whole part leaves. A value that
    // rounds up into a longer whole part loses a digit after the comma, or moves on to the next
    // unit ("999,6 kB" is "1,00 MB").
    const quint64 whole = value / unit;
    int decimals = whole >= 100 ? 0 : whole >= 10 ? 1 : 2;
    for (;;) {
        // step is the byte value of the last shown digit, and the remainder rounds half up. For
        // 999600 bytes: kB, 0 decimals, step 1000, rounded 1000, too long, so MB with 2 decimals,
        // step 10000, rounded 100, giving "1,00 MB".
        const quint64 step = unit / kScale[size_t(decimals)];
        const quint64 rounded = value / step + (value % step * 2 >= step ? 1 : 0);
        const quint64 integral = rounded / kScale[size_t(decimals)];
        // 1000, 100 or 10 for 0, 1 or 2 decimals: the point where three significant digits would
        // turn into four.
        if (integral >= 1000 / kScale[size_t(decimals)]) {
            if (decimals > 0) {
                --decimals;
                continue;
            }
            // At EB with no decimals left, the loop falls through and prints the longer whole
            // part.
            if (unitIndex + 1 < kUnits.size()) {
                unit *= 1000;
                ++unitIndex;
                decimals = 2;
                continue;
            }
        }
        QString text = QString::number(integral);
        if (decimals > 0)
            text +=
                decimalSign() +
                QString::number(rounded % kScale[size_t(decimals)]).rightJustified(decimals, u'0');
        return text + u' ' + QStringView(kUnits[unitIndex]);
    }
}

QString formatDataRate(qint64 bytesPerSecond)
{
    return formatVolume(bytesPerSecond) + u"/s";
}

QString formatByteCount(qint64 bytes, bool grouped)
{
    // Grouped as the interface's language writes numbers, like the amounts beside them.
    const QString count = !grouped ? QString::number(bytes)
                          : currentLanguage() == Language::English
                              ? QLocale(QLocale::English, QLocale::UnitedKingdom).toString(bytes)
                              : QLocale(QLocale::German, QLocale::Germany).toString(bytes);
    return Tarifwacht::tr("%1 Bytes").arg(count);
}

std::optional<qint64> parseVolume(QStringView text)
{
    text = text.trimmed();
    const QChar sign = decimalSign();
    qsizetype numberEnd = 0;
    // isDigit also takes non-ASCII digits, so they stay in the number and are refused below, not
    // read as a unit.
    while (numberEnd < text.size() && (text[numberEnd].isDigit() || text[numberEnd] == sign))
        ++numberEnd;
    const QStringView number = text.first(numberEnd);
    const QStringView unitText = text.sliced(numberEnd).trimmed();
    quint64 unit = 0;
    quint64 factor = 1;
    // factor runs 1, 1000, 10^6 and so on. An empty unit matches only on the first pass, so no
    // unit means bytes. A word that matches no name leaves unit at 0.
    for (const char16_t* name : kUnits) {
        if (unitText.compare(QStringView(name), Qt::CaseInsensitive) == 0 ||
            (factor == 1 && unitText.isEmpty())) {
            unit = factor;
            break;
        }
        factor *= 1000;
    }
    const qsizetype comma = number.indexOf(sign);
    const QStringView integral = comma < 0 ? number : number.first(comma);
    const QStringView fraction = comma < 0 ? QStringView() : number.sliced(comma + 1);
    // Refused: an unknown unit, no whole digits (",5"), a second decimal sign, or a sign with
    // nothing after it ("12,").
    if (unit == 0 || integral.isEmpty() || fraction.contains(sign) ||
        (comma >= 0 && fraction.isEmpty()))
        return std::nullopt;
    for (const QStringView digits : {integral, fraction}) {
        for (const QChar c : digits) {
            if (c < u'0' || c > u'9')
                return std::nullopt; // other digits than ASCII
        }
    }
    // Exact in 128 bits: the whole part times the unit, plus the fraction's share of a unit.
    constexpr Wide kMax = std::numeric_limits<qint64>::max();
    Wide bytes = 0;
    for (const QChar c : integral) {
        bytes = bytes * 10 + (c.unicode() - u'0');
        // Checked at each digit, so the whole part never grows past qint64 before the
        // multiplication.
        if (bytes > kMax)
            return std::nullopt;
    }
    bytes *= unit;
    Wide numerator = 0;
    Wide denominator = 1;
    // At most 20 fraction digits are read, which keeps numerator * unit * 2 within 128 bits.
    for (const QChar c : fraction.first(std::min<qsizetype>(fraction.size(), 20))) {
        numerator = numerator * 10 + (c.unicode() - u'0');
        denominator *= 10;
    }
    // Adds the fraction's share of a unit, rounded half up. "12,4 MB" gives 12000000 + (4 * 10^6 *
    // 2 + 10) / 20 = 12400000.
    bytes += (numerator * unit * 2 + denominator) / (denominator * 2);
    if (bytes > kMax)
        return std::nullopt;
    return qint64(bytes);
}
