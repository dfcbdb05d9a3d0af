// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/filter_dialog.h"

#include "common/colours.h"
#include "common/language.h"
#include "common/message_box.h"
#include "common/readable_colours.h"
#include "common/text_formats.h"
#include "common/widget_factory.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// 7455 x 4380 twips; larger fonts may make the dialog grow, never shrink.
constexpr QSize kBaseSize(497, 292);

// One labelled pair of bound fields; texts are untranslated keys passed through translated() when
// shown.
struct RangeCriterion {
    const char* caption;
    const char16_t* lowerDefault;
    const char16_t* upperDefault;
    const char* name;  // in the message about a field that cannot be read
    const char* wrong; // what such a field lacks
};

// Criteria 0 to 3; the date defaults depend on the day and are set apart.
const std::array<RangeCriterion, 4> kRanges = {{
    {QT_TRANSLATE_NOOP("Tarifwacht", "Verbindungsbeginn"), u"", u"",
     QT_TRANSLATE_NOOP("Tarifwacht", "Verbindungsbeginn"),
     QT_TRANSLATE_NOOP("Tarifwacht", "kein gültiges Datum (zum Beispiel 13.12.1999)")},
    {QT_TRANSLATE_NOOP("Tarifwacht", "Dauer (im Format hh:mm:ss)"), u"00:00:00", u"00:59:00",
     QT_TRANSLATE_NOOP("Tarifwacht", "Dauer"),
     QT_TRANSLATE_NOOP("Tarifwacht", "keine gültige Dauer im Format hh:mm:ss")},
    {QT_TRANSLATE_NOOP("Tarifwacht", "Einheiten"), u"0", u"59",
     QT_TRANSLATE_NOOP("Tarifwacht", "Einheiten"),
     QT_TRANSLATE_NOOP("Tarifwacht", "keine gültige Zahl")},
    {QT_TRANSLATE_NOOP("Tarifwacht", "Kosten (in DM)"), u"0,00", u"3,60",
     QT_TRANSLATE_NOOP("Tarifwacht", "Kosten"),
     QT_TRANSLATE_NOOP("Tarifwacht", "kein gültiger Betrag (zum Beispiel 3,60)")},
}};

// Its caption names the currency chosen.
constexpr int kCostCriterion = 3;

// Criterion 6, below the two lists: bytes received and sent together.
constexpr int kVolumeCriterion = 6;
// Criterion 6 gets fields 12 and 13; criteria 4 and 5 are the lists and have no range, so no
// fields 8 to 11 exist.
const RangeCriterion kVolumeRange = {
    QT_TRANSLATE_NOOP("Tarifwacht", "Datenvolumen (empfangen und gesendet)"), u"0", u"100 MB",
    QT_TRANSLATE_NOOP("Tarifwacht", "Datenvolumen"),
    QT_TRANSLATE_NOOP("Tarifwacht", "kein gültiges Volumen (zum Beispiel 12,4 MB oder 500 kB)")};

// Valid only for criteria 0 to 3 and 6; 4 and 5 would index past kRanges.
const RangeCriterion& rangeOf(int criterion)
{
    return criterion == kVolumeCriterion ? kVolumeRange : kRanges[size_t(criterion)];
}

QString dateText(QDate date)
{
    return shownDate(date);
}

// A caption in white on a grey band.
QLabel* captionBand(const QString& text, QWidget* parent)
{
    // Plain text keeps a name with markup characters from being rendered.
    auto* band = new QLabel(text, parent);
    band->setTextFormat(Qt::PlainText);
    setBackground(band, Colours::Band);
    setTextColour(band, Colours::BandText);
    band->setContentsMargins(2, 2, 2, 2);
    return band;
}

QLabel* hint(const QString& text, QWidget* parent)
{
    // Small print colour sets hints apart from the inputs.
    QLabel* label = wrappedLabel(QString(), text, parent);
    setPaletteTextColour(label, smallPrintColour);
    return label;
}

} // namespace

