// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/charts/CChartPanel.h"

#include "core/form/Document.h"
#include "core/form/Prompter.h"
#include "gui/binding/DialogUnits.h"
#include "gui/binding/FileDialogs.h"
#include "gui/report/ReportFigure.h"

#include <QAbstractAxis>
#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontInfo>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <QLegend>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <optional>

namespace quarrion::gui {

namespace {

// Shows a chart on screen and draws it again at a fixed printed size for image files and report
// pages. Printing goes through drawPrinted(), which resizes the chart it is called on; the image
// and report code therefore runs it on a copy or a freshly made panel, never on the one in view.
// Saving goes from the choice of a file through imageBytes() to the disk, and a failure comes back
// as a message. Notes are placed again whenever the plot area changes, since their positions
// depend on it.
constexpr double kMmPerInch = 25.4;
constexpr qreal kTitlePoints = 10.5;
constexpr qreal kTextPoints = 9;
constexpr int kSvgDpi = 254; // ten units to the millimetre

// Only the last suffix counts, in either case: "a.SVG" is one, "a.svg.png" is not.
bool isSvgName(const QString& path) {
    return QFileInfo(path).suffix().compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0;
}

// Pixels for `mm` at `dpi`.
int pixels(double mm, int dpi) {
    // 160 mm at 254 dpi is 160 / 25.4 * 254 = 1600. Rounding matters, as a product a hair below
    // 1600 would be cut to 1599.
    return static_cast<int>(std::lround(mm / kMmPerInch * dpi));
}

constexpr qreal kNoteGap = 6; // pixels between a point and its note
const QColor kNoteText(0x26, 0x2B, 0x31);
// An alpha of 215 out of 255 lets about a sixth of the line or grid beneath show through.
const QColor kNoteGround(255, 255, 255, 215);

// A note's text over a pale ground, readable where it crosses a line or the grid.
class NoteItem : public QGraphicsSimpleTextItem {
public:
    using QGraphicsSimpleTextItem::QGraphicsSimpleTextItem;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override {
        // The ground goes first, or it would cover the text.
        painter->fillRect(boundingRect(), kNoteGround);
        QGraphicsSimpleTextItem::paint(painter, option, widget);
    }
};

// `r` moved the least to lie in `area`, where it fits there.
QRectF inside(const QRectF& area, QRectF r) {
    // In an area from 0 to 400, a box 60 wide at 380 moves to 340. The max() keeps the upper bound
    // from falling below the lower one, which std::clamp does not allow; a box wider than the area
    // then starts at its left edge and runs over the right.
    r.moveLeft(std::clamp(r.left(), area.left(), std::max(area.left(), area.right() - r.width())));
    r.moveTop(std::clamp(r.top(), area.top(), std::max(area.top(), area.bottom() - r.height())));
    return r;
}

// A chart drawn afresh, at the printed size, each time the page it is on is drawn.
class ChartFigure : public ReportFigure {
public:
    // The figure keeps the way to make a panel, not a panel, so no widget is held between
    // drawings.
    explicit ChartFigure(std::function<std::unique_ptr<CChartPanel>()> make) : m_make(std::move(make)) {}
    qreal aspectRatio() const override { return CChartPanel::kPrintWidthMm / CChartPanel::kPrintHeightMm; }
    void draw(QPainter& painter, const QRectF& target) const override {
        // The panel lasts for this one call, so its resizing disturbs nothing. Making it makes a
        // widget, which ties draw() to the GUI thread.
        m_make()->drawPrinted(painter, target);
    }

private:
    std::function<std::unique_ptr<CChartPanel>()> m_make;
};

} // namespace

// A name alone never gives PrintPng: whatever does not end in .svg is taken as the screen's PNG.
// For the print size the kind has to be given.
ImageFile::ImageFile(const QString& name)
    : path(name), kind(isSvgName(name) ? ImageKind::Svg : ImageKind::ScreenPng) {}

CChartPanel::CChartPanel(QWidget* parent) : QChartView(parent) {
    setRenderHint(QPainter::Antialiasing);
    // Nothing to type into: Tab and Enter pass it by.
    setFocusPolicy(Qt::NoFocus);
    viewport()->setFocusPolicy(Qt::NoFocus);
    chart()->setTitleFont(chartFont(kTitlePoints, true));
    chart()->legend()->setAlignment(Qt::AlignBottom);
    chart()->legend()->setFont(chartFont(kTextPoints));
    // Each entry as its series is drawn: a line, a dashed line, a dot, a square.
    chart()->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
    chart()->setMargins(QMargins(4, 4, 4, 4));
    // Wider axis labels or a longer legend move the plot area as well as a resize does, so the
    // signal is the chart's and not the widget's.
    connect(chart(), &QChart::plotAreaChanged, this, [this] { placeNotes(); });
}

CChartPanel::~CChartPanel() = default;

QFont CChartPanel::chartFont(qreal points, bool bold) {
    // The face as the system found it, so that an SVG names the face it was drawn in.
    QFont font(QFontInfo(dialogFont()).family());
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

void CChartPanel::styleAxis(QAbstractAxis* axis) {
    axis->setLabelsFont(chartFont(kTextPoints));
    axis->setTitleFont(chartFont(kTextPoints));
}

QValueAxis* CChartPanel::addValueAxis(const QString& title, Qt::Alignment alignment) {
    auto* axis = new QValueAxis(this);
    axis->setTitleText(title);
    axis->setLabelFormat(QStringLiteral("%.2f"));
    styleAxis(axis);
    // The chart takes ownership of the axis here. The caller still has to attach its series to it,
    // or they are not scaled by it.
    chart()->addAxis(axis, alignment);
    return axis;
}

QGraphicsSimpleTextItem* CChartPanel::addNote() {
    // As a child of the chart the note is deleted with it, and its position is in the chart's
    // coordinates, the same that plotArea() uses.
    auto* note = new NoteItem(chart());
    note->setFont(chartFont(kTextPoints));
    note->setBrush(kNoteText);
    note->setZValue(10); // above the series
    return note;
}

void CChartPanel::placeNote(QGraphicsSimpleTextItem* note, QPointF at) const {
    // The size comes from the text, so the text must be set before the note is placed.
    note->setPos(inside(chart()->plotArea(), QRectF(at, note->boundingRect().size())).topLeft());
}

void CChartPanel::placeNoteBeside(QGraphicsSimpleTextItem* note, QPointF point,
                                  std::initializer_list<Qt::Alignment> sides, QList<QRectF>& taken) const {
    const QSizeF size = note->boundingRect().size();
    const QRectF plot = chart()->plotArea();
    std::optional<QRectF> first;
    for (const Qt::Alignment side : sides) {
        // A side without AlignLeft means right, and one without AlignTop means below. For a point
        // at (100, 100) and a note of 50 by 12, top left gives x = 100 - 6 - 50 = 44 and y = 100 -
        // 6 - 12 = 82.
        const qreal x = side & Qt::AlignLeft ? point.x() - kNoteGap - size.width() : point.x() + kNoteGap;
        const qreal y = side & Qt::AlignTop ? point.y() - kNoteGap - size.height() : point.y() + kNoteGap;
        // The place is moved into the plot before the overlap test, so the test sees where the
        // note would really stand.
        const QRectF place = inside(plot, QRectF(QPointF(x, y), size));
        // The first side is the fallback when every side overlaps, so the caller lists the
        // preferred one first.
        if (!first)
            first = place;
        if (std::none_of(taken.begin(), taken.end(), [&](const QRectF& t) { return t.intersects(place); })) {
            first = place;
            break;
        }
    }
    // With no sides given the note stays where it was and claims no room.
    if (!first)
        return;
    note->setPos(first->topLeft());
    // Notes placed later avoid this one. The caller passes the same list for all notes of one
    // layout and begins each layout with an empty one.
    taken << *first;
}

QSizeF CChartPanel::printSize() const {
    // Font sizes are in points, so laying out at the logical resolution gives the text its true
    // size against the paper. At 96 dpi, 160 by 100 mm is about 605 by 378 pixels.
    return {kPrintWidthMm / kMmPerInch * logicalDpiX(), kPrintHeightMm / kMmPerInch * logicalDpiY()};
}

void CChartPanel::drawPrinted(QPainter& painter, const QRectF& target) {
    const QRectF laidOut(QPointF(0, 0), printSize());
    chart()->resize(laidOut.size());
    // A layout normally waits for the event loop. Without this the plot area would still be that
    // of the old size when the notes are placed and the scene is drawn.
    if (QGraphicsLayout* layout = chart()->layout())
        layout->activate();
    // Called directly as well, since the signal comes only when the plot area really changes.
    placeNotes();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The laid out size is scaled to the target with its proportions kept, so a target of another
    // shape is not filled completely.
    scene()->render(&painter, target, laidOut);
    painter.restore();
}

std::shared_ptr<const ReportFigure>
CChartPanel::makeFigure(std::function<std::unique_ptr<CChartPanel>()> make) {
    // The maker runs at each drawing, perhaps long after this call, so whatever it captures must
    // live as long as the figure.
    return std::make_shared<ChartFigure>(std::move(make));
}

void CChartPanel::attachToReport(ReportDocument& document) const {
    // A document that takes no figures is passed over silently, and so is a panel whose figure()
    // is empty.
    auto* figures = dynamic_cast<FigureDocument*>(&document);
    if (!figures)
        return;
    if (auto shown = figure())
        figures->attachFigure(std::move(shown));
}

QByteArray CChartPanel::imageBytes(ImageKind kind) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    switch (kind) {
    case ImageKind::Svg: {
        // Whole units of a tenth of a millimetre: exactly 160 by 100 mm.
        const QSize size(pixels(kPrintWidthMm, kSvgDpi), pixels(kPrintHeightMm, kSvgDpi));
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setSize(size);
        generator.setViewBox(QRect(QPoint(0, 0), size));
        generator.setResolution(kSvgDpi);
        generator.setTitle(chart()->title());
        // The painter is declared after the generator and so ends first when the block is left;
        // that completes the SVG before the buffer is closed below.
        QPainter painter(&generator);
        painter.setFont(chartFont(kTextPoints)); // what the SVG's groups name, text or not
        copy()->drawPrinted(painter, QRectF(QPointF(0, 0), size));
        break;
    }
    case ImageKind::PrintPng: {
        const std::unique_ptr<CChartPanel> printed = copy();
        QImage image(pixels(kPrintWidthMm, kPrintDpi), pixels(kPrintHeightMm, kPrintDpi),
                     QImage::Format_ARGB32_Premultiplied);
        // The PNG carries its resolution, so that other programs can place it at the printed size.
        // At 300 dpi, for example, this would be 300 / 25.4 * 1000 = 11811.
        const int dotsPerMeter = static_cast<int>(std::lround(kPrintDpi / kMmPerInch * 1000));
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        image.fill(Qt::white);
        QPainter painter(&image);
        printed->drawPrinted(painter, QRectF(image.rect()));
        // Painting has to end before the image is saved.
        painter.end();
        image.save(&buffer, "PNG");
        break;
    }
    case ImageKind::ScreenPng: {
        const qreal ratio = devicePixelRatioF();
        // The image has the screen's physical pixels: a panel of 800 by 500 at a ratio of 1.5
        // gives 1200 by 750. Setting the ratio on the image lets the painter go on in the panel's
        // own units.
        QImage image(size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::white);
        QPainter painter(&image);
        render(&painter);
        painter.end();
        image.save(&buffer, "PNG");
        break;
    }
    }
    buffer.close();
    return bytes;
}

bool CChartPanel::saveImage(const ImageFile& file, QString* error) {
    const QByteArray bytes = imageBytes(file.kind);
    QSaveFile out(file.path);
    // QSaveFile replaces the target only in commit(), so a failure leaves an existing file as it
    // was. The chain stops at the first failing step, and errorString() then tells of that one.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        if (error)
            *error = out.errorString();
        return false;
    }
    return true;
}

