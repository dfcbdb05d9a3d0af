// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the program's SVG icon as PNG files for the icon theme's fixed sizes, at build time, so
// that desktops and menus that take no SVG still get a sharp icon:
//
//   tw_render_icon [--raw] ICON.svg OUTPUT_DIR NAME SIZE...
//
// writes OUTPUT_DIR/SIZExSIZE/NAME.png for every SIZE. With --raw it writes NAME.argb instead: the
// pixels as the program draws them (premultiplied ARGB32, row after row, no header), which the
// program shows at start-up without decoding anything (common/artwork.h).

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

namespace {

bool saveRaw(const QImage& image, const QString& file)
{
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const char*>(image.constScanLine(y));
        if (out.write(line, qint64(image.width()) * 4) != qint64(image.width()) * 4)
            return false;
    }
    return out.flush();
}

} // namespace

int main(int argc, char** argv)
{
    // No window is needed: the offscreen platform works without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments();
    const bool raw = args.size() > 1 && args[1] == u"--raw";
    if (raw)
        args.removeAt(1);
    if (args.size() < 5) {
        std::fprintf(stderr, "usage: tw_render_icon [--raw] ICON.svg OUTPUT_DIR NAME SIZE...\n");
        return 2;
    }
    QSvgRenderer renderer(args[1]);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "tw_render_icon: cannot read %s\n", qPrintable(args[1]));
        return 1;
    }
    for (qsizetype i = 4; i < args.size(); ++i) {
        bool ok = false;
        const int size = args[i].toInt(&ok);
        if (!ok || size <= 0 || size > 1024) {
            std::fprintf(stderr, "tw_render_icon: not a size: %s\n", qPrintable(args[i]));
            return 2;
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(0, 0, size, size));
        painter.end();
        const QString dir = QStringLiteral("%1/%2x%2").arg(args[2]).arg(size);
        const QString file =
            dir + u'/' + args[3] + (raw ? QStringLiteral(".argb") : QStringLiteral(".png"));
        if (!QDir().mkpath(dir) || !(raw ? saveRaw(image, file) : image.save(file, "PNG"))) {
            std::fprintf(stderr, "tw_render_icon: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