Form5::Form5(const QStringList& entries, const QStringList& users, QDate today, QWidget* parent,
             Currency currency)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , m_currency(currency)
{
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(Tarifwacht::tr("Filter definieren"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);

    // makeCriteria and makeSidePanel create the lists and buttons used below, so they must run
    // first.
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(makeCriteria(), 1);
    layout->addWidget(makeSidePanel());

    // Shown in the interface's language, filtered by the name the log holds.
    m_entries->addItem(shownEntryName(QStringLiteral("<Standardtarif>")),
                       QStringLiteral("<Standardtarif>"));
    // The default tariff is always entry 0, ahead of the given names.
    addNames(m_entries, entries);
    m_entries->setCurrentIndex(0);
    addNames(m_users, users);
    // With no users, index -1 leaves the list blank rather than showing a nonexistent first item.
    m_users->setCurrentIndex(users.isEmpty() ? -1 : 0);
    // Field 1 is the lower date bound and field 0 the upper: e.g. today 13.12.1999 gives
    // 01.12.1999 to 13.12.1999, the month so far.
    m_bounds[1]->setText(dateText(QDate(today.year(), today.month(), 1)));
    m_bounds[0]->setText(dateText(today));

    connect(m_filter, &QPushButton::clicked, this, &Form5::filter);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The layout's hint wins when a larger font needs more room; otherwise the base size holds.
    setFixedSize(sizeHint().expandedTo(kBaseSize));
}

QWidget* Form5::makeCriteria()
{
    auto* panel = new QWidget(this);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(2);
    grid->setColumnMinimumWidth(0, 16); // the inputs stand indented below their check box
    // Column 5 takes all spare width, so the fields stay packed to the left.
    grid->setColumnStretch(5, 1);
    // Sized for a date sample plus a margin, so every bound field has the same width.
    const int fieldWidth = fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 16;

    int row = 0;
    const auto addMark = [&](int criterion, const QString& caption) {
        m_marks[size_t(criterion)] = new QCheckBox(caption, panel);
        m_marks[size_t(criterion)]->setObjectName(QStringLiteral("Check1(%1)").arg(criterion));
        // The check box spans all six columns on its own row; its fields go on the row below.
        grid->addWidget(m_marks[size_t(criterion)], row++, 0, 1, 6);
    };
    const auto addRange = [&](int criterion) {
        const RangeCriterion& range = rangeOf(criterion);
        addMark(criterion, criterion == kCostCriterion
                               ? Tarifwacht::tr("Kosten (in %1)").arg(currencyWord(m_currency))
                               : translated(range.caption));
        auto* between = new QLabel(Tarifwacht::tr("Zwischen"), panel);
        between->setObjectName(QStringLiteral("Label3(%1)").arg(criterion));
        auto* and_ = new QLabel(Tarifwacht::tr("und"), panel);
        and_->setObjectName(QStringLiteral("Label3(%1).und").arg(criterion));
        // Lower (odd) field first: widgets created in this order give the focus chain lower then
        // upper, matching left to right on screen.
        for (const int field : {2 * criterion + 1, 2 * criterion}) {
            auto* edit = new QLineEdit(panel);
            edit->setObjectName(QStringLiteral("Text1(%1)").arg(field));
            // Shown as "Zwischen [lower] und [upper]" below the criterion's box.
            edit->setAccessibleName(
                (field % 2 == 1 ? Tarifwacht::tr("%1 von") : Tarifwacht::tr("%1 bis"))
                    .arg(translated(range.name)));
            edit->setFixedWidth(fieldWidth);
            edit->setText(
                QString::fromUtf16(field % 2 == 1 ? range.lowerDefault : range.upperDefault));
            // Field numbering is 2*criterion+1 for the lower bound and 2*criterion for the upper,
            // e.g. costs (3) use 7 and 6.
            m_bounds[size_t(field)] = edit;
        }
        grid->addWidget(between, row, 1);
        grid->addWidget(m_bounds[size_t(2 * criterion + 1)], row, 2);
        grid->addWidget(and_, row, 3);
        grid->addWidget(m_bounds[size_t(2 * criterion)], row++, 4);
    };
    for (int criterion = 0; criterion < int(kRanges.size()); ++criterion)
        addRange(criterion);
    // The date criterion starts marked, matching the month-to-date defaults set in the
    // constructor.
    m_marks[0]->setChecked(true);

    addMark(4, Tarifwacht::tr("Tarif"));
    m_entries = new QComboBox(panel);
    m_entries->setObjectName(QStringLiteral("Combo1"));
    grid->addWidget(m_entries, row++, 1, 1, 4);
    addMark(5, Tarifwacht::tr("Systembenutzer"));
    m_users = new QComboBox(panel);
    m_users->setObjectName(QStringLiteral("Combo2"));
    grid->addWidget(m_users, row++, 1, 1, 4);
    for (QComboBox* list : {m_entries, m_users}) {
        // Long names must not widen the dialog; the open list shows them in full.
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        // A minimum length of 16 characters gives the lists a fixed width independent of their
        // content.
        list->setMinimumContentsLength(16);
    }
    // Added after the lists so volume appears below them, as criterion 6.
    addRange(kVolumeCriterion);
    // A stretch row after the last one keeps all rows at the top when the dialog is taller than
    // its content.
    grid->setRowStretch(row, 1);
    return panel;
}

QWidget* Form5::makeSidePanel()
{
    auto* panel = new QWidget(this);
    // The fixed width keeps the side panel's wrapped hints from changing the dialog's width.
    panel->setFixedWidth(190);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);

    // The leading spaces indent the caption within its band.
    column->addWidget(captionBand(QStringLiteral("         ") + Tarifwacht::tr("Befehle"), panel));
    auto* buttons = new QHBoxLayout;
    auto* icon = new QLabel(panel);
    icon->setObjectName(QStringLiteral("Image1"));
    icon->setAccessibleName(Tarifwacht::tr("Filter"));
    icon->setPixmap(style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(32, 32));
    icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    buttons->addWidget(icon);
    auto* commands = new QVBoxLayout;
    m_filter = new QPushButton(Tarifwacht::tr("&Filtern!"), panel);
    m_filter->setObjectName(QStringLiteral("Command1"));
    m_filter->setDefault(true);
    m_cancel = new QPushButton(Tarifwacht::tr("&Abbrechen"), panel);
    m_cancel->setObjectName(QStringLiteral("Command2"));
    // Without this, Cancel could take the default when focused and Enter would cancel instead of
    // filtering.
    m_cancel->setAutoDefault(false);
    commands->addWidget(m_filter);
    commands->addWidget(m_cancel);
    buttons->addLayout(commands, 1);
    column->addLayout(buttons);
    column->addWidget(hint(Tarifwacht::tr("Es werden nur noch Einträge angezeigt, die alle "
                                          "markierten Kriterien erfüllen."),
                           panel));
    column->addSpacing(6);
    column->addWidget(captionBand(QStringLiteral("         ") + Tarifwacht::tr("Hinweise"), panel));
    column->addWidget(
        hint(Tarifwacht::tr("Bitte geben Sie gültige Werte in die Felder ein!"), panel));
    column->addWidget(hint(Tarifwacht::tr("Markieren Sie die Kriterien, nach denen Sie das "
                                          "Protokoll filtern möchten!"),
                           panel));
    column->addStretch(1);
    return panel;
}

