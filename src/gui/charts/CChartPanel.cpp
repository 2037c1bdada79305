// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/charts/CChartPanel.h"

#include <QBuffer>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <QValueAxis>

namespace quarrion::gui {

// Sets up a chart view that takes no focus, gives it numeric axes and saves it as a picture. The
// suffix of the path picks the format, so chooseImageFile() makes sure a chosen path has one
// before it reaches saveImage(). The picture is drawn completely in memory first and only then
// written to disk.
CChartPanel::CChartPanel(QWidget* parent) : QChartView(parent) {
    setRenderHint(QPainter::Antialiasing);
    // Nothing to type into: Tab and Enter pass it by.
    setFocusPolicy(Qt::NoFocus);
    viewport()->setFocusPolicy(Qt::NoFocus);
    chart()->legend()->setAlignment(Qt::AlignBottom);
    chart()->setMargins(QMargins(4, 4, 4, 4));
}

QValueAxis* CChartPanel::addValueAxis(const QString& title, Qt::Alignment alignment) {
    auto* axis = new QValueAxis(this);
    axis->setTitleText(title);
    axis->setLabelFormat(QStringLiteral("%.2f"));
    // The chart takes ownership of the axis here; a series still has to be attached to it.
    chart()->addAxis(axis, alignment);
    return axis;
}

bool CChartPanel::saveImage(const QString& path, QString* error) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Upper or lower case does not matter; every suffix but svg gives PNG.
    const bool svg = QFileInfo(path).suffix().compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0;
    if (svg) {
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setSize(size());
        generator.setViewBox(rect());
        generator.setTitle(chart()->title().isEmpty() ? window()->windowTitle() : chart()->title());
        // Declared after the generator, the painter is destroyed first and so finishes the SVG
        // while its device is still open.
        QPainter painter(&generator);
        render(&painter);
    } else {
        const qreal ratio = devicePixelRatioF();
        // At ratio 2 a 400 × 300 view gets 800 × 600 pixels, while the painter still works in 400
        // × 300.
        QImage image(size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::white);
        QPainter painter(&image);
        render(&painter);
        painter.end();
        image.save(&buffer, "PNG");
    }
    buffer.close();

    QSaveFile file(path);
    // commit() is reached only when every byte was written; otherwise QSaveFile drops its
    // temporary file and an existing picture stays as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

QString chooseImageFile(QWidget* parent, const QString& proposed) {
    const QString png = QString::fromUtf8(kPngImageFilter);
    const QString svg = QString::fromUtf8(kSvgImageFilter);
    QString chosenFilter = png;
    QString path = QFileDialog::getSaveFileName(parent, QStringLiteral("保存图像"), proposed,
                                                png + ";;" + svg, &chosenFilter);
    // A cancelled dialog's empty path stays empty; "mix" with the SVG filter becomes "mix.svg".
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += chosenFilter == svg ? QStringLiteral(".svg") : QStringLiteral(".png");
    return path;
}

} // namespace quarrion::gui
