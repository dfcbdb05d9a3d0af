// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/billing_page.h"

#include "common/accessible_names.h"
#include "common/colours.h"
#include "common/language.h"
#include "common/readable_colours.h"
#include "common/text_formats.h"
#include "common/volume_text.h"
#include "common/widget_factory.h"
#include "reports/budget_warnings.h"
#include "tariff/tariff_store.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QStyle>
#include <QVBoxLayout>

namespace {

QString dateText(QDate date)
{
    return shownDate(date);
}

// A warning colour on the bar's chunk while a threshold is reached; the percentage over the
// chunk in black or white, whichever reads on it.
void showLevel(QProgressBar* bar, BudgetLevel level)
{
    QPalette palette = bar->style()->standardPalette();
    if (level == BudgetLevel::Over)
        palette.setColor(QPalette::Highlight, Colours::BudgetOverBar);
    else if (level == BudgetLevel::Warning)
        palette.setColor(QPalette::Highlight, Colours::BudgetWarning);
    palette.setColor(QPalette::HighlightedText, textOn(palette.color(QPalette::Highlight)));
    bar->setPalette(palette);
}

} // namespace

BillingPage::BillingPage(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FrameAbrechnung"));
    auto* grid = new QGridLayout(this);
    const char* const captions[RowCount] = {QT_TRANSLATE_NOOP("Tarifwacht", "Zeitraum:"),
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
                                            QT_TRANSLATE_NOOP("Tarifwacht", "Volumenlimit:")};
    int gridRow = 0;
    for (int row = 0; row < RowCount; ++row) {
        const QString caption = translated(captions[row]);
        grid->addWidget(new QLabel(caption, this), gridRow, 0, Qt::AlignLeft | Qt::AlignTop);
        m_values[row] =
            makeNamed<ValueLabel>(QStringLiteral("lblBill(%1)").arg(row), QString(), this);
        m_values[row]->setTextFormat(Qt::PlainText);
        m_values[row]->setWordWrap(true);
        nameValueLabel(m_values[row], caption);
        if (row == CostLimit || row == VolumeLimit) {
            auto* bar = new QProgressBar(this);
            const int index = row == CostLimit ? 0 : 1;
            bar->setObjectName(index == 0 ? QStringLiteral("barKostenlimit")
                                          : QStringLiteral("barVolumenlimit"));
            bar->setAccessibleName(caption);
            bar->setRange(0, 100);
            bar->setMaximumHeight(bar->fontMetrics().height() + 4);
            m_bars[index] = bar;
            grid->addWidget(bar, gridRow++, 1);
            grid->addWidget(m_values[row], gridRow++, 1);
        } else {
            grid->addWidget(m_values[row], gridRow++, 1);
        }
    }
    QFont bold = m_values[BillSoFar]->font();
    bold.setBold(true);
    m_values[BillSoFar]->setFont(bold);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(gridRow, 1);
}

void BillingPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    emit shown();
}

void BillingPage::showBill(const Bill& bill, const BudgetState& state,
                           const BillingSettings& settings)
{
    const Currency currency = bill.currency;
    auto money = [currency](qint64 cents) { return shownMoney(cents, currency); };
    m_values[Period]->setText(dateText(bill.period.first) + QStringLiteral(" – ") +
                              dateText(bill.period.last));
    m_values[DaysLeft]->setText(QString::number(bill.daysLeft()));
    m_values[OnlineTime]->setText(formatDuration(bill.seconds));
    m_values[Units]->setText(QString::number(bill.units));
    m_values[ConnectionCosts]->setText(money(bill.connectionCents()));
    QStringList fees;
    for (const BaseFee& fee : bill.baseFees) {
        const QString name = fee.tariff == QString::fromUtf16(Tariffs::kStandardTariff)
                                 ? Tarifwacht::tr("Standardtarif")
                                 : fee.tariff;
        fees << money(fee.amount.cents(currency)) + QStringLiteral(" (") + name + u')';
    }
    m_values[BaseFees]->setText(fees.isEmpty() ? money(0) : fees.join(QStringLiteral(" + ")));
    // A credit is taken off the bill; no credit is no amount to take off, not "−0,00".
    const qint64 creditCents = bill.freeCreditCents();
    const QString credit = creditCents > 0 ? u'−' + money(creditCents) : money(0);
    m_values[FreeMinutes]->setText(bill.freeSeconds == 0
                                       ? Tarifwacht::tr("keine")
                                       : Tarifwacht::tr("%1 (%2 von %3 Min. genutzt)")
                                             .arg(credit)
                                             .arg(bill.freeSecondsUsed / 60)
                                             .arg(bill.freeSeconds / 60));
    m_values[BillSoFar]->setText(money(bill.totalCents()));
    m_values[Volume]->setText(bill.hasVolume ? formatVolume(bill.volumeBytes)
                                             : Tarifwacht::tr("unbekannt"));
    QString forecast = money(bill.forecastCents());
    if (bill.hasVolume)
        forecast += QStringLiteral(", ") + formatVolume(bill.forecastVolumeBytes());
    m_values[Forecast]->setText(forecast + Tarifwacht::tr(" bis zum ") +
                                dateText(bill.period.last));

    const std::pair<LimitKind, const LimitState*> limits[] = {{LimitKind::Cost, &state.cost},
                                                              {LimitKind::Volume, &state.volume}};
    for (int i = 0; i < 2; ++i) {
        const auto& [kind, limit] = limits[i];
        QLabel* label = m_values[i == 0 ? CostLimit : VolumeLimit];
        QProgressBar* bar = m_bars[i];
        bar->setVisible(limit->set);
        if (!limit->set) {
            label->setText(Tarifwacht::tr("kein Limit"));
            continue;
        }
        bar->setValue(std::min(limit->percent(), 100));
        bar->setFormat(QStringLiteral("%1 %").arg(limit->percent()));
        showLevel(bar, limit->level);
        const qint64 perDay = limit->perDayLeft(bill.daysLeft());
        const QString perDayText = kind == LimitKind::Cost ? money(perDay) : formatVolume(perDay);
        QString text = limitLine(kind, *limit, currency).section(u':', 1).trimmed();
        text += limit->level == BudgetLevel::Over
                    ? Tarifwacht::tr(" – Limit erreicht")
                    : Tarifwacht::tr(" – noch %1 pro Tag").arg(perDayText);
        if (limit->level == BudgetLevel::Warning)
            text += Tarifwacht::tr(" – Warnschwelle (%1 %) erreicht").arg(settings.warningPercent);
        label->setText(text);
    }
}
