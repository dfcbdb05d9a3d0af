// SPDX-License-Identifier: GPL-3.0-or-later
#include "tariff/tariff_store.h"

#include "common/app_info.h"
#include "tariff/day_kind.h"
#include "tariff/tariff_numbers.h"

namespace {

QString text(const char16_t* literal)
{
    return QString::fromUtf16(literal);
}

// For hour 7 and u'D' this gives "07:00D". rightJustified does not cut longer numbers, so an hour
// of 100 or more keeps all its digits.
QString hourKey(int hour, char16_t kind)
{
    return QString::number(hour).rightJustified(2, u'0') + u":00" + QChar(kind);
}

QString read(const SettingsStore& store, const QString& section, const QString& key,
             const QString& defaultValue)
{
    // Every tariff value is read under applicationTitle() as the first argument of the store.
    return store.value(applicationTitle(), section, key, defaultValue);
}

// The entry's own value, else the standard tariff's, else the default.
QString lookUpValue(const SettingsStore& store, const QString& entryName, const QString& dayKind,
                    const QString& key, const char16_t* defaultValue)
{
    // The sentinel is passed as the default so that an absent key can be told apart from any
    // stored text, including an empty one.
    const QString missing = text(Tariffs::kMissing);
    const QString own = read(store, tariffSection(entryName, dayKind), key, missing);
    if (own != missing)
        return own;
    // The fallback reads the standard tariff's same day kind and key with the real default. Each
    // value therefore takes at most two reads: entry, then standard, then default.
    return read(store, tariffSection(text(Tariffs::kStandardTariff), dayKind), key,
                text(defaultValue));
}

void addRows(QList<SettingsValue>& values, const QString& section, const QList<TariffRange>& rows)
{
    for (const TariffRange& row : rows) {
        const auto start = rangeHour(row.von);
        const auto end = rangeHour(row.bis);
        // A row whose "von" or "bis" cannot be read is skipped as a whole.
        if (!start || !end)
            continue;
        // A row from "07:00" to "09:59" appends six values, length then price for hours 7, 8 and
        // 9. If the end lies before the start, the loop never runs.
        for (int hour = *start; hour <= *end; ++hour) {
            values.append({section, unitLengthKey(hour), row.Dauer});
            values.append({section, unitPriceKey(hour), row.Preis});
        }
    }
}

} // namespace

QString unitLengthKey(int hour)
{
    return hourKey(hour, u'D');
}

QString unitPriceKey(int hour)
{
    return hourKey(hour, u'P');
}

QString tariffSection(const QString& tariffName, const QString& dayKind)
{
    return tariffName + dayKind;
}

UnitTariff LookUpTariff(const SettingsStore& store, const QString& entryName,
                        const QDateTime& moment)
{
    // The moment may come in any time zone; the tariff follows the local wall clock, which has
    // the hours 0 to 23 on the days the clocks change too. A wall time in the hour skipped in
    // spring is invalid to Qt but keeps its own date and hour, which are used as they stand.
    const QDateTime local = moment.isValid() ? moment.toLocalTime() : moment;
    // An invalid time counts as hour 0.
    const int hour = local.time().isValid() ? local.time().hour() : 0;
    // The day kind depends on the date and the holiday setting read from the store, so it is read
    // on every lookup.
    const QString dayKind = DayKind(local.date(), readHolidaySetting(store));
    return {
        lookUpValue(store, entryName, dayKind, unitLengthKey(hour), Tariffs::kDefaultUnitLength),
        lookUpValue(store, entryName, dayKind, unitPriceKey(hour), Tariffs::kDefaultUnitPrice)};
}

QList<UnreadableValue> unreadableTariffValues(const SettingsStore& store, const QString& tariffName)
{
    QList<UnreadableValue> unreadable;
    const QString missing = text(Tariffs::kMissing);
    for (const QString dayKind : {text(Tariffs::kWorkingDay), text(Tariffs::kWeekend)}) {
        const QString section = tariffSection(tariffName, dayKind);
        for (int hour = 0; hour < 24; ++hour) {
            const QString length = read(store, section, unitLengthKey(hour), missing);
            const std::optional<qint64> micros = parseUnitLength(length);
            // An absent key is not listed; only a present value that the parser refuses is listed.
            if (length != missing && (!micros || *micros <= 0))
                unreadable.append({dayKind, hour, true, length});
            const QString price = read(store, section, unitPriceKey(hour), missing);
            // Prices are checked with parseUnitPrice alone. The dialog's four-decimal limit is not
            // applied here, so "0,072500" counts as readable.
            if (price != missing && !parseUnitPrice(price))
                unreadable.append({dayKind, hour, false, price});
        }
    }
    return unreadable;
}

