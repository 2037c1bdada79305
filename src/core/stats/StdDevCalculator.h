// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/form/Form.h"
#include "core/stats/StrengthList.h"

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
    std::vector<std::string> rows() const { return strengths_.texts(); }
    int selectedRow() const { return strengths_.selectedRow(); }
    // The list itself, for the dialog's binding of its list widget.
    StrengthList& strengths() { return strengths_; }
    const StrengthList& strengths() const { return strengths_; }

    double strength() const { return strength_; }
    double sum() const { return strengths_.sum(); }
    double sumOfSquares() const { return strengths_.sumOfSquares(); }
    int rowCount() const { return static_cast<int>(rowCount_); }
    double stdDev() const { return stdDev_; }

    std::vector<ExtraResult> extraResults() const override;

private:
    double strength_ = 0; // always a float's value
    double rowCount_ = 0;
    double stdDev_ = 0;
    StrengthList strengths_; // each a single-precision value widened, kept exactly for its deletion
};

} // namespace quarrion
