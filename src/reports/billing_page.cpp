// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/billing_page.h"

#include "common/accessible_names.h"
#include "common/colours.h"
#include "common/language.h"
#include "common/readable_colours.h"
#include "common/text_formats.h"
#include "common/volume_text.h"
#include "common/widget_factory.h"
#include "log/log_record.h"
#include "reports/budget_warnings.h"
#include "tariff/tariff_store.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Every date on the page goes through here, so the period's ends, the forecast's end and the
// provider's moment all read alike.
QString dateText(QDate date)
{
    return shownDate(date);
}

// A warning colour on the bar's chunk while a threshold is reached; the percentage over the
// chunk in black or white, whichever reads on it.
void showLevel(QProgressBar* bar, BudgetLevel level)
{
    // Starts from the style's standard palette on every call, so a colour from an earlier call
    // does not stay when the level falls back. For a level that is neither Over nor Warning,
    // Highlight keeps the style's own colour.
    QPalette palette = bar->style()->standardPalette();
    if (level == BudgetLevel::Over)
        palette.setColor(QPalette::Highlight, Colours::BudgetOverBar);
    else if (level == BudgetLevel::Warning)
        palette.setColor(QPalette::Highlight, Colours::BudgetWarning);
    // HighlightedText follows whichever Highlight is now in place, so the format text such as "85
    // %" stays readable on the warning colour and on the plain one.
    palette.setColor(QPalette::HighlightedText, textOn(palette.color(QPalette::Highlight)));
    bar->setPalette(palette);
}

// Free minutes as "−0,60 DM (10 von 30 Min. genutzt)"; no credit is no amount to take off, not
// "−0,00".
QString freeMinutesText(qint64 freeSeconds, qint64 usedSeconds, qint64 creditCents,
                        Currency currency)
{
    // No free minutes at all returns "keine" before the credit is looked at, so such a row never
    // shows a zero amount.
    if (freeSeconds == 0)
        return Tarifwacht::tr("keine");
    // Only a positive credit gets the minus sign; zero or less shows as the plain zero amount.
    const QString credit =
        creditCents > 0 ? u'−' + shownMoney(creditCents, currency) : shownMoney(0, currency);
    // Whole minutes by integer division, so 1799 used seconds show as 29 and 1800 free seconds as
    // 30.
    return Tarifwacht::tr("%1 (%2 von %3 Min. genutzt)")
        .arg(credit)
        .arg(usedSeconds / 60)
        .arg(freeSeconds / 60);
}

// A name the user gave is shown as stored; the one contract read from "Abrechnung" has none yet.
QString shownName(const Contract& contract)
{
    // An old-section contract is named by its number; any other shows its stored name unchanged.
    return contract.inOldSection ? Tarifwacht::tr("Vertrag %1").arg(contract.number)
                                 : contract.name;
}

// The order on screen; the indexes of the rows stay as the names of their labels.
constexpr BillingPage::Row kShownOrder[] = {
    BillingPage::Period,     BillingPage::DaysLeft,    BillingPage::ProviderCount,
    BillingPage::OnlineTime, BillingPage::Units,       BillingPage::ConnectionCosts,
    BillingPage::BaseFees,   BillingPage::FreeMinutes, BillingPage::ContractFreeMinutes,
    BillingPage::BillSoFar,  BillingPage::Volume,      BillingPage::IncludedVolume,
    BillingPage::Forecast,   BillingPage::CostLimit,   BillingPage::VolumeLimit};
// The shown order must be exactly as long as Row, so a row added to the enum but not here, or the
// reverse, fails to compile.
static_assert(std::size(kShownOrder) == BillingPage::RowCount);

} // namespace

// One contract's bill: its name above, the rows below.
class ContractBillPanel : public QWidget {
public:
    // `index` goes only into the object names of the panel and its heading, so each contract's
    // widgets can be found by name.
    ContractBillPanel(int index, QWidget* parent);

    // `contract`: its name, included volume and provider's count; null for a bill without one.
    void show(const Bill& bill, const BudgetState& state, const BillingSettings& settings,
              const Contract* contract);

    QLabel* m_heading = nullptr;
    // Indexed by Row value, not by screen position; the constructor fills every slot.
    QLabel* m_captions[BillingPage::RowCount] = {};
    QLabel* m_values[BillingPage::RowCount] = {};
    // [0] is the cost limit's bar and [1] the volume limit's; show() uses the same indexes in its
    // limits loop.
    QProgressBar* m_bars[2] = {};

private:
    // Caption and value are shown or hidden together; a limit's bar is not touched here.
    void showRow(int row, bool shown);
};

