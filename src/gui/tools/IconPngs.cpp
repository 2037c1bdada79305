// SPDX-License-Identifier: GPL-3.0-or-later
// A build step, not part of the program: draws each bundled SVG icon as PNG images of
// the sizes the toolbar and the menus ask for, exactly as Qt's SVG icon engine would
// draw it at that size (the picture fitted into the square, its aspect kept). The
// program then shows ready images instead of parsing and rendering SVG as it starts.
//
//   quarrion_icon_pngs OUTDIR SIZE... -- SVG...   writes OUTDIR/<name>-<SIZE>.png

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
        std::fputs("usage: quarrion_icon_pngs OUTDIR SIZE... -- SVG...\n", stderr);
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
                std::fprintf(stderr, "quarrion_icon_pngs: cannot read %s\n", qPrintable(svg));
                return 1;
            }
            actual.scale(size, size, Qt::KeepAspectRatio);
            reader.setScaledSize(actual);
            reader.setBackgroundColor(Qt::transparent);
            QImage image = reader.read();
            if (image.isNull()) {
                std::fprintf(stderr, "quarrion_icon_pngs: cannot draw %s: %s\n", qPrintable(svg),
                             qPrintable(reader.errorString()));
                return 1;
            }
            const QString png =
                QStringLiteral("%1/%2-%3.png").arg(out, QFileInfo(svg).completeBaseName()).arg(size);
            if (!image.convertToFormat(QImage::Format_ARGB32).save(png, "PNG")) {
                std::fprintf(stderr, "quarrion_icon_pngs: cannot write %s\n", qPrintable(png));
                return 1;
            }
        }
    }
    return 0;
}
