// SPDX-License-Identifier: GPL-3.0-or-later
#include "tariff/tariff_widgets.h"

#include <QDialog>
#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Selects the field's text after the event that gave it focus has been handled: a mouse press
// would otherwise put the cursor where it hit and drop the selection again.
class SelectAllOnEntry final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) {
            if (auto* field = qobject_cast<QLineEdit*>(watched))
                QMetaObject::invokeMethod(field, &QLineEdit::selectAll, Qt::QueuedConnection);
        }
        return false;
    }
};

constexpr QSize kIconSize(32, 32);

} // namespace

namespace TariffWidgets {

QLabel* label(const QString& name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QLabel* wrappedLabel(const QString& name, const QString& text, QWidget* parent)
{
    QLabel* result = label(name, text, parent);
    result->setWordWrap(true);
    return result;
}

QLabel* boldLabel(const QString& name, const QString& text, QWidget* parent)
{
    QLabel* result = label(name, text, parent);
    QFont font = result->font();
    font.setBold(true);
    result->setFont(font);
    return result;
}

QPushButton* button(const QString& name, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    return button;
}

QLineEdit* textField(const QString& name, const QString& text, QWidget* parent)
{
    auto* field = new QLineEdit(text, parent);
    field->setObjectName(name);
    field->installEventFilter(new SelectAllOnEntry(field));
    return field;
}

void makeFixedDialog(QDialog* dialog)
{
    dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                           Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint);
    dialog->setModal(true);
    if (QLayout* layout = dialog->layout())
        layout->setSizeConstraint(QLayout::SetFixedSize);
}

QLabel* dialogIcon(QWidget* parent)
{
    QLabel* icon = label(QStringLiteral("Image1"), QString(), parent);
    icon->setPixmap(QIcon(QStringLiteral(":/artwork/section_einstellungen.svg"))
                        .pixmap(kIconSize, parent->devicePixelRatioF()));
    icon->setFixedSize(kIconSize);
    return icon;
}

} // namespace TariffWidgets
