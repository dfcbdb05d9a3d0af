// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/holiday_options.h"

#include "common/language.h"
#include "common/options.h"
#include "common/widget_factory.h"
#include "tariff/day_kind.h"
#include "tariff/holidays.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Past the check box itself, as the other explanations of the options pages.
constexpr int kIndent = 20;
} // namespace

HolidayOptions::HolidayOptions(const SettingsStore& store, QWidget* parent)
    : QWidget(parent)
    , m_store(store)
    , m_box(new QCheckBox(Tarifwacht::tr("&Feiertage wie Wochenende berechnen"), this))
    , m_state(new QComboBox(this))
{
    setObjectName(QStringLiteral("HolidayOptions"));
    m_box->setObjectName(QStringLiteral("chkFeiertage"));
    auto* explanation = wrappedLabel(QStringLiteral("lblFeiertage"),
                                     Tarifwacht::tr("An gesetzlichen Feiertagen gelten dann die "
                                                    "Tarife für das Wochenende."),
                                     this);
    explanation->setIndent(kIndent);
    auto* stateCaption = wrappedLabel(QStringLiteral("lblBundesland"),
                                      Tarifwacht::tr("Feiertage welches Bundeslandes?"), this);
    stateCaption->setIndent(kIndent);
    m_state->setObjectName(QStringLiteral("cboBundesland"));
    // The item data is what is stored: the state's code, empty for none.
    m_state->addItem(Tarifwacht::tr("Keines (nur bundesweite Feiertage)"), QString());
    for (const FederalState& state : kFederalStates)
        m_state->addItem(Tarifwacht::tr(state.name), QString::fromUtf16(state.code));
    stateCaption->setBuddy(m_state);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_box);
    layout->addWidget(explanation);
    layout->addWidget(stateCaption);
    auto* stateRow = new QHBoxLayout;
    stateRow->addSpacing(kIndent);
    stateRow->addWidget(m_state);
    stateRow->addStretch(1);
    layout->addLayout(stateRow);

    // clicked and activated come from the user only, so load() stores nothing.
    connect(m_box, &QCheckBox::clicked, this, [this](bool ticked) {
        m_state->setEnabled(ticked);
        emit written(writeOption(m_store, Options::Feiertage,
                                 ticked ? QStringLiteral("1") : QStringLiteral("0")));
    });
    connect(m_state, &QComboBox::activated, this, [this](int index) {
        emit written(
            writeOption(m_store, Options::Bundesland, m_state->itemData(index).toString()));
    });
    load();
}

void HolidayOptions::load()
{
    const bool on = readHolidaySetting(m_store).on;
    m_box->setChecked(on);
    m_state->setEnabled(on);
    // The stored state also while the option is off, so that ticking the box shows it; an unknown
    // key shows as none, as the lookup reads it.
    const int index = m_state->findData(federalStateCode(readOption(m_store, Options::Bundesland)));
    m_state->setCurrentIndex(std::max(index, 0));
}
