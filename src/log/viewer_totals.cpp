// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/viewer_totals.h"

#include "common/accessible_names.h"
#include "common/colours.h"
#include "common/language.h"
#include "common/text_formats.h"
#include "common/volume_text.h"
#include "common/widget_factory.h"
#include "log/log_filter.h"

#include <QGridLayout>
#include <QLabel>

namespace {

// Builds and fills the log viewer's totals band: a bold "Summe:" label followed by six caption and
// value pairs in one grid. showTotals writes the figures into the value labels. fitInto tries ever
// fewer pairs a line until the band fits, and arrange moves the labels of m_pairs into that many
// grid columns. The helper makes a named label of type `Label`, ValueLabel for the figures, and
// gives it its text colour.
template <typename Label = QLabel>
QLabel* bandLabel(const QString& name, const QString& text, const QColor& colour, QWidget* parent)
{
    QLabel* label = makeNamed<Label>(name, text, parent);
    setTextColour(label, colour);
    return label;
}

} // namespace

ViewerTotals::ViewerTotals(Currency currency, QWidget* parent)
    : QWidget(parent)
    , m_currency(currency)
{
    setObjectName(QStringLiteral("Summenband"));
    setBackground(this, Colours::Band);
    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(6, 3, 6, 3);
    m_grid->setHorizontalSpacing(6);
    m_grid->setVerticalSpacing(2);
    auto* sum =
        bandLabel(Tarifwacht::tr("Summe"), Tarifwacht::tr("Summe:"), Colours::BandText, this);
    QFont bold = sum->font();
    bold.setBold(true);
    sum->setFont(bold);
    m_grid->addWidget(sum, 0, 0);
    // Each figure takes the room its text needs; the window grows to hold them. The labels sit
    // in the band's own layout, so that its hint follows their texts at once.
    const auto addPair = [&](size_t index, const QString& caption, const QString& name,
                             const QString& initial) {
        // Captions get no object name; their 8 px left margin keeps each pair apart from the one
        // before it.
        QLabel* captionLabel = bandLabel(QString(), caption, Colours::BandLightText, this);
        captionLabel->setContentsMargins(8, 0, 0, 0);
        QLabel* value = bandLabel<ValueLabel>(name, initial, Colours::BandText, this);
        nameValueLabel(value, caption);
        // The fixed horizontal policy holds each value at its text's width: it neither shrinks
        // below it nor takes spare room.
        value->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        m_pairs[index] = {captionLabel, value};
        return value;
    };
    m_connections =
        addPair(0, Tarifwacht::tr("Verbindungen:"), QStringLiteral("Label4"), QStringLiteral("0"));
    m_duration =
        addPair(1, Tarifwacht::tr("Dauer:"), QStringLiteral("Label7"), QStringLiteral("00:00:00"));
    m_units =
        addPair(2, Tarifwacht::tr("Einheiten:"), QStringLiteral("Label9"), QStringLiteral("0"));
    m_cost = addPair(3, Tarifwacht::tr("Kosten:"), QStringLiteral("Label11"),
                     shownMoney(0, m_currency, false));
    // The volume of the records that have one; records without it are left out, not taken as 0.
    m_received =
        addPair(4, Tarifwacht::tr("Empfangen:"), QStringLiteral("Label13"), QStringLiteral("0 B"));
    m_sent =
        addPair(5, Tarifwacht::tr("Gesendet:"), QStringLiteral("Label15"), QStringLiteral("0 B"));
    // All six pairs in one line; since m_perLine starts at 0, this first call always lays the grid
    // out.
    arrange(int(m_pairs.size()));
}

void ViewerTotals::showTotals(const LogTotals& totals)
{
    m_connections->setText(QString::number(totals.count));
    m_duration->setText(formatDuration(totals.seconds));
    m_units->setText(QString::number(totals.units));
    // In DM the cost comes from the pfennig sum; in any other currency, from the total of
    // totals.cost in that currency.
    const qint64 cost = m_currency == Currency::DM ? totals.pfennig : totals.cost.total(m_currency);
    m_cost->setText(shownMoney(cost, m_currency));
    // Rows listed, none with a volume: the sum is unknown rather than 0 B.
    const bool unknown = totals.count > 0 && totals.withVolume == 0;
    m_received->setText(unknown ? Tarifwacht::tr("unbekannt") : formatVolume(totals.receivedBytes));
    m_sent->setText(unknown ? Tarifwacht::tr("unbekannt") : formatVolume(totals.sentBytes));
    // The tooltip appears only while some rows lack a volume: with 3 of 5 known it reads "Summe
    // der 3 von 5 Verbindungen mit bekanntem Datenvolumen"; with none listed, or all known, it is
    // cleared.
    const QString covered =
        totals.withVolume < totals.count
            ? Tarifwacht::tr("Summe der %1 von %2 Verbindungen mit bekanntem Datenvolumen")
                  .arg(totals.withVolume)
                  .arg(totals.count)
            : QString();
    m_received->setToolTip(covered);
    m_sent->setToolTip(covered);
}

void ViewerTotals::fitInto(int width)
{
    // Six, three, two and one all divide the six pairs evenly. When none fits, the loop ends on
    // one pair a line.
    for (const int perLine : {6, 3, 2, 1}) {
        arrange(perLine);
        if (sizeHint().width() <= width)
            break;
    }
}

// The totals in lines of `perLine`, aligned in columns after "Summe:".
void ViewerTotals::arrange(int perLine)
{
    // An unchanged count returns at once, so repeated fitInto calls do not rebuild the grid.
    if (perLine == m_perLine)
        return;
    m_perLine = perLine;
    const int pairs = int(m_pairs.size());
    for (const auto& [caption, value] : m_pairs) {
        m_grid->removeWidget(caption);
        m_grid->removeWidget(value);
    }
    // Clears the stretch of every column a layout may have used, up to 2 × 6 + 1 = 13, since the
    // stretch column moves with perLine.
    for (int column = 1; column <= 2 * pairs + 1; ++column)
        m_grid->setColumnStretch(column, 0);
    for (int i = 0; i < pairs; ++i) {
        const auto& [caption, value] = m_pairs[size_t(i)];
        // Pair i goes into row i / perLine, its caption into column 1 + 2 × (i % perLine); with
        // three a line, pair 4 lands in row 1, columns 3 and 4.
        m_grid->addWidget(caption, i / perLine, 1 + 2 * (i % perLine));
        m_grid->addWidget(value, i / perLine, 2 + 2 * (i % perLine));
    }
    // The column after the last pair takes all spare width and keeps the pairs packed to the left;
    // with three a line that is column 7.
    m_grid->setColumnStretch(1 + 2 * perLine, 1);
}
