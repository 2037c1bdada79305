#pragma once

#include "core/form/Form.h"

#include <string>
#include <vector>

namespace quarrion {

// The standard deviation of concrete strength from at least 30 test results, entered
// one at a time into a list (newest on top). It writes no report.
class StdDevCalculator : public Form {
public:
    explicit StdDevCalculator(Prompter& prompter);

    std::string_view name() const override { return "std-dev"; }
    std::string_view title() const override { return "计算混凝土强度标准差"; }

    // "计算标准差(&B)". False when there are fewer than 30 rows.
    bool calculate() override;

    // "<< 添加(&A)": reads the strength box and puts its value on top of the list.
    // False when the box holds no acceptable strength (a message says why).
    bool add();
    // Selects a row (0 = top), or none with -1 or any index outside the list.
    void selectRow(int row);
    // ">> 删除(&D)": removes the selected row, if any, and shows the new count.
    void deleteSelected();

    // The rows' texts, top first, and the selected row (-1 for none).
    std::vector<std::string> rows() const;
    int selectedRow() const { return selected_; }

    double strength() const { return strength_; }
    double sum() const { return sum_; }
    double sumOfSquares() const { return sumOfSquares_; }
    int rowCount() const { return static_cast<int>(rowCount_); }
    double stdDev() const { return stdDev_; }

    std::vector<ExtraResult> extraResults() const override;

private:
    struct Row {
        double strength; // the single-precision value widened, kept exactly for its deletion
        std::string text;
    };

    double strength_ = 0; // always a float's value
    double rowCount_ = 0;
    double stdDev_ = 0;
    double sum_ = 0;
    double sumOfSquares_ = 0;
    std::vector<Row> rows_; // top first
    int selected_ = -1;
};

// The list's text for a strength: "%5.2f", rounded half away from zero.
std::string strengthRowText(double strength);

} // namespace quarrion
