// SPDX-License-Identifier: GPL-3.0-or-later
#include "tariff/tariff_widgets.h"

#include <QDialog>
#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>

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

// The room a line edit leaves between its frame and its text on each side (Qt's own margin).
constexpr int kLineEditTextMargin = 2;

int fieldWidthFor(const QLineEdit* field, const QString& text)
{
    const QStyle* style = field->style();
    QStyleOptionFrame option;
    option.initFrom(field);
    option.lineWidth =
        field->hasFrame() ? style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    if (field->isReadOnly())
        option.state |= QStyle::State_ReadOnly;
    const QMargins textMargins = field->textMargins();
    const QMargins margins = field->contentsMargins();
    const int contents = field->fontMetrics().horizontalAdvance(text) + 2 * kLineEditTextMargin +
                         textMargins.left() + textMargins.right() + margins.left() +
                         margins.right() +
                         style->pixelMetric(QStyle::PM_TextCursorWidth, &option, field);
    const QSize size(contents, field->sizeHint().height());
    return style->sizeFromContents(QStyle::CT_LineEdit, &option, size, field).width();
}

// Fits the field again when its font or style changes (a new desktop font, a larger font for
// the whole program), so the widest value never gets cut off.
class FitToText final : public QObject {
public:
    FitToText(QLineEdit* field, QString widest)
        : QObject(field)
        , m_widest(std::move(widest))
    {
        fit(field);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
            if (auto* field = qobject_cast<QLineEdit*>(watched))
                fit(field);
        }
        return false;
    }

private:
    void fit(QLineEdit* field) const { field->setFixedWidth(fieldWidthFor(field, m_widest)); }

    QString m_widest;
};

} // namespace

namespace TariffWidgets {

QLabel* boldLabel(const QString& name, const QString& text, QWidget* parent)
{
    QLabel* result = namedLabel(name, text, parent);
    QFont font = result->font();
    font.setBold(true);
    result->setFont(font);
    return result;
}

QLineEdit* textField(const QString& name, const QString& text, QWidget* parent)
{
    auto* field = new QLineEdit(text, parent);
    field->setObjectName(name);
    field->installEventFilter(new SelectAllOnEntry(field));
    return field;
}

void fitFieldTo(QLineEdit* field, const QString& widest)
{
    field->installEventFilter(new FitToText(field, widest));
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
    QLabel* icon = namedLabel(QStringLiteral("Image1"), QString(), parent);
    icon->setPixmap(QIcon(QStringLiteral(":/artwork/section_einstellungen.svg"))
                        .pixmap(kIconSize, parent->devicePixelRatioF()));
    icon->setFixedSize(kIconSize);
    return icon;
}

} // namespace TariffWidgets
