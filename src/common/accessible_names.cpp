// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/accessible_names.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>

namespace {

// Presents a ValueLabel as static text whose value and description are the label's current text,
// read at each query. Every other text, the name among them, comes from QAccessibleWidget.
class AccessibleValueLabel : public QAccessibleWidget {
public:
    explicit AccessibleValueLabel(QLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText)
    {
    }

    QString text(QAccessible::Text which) const override
    {
        switch (which) {
        case QAccessible::Value:
        case QAccessible::Description:
            return static_cast<const QLabel*>(widget())->text();
        default:
            return QAccessibleWidget::text(which);
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State result = QAccessibleWidget::state();
        // The read-only state is added on top of the widget's own states.
        result.readOnly = true;
        return result;
    }
};

// Qt asks the factories class by class from the most derived one, so this one is asked about a
// ValueLabel before Qt's own answers for QLabel.
QAccessibleInterface* valueLabelFactory(const QString& className, QObject* object)
{
    // Returning nullptr for any other class lets Qt ask the next factory or use its own answer.
    if (className != QLatin1StringView(ValueLabel::staticMetaObject.className()))
        return nullptr;
    auto* label = qobject_cast<ValueLabel*>(object);
    return label ? new AccessibleValueLabel(label) : nullptr;
}

void installValueLabelFactory()
{
    // The static initialiser runs on the first ValueLabel built, so the factory is installed once
    // however many labels exist.
    static const bool installed = [] {
        QAccessible::installFactory(valueLabelFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace

QString nameOfCaption(const QString& caption)
{
    QString name = caption.trimmed();
    if (name.endsWith(u':'))
        name.chop(1);
    // "&&" stands for a shown "&"; a single "&" marks the mnemonic.
    QString result;
    // For example, "&Kosten:" loses its colon, then its mnemonic, and becomes "Kosten", while
    // "A&&B" becomes "A&B". A lone "&" at the end is kept because nothing follows it.
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (name[i] == u'&' && i + 1 < name.size())
            ++i;
        result += name[i];
    }
    return result.trimmed();
}

ValueLabel::ValueLabel(QWidget* parent)
    : QLabel(parent)
{
    installValueLabelFactory();
}

ValueLabel::ValueLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
    installValueLabelFactory();
}

void nameValueLabel(QLabel* value, const QString& caption)
{
    value->setAccessibleName(nameOfCaption(caption));
}
