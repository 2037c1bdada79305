// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

class QPainter;

namespace quarrion::gui {

// One candidate of a least-cost design as the grid shows it.
struct CostCell {
    double flyAsh = 0;          // βf, %
    double slag = 0;            // βk, %
    std::optional<double> cost; // 元/m³; none where the design was refused
    bool feasible = false;
    QString failures; // what it fails (the checks' names, or the refusal); empty when feasible
};

// The candidates laid out by their shares: a row for each fly-ash share and a column for
// each slag share, both rising; the cheapest feasible candidate is the best.
class CostGrid {
public:
    CostGrid() = default;
    // `candidates` in any order; `best` is the index among them of the cheapest feasible
    // one (none when none is feasible). Two candidates of the same shares: the first counts.
    CostGrid(std::vector<CostCell> candidates, std::optional<std::size_t> best);

    bool empty() const { return m_cells.empty(); }
    const std::vector<double>& flyAshLevels() const { return m_flyAsh; } // the rows, rising
    const std::vector<double>& slagLevels() const { return m_slag; }     // the columns, rising
    int rowCount() const { return static_cast<int>(m_flyAsh.size()); }
    int columnCount() const { return static_cast<int>(m_slag.size()); }
    // The candidate of the row's fly-ash share and the column's slag share; null where none is.
    const CostCell* cell(int row, int column) const;
    // Where the best candidate stands, as (row, column).
    std::optional<std::pair<int, int>> best() const { return m_best; }
    // The range of the costs that are known (the colour scale's ends); none without any.
    std::optional<double> lowest() const { return m_lowest; }
    std::optional<double> highest() const { return m_highest; }
    bool hasRefused() const;
    bool hasInfeasible() const; // a candidate with a cost that fails a check

private:
    std::vector<CostCell> m_cells;
    std::vector<double> m_flyAsh;
    std::vector<double> m_slag;
    std::vector<int> m_index; // row * columns + column → index into m_cells, -1 for none
    std::optional<std::pair<int, int>> m_best;
    std::optional<double> m_lowest;
    std::optional<double> m_highest;
};

// The cost of every candidate of a least-cost design against its two shares: a grid of
// cells, the slag share across and the fly-ash share up, each coloured by its cost on a
// sequential scale (pale for the cheapest, dark for the dearest) whose bar stands at
// the right in 元/m³. A candidate that fails a check is hatched, one whose design was
// refused is grey and crossed, and the cheapest feasible one is outlined; the legend
// under the bar names the three marks. A cell's tooltip gives its shares, its cost and
// what it fails.
class CCostGridChart : public QWidget {
    Q_OBJECT
public:
    explicit CCostGridChart(QWidget* parent = nullptr);

    void showGrid(const CostGrid& grid);
    void clear() { showGrid(CostGrid()); }
    const CostGrid& grid() const { return m_grid; }

    // The colour of a cost at `fraction` of the way from the lowest (0) to the highest (1).
    static QColor scaleColour(double fraction);
    // The colour the grid gives `cost`.
    QColor costColour(double cost) const;
    // The area of a cell on the widget as it is laid out now.
    QRectF cellRect(int row, int column) const;
    // The tooltip of a cell ("βf＝10.0%，βk＝20.0%：312.4元/m³，不满足：最大水胶比").
    QString cellText(int row, int column) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct Layout {
        QRectF title;
        QRectF plot; // the cells
        QRectF bar;  // the colour scale
        QRectF legend;
    };
    Layout layout() const;
    void drawAxes(QPainter& painter, const Layout& at) const;
    void drawCells(QPainter& painter, const Layout& at) const;
    void drawScale(QPainter& painter, const Layout& at) const;
    void drawLegend(QPainter& painter, const Layout& at) const;

    CostGrid m_grid;
};

// The texts the chart shows.
inline constexpr const char* kCostGridTitle = "各掺量组合的材料成本";
inline constexpr const char* kCostGridFlyAshAxisTitle = "粉煤灰掺量 βf（%）";
inline constexpr const char* kCostGridSlagAxisTitle = "矿渣粉掺量 βk（%）";
inline constexpr const char* kCostGridScaleTitle = "元/m³";
inline constexpr const char* kCostGridInfeasibleName = "不满足规范";
inline constexpr const char* kCostGridRefusedName = "无法计算";
inline constexpr const char* kCostGridBestName = "最经济";

} // namespace quarrion::gui