bool HasOwnTariff(const SettingsStore& store, const QString& entryName)
{
    const QString missing = text(Tariffs::kMissing);
    // Only the working-day key of hour 0 is tested. A section that holds other keys but not
    // "00:00D" counts as no own tariff.
    return read(store, tariffSection(entryName, text(Tariffs::kWorkingDay)), unitLengthKey(0),
                missing) != missing;
}

QList<TariffRange> ReadTariffRanges(const SettingsStore& store, const QString& section)
{
    // 25 steps: hour 24 has no keys, reads "0"/"0" and so closes the last range. Values compare
    // as text; a row shows the stored values of its last hour, or "60" / "0,06" where they lack.
    QList<TariffRange> ranges;
    const QString none = QStringLiteral("0");
    int start = 0;
    QString previousLength;
    QString previousPrice;
    // Example: hours 0 to 7 store "60"/"0,12" and hours 8 to 23 store "60"/"0,06". Hour 8 differs
    // and closes "00:00"-"07:59". Hour 24 reads "0"/"0" and closes "08:00"-"23:59".
    for (int hour = 0; hour <= 24; ++hour) {
        const QString length = read(store, section, unitLengthKey(hour), none);
        const QString price = read(store, section, unitPriceKey(hour), none);
        // Seeding from hour 0 makes the first step always compare equal, so no empty row is closed
        // at the start.
        if (hour == 0) {
            previousLength = length;
            previousPrice = price;
        }
        if (length == previousLength && price == previousPrice)
            continue;
        const QString first = QString::number(start).rightJustified(2, u'0');
        const QString last = QString::number(hour - 1).rightJustified(2, u'0');
        // The row's values are read again because length and price above were read with "0" as
        // default. The displayed row needs the real defaults instead.
        ranges.append(
            {first + u":00", last + u":59",
             read(store, section, unitLengthKey(hour - 1), text(Tariffs::kDefaultUnitLength)),
             read(store, section, unitPriceKey(hour - 1), text(Tariffs::kDefaultUnitPrice))});
        // The next range begins at the hour that differed, and its values become the new
        // comparison.
        start = hour;
        previousLength = length;
        previousPrice = price;
    }
    return ranges;
}

TariffExtras ReadTariffExtras(const SettingsStore& store, const QString& tariffName)
{
    // Base fee and free minutes live only in the working-day section, whatever the day kind.
    const QString section = tariffSection(tariffName, text(Tariffs::kWorkingDay));
    return {
        read(store, section, text(Tariffs::kBaseFeeKey), text(Tariffs::kDefaultBaseFee)),
        read(store, section, text(Tariffs::kFreeMinutesKey), text(Tariffs::kDefaultFreeMinutes))};
}

DataTariffTexts readDataTariffTexts(const SettingsStore& store, const QString& tariffName)
{
    const QString section = tariffSection(tariffName, text(Tariffs::kWorkingDay));
    // Each key's default comes from the member initializers of DataTariffTexts.
    const DataTariffTexts defaults;
    const auto value = [&](const char16_t* key, const QString& defaultValue) {
        return read(store, section, text(key), defaultValue);
    };
    return {value(Tariffs::kDataBlockKey, defaults.blockKb),
            value(Tariffs::kDataPriceKey, defaults.blockPrice),
            value(Tariffs::kDataCountKey, defaults.count),
            value(Tariffs::kPassPriceKey, defaults.passPrice),
            value(Tariffs::kPassDayKey, defaults.passDay),
            value(Tariffs::kPassVolumeKey, defaults.passVolumeKb),
            value(Tariffs::kPassBeyondKey, defaults.passBeyond)};
}