ContractBillPanel::ContractBillPanel(int index, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Vertrag(%1)").arg(index));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    m_heading = new QLabel(this);
    m_heading->setObjectName(QStringLiteral("lblVertrag(%1)").arg(index));
    m_heading->setTextFormat(Qt::PlainText);
    QFont bold = m_heading->font();
    bold.setBold(true);
    m_heading->setFont(bold);
    setPaletteTextColour(m_heading, headingColour);
    int gridRow = 0;
    // The heading spans both columns on the first grid row; the rows start below it.
    grid->addWidget(m_heading, gridRow++, 0, 1, 2);
    // Indexed by Row value, so this list follows the enum's order, not kShownOrder.
    // QT_TRANSLATE_NOOP only marks the texts; translated() looks them up at run time.
    const char* const captions[BillingPage::RowCount] = {
        QT_TRANSLATE_NOOP("Tarifwacht", "Zeitraum:"),
        QT_TRANSLATE_NOOP("Tarifwacht", "Verbleibende Tage:"),
        QT_TRANSLATE_NOOP("Tarifwacht", "Onlinezeit:"),
        QT_TRANSLATE_NOOP("Tarifwacht", "Einheiten:"),
        QT_TRANSLATE_NOOP("Tarifwacht", "Verbindungskosten:"),
        QT_TRANSLATE_NOOP("Tarifwacht", "Grundgebühr:"),
        QT_TRANSLATE_NOOP("Tarifwacht", "Freiminuten:"),
        QT_TRANSLATE_NOOP("Tarifwacht", "Rechnung bisher:"),
        QT_TRANSLATE_NOOP("Tarifwacht", "Volumen:"),
        QT_TRANSLATE_NOOP("Tarifwacht", "Prognose:"),
        QT_TRANSLATE_NOOP("Tarifwacht", "Kostenlimit:"),
        QT_TRANSLATE_NOOP("Tarifwacht", "Volumenlimit:"),
        QT_TRANSLATE_NOOP("Tarifwacht", "Inklusivvolumen:"),
        QT_TRANSLATE_NOOP("Tarifwacht", "Freiminuten des Vertrags:"),
        QT_TRANSLATE_NOOP("Tarifwacht", "Stand beim Anbieter:")};
    // Walks the rows in screen order. gridRow goes up by one per row, and by two for the two limit
    // rows, whose bar takes its own grid row above the value.
    for (const BillingPage::Row row : kShownOrder) {
        const QString caption = translated(captions[row]);
        m_captions[row] = new QLabel(caption, this);
        grid->addWidget(m_captions[row], gridRow, 0, Qt::AlignLeft | Qt::AlignTop);
        m_values[row] =
            makeNamed<ValueLabel>(QStringLiteral("lblBill(%1)").arg(row), QString(), this);
        m_values[row]->setTextFormat(Qt::PlainText);
        m_values[row]->setWordWrap(true);
        nameValueLabel(m_values[row], caption);
        if (row == BillingPage::CostLimit || row == BillingPage::VolumeLimit) {
            auto* bar = new QProgressBar(this);
            // 0 for the cost limit, 1 for the volume limit: the slot in m_bars.
            const int at = row == BillingPage::CostLimit ? 0 : 1;
            bar->setObjectName(at == 0 ? QStringLiteral("barKostenlimit")
                                       : QStringLiteral("barVolumenlimit"));
            bar->setAccessibleName(caption);
            // The range ends at 100; show() clamps the value to it while the format text carries
            // the real percentage.
            bar->setRange(0, 100);
            // The bar is no taller than one line of text plus 4 pixels.
            bar->setMaximumHeight(bar->fontMetrics().height() + 4);
            m_bars[at] = bar;
            grid->addWidget(bar, gridRow++, 1);
        }
        grid->addWidget(m_values[row], gridRow++, 1);
    }
    QFont total = m_values[BillingPage::BillSoFar]->font();
    total.setBold(true);
    m_values[BillingPage::BillSoFar]->setFont(total);
    // Column 1 takes all spare width, so the captions stay narrow and long values wrap.
    grid->setColumnStretch(1, 1);
    // These three rows start hidden; show() turns each on only when the bill or contract has its
    // figure.
    for (const int row : {BillingPage::IncludedVolume, BillingPage::ContractFreeMinutes,
                          BillingPage::ProviderCount}) {
        showRow(row, false);
    }
}

void ContractBillPanel::showRow(int row, bool shown)
{
    m_captions[row]->setVisible(shown);
    m_values[row]->setVisible(shown);
}

