// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/artwork.h"

#include <QApplication>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QResource>
#include <QStyle>
#include <QStyleOption>

#include <map>
#include <memory>

namespace {

// The sizes rendered at build time (src/common/CMakeLists.txt): the tray's sizes, 32 for the
// pictures, and 64 for them at a scale of 2.
constexpr int kRenderedSizes[] = {16, 22, 24, 32, 48, 64};

QString svgFile(const QString& name)
{
    // The program's icon lies under :/icons, and every other picture lies under :/artwork.
    return name == u"tarifwacht" ? QStringLiteral(":/icons/tarifwacht.svg")
                                 : QStringLiteral(":/artwork/%1.svg").arg(name);
}

// The rendered pixels of one size; a null image when they are missing or not whole.
QImage renderedImage(const QString& name, int size)
{
    const QResource resource(QStringLiteral(":/artwork/raw/%1x%1/%2.argb").arg(size).arg(name));
    // The image wraps the resource's bytes directly, so they must be uncompressed and exactly side
    // times side times 4 bytes long. For size 32, that is 4096 bytes.
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression ||
        resource.size() != qint64(size) * size * 4)
        return {};
    // The data lies in the program itself and lives as long as it does.
    return QImage(resource.data(), size, size, size * 4, QImage::Format_ARGB32_Premultiplied);
}

// Serves rendered pixels up to the largest rendered size and draws the SVG above it. Each rendered
// size is turned into a pixmap once and kept in the cache.
class ArtworkIconEngine final : public QIconEngine {
public:
    explicit ArtworkIconEngine(QString name)
        : m_name(std::move(name))
        , m_cache(std::make_shared<std::map<int, QPixmap>>())
    {
    }

    QIconEngine* clone() const override { return new ArtworkIconEngine(*this); }
    QString key() const override { return QStringLiteral("tarifwacht-artwork"); }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const int size : kRenderedSizes)
            sizes << QSize(size, size);
        return sizes;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        // The icons are square, so a request for 48x32 gets 32x32.
        const int side = std::min(size.width(), size.height());
        return QSize(side, side);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        const int side = std::min(size.width(), size.height());
        if (side <= 0)
            return {};
        // Above 64, the SVG is drawn at the asked side. At or below 64, the smallest rendered size
        // that is large enough is used and scaled down if it differs: a side of 20 takes the
        // 22-pixel picture and scales it to 20.
        QPixmap picture = side > kRenderedSizes[std::size(kRenderedSizes) - 1]
                              ? svgIcon().pixmap(QSize(side, side), QIcon::Normal, state)
                              : rendered(side);
        if (picture.width() != side)
            picture = picture.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // The disabled look comes from the application style, so it is applied only when a
        // QApplication exists.
        if (mode == QIcon::Disabled && qobject_cast<QApplication*>(QCoreApplication::instance())) {
            QStyleOption option;
            option.palette = QApplication::palette();
            picture = QApplication::style()->generatedIconPixmap(mode, picture, &option);
        }
        return picture;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        // The pixmap is requested in device pixels and then marked with the ratio. At a scale of
        // 2, a 32-point rectangle draws a 64-pixel picture.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap picture = pixmap(rect.size() * ratio, mode, state);
        picture.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, picture);
    }

private:
    // The smallest rendered size at least as large as `side`.
    QPixmap rendered(int side)
    {
        // The loop always finds a size here, because pixmap calls this method only for sides up to
        // 64.
        int chosen = kRenderedSizes[std::size(kRenderedSizes) - 1];
        for (const int size : kRenderedSizes) {
            if (size >= side) {
                chosen = size;
                break;
            }
        }
        auto found = m_cache->find(chosen);
        if (found == m_cache->end()) {
            const QImage image = renderedImage(m_name, chosen);
            found = m_cache
                        ->emplace(chosen, image.isNull() ? svgIcon().pixmap(QSize(chosen, chosen))
                                                         : QPixmap::fromImage(image))
                        .first;
        }
        return found->second;
    }

    QIcon svgIcon() const { return QIcon(svgFile(m_name)); }

    QString m_name;
    std::shared_ptr<std::map<int, QPixmap>> m_cache; // shared by the icon's copies
};

} // namespace

QIcon artworkIcon(QStringView name)
{
    // Only the 16-pixel pixels are checked. If they exist, the engine is used, and the engine
    // itself falls back to the SVG for any size whose pixels are missing.
    if (renderedImage(name.toString(), kRenderedSizes[0]).isNull())
        return QIcon(svgFile(name.toString())); // not rendered: the SVG still shows it
    return QIcon(new ArtworkIconEngine(name.toString()));
}
