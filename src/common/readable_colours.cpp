// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/readable_colours.h"

#include "common/colours.h"
#include "common/widget_factory.h"

#include <QEvent>
#include <QWidget>

#include <cmath>

namespace {

// Turns one sRGB channel in 0..1 into linear light: a straight line below 0.04045, the 2.4 power
// curve above. Example: 0.5 gives (0.555 / 1.055)^2.4 ≈ 0.214.
double channel(double value)
{
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

// Re-applies the colours when the widget's palette changes; it lives as the widget's child.
class PaletteFollower : public QObject {
public:
    // As the widget's child it is deleted with it; applying here is the "now" of followPalette.
    PaletteFollower(QWidget* widget, std::function<void(QWidget*)> apply)
        : QObject(widget)
        , m_widget(widget)
        , m_apply(std::move(apply))
    {
        widget->installEventFilter(this);
        m_apply(m_widget);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // PaletteChange comes once the new palette is in place, from the application or from a
        // parent; setting the same colours again sends none, so this ends after one round.
        if (watched == m_widget && event->type() == QEvent::PaletteChange)
            m_apply(m_widget);
        // Never swallows the event, so the widget still handles its own palette change.
        return false;
    }

private:
    QWidget* m_widget;
    std::function<void(QWidget*)> m_apply;
};

} // namespace

double relativeLuminance(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) +
           0.0722 * channel(rgb.blueF());
}

double contrastRatio(const QColor& first, const QColor& second)
{
    const double a = relativeLuminance(first);
    const double b = relativeLuminance(second);
    // Ranges from 1 for equal luminances to 21 for black on white: (1 + 0.05) / (0 + 0.05).
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

bool isDarkPalette(const QPalette& palette)
{
    // Near 0.18, black and white stand out about equally: (0.18 + 0.05) / 0.05 = 4.6 against 1.05
    // / 0.23 ≈ 4.57.
    return relativeLuminance(palette.color(QPalette::Window)) < 0.18;
}

QColor readableOn(const QColor& wanted, const QColor& background, double least)
{
    if (contrastRatio(wanted, background) >= least)
        return wanted;
    // Black or white always reach 4.5:1 against one side of mid grey; walk the lightness there.
    const bool darken =
        contrastRatio(Qt::black, background) >= contrastRatio(Qt::white, background);
    const QColor hsl = wanted.toHsl();
    const float hue = hsl.hslHueF();
    const float saturation = hsl.hslSaturationF();
    float lightness = hsl.lightnessF();
    // Hue and saturation stay; 100 steps of 0.01 reach 0 or 1 from any lightness, after which the
    // clamp repeats the same candidate.
    for (int step = 0; step < 100; ++step) {
        lightness = darken ? std::max(0.0f, lightness - 0.01f) : std::min(1.0f, lightness + 0.01f);
        const QColor candidate = QColor::fromHslF(hue, saturation, lightness).toRgb();
        if (contrastRatio(candidate, background) >= least)
            return candidate;
    }
    // Reached only when even full black or white stays below `least`, as with a `least` above what
    // the background allows.
    return darken ? QColor(Qt::black) : QColor(Qt::white);
}

QColor smallPrintColour(const QPalette& palette)
{
    // The light or dark variant is only a starting point; readableOn still checks it against the
    // actual window colour.
    const QColor wanted = isDarkPalette(palette) ? Colours::DarkSmallPrint : Colours::DarkGrey;
    return readableOn(wanted, palette.color(QPalette::Window));
}

QColor headingColour(const QPalette& palette)
{
    const QColor wanted = isDarkPalette(palette) ? Colours::DarkHeading : Colours::Heading;
    return readableOn(wanted, palette.color(QPalette::Window));
}

QColor linkColour(const QPalette& palette)
{
    const QColor wanted = isDarkPalette(palette) ? Colours::DarkLink : Colours::Link;
    return readableOn(wanted, palette.color(QPalette::Window));
}

QColor warningTextColour(const QPalette& palette)
{
    // One colour for both palettes, left to readableOn to lighten or darken.
    return readableOn(Colours::BudgetWarning, palette.color(QPalette::Window));
}

QColor textOn(const QColor& background)
{
    // On a tie black is chosen.
    return contrastRatio(Qt::black, background) >= contrastRatio(Qt::white, background)
               ? QColor(Qt::black)
               : QColor(Qt::white);
}

void followPalette(QWidget* widget, const std::function<void(QWidget*)>& apply)
{
    // Not leaked: the follower's parent is the widget.
    new PaletteFollower(widget, apply);
}

void setPaletteTextColour(QWidget* widget, QColor (*colour)(const QPalette&))
{
    followPalette(widget, [colour](QWidget* target) {
        const QColor wanted = colour(target->palette());
        // Setting nothing when WindowText already holds the colour keeps the rule followPalette
        // sets for `apply`.
        if (target->palette().color(QPalette::WindowText) != wanted)
            setTextColour(target, wanted);
    });
}