void Form5::filter()
{
    CriteriaForm form;
    for (size_t i = 0; i < m_marks.size(); ++i)
        form.marked[i] = m_marks[i]->isChecked();
    for (size_t i = 0; i < m_bounds.size(); ++i) {
        // Slots without a field (8 to 11) are left empty in the form.
        if (m_bounds[i])
            form.bounds[i] = m_bounds[i]->text();
    }
    form.connection = currentName(m_entries);
    form.user = currentName(m_users);
    form.currency = m_currency;

    // readCriteria does all parsing and validation; this dialog only maps its outcome to messages.
    const CriteriaReading reading = readCriteria(form);
    switch (reading.outcome) {
    case CriteriaReading::NothingMarked:
        MessageBox::information(this,
                                Tarifwacht::tr("Sie müssen mindestens ein Kriterium markieren!"));
        return;
    case CriteriaReading::InvalidBound:
        refuse(reading.invalidField);
        return;
    case CriteriaReading::Read:
        break;
    }
    // Criteria are stored only after a successful read, so a refused attempt leaves the previous
    // ones.
    m_criteria = reading.criteria;
    accept();
}

// The dialog stays open with the field at fault selected, so it can be put right at once.
void Form5::refuse(int field)
{
    // Field / 2 gives the criterion: e.g. field 13 is criterion 6, volume; odd fields are the
    // lower bound, named by the word "Zwischen" before them, even ones by "und".
    const RangeCriterion& range = rangeOf(field / 2);
    const QString position = field % 2 == 1 ? Tarifwacht::tr("Zwischen") : Tarifwacht::tr("und");
    MessageBox::information(this,
                            Tarifwacht::tr("Fehler beim Filtern!\n\nIm Feld nach „%1“ bei "
                                           "„%2“ steht %3.")
                                .arg(position, translated(range.name), translated(range.wrong)));
    QLineEdit* edit = m_bounds[size_t(field)];
    edit->setFocus();
    edit->selectAll();
}
