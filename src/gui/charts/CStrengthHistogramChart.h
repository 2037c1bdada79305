// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/charts/CChartPanel.h"

#include <QString>

#include <optional>
#include <vector>

class QAbstractSeries;
class QAreaSeries;
class QCategoryAxis;
class QGraphicsItem;
class QGraphicsSimpleTextItem;
class QLineSeries;
class QValueAxis;

namespace quarrion::gui {

// What the histogram of a lot shows: its strengths, their mean and standard deviation
// (the normal curve), the characteristic strength and the limits of the mean and of
// the least value, where the method has them.
struct StrengthHistogram {
    std::vector<double> values;
    double mean = 0;
    double sd = 0; // the strengths' own, not the least S an evaluation takes; no curve when 0
    double fcuk = 0;
    std::optional<double> meanLimit;
    std::optional<double> minLimit;
    // For the title, where known: the grade ("C30") and the verdict as the dialog gives it.
    QString grade;
    QString verdict;
};

// The strengths of a lot in bins of 1 MPa (a value on a bin's edge counts in the bin
// above it), the normal curve of their mean and standard deviation scaled to the
// counts, and vertical lines at fcu,k and at the limits, each named in the legend with
// its value; titled with the grade, the number of strengths and the verdict. Both axes
// begin and end on a tick, and every line lies inside the plot. The legend, under the
// plot, has two rows, each centred: the bars and the curve, then the three lines, so
// that every entry shows whole at the dialog's size as at the printed one.
class CStrengthHistogramChart : public CChartPanel {
    Q_OBJECT
public:
    explicit CStrengthHistogramChart(QWidget* parent = nullptr);

    // Draws a lot; clear() leaves the axes alone and empty.
    void showLot(const StrengthHistogram& lot);
    void clear();

    // The bars as one outline: for each bin (from, 0), (from, count), (to, count), (to, 0).
    QAreaSeries* bars() const { return m_bars; }
    QLineSeries* normalCurve() const { return m_curve; }
    QLineSeries* fcukLine() const { return m_fcuk; }
    QLineSeries* meanLimitLine() const { return m_meanLimit; }
    QLineSeries* minLimitLine() const { return m_minLimit; }
    QValueAxis* strengthAxis() const { return m_x; }
    QCategoryAxis* countAxis() const { return m_y; }

    std::shared_ptr<const ReportFigure> figure() const override;

protected:
    std::unique_ptr<CChartPanel> copy() const override;
    void placeNotes() override;

private:
    // An entry of the legend: its series' mark and its name.
    struct LegendEntry {
        QAbstractSeries* series;
        QGraphicsItem* mark;
        QGraphicsSimpleTextItem* label;
    };

    QLineSeries* addLine(const QString& name);
    void addLegendEntry(QAbstractSeries* series, QGraphicsItem* mark);
    void showCounts(double top);

    QValueAxis* m_x;
    QCategoryAxis* m_y;
    QLineSeries* m_outline; // the bars' upper edge, which m_bars fills down to 0
    QAreaSeries* m_bars;
    QLineSeries* m_curve;
    QLineSeries* m_fcuk;
    QLineSeries* m_meanLimit;
    QLineSeries* m_minLimit;
    std::optional<StrengthHistogram> m_lot; // what it shows
    std::vector<LegendEntry> m_legend;      // in order, the first two on the first row
};

// The series' names, as the legend shows them (the lines' with their value after them).
inline constexpr const char* kHistogramBarsName = "试件组数";
inline constexpr const char* kNormalCurveName = "正态分布曲线";
inline constexpr const char* kFcukLineName = "fcu,k";
inline constexpr const char* kMeanLimitLineName = "平均值限值";
inline constexpr const char* kMinLimitLineName = "最小值限值";
// The axes' titles.
inline constexpr const char* kHistogramStrengthAxisTitle = "抗压强度（MPa）";
inline constexpr const char* kHistogramCountAxisTitle = "组数";
// The chart's title, after the grade and before "（n＝…，合格）" once it shows a lot.
inline constexpr const char* kHistogramTitle = "混凝土强度检验评定";

} // namespace quarrion::gui
