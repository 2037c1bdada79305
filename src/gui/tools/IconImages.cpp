// SPDX-License-Identifier: GPL-3.0-or-later
// A build step, not part of the program: draws each bundled SVG icon as images of the
// sizes the toolbar and the menus ask for, exactly as Qt's SVG icon engine would draw
// it at that size (the picture fitted into the square, its proportions kept). The program
// then shows ready images instead of parsing and rendering SVG as it starts. They are
// kept as the pixels themselves, not PNG, so that showing one decodes nothing: the
// header of BundledIcons.h (kRawIconMagic, width, height), then the premultiplied ARGB
// pixels in this machine's byte order, row after row.
//
//   quarrion_icon_images OUTDIR SIZE... -- SVG...   writes OUTDIR/<SIZE>/<name>.argb
//
// One folder a size: the images of one size lie together in the program, so that
// showing the toolbar reads one stretch of its memory, not a page of every icon.

#include "gui/app/BundledIcons.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const qsizetype dashes = args.indexOf(QStringLiteral("--"));
    if (args.size() < 4 || dashes < 2) {
        std::fputs("usage: quarrion_icon_images OUTDIR SIZE... -- SVG...\n", stderr);
        return 2;
    }
    const QString out = args.front();
    const QStringList sizes = args.mid(1, dashes - 1);
    const QStringList svgs = args.mid(dashes + 1);
    for (const QString& svg : svgs) {
        for (const QString& sizeText : sizes) {
            const int size = sizeText.toInt();
            QImageReader reader(svg, "svg");
            QSize actual = reader.size();
            if (!reader.canRead() || actual.isEmpty() || size <= 0) {
                std::fprintf(stderr, "quarrion_icon_images: cannot read %s\n", qPrintable(svg));
                return 1;
            }
            actual.scale(size, size, Qt::KeepAspectRatio);
            reader.setScaledSize(actual);
            reader.setBackgroundColor(Qt::transparent);
            QImage image = reader.read();
            if (image.isNull()) {
                std::fprintf(stderr, "quarrion_icon_images: cannot draw %s: %s\n", qPrintable(svg),
                             qPrintable(reader.errorString()));
                return 1;
            }
            const QString folder = QStringLiteral("%1/%2").arg(out).arg(size);
            const QString raw = QStringLiteral("%1/%2.argb").arg(folder, QFileInfo(svg).completeBaseName());
            if (!QDir().mkpath(folder)) {
                std::fprintf(stderr, "quarrion_icon_images: cannot make %s\n", qPrintable(folder));
                return 1;
            }
            const QImage pixels = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
            const quarrion::gui::RawIconHeader header{quarrion::gui::kRawIconMagic, quint16(pixels.width()),
                                                      quint16(pixels.height())};
            QFile file(raw);
            bool written = file.open(QIODevice::WriteOnly) &&
                           file.write(reinterpret_cast<const char*>(&header), sizeof header) == sizeof header;
            for (int y = 0; written && y < pixels.height(); ++y)
                written = file.write(reinterpret_cast<const char*>(pixels.constScanLine(y)),
                                     pixels.width() * 4) == pixels.width() * 4;
            if (!written || !file.flush()) {
                std::fprintf(stderr, "quarrion_icon_images: cannot write %s\n", qPrintable(raw));
                return 1;
            }
        }
    }
    return 0;
}
