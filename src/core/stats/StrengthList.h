// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace quarrion {

// A list of strength results as the statistics dialogs show it: the newest row on
// top, at most one row selected, the running sum and sum of squares of the values.
// The rows are kept oldest first, so adding one is constant time however long the
// list grows; row 0 is always the top (newest) row. Each row has a serial number,
// larger for each row added (after a clear too), so that a view of a long list can
// tell which rows came and went without comparing them all.
class StrengthList {
public:
    std::size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }

    // Puts `value` on top with its row text (strengthRowText). A selected row stays
    // selected: it moves down one place.
    void add(double value);
    // Selects a row (0 = top), or none with -1 or any index outside the list.
    void selectRow(int row);
    int selectedRow() const { return selected_; }
    // Removes the selected row, if any; nothing is selected afterwards. True when a
    // row went.
    bool deleteSelected();
    // Removes every row and the selection; the sums are zero again.
    void clear();

    // Row `row` (0 = top): its exact value and its text.
    double value(std::size_t row) const { return rows_[rows_.size() - 1 - row].value; }
    const std::string& text(std::size_t row) const { return rows_[rows_.size() - 1 - row].text; }
    // Every row's text, top first.
    std::vector<std::string> texts() const;
    // Every value in the order it was added (the bottom row first).
    std::vector<double> valuesInOrder() const;
    // Row `row`'s serial number (0 = top): the rows' serials fall from the top down.
    std::uint64_t serial(std::size_t row) const { return rows_[rows_.size() - 1 - row].serial; }

    // Runs `changed` after every change of the rows (an addition, a deletion, a clear
    // that removed some); none by default.
    void onChange(std::function<void()> changed) { changed_ = std::move(changed); }

    // The sample standard deviation of the values (n − 1 in the denominator), in two
    // passes: their mean, then their deviations from it, so that it keeps its digits
    // however large the values are beside their spread. 0 for fewer than two values;
    // not finite when the values or their squares overflow.
    double sampleStandardDeviation() const;

    // Kept as rows come and go: a deleted row's exact value is subtracted.
    double sum() const { return sum_; }
    double sumOfSquares() const { return sumOfSquares_; }

private:
    struct Row {
        double value;
        std::string text;
        std::uint64_t serial;
    };

    void changed() const;

    std::vector<Row> rows_; // oldest first: the top row is the last
    int selected_ = -1;     // counted from the top
    std::uint64_t nextSerial_ = 0;
    std::function<void()> changed_;
    double sum_ = 0;
    double sumOfSquares_ = 0;
};

// A row's text for a strength: "%5.2f", rounded half away from zero.
std::string strengthRowText(double strength);

} // namespace quarrion
