// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/settings_keys.h"

#include "common/app_info.h"
#include "common/digits.h"
#include "common/text_formats.h"

namespace {

// The table's keys are null-terminated UTF-16 literals; read without a length, the text runs up to
// the terminator.
QString text(const char16_t* chars)
{
    return QString::fromUtf16(chars);
}

} // namespace

bool readNonZeroNumber(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && value != 0;
}

bool readExactlyOne(const QString& text)
{
    // No trimming: " 1" is false.
    return text == u"1";
}

bool readUnlessZero(const QString& text)
{
    // An empty text reads as true.
    return text != u"0";
}

QString readAsStored(const QString& text)
{
    return text;
}

std::optional<int> readWholeNumber(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

StartMode readStartMode(const QString& text)
{
    // An unreadable text gives nullopt, which is not 1, so the window starts normally.
    return readWholeNumber(text) == 1 ? StartMode::Minimised : StartMode::Normal;
}

Currency readCurrency(const QString& text)
{
    // Anything else, the empty text too, is DM.
    return text == currencyWord(Currency::EUR) ? Currency::EUR : Currency::DM;
}

QSize readWindowSize(const QString& text)
{
    // Only a lower-case x separates: "900X600" is one part and "900x600x1" three, both invalid.
    // value() gives an empty text for a missing part, which fails toInt.
    const QStringList parts = text.split(u'x');
    bool wideOk = false;
    bool highOk = false;
    const QSize size(parts.value(0).toInt(&wideOk), parts.value(1).toInt(&highOk));
    return parts.size() == 2 && wideOk && highOk && size.width() >= 200 && size.height() >= 150
               ? size
               : QSize();
}

std::optional<int> parseStartDay(QStringView text)
{
    const auto day = asciiDigits(text.trimmed(), 2);
    // Example: "32" and "0" are refused.
    return day && *day >= 1 && *day <= 31 ? std::optional(int(*day)) : std::nullopt;
}

std::optional<qint64> parseCostLimit(QStringView text)
{
    // Up to seven digits of whole units, optionally a comma and one or two of hundredths.
    const auto cents = readMoneyNumber(
        text.trimmed(),
        {.withSign = false, .grouped = false, .wholeDigits = 7, .leastDecimals = 0});
    // An empty optional compares below any number, so unreadable text and zero both give nullopt:
    // "0,00" is refused.
    return cents > 0 ? cents : std::nullopt;
}

std::optional<qint64> parseVolumeLimit(QStringView text)
{
    const auto megabytes = asciiDigits(text.trimmed(), 9);
    // Example: "250" is 250,000,000 bytes.
    return megabytes && *megabytes > 0 ? std::optional(*megabytes * kBytesPerMegabyte)
                                       : std::nullopt;
}

std::optional<int> parseWarningPercent(QStringView text)
{
    const auto percent = asciiDigits(text.trimmed(), 3);
    return percent && *percent >= 1 && *percent <= 100 ? std::optional(int(*percent))
                                                       : std::nullopt;
}

int readStartDay(const QString& text)
{
    // ::text is needed because the parameter hides the helper. The table's default "1" parses, so
    // dereferencing its result holds; a default that parseStartDay refuses would break this.
    return parseStartDay(text).value_or(*parseStartDay(::text(Billing::Stichtag.defaultText)));
}

std::optional<qint64> readCostLimit(const QString& text)
{
    return parseCostLimit(text);
}

std::optional<qint64> readVolumeLimit(const QString& text)
{
    return parseVolumeLimit(text);
}

int readWarningPercent(const QString& text)
{
    // Likewise, the default "80" must parse.
    return parseWarningPercent(text).value_or(
        *parseWarningPercent(::text(Billing::Warnung.defaultText)));
}

std::optional<qint64> readProviderAmount(const QString& text)
{
    // The same reading as parseCostLimit without its check for more than zero: "0,00" gives 0.
    return readMoneyNumber(
        QStringView(text).trimmed(),
        {.withSign = false, .grouped = false, .wholeDigits = 7, .leastDecimals = 0});
}

std::optional<qint64> readProviderVolume(const QString& text)
{
    const auto megabytes = asciiDigits(QStringView(text).trimmed(), 9);
    // Zero is kept here, unlike in parseVolumeLimit.
    return megabytes ? std::optional(*megabytes * kBytesPerMegabyte) : std::nullopt;
}

QString readOptionIn(const SettingsStore& store, const QString& section, const OptionKey& key)
{
    // The caller's section, such as "Vertrag2", replaces key.section, which for contracts holds
    // only the prefix.
    return store.value(applicationTitle(), section, text(key.name), text(key.defaultText));
}

QString readOption(const SettingsStore& store, const OptionKey& key)
{
    return readOption(store, applicationTitle(), key);
}

QString readOption(const SettingsStore& store, const QString& application, const OptionKey& key)
{
    return store.value(application, text(key.section), text(key.name), text(key.defaultText));
}

bool writeOption(const SettingsStore& store, const OptionKey& key, const QString& text)
{
    return writeOption(store, applicationTitle(), key, text);
}

bool writeOption(const SettingsStore& store, const QString& application, const OptionKey& key,
                 const QString& text)
{
    // The text is stored as given, not checked by any read function.
    const SettingsValue value = optionValue(key, text);
    return store.setValue(application, value.section, value.key, value.value);
}

SettingsValue optionValue(const OptionKey& key, const QString& text)
{
    return {::text(key.section), ::text(key.name), text};
}
