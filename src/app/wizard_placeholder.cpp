/*
 * Shows the first start's dialog with a fixed welcome text and two buttons. Finishing writes the
 * Start option to the store and accepts the dialog; cancelling rejects it without writing
 * anything.
 */
#include "app/wizard_placeholder.h"

#include "common/app_info.h"
#include "common/options.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

Form2::Form2(const SettingsStore& store, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(applicationTitle());
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(
        QStringLiteral("Willkommen bei Tarifwacht 2000!\n\nMit \"Fertigstellen\" beginnt die "
                       "Überwachung mit dem Standardtarif (60 Sekunden je Einheit, 0,06 DM)."),
        this);
    text->setWordWrap(true);
    layout->addWidget(text);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* finish =
        buttons->addButton(QStringLiteral("&Fertigstellen"), QDialogButtonBox::AcceptRole);
    finish->setObjectName(QStringLiteral("Command2"));
    // As the default button, Fertigstellen is pressed by Enter.
    finish->setDefault(true);
    QPushButton* cancel =
        buttons->addButton(QStringLiteral("&Abbrechen"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("Command3"));
    layout->addWidget(buttons);
    // The lambda holds a reference to store, so the store must outlive the dialog. The option is
    // written before accept(), so code waiting on exec() already finds it set.
    connect(buttons, &QDialogButtonBox::accepted, this, [this, &store] {
        writeOption(store, Options::Start, QStringLiteral("1"));
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}
