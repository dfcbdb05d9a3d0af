// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/budget_warnings.h"

#include "common/app_info.h"
#include "common/language.h"
#include "common/text_formats.h"
#include "common/volume_text.h"

#include <QCoreApplication>

namespace {

// Picks the unit by the limit's kind: a cost limit's values are money in the bill's currency, and
// any other kind is formatted as a volume.
QString amountText(LimitKind kind, qint64 value, Currency currency)
{
    return kind == LimitKind::Cost ? shownMoney(value, currency) : formatVolume(value);
}

// A warning's texts for one kind of limit: the limit reached, or its warning percentage.
struct LimitTexts {
    const char* summaryReached;
    const char* summaryNear; // %1: the warning percentage
    const char* bodyReached; // %1 used of %2, the period ending on %3
    const char* bodyNear;    // %1: the percentage, then as above
};

// QT_TRANSLATE_NOOP only marks these texts for translation in the "Tarifwacht" context. The tables
// keep the untranslated texts, and the lookup happens where a text is used.
const LimitTexts& limitTexts(LimitKind kind)
{
    static constexpr LimitTexts kCost{
        QT_TRANSLATE_NOOP("Tarifwacht", "Kostenlimit erreicht"),
        QT_TRANSLATE_NOOP("Tarifwacht", "Kostenlimit zu %1 % erreicht"),
        QT_TRANSLATE_NOOP("Tarifwacht", "Das Kostenlimit ist erreicht: %1 von %2. Der "
                                        "Abrechnungszeitraum endet am %3."),
        QT_TRANSLATE_NOOP("Tarifwacht", "%1 % des Kostenlimits sind erreicht: %2 von %3. Der "
                                        "Abrechnungszeitraum endet am %4."),
    };
    static constexpr LimitTexts kVolume{
        QT_TRANSLATE_NOOP("Tarifwacht", "Volumenlimit erreicht"),
        QT_TRANSLATE_NOOP("Tarifwacht", "Volumenlimit zu %1 % erreicht"),
        QT_TRANSLATE_NOOP("Tarifwacht", "Das Volumenlimit ist erreicht: %1 von %2. Der "
                                        "Abrechnungszeitraum endet am %3."),
        QT_TRANSLATE_NOOP("Tarifwacht", "%1 % des Volumenlimits sind erreicht: %2 von %3. Der "
                                        "Abrechnungszeitraum endet am %4."),
    };
    // Any kind other than Cost gets the volume texts.
    return kind == LimitKind::Cost ? kCost : kVolume;
}

// The level already warned of in the period that begins on `periodFirst`.
int warnedLevel(const QString& stored, QDate periodFirst)
{
    // The stored value has the form "<period's first day, ISO>;<level>", as take() writes it. A
    // value without a separator, or with a date that is unreadable or belongs to another period,
    // counts as nothing warned, so each new period starts at 0.
    const int separator = int(stored.indexOf(u';'));
    if (separator < 0 || QDate::fromString(stored.left(separator), Qt::ISODate) != periodFirst)
        return 0;
    const QString level = stored.mid(separator + 1);
    // Only the exact texts "1" and "2" count. Anything else, such as "3" or " 2", reads as 0 and
    // so lets the warning come again.
    return level == u"2" ? 2 : level == u"1" ? 1 : 0;
}

} // namespace

QString warningSummary(LimitKind kind, BudgetLevel level, int warningPercent)
{
    const LimitTexts& texts = limitTexts(kind);
    // Over uses the reached text without arguments. Every other level uses the near text, with the
    // percentage as %1.
    return level == BudgetLevel::Over ? translated(texts.summaryReached)
                                      : translated(texts.summaryNear).arg(warningPercent);
}

QString warningBody(LimitKind kind, BudgetLevel level, const LimitState& limit, const Bill& bill,
                    int warningPercent)
{
    const QString used = amountText(kind, limit.used, bill.currency);
    const QString of = amountText(kind, limit.limit, bill.currency);
    const QString end = shownDate(bill.period.last);
    const LimitTexts& texts = limitTexts(kind);
    // The near body has four placeholders. arg(warningPercent) fills the lowest one, %1, and the
    // three-argument arg then fills %2 to %4 in order, e.g. 80, then the used amount, the limit
    // and the end date.
    return level == BudgetLevel::Over
               ? translated(texts.bodyReached).arg(used, of, end)
               : translated(texts.bodyNear).arg(warningPercent).arg(used, of, end);
}

QString limitLine(LimitKind kind, const LimitState& limit, Currency currency)
{
    // Without a set limit the line is empty, so callers can leave it out.
    if (!limit.set)
        return {};
    // The three-argument arg fills %1 to %3 first, and the percentage then fills the remaining %4.
    return Tarifwacht::tr("%1: %2 von %3 (%4 %)")
        .arg(kind == LimitKind::Cost ? Tarifwacht::tr("Kosten") : Tarifwacht::tr("Volumen"),
             amountText(kind, limit.used, currency), amountText(kind, limit.limit, currency))
        .arg(limit.percent());
}

// An empty section falls back to Billing::kSection; any other section is moved in as given.
BudgetWarnings::BudgetWarnings(QString section)
    : m_section(section.isEmpty() ? QString::fromUtf16(Billing::kSection) : std::move(section))
{
}

std::vector<DueWarning> BudgetWarnings::take(const SettingsStore& store, const Bill& bill,
                                             const BudgetState& state,
                                             const BillingSettings& settings)
{
    std::vector<DueWarning> due;
    // Cost is checked before volume, so when both are due the cost warning comes first in the
    // result.
    const std::pair<LimitKind, const LimitState*> limits[] = {{LimitKind::Cost, &state.cost},
                                                              {LimitKind::Volume, &state.volume}};
    for (const auto& [kind, limit] : limits) {
        // A limit that is not set, or is still below its threshold, gives nothing and leaves the
        // remembered level as it was.
        if (!limit->set || limit->level == BudgetLevel::Below)
            continue;
        const OptionKey& key =
            kind == LimitKind::Cost ? Billing::GewarntKosten : Billing::GewarntVolumen;
        // Level 1 is the warning threshold and level 2 the limit itself. The >= below means a
        // record of 2 also holds back a later level-1 warning in the same period, and a limit
        // reached at once never gets the level-1 warning.
        const int level = limit->level == BudgetLevel::Over ? 2 : 1;
        // Indexes m_period and m_level by the enum's value, Cost 0 and Volume 1.
        const size_t k = size_t(kind);
        // The in-memory record counts only for the same period. The larger of it and the stored
        // level decides, so the memory still holds back repeats if the store kept nothing.
        const int inMemory = m_period[k] == bill.period.first ? m_level[k] : 0;
        if (std::max(inMemory, warnedLevel(readOptionIn(store, m_section, key),
                                           bill.period.first)) >= level) {
            continue;
        }
        // Memory is set before the store is written, and whatever setValue does, the memory stays
        // set.
        m_period[k] = bill.period.first;
        m_level[k] = level;
        // Written in the "<first day>;<level>" form that warnedLevel reads back.
        store.setValue(applicationTitle(), m_section, QString::fromUtf16(key.name),
                       bill.period.first.toString(Qt::ISODate) + u';' + QString::number(level));
        due.push_back({kind, limit->level,
                       warningSummary(kind, limit->level, settings.warningPercent),
                       warningBody(kind, limit->level, *limit, bill, settings.warningPercent)});
    }
    return due;
}
