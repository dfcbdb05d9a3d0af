// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/widget_factory.h"

#include "common/language.h"
#include "common/text_formats.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

QLabel* namedLabel(const QString& name, const QString& text, QWidget* parent)
{
    return makeNamed<QLabel>(name, text, parent);
}

QLabel* wrappedLabel(const QString& name, const QString& text, QWidget* parent)
{
    QLabel* label = namedLabel(name, text, parent);
    label->setWordWrap(true);
    return label;
}

namespace {
// Qt::UserRole is the role QComboBox::addItem stores its userData under, so combo boxes and list
// items keep the whole name the same way.
constexpr int kWholeNameRole = Qt::UserRole;
}

void addNames(QComboBox* list, const QStringList& names)
{
    // The item shows the shortened name and keeps the whole one as its data.
    for (const QString& name : names)
        list->addItem(shownName(name), name);
}

QString currentName(const QComboBox* list)
{
    const QVariant name = list->currentData(kWholeNameRole);
    // Items added without data under the role give an invalid variant, and then the shown text is
    // returned.
    return name.isValid() ? name.toString() : list->currentText();
}

QListWidgetItem* addName(QListWidget* list, const QString& name)
{
    // Made with the list as parent, the item is inserted into it and owned by it.
    auto* item = new QListWidgetItem(shownName(name), list);
    item->setData(kWholeNameRole, name);
    return item;
}

QString nameOf(const QListWidgetItem* item)
{
    const QVariant name = item->data(kWholeNameRole);
    return name.isValid() ? name.toString() : item->text();
}

QDialogButtonBox* okCancelButtons(QDialog* dialog, const QString& okName, const QString& cancelName)
{
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    // Both buttons exist, since the box was made with Ok and Cancel.
    QPushButton* ok = box->button(QDialogButtonBox::Ok);
    ok->setObjectName(okName);
    ok->setText(Tarifwacht::tr("OK"));
    // The default button is the one Enter presses.
    ok->setDefault(true);
    QPushButton* cancel = box->button(QDialogButtonBox::Cancel);
    cancel->setObjectName(cancelName);
    cancel->setText(Tarifwacht::tr("&Abbrechen"));
    // Plain text buttons like every other button of the program, whatever the style would add.
    ok->setIcon(QIcon());
    cancel->setIcon(QIcon());
    QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    // Escape and the close box reach QDialog::reject as well.
    QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return box;
}

void setTextColour(QWidget* widget, const QColor& colour)
{
    // Copies the palette and changes one role, so every other colour the widget had stays.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

void setBackground(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    // Without auto-fill the widget does not paint the Window colour itself, and its parent's
    // background shows through.
    widget->setAutoFillBackground(true);
}