namespace {

QList<SettingsValue> dataValues(const QString& tariffName, const DataTariffTexts& data)
{
    const QString section = tariffSection(tariffName, text(Tariffs::kWorkingDay));
    // All seven keys are written every time, each one unconditionally.
    return {{section, text(Tariffs::kDataBlockKey), data.blockKb},
            {section, text(Tariffs::kDataPriceKey), data.blockPrice},
            {section, text(Tariffs::kDataCountKey), data.count},
            {section, text(Tariffs::kPassPriceKey), data.passPrice},
            {section, text(Tariffs::kPassDayKey), data.passDay},
            {section, text(Tariffs::kPassVolumeKey), data.passVolumeKb},
            {section, text(Tariffs::kPassBeyondKey), data.passBeyond}};
}

QList<SettingsValue> rangeValues(const QString& tariffName, const QList<TariffRange>& workingDays,
                                 const QList<TariffRange>& weekends)
{
    QList<SettingsValue> values;
    // Working days are written before weekends; within each, addRows keeps row order.
    addRows(values, tariffSection(tariffName, text(Tariffs::kWorkingDay)), workingDays);
    addRows(values, tariffSection(tariffName, text(Tariffs::kWeekend)), weekends);
    return values;
}

QList<SettingsValue> extrasValues(const QString& tariffName, const TariffExtras& extras)
{
    const QString section = tariffSection(tariffName, text(Tariffs::kWorkingDay));
    return {{section, text(Tariffs::kBaseFeeKey), extras.baseFee},
            {section, text(Tariffs::kFreeMinutesKey), extras.freeMinutes}};
}

} // namespace

bool WriteTariffRanges(const SettingsStore& store, const QString& tariffName,
                       const QList<TariffRange>& workingDays, const QList<TariffRange>& weekends)
{
    return store.setValues(applicationTitle(), rangeValues(tariffName, workingDays, weekends));
}

bool writeTariffExtras(const SettingsStore& store, const QString& tariffName,
                       const TariffExtras& extras)
{
    return store.setValues(applicationTitle(), extrasValues(tariffName, extras));
}

QList<SettingsValue> tariffValues(const QString& tariffName, const QList<TariffRange>& workingDays,
                                  const QList<TariffRange>& weekends, const TariffExtras& extras,
                                  const std::optional<DataTariffTexts>& data)
{
    QList<SettingsValue> values =
        rangeValues(tariffName, workingDays, weekends) + extrasValues(tariffName, extras);
    if (data)
        values += dataValues(tariffName, *data);
    return values;
}

bool writeTariff(const SettingsStore& store, const QString& tariffName,
                 const QList<TariffRange>& workingDays, const QList<TariffRange>& weekends,
                 const TariffExtras& extras, const std::optional<DataTariffTexts>& data)
{
    // One rewrite of the settings file for the whole tariff: a save that fails half-way cannot
    // leave new ranges beside old extras.
    return store.setValues(applicationTitle(),
                           tariffValues(tariffName, workingDays, weekends, extras, data));
}

bool DeleteOwnTariff(const SettingsStore& store, const QString& entryName)
{
    // Both sections are removed in one call, so they cannot be left half removed.
    return store.removeSections(applicationTitle(),
                                {tariffSection(entryName, text(Tariffs::kWorkingDay)),
                                 tariffSection(entryName, text(Tariffs::kWeekend))});
}

std::optional<int> rangeHour(QStringView text)
{
    const auto digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    // Only the first two characters are read: "07:00", "07" and "07x" all give 7. "7:00" is
    // refused because ':' is not a digit.
    if (text.size() < 2 || !digit(text[0]) || !digit(text[1]))
        return std::nullopt;
    const int hour = (text[0].unicode() - u'0') * 10 + (text[1].unicode() - u'0');
    // "24:00" and above give nullopt.
    if (hour > 23)
        return std::nullopt;
    return hour;
}

int CountCoveredHours(const QList<TariffRange>& ranges)
{
    int hours = 0;
    for (const TariffRange& row : ranges) {
        const auto start = rangeHour(row.von);
        const auto end = rangeHour(row.bis);
        if (start && end)
            hours += *end + 1 - *start;
    }
    return hours;
}

bool coversAllHours(const QList<TariffRange>& workingDays, const QList<TariffRange>& weekends)
{
    // Each table is counted on its own, so a working-day total of 25 is not made up by a weekend
    // total of 23.
    return CountCoveredHours(workingDays) == 24 && CountCoveredHours(weekends) == 24;
}
