// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// gui/charts: the charts the calculator dialogs show and save (Qt Charts). CChartPanel
// is the view every chart sits in, with saving as PNG or SVG; each chart fills its own
// series (CStrengthLineChart: strength against the binder–water ratio;
// CStrengthHistogramChart: a lot's strengths in bins against its limits).

#include <QChartView>
#include <QString>

class QValueAxis;
class QWidget;

namespace quarrion::gui {

// A chart in a dialog: drawn antialiased, out of the tab order, and saved as an image.
class CChartPanel : public QChartView {
    Q_OBJECT
public:
    explicit CChartPanel(QWidget* parent = nullptr);

    // The chart as it is drawn, as a PNG or (by the name's ".svg") an SVG file, written
    // whole or not at all. False with the reason in `error` when it could not be.
    bool saveImage(const QString& path, QString* error = nullptr);

protected:
    // A value axis with its title, added to the chart at `alignment`.
    QValueAxis* addValueAxis(const QString& title, Qt::Alignment alignment);
};

// The file dialog of "保存图像(&S)...": PNG or SVG, starting at `proposed`. The name comes
// back with the suffix of the type chosen when it has none; empty when cancelled.
QString chooseImageFile(QWidget* parent, const QString& proposed);

// The file types it offers, in order.
inline constexpr const char* kPngImageFilter = "PNG 图像 (*.png)";
inline constexpr const char* kSvgImageFilter = "SVG 图像 (*.svg)";

} // namespace quarrion::gui