void ContractBillPanel::show(const Bill& bill, const BudgetState& state,
                             const BillingSettings& settings, const Contract* contract)
{
    // The heading shows only with a contract; showBill passes null, so one bill without a contract
    // has no heading.
    m_heading->setVisible(contract);
    if (contract)
        m_heading->setText(shownName(*contract));
    const Currency currency = bill.currency;
    // Every amount on the panel is formatted in the bill's own currency.
    auto money = [currency](qint64 cents) { return shownMoney(cents, currency); };
    m_values[BillingPage::Period]->setText(dateText(bill.period.first) + QStringLiteral(" – ") +
                                           dateText(bill.period.last));
    m_values[BillingPage::DaysLeft]->setText(QString::number(bill.daysLeft()));
    m_values[BillingPage::OnlineTime]->setText(formatDuration(bill.seconds));
    m_values[BillingPage::Units]->setText(QString::number(bill.units));
    m_values[BillingPage::ConnectionCosts]->setText(money(bill.connectionCents()));
    QStringList fees;
    for (const BaseFee& fee : bill.baseFees) {
        // The standard tariff's stored name is replaced by its translated label; other tariffs
        // show their own names.
        const QString name = fee.tariff == QString::fromUtf16(Tariffs::kStandardTariff)
                                 ? Tarifwacht::tr("Standardtarif")
                                 : fee.tariff;
        fees << money(fee.amount.cents(currency)) + QStringLiteral(" (") + name + u')';
    }
    // No base fees shows a zero amount; several are joined, e.g. "5,00 DM (A) + 3,00 DM (B)".
    m_values[BillingPage::BaseFees]->setText(fees.isEmpty() ? money(0)
                                                            : fees.join(QStringLiteral(" + ")));
    // The tariffs' free minutes and the contract's each on their own line.
    m_values[BillingPage::FreeMinutes]->setText(
        freeMinutesText(bill.freeSeconds - bill.contractFreeSeconds,
                        bill.freeSecondsUsed - bill.contractFreeSecondsUsed,
                        (bill.freeCredit - bill.contractFreeCredit).cents(currency), currency));
    // The contract's own row shows only when it has free seconds. The tariffs' row above gets the
    // rest, e.g. 1800 free seconds of which 600 are the contract's leaves 1200, shown as 20
    // minutes.
    showRow(BillingPage::ContractFreeMinutes, bill.contractFreeSeconds > 0);
    m_values[BillingPage::ContractFreeMinutes]->setText(
        freeMinutesText(bill.contractFreeSeconds, bill.contractFreeSecondsUsed,
                        bill.contractFreeCredit.cents(currency), currency));
    m_values[BillingPage::BillSoFar]->setText(money(bill.totalCents()));
    m_values[BillingPage::Volume]->setText(bill.hasVolume ? formatVolume(bill.volumeBytes)
                                                          : Tarifwacht::tr("unbekannt"));
    // Needs both a contract and an included volume; without a contract the row stays hidden.
    const bool included = contract && contract->includedVolumeBytes;
    showRow(BillingPage::IncludedVolume, included);
    if (included) {
        m_values[BillingPage::IncludedVolume]->setText(
            Tarifwacht::tr("%1 von %2")
                .arg(formatVolume(bill.volumeBytes), formatVolume(*contract->includedVolumeBytes)));
    }
    // The provider's count shows only when its recorded date lies in this bill's period, so a
    // count from an earlier period hides the row.
    const bool provider = contract && contract->provider.set() &&
                          bill.period.contains(contract->provider.moment.date());
    showRow(BillingPage::ProviderCount, provider);
    if (provider) {
        QStringList figures;
        // Amount, volume or both are listed, separated by ", ".
        if (contract->provider.amountCents)
            figures << money(*contract->provider.amountCents);
        if (contract->provider.volume)
            figures << formatVolume(*contract->provider.volume);
        m_values[BillingPage::ProviderCount]->setText(
            Tarifwacht::tr("%1 am %2, danach gemessen")
                .arg(figures.join(QStringLiteral(", ")),
                     dateText(contract->provider.moment.date()) + QStringLiteral(" ") +
                         contract->provider.moment.time().toString(QStringLiteral("HH:mm"))));
    }
    // The forecast volume is appended only when the bill's volume is known.
    QString forecast = money(bill.forecastCents());
    if (bill.hasVolume)
        forecast += QStringLiteral(", ") + formatVolume(bill.forecastVolumeBytes());
    m_values[BillingPage::Forecast]->setText(forecast + Tarifwacht::tr(" bis zum ") +
                                             dateText(bill.period.last));

    // The order matches m_bars: index 0 is the cost limit, index 1 the volume limit.
    const std::pair<LimitKind, const LimitState*> limits[] = {{LimitKind::Cost, &state.cost},
                                                              {LimitKind::Volume, &state.volume}};
    for (int i = 0; i < 2; ++i) {
        const auto& [kind, limit] = limits[i];
        QLabel* label = m_values[i == 0 ? BillingPage::CostLimit : BillingPage::VolumeLimit];
        QProgressBar* bar = m_bars[i];
        // With no limit set, the bar hides and the label reads "kein Limit".
        bar->setVisible(limit->set);
        if (!limit->set) {
            label->setText(Tarifwacht::tr("kein Limit"));
            continue;
        }
        // The bar stops at full while the text gives the real figure, e.g. 130 % shows a full bar
        // labelled "130 %".
        bar->setValue(std::min(limit->percent(), 100));
        bar->setFormat(QStringLiteral("%1 %").arg(limit->percent()));
        showLevel(bar, limit->level);
        // The per-day allowance is formatted as money or as volume by the limit's kind.
        const qint64 perDay = limit->perDayLeft(bill.daysLeft());
        const QString perDayText = kind == LimitKind::Cost ? money(perDay) : formatVolume(perDay);
        // Everything before the first ':' of limitLine is dropped, because the row's caption
        // already names the limit.
        QString text = limitLine(kind, *limit, currency).section(u':', 1).trimmed();
        // At Over, "Limit erreicht" replaces the per-day allowance. At Warning, the allowance
        // stays and the note adds the configured percentage.
        text += limit->level == BudgetLevel::Over
                    ? Tarifwacht::tr(" – Limit erreicht")
                    : Tarifwacht::tr(" – noch %1 pro Tag").arg(perDayText);
        if (limit->level == BudgetLevel::Warning)
            text += Tarifwacht::tr(" – Warnschwelle (%1 %) erreicht").arg(settings.warningPercent);
        label->setText(text);
    }
}

