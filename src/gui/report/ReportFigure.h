// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRectF>
#include <QtGlobal>

#include <memory>
#include <vector>

class QPainter;

namespace quarrion::gui {

// A picture that prints with the document after the report it belongs to: the chart
// a calculator drew for that report. The document file holds only text, so a figure
// lives with the document for the rest of the run (or until the document is replaced).
class ReportFigure {
public:
    virtual ~ReportFigure();
    // Its width over its height.
    virtual qreal aspectRatio() const = 0;
    // Draws it filling `target`, in the painter's coordinates.
    virtual void draw(QPainter& painter, const QRectF& target) const = 0;
};

// A figure where it prints: before the text from `position` of the document (an index
// into its text as PrintSource holds it).
struct PlacedFigure {
    qsizetype position = 0;
    std::shared_ptr<const ReportFigure> figure;
};
using PlacedFigures = std::vector<PlacedFigure>; // in the order of their positions

// A document that takes the figures of its reports (the program's own, CKivoView).
class FigureDocument {
public:
    virtual ~FigureDocument();
    // The figure of the report appended last: it prints right after that report, as
    // long as some of the report's text is still there.
    virtual void attachFigure(std::shared_ptr<const ReportFigure> figure) = 0;
};

} // namespace quarrion::gui
