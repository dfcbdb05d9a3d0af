// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/protocol_section.h"

#include "common/accessible_names.h"
#include "common/clock.h"
#include "common/file_tools.h"
#include "common/language.h"
#include "common/message_box.h"
#include "common/options.h"
#include "common/readable_colours.h"
#include "common/text_formats.h"
#include "common/widget_factory.h"
#include "reports/user_report.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

// Builds both tabs and wires them so that any change of user or period recomputes the sums: the
// pickers and the user box only emit reportInputsChanged, and this constructor routes that signal
// to showReport.
ProtocolSection::ProtocolSection(LoadedLog& log, const SettingsStore& store, const Clock& clock,
                                 QWidget* parent)
    : QWidget(parent)
    , m_log(log)
    , m_store(store)
    , m_clock(clock)
    , m_tabs(new QTabWidget(this))
{
    setObjectName(QStringLiteral("frmDetails(1)"));
    m_tabs->setObjectName(QStringLiteral("TabStrip4"));
    m_tabs->setAccessibleName(Tarifwacht::tr("Protokoll"));
    m_tabs->addTab(makeOverviewPage(), Tarifwacht::tr("Überblick"));
    m_tabs->addTab(makeUserPage(), Tarifwacht::tr("Benutzerprotokoll"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabs);
    // Index 1 is the user page because it is added second; reordering the addTab calls changes
    // which tab resets the period.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 1)
            resetPeriod();
    });
    // This connection is made after both pages exist, so the pickers' first setDate in
    // makeUserPage reaches no slot and no report is computed during construction.
    connect(this, &ProtocolSection::reportInputsChanged, this, &ProtocolSection::showReport);
}

QWidget* ProtocolSection::makeOverviewPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("frmProto(0)"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(wrappedLabel(
        QStringLiteral("Label9"),
        Tarifwacht::tr("Möchten Sie eine detaillierte Übersicht über all ihre Verbindungen "
                       "erhalten?"),
        page));
    layout->addWidget(wrappedLabel(
        QStringLiteral("Label22"),
        Tarifwacht::tr("Dann klicken Sie hier einfach auf den unten stehenden Button!"), page));
    layout->addWidget(wrappedLabel(
        QStringLiteral("Label23"),
        Tarifwacht::tr("Falls Sie eine effektive Möglichkeit suchen, ihre Verbindungen nach Usern "
                       "zu sortieren, dann wählen Sie bitte die Registerkarte "
                       "'Benuterprotokoll'."),
        page));
    layout->addStretch(1);
    auto* row = new QHBoxLayout;
    m_openViewer = new QPushButton(Tarifwacht::tr("&Protokoll laden..."), page);
    m_openViewer->setObjectName(QStringLiteral("Command5"));
    // The button only forwards to openLogViewerRequested; opening the viewer is left to whoever
    // connects to that signal.
    connect(m_openViewer, &QPushButton::clicked, this, &ProtocolSection::openLogViewerRequested);
    m_count = new QLabel(page);
    m_count->setObjectName(QStringLiteral("Label24"));
    setPaletteTextColour(m_count, smallPrintColour);
    QFont small = m_count->font();
    // Scales the inherited size by 6.75/8.25, so a 9 pt font becomes about 7.36 pt.
    small.setPointSizeF(small.pointSizeF() * 6.75 / 8.25);
    m_count->setFont(small);
    // The count of a long log takes a second line rather than being cut off.
    m_count->setWordWrap(true);
    row->addWidget(m_openViewer);
    row->addWidget(m_count, 1);
    layout->addLayout(row);
    return page;
}

