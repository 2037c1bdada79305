// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// gui/charts: the charts the calculator dialogs show, save and put into the printed
// report (Qt Charts). CChartPanel is the view every chart sits in, with saving as PNG
// or SVG and drawing at the printed size; each chart fills its own series
// (CStrengthLineChart: strength against the binder–water ratio;
// CStrengthHistogramChart: a lot's strengths in bins against its limits).

#include <QChartView>
#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>

class QAbstractAxis;
class QGraphicsSimpleTextItem;
class QPainter;
class QValueAxis;
class QWidget;

namespace quarrion {
class Prompter;
class ReportDocument;
} // namespace quarrion

namespace quarrion::gui {

class ReportFigure;

// The images "保存图像(&S)..." writes.
enum class ImageKind {
    PrintPng,  // the chart as it prints, 16 cm wide at 300 dpi (and marked so)
    ScreenPng, // the chart as the dialog shows it, pixel for pixel
    Svg,       // the chart as it prints, as a drawing 16 cm wide
};

// Where "保存图像(&S)..." saves, and what. A name alone is an SVG when it ends in ".svg",
// else a PNG of the screen's size; an empty name means cancelled.
struct ImageFile {
    ImageFile() = default;
    ImageFile(const QString& name); // NOLINT(google-explicit-constructor): a chooser may give a name alone
    ImageFile(const QString& name, ImageKind kind) : path(name), kind(kind) {}
    QString path;
    ImageKind kind = ImageKind::ScreenPng;
};

// A chart in a dialog: drawn antialiased in the dialogs' face, out of the tab order;
// saved as an image and printed with its report.
class CChartPanel : public QChartView {
    Q_OBJECT
public:
    explicit CChartPanel(QWidget* parent = nullptr);
    ~CChartPanel() override;

    // The size the chart is laid out at for printing and for the print-size images.
    static constexpr double kPrintWidthMm = 160; // the text width of A4 with 25 mm margins
    static constexpr double kPrintHeightMm = 100;
    static constexpr int kPrintDpi = 300;

    // The chart as an image file of its kind, written whole or not at all. False with
    // the reason in `error` when it could not be.
    bool saveImage(const ImageFile& file, QString* error = nullptr);

    // "保存图像(&S)...": asks where (the file dialog proposing `proposedName`, unless the
    // chooser was replaced), saves, and tells a failure through `prompter`.
    void saveImageAs(Prompter& prompter);
    void setImageFileName(const QString& proposedName) { m_imageName = proposedName; }
    void setImageFileChooser(std::function<ImageFile()> choose) { m_chooseImageFile = std::move(choose); }

    // The chart as it stands, to print after the report it was drawn for; none while
    // it shows nothing.
    virtual std::shared_ptr<const ReportFigure> figure() const = 0;
    // Gives figure() to the document's report appended last, where the document keeps
    // figures (the program's own does).
    void attachToReport(ReportDocument& document) const;

    // Lays the chart out at the printed size and draws it filling `target`: for a chart
    // that is not shown (a copy), whose size it changes.
    void drawPrinted(QPainter& painter, const QRectF& target);

    // The chart's texts: the dialogs' face at `points` points.
    static QFont chartFont(qreal points, bool bold = false);

protected:
    // A value axis with its title, added to the chart at `alignment`.
    QValueAxis* addValueAxis(const QString& title, Qt::Alignment alignment);
    // An axis's labels and title in the chart's face.
    static void styleAxis(QAbstractAxis* axis);
    // A text drawn on the chart over a pale ground, placed by placeNotes().
    QGraphicsSimpleTextItem* addNote();
    // Puts the notes where they belong on the plot as it is now laid out.
    virtual void placeNotes() {}
    // Moves `note` into the plot area, its top left corner at `at` where it fits there.
    void placeNote(QGraphicsSimpleTextItem* note, QPointF at) const;
    // Moves `note` beside `point` (in the chart's coordinates), on the first of `sides`
    // (Qt::AlignLeft or AlignRight | AlignTop or AlignBottom) where it covers none of
    // `taken`, else on the first; what it covers then is added to `taken`.
    void placeNoteBeside(QGraphicsSimpleTextItem* note, QPointF point,
                         std::initializer_list<Qt::Alignment> sides, QList<QRectF>& taken) const;
    // A chart of the same kind showing the same, not shown.
    virtual std::unique_ptr<CChartPanel> copy() const = 0;
    // A figure that draws, whenever it is printed, the chart `make` builds.
    static std::shared_ptr<const ReportFigure> makeFigure(std::function<std::unique_ptr<CChartPanel>()> make);
    // A new Chart, not shown, that `show`s `data` when there is any; and as a figure.
    template <class Chart, class Data>
    static std::unique_ptr<CChartPanel> chartShowing(const std::optional<Data>& data,
                                                     void (Chart::*show)(const Data&)) {
        auto chart = std::make_unique<Chart>();
        if (data)
            (chart.get()->*show)(*data);
        return chart;
    }
    template <class Chart, class Data>
    static std::shared_ptr<const ReportFigure> figureShowing(const std::optional<Data>& data,
                                                             void (Chart::*show)(const Data&)) {
        if (!data)
            return nullptr;
        return makeFigure([data, show] { return chartShowing(data, show); });
    }

private:
    QSizeF printSize() const; // in this view's pixels
    QByteArray imageBytes(ImageKind kind);

    QString m_imageName;
    std::function<ImageFile()> m_chooseImageFile;
};

// The file dialog of "保存图像(&S)...": the PNG at print resolution, the PNG at screen
// size, SVG, starting in the folder last chosen for an image in this run (else the
// home folder) with the name `proposedName` and the type chosen last. The name comes
// back with the suffix of the type chosen when it has none; empty when cancelled.
ImageFile chooseImageFile(QWidget* parent, const QString& proposedName);

// The file types it offers, in order.
inline constexpr const char* kPrintPngImageFilter = "PNG 图像，打印用 300 dpi (*.png)";
inline constexpr const char* kScreenPngImageFilter = "PNG 图像，屏幕尺寸 (*.png)";
inline constexpr const char* kSvgImageFilter = "SVG 图像 (*.svg)";

} // namespace quarrion::gui
