// Renders the program's SVG icon to a square PNG for the hicolor icon theme:
//   rendericon <picture.svg> <size> <out.png>
// Runs at build time, so it needs neither a display nor an application object.
#include <QFileInfo>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: rendericon <picture.svg> <size> <out.png>\n");
        return 2;
    }
    const QString source = QString::fromLocal8Bit(argv[1]);
    const QString target = QString::fromLocal8Bit(argv[3]);
    bool ok = false;
    const int size = QString::fromLocal8Bit(argv[2]).toInt(&ok);
    if (!ok || size < 16 || size > 1024) {
        std::fprintf(stderr, "rendericon: size %s is not between 16 and 1024\n", argv[2]);
        return 2;
    }

    QSvgRenderer svg(source);
    if (!svg.isValid()) {
        std::fprintf(stderr, "rendericon: %s is not a picture Qt Svg can draw\n", argv[1]);
        return 1;
    }

    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        svg.render(&painter, QRectF(0, 0, size, size));
    }

    // A picture that drew nothing would still make a valid, fully transparent PNG:
    // refuse it, so that a broken icon stops the build.
    int opaque = 0;
    for (int y = 0; y < size; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < size; ++x)
            opaque += qAlpha(line[x]) == 255;
    }
    if (opaque < size * size / 4) {
        std::fprintf(stderr, "rendericon: %s draws almost nothing at %d px\n", argv[1], size);
        return 1;
    }

    QDir().mkpath(QFileInfo(target).absolutePath());
    if (!image.convertToFormat(QImage::Format_ARGB32).save(target, "PNG")) {
        std::fprintf(stderr, "rendericon: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
