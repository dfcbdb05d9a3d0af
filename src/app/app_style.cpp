// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/app_style.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// Two chevrons pointing right (or down), in the palette's text colour, at any size and scale.
class ChevronIconEngine final : public QIconEngine {
public:
    // The engine keeps only the orientation, and clone copies it, so copies of the icon draw the
    // same chevrons.
    explicit ChevronIconEngine(Qt::Orientation orientation)
        : m_orientation(orientation)
    {
    }

    QIconEngine* clone() const override { return new ChevronIconEngine(m_orientation); }
    QString key() const override { return QStringLiteral("tarifwacht-chevron"); }

    // The path is drawn as vectors at whatever size is asked, so the requested size is returned
    // unchanged.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        // The icon is drawn square on the shorter edge and centred. For example, a 32×20 rectangle
        // gives side 20, shifted 6 pixels right.
        const qreal side = std::min(rect.width(), rect.height());
        if (side <= 0)
            return;
        QPainterPath path;
        // In a unit square: two ">" side by side.
        for (const qreal left : {0.2, 0.5}) {
            path.moveTo(left, 0.25);
            path.lineTo(left + 0.25, 0.5);
            path.lineTo(left, 0.75);
        }
        QTransform transform;
        transform.translate(rect.x() + (rect.width() - side) / 2,
                            rect.y() + (rect.height() - side) / 2);
        transform.scale(side, side);
        // Multiplying the swap matrix on the left applies it before the scale and shift.
        // Exchanging x and y turns the tip at (0.45, 0.5) into (0.5, 0.45), so the chevrons point
        // down.
        if (m_orientation == Qt::Vertical) // mirrored on the diagonal: pointing down
            transform = QTransform(0, 1, 1, 0, 0, 0) * transform;
        const QPalette palette = QApplication::palette();
        // The pen width is an eighth of the side but never under one pixel; a side of 20 gives
        // 2.5.
        QPen pen(palette.color(mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active,
                               QPalette::WindowText),
                 std::max(1.0, side / 8));
        // Saving and restoring hands the caller's painter back with its own pen, brush and hints.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(transform.map(path));
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap picture(size);
        // A transparent fill keeps only the strokes visible on any background.
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        paint(&painter, QRect(QPoint(), size), mode, state);
        return picture;
    }

private:
    Qt::Orientation m_orientation;
};

} // namespace

QIcon AppStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                             const QWidget* widget) const
{
    // Only the two toolbar extension icons are replaced; every other icon comes from the proxied
    // style.
    switch (icon) {
    case SP_ToolBarHorizontalExtensionButton:
        return QIcon(new ChevronIconEngine(Qt::Horizontal));
    case SP_ToolBarVerticalExtensionButton:
        return QIcon(new ChevronIconEngine(Qt::Vertical));
    default:
        return QProxyStyle::standardIcon(icon, option, widget);
    }
}

QString styleName(const QStyle* style)
{
    // For a proxy with a base style this reports the base style's name, otherwise the style's own
    // name, and an empty string for null.
    if (const auto* proxy = qobject_cast<const QProxyStyle*>(style); proxy && proxy->baseStyle())
        return proxy->baseStyle()->name();
    return style ? style->name() : QString();
}