BillingPage::BillingPage(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FrameAbrechnung"));
    auto* layout = new QVBoxLayout(this);
    m_chooserRow = new QWidget(this);
    auto* row = new QHBoxLayout(m_chooserRow);
    row->setContentsMargins(0, 0, 0, 0);
    const QString caption = Tarifwacht::tr("Vertrag:");
    row->addWidget(new QLabel(caption, m_chooserRow));
    m_chooser = new QComboBox(m_chooserRow);
    m_chooser->setObjectName(QStringLiteral("cboVertrag"));
    m_chooser->setAccessibleName(caption);
    row->addWidget(m_chooser, 1);
    layout->addWidget(m_chooserRow);
    m_stack = new QStackedWidget(this);
    layout->addWidget(m_stack);
    layout->addStretch(1);
    // The chooser's index picks the stack's page. keepPanels adds and removes items and panels in
    // step, so item i is always panel i.
    connect(m_chooser, &QComboBox::currentIndexChanged, m_stack, &QStackedWidget::setCurrentIndex);
    // The page starts with one panel and the chooser hidden.
    keepPanels(1);
}

void BillingPage::keepPanels(std::size_t count)
{
    // At least one panel always stays, so an empty list leaves panel 0, and lblBill(0, row) still
    // has a label.
    count = std::max<std::size_t>(count, 1);
    while (m_panels.size() > count) {
        ContractBillPanel* last = m_panels.back();
        m_panels.pop_back();
        // After pop_back the size equals the removed panel's index, so this takes the chooser's
        // last item.
        m_chooser->removeItem(int(m_panels.size()));
        m_stack->removeWidget(last);
        // The panel is taken out of the stack first, then deleted.
        delete last;
    }
    while (m_panels.size() < count) {
        auto* panel = new ContractBillPanel(int(m_panels.size()), m_stack);
        m_stack->addWidget(panel);
        // The item stays unnamed until showBills sets its text.
        m_chooser->addItem(QString());
        m_panels.push_back(panel);
    }
    // The chooser appears only for more than one panel.
    m_chooserRow->setVisible(count > 1);
}

QLabel* BillingPage::lblBill(int contract, int row) const
{
    // at() throws std::out_of_range for a contract index with no panel; `row` is not checked.
    return m_panels.at(std::size_t(contract))->m_values[row];
}

QLabel* BillingPage::heading(int contract) const
{
    return m_panels.at(std::size_t(contract))->m_heading;
}

void BillingPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Emitted after the base handling, on each show event, not only the first.
    emit shown();
}

void BillingPage::showBill(const Bill& bill, const BudgetState& state,
                           const BillingSettings& settings)
{
    // Drops back to one panel. With a null contract, the heading, the included volume and the
    // provider's count stay hidden.
    keepPanels(1);
    m_panels[0]->show(bill, state, settings, nullptr);
}

void BillingPage::showBills(const std::vector<ContractBudget>& contracts)
{
    keepPanels(contracts.size());
    const bool several = contracts.size() > 1;
    for (std::size_t at = 0; at < contracts.size(); ++at) {
        const Contract& contract = contracts[at].contract;
        m_panels[at]->show(contracts[at].bill, contracts[at].state, contract.billing, &contract);
        // Overrides the heading that show() just made visible: with several contracts the chooser
        // names them, so the heading shows only for a single contract.
        m_panels[at]->m_heading->setVisible(!several);
        // The chooser's text is written only when the name changed.
        if (const QString name = shownName(contract); m_chooser->itemText(int(at)) != name)
            m_chooser->setItemText(int(at), name);
    }
}