QWidget* ProtocolSection::makeUserPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("frmProto(1)"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(wrappedLabel(QStringLiteral("Label25"),
                                   Tarifwacht::tr("Ein sehr übersichtliches Protokoll über die "
                                                  "Verbindungen der verschiedenen User finden "
                                                  "Sie hier."),
                                   page));
    auto* grid = new QGridLayout;
    auto* userCaption = new QLabel(Tarifwacht::tr("Benutzername:"), page);
    userCaption->setObjectName(QStringLiteral("Label26"));
    m_users = new QComboBox(page);
    m_users->setObjectName(QStringLiteral("Combo2"));
    userCaption->setBuddy(m_users);
    grid->addWidget(userCaption, 0, 0);
    grid->addWidget(m_users, 0, 1, 1, 3);

    auto* periodCaption = new QLabel(Tarifwacht::tr("Zeitraum:"), page);
    periodCaption->setObjectName(QStringLiteral("Label27"));
    // Each picker starts at today's date as m_clock reports it; resetPeriod later moves the start
    // to the first of the month.
    auto makePicker = [&](const char* name) {
        auto* picker = new QDateEdit(page);
        picker->setObjectName(QString::fromLatin1(name));
        picker->setCalendarPopup(true);
        picker->setDisplayFormat(shownDateFormat());
        picker->setDate(m_clock.now().date());
        return picker;
    };
    m_from = makePicker("DTPicker1");
    m_to = makePicker("DTPicker2");
    m_from->setAccessibleName(Tarifwacht::tr("Zeitraum von"));
    m_to->setAccessibleName(Tarifwacht::tr("Zeitraum bis"));
    periodCaption->setBuddy(m_from);
    grid->addWidget(periodCaption, 1, 0);
    grid->addWidget(m_from, 1, 1);
    grid->addWidget(new QLabel(Tarifwacht::tr("bis"), page), 1, 2);
    grid->addWidget(m_to, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    layout->addLayout(grid);

    auto* rule = new QFrame(page);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    layout->addWidget(rule);

    auto* sums = new QGridLayout;
    auto* unitsCaption = new QLabel(Tarifwacht::tr("Einheiten:"), page);
    unitsCaption->setObjectName(QStringLiteral("Label28"));
    m_unitsSum = new ValueLabel(QStringLiteral("0"), page);
    m_unitsSum->setObjectName(QStringLiteral("Label30"));
    auto* costCaption = new QLabel(Tarifwacht::tr("Kosten:"), page);
    costCaption->setObjectName(QStringLiteral("Label29"));
    m_costSum = new ValueLabel(QStringLiteral("0,00 DM"), page);
    m_costSum->setObjectName(QStringLiteral("Label31"));
    nameValueLabel(m_unitsSum, unitsCaption->text());
    nameValueLabel(m_costSum, costCaption->text());
    QFont bold = m_costSum->font();
    bold.setBold(true);
    m_costSum->setFont(bold);
    sums->addWidget(unitsCaption, 0, 0);
    sums->addWidget(m_unitsSum, 0, 1);
    sums->addWidget(costCaption, 1, 0);
    sums->addWidget(m_costSum, 1, 1);
    auto* volumeCaption = new QLabel(Tarifwacht::tr("Datenvolumen:"), page);
    volumeCaption->setObjectName(QStringLiteral("Label37"));
    m_volumeSum = new ValueLabel(QStringLiteral("0 B"), page);
    m_volumeSum->setObjectName(QStringLiteral("Label38"));
    nameValueLabel(m_volumeSum, volumeCaption->text());
    sums->addWidget(volumeCaption, 2, 0);
    sums->addWidget(m_volumeSum, 2, 1);
    sums->setColumnStretch(1, 1);
    layout->addLayout(sums);
    layout->addStretch(1);

    // activated fires only when the user picks an entry, not on the clear and setCurrentIndex
    // calls in load, so reloading the log does not recompute the sums by itself.
    connect(m_users, &QComboBox::activated, this, &ProtocolSection::reportInputsChanged);
    connect(m_from, &QDateEdit::dateChanged, this, &ProtocolSection::reportInputsChanged);
    connect(m_to, &QDateEdit::dateChanged, this, &ProtocolSection::reportInputsChanged);
    return page;
}

// Replaces the user list and the count from the log at logPath. When m_log.load fails, it shows
// the notice that no log exists yet, returns false and leaves the list and count as they were.
bool ProtocolSection::load(const QString& logPath)
{
    if (!m_log.load(logPath)) {
        MessageBox::information(this, Tarifwacht::tr("Es existiert noch kein Protokoll!"));
        return false;
    }
    m_users->clear();
    addNames(m_users, distinctUsers(m_log.table()));
    // With no entry chosen, showReport passes no user and the sums stay zero until one is picked.
    m_users->setCurrentIndex(-1);
    // The count is the table's row count; for 42 rows it reads "Protokoll umfasst 42
    // Verbindungen...".
    m_count->setText(
        Tarifwacht::tr("Protokoll umfasst %1 Verbindungen...").arg(m_log.table().size()));
    return true;
}

// The report covers the current month up to today whenever its tab is chosen.
void ProtocolSection::resetPeriod()
{
    // On 17 March, for example, the period becomes 1 March to 17 March.
    const QDate today = m_clock.now().date();
    {
        // Both dates change together; the report is due once, not after each of them.
        const QSignalBlocker blockFrom(m_from);
        const QSignalBlocker blockTo(m_to);
        m_from->setDate(QDate(today.year(), today.month(), 1));
        m_to->setDate(today);
    }
    // Emitted once, after both dates are set and the blockers are gone, so the report sees the
    // finished period.
    emit reportInputsChanged();
}

// Reads the chosen user and both dates and writes the unit, cost and volume sums into the three
// value labels. The currency is read from m_store each time, so a changed currency shows from the
// next report on.
void ProtocolSection::showReport()
{
    // Without a chosen user the sums are zero, even for records with an empty user name.
    const std::optional<QString> user =
        m_users->currentIndex() >= 0 ? std::optional(currentName(m_users)) : std::nullopt;
    // Both dates go to computeUserReport unchecked, including a start after the end.
    const UserReport report = computeUserReport(m_log.table(), user, m_from->date(), m_to->date());
    m_unitsSum->setText(report.unitsText());
    m_costSum->setText(report.costText(chosenCurrency(m_store)));
    m_volumeSum->setText(report.volumeText());
}