void CChartPanel::saveImageAs(Prompter& prompter) {
    // A chooser that has been set takes the place of the dialog; from either, an empty path means
    // cancelled.
    const ImageFile file = m_chooseImageFile ? m_chooseImageFile() : chooseImageFile(window(), m_imageName);
    if (file.path.isEmpty())
        return;
    QString reason;
    if (!saveImage(file, &reason))
        prompter.show(Message{
            Message::Kind::Information,
            (QStringLiteral("保存图像失败。\n") + QDir::toNativeSeparators(file.path) + u'\n' + reason)
                .toStdString(),
            {}});
}

ImageFile chooseImageFile(QWidget* parent, const QString& proposedName) {
    const QString printPng = QString::fromUtf8(kPrintPngImageFilter);
    const QString screenPng = QString::fromUtf8(kScreenPngImageFilter);
    const QString svg = QString::fromUtf8(kSvgImageFilter);
    const QStringList filters{printPng, screenPng, svg};
    // A reference, so that the assignments after the dialog are what its next opening starts from.
    FileDialogMemory& memory = fileDialogMemory(FileKind::ChartImage);
    // On the first use, or when the remembered text is no longer one of the filters, the print PNG
    // is proposed.
    const QString filter = filters.contains(memory.filter) ? memory.filter : printPng;
    const auto suffixOf = [&](const QString& f) {
        return f == svg ? QStringLiteral("svg") : QStringLiteral("png");
    };

    QFileDialog dialog(parent, QStringLiteral("保存图像"),
                       memory.folder.isEmpty() ? QDir::homePath() : memory.folder);
    prepareFileDialog(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filter);
    dialog.setDefaultSuffix(suffixOf(filter));
    // The default suffix follows the filter, so a bare name typed after switching to SVG is saved
    // as .svg.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&](const QString& chosen) { dialog.setDefaultSuffix(suffixOf(chosen)); });
    // Only the last suffix is replaced: "a.b.png" proposed under the SVG filter becomes "a.b.svg".
    dialog.selectFile(QFileInfo(proposedName).completeBaseName() + u'.' + suffixOf(filter));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};

    QString path = dialog.selectedFiles().front();
    const QString chosen = dialog.selectedNameFilter();
    // Remembered only once a file was accepted; cancelling keeps the earlier folder and filter.
    memory.folder = QFileInfo(path).absolutePath();
    memory.filter = chosen;
    if (QFileInfo(path).suffix().isEmpty())
        path += u'.' + suffixOf(chosen);
    // The suffix in the name wins over the filter: "a.svg" under a PNG filter is written as SVG,
    // and "a.png" under the SVG filter falls to the print PNG below.
    if (isSvgName(path))
        return {path, ImageKind::Svg};
    return {path, chosen == screenPng ? ImageKind::ScreenPng : ImageKind::PrintPng};
}

} // namespace quarrion::gui
