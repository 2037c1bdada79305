// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/stats/StrengthList.h"

#include "core/report/NumberText.h"

#include <cmath>

namespace quarrion {

// Stores strengths oldest first while row numbers count from the newest, so row 0 is the last
// element and adding never shifts stored values. Each row keeps its value beside its display text,
// and the two running totals must follow every add, delete and clear.
std::string strengthRowText(double strength) {
    std::string text = formatFixed(strength, 2);
    // Pads to five characters so short numbers line up: "9.50" gains one space, "32.50" none.
    if (text.size() < 5)
        text.insert(0, 5 - text.size(), ' ');
    return text;
}

double StrengthList::sampleStandardDeviation() const {
    if (rows_.size() < 2)
        return 0;
    const auto n = static_cast<double>(rows_.size());
    double sum = 0;
    for (const auto& r : rows_)
        sum += r.value;
    const double mean = sum / n;
    // The sum of the deviations is 0 but for the mean's rounding; taking it off again
    // (the corrected two-pass form) leaves only what the deviations round.
    double deviations = 0;
    double squares = 0;
    for (const auto& r : rows_) {
        const double d = r.value - mean;
        deviations += d;
        squares += d * d;
    }
    const double radicand = (squares - deviations * deviations / n) / (n - 1);
    // Equal values can leave a radicand a rounding below zero; the exact answer is 0.
    return radicand > 0 || !std::isfinite(radicand) ? std::sqrt(radicand) : 0;
}

void StrengthList::changed() const {
    if (changed_)
        changed_();
}

void StrengthList::add(double value) {
    rows_.push_back(Row{value, strengthRowText(value), nextSerial_++});
    if (selected_ >= 0)
        ++selected_; // the selection stays on its row, which moved down
    sum_ += value;
    sumOfSquares_ += value * value;
    changed();
}

void StrengthList::selectRow(int row) {
    selected_ = row >= 0 && row < static_cast<int>(rows_.size()) ? row : -1;
}

bool StrengthList::deleteSelected() {
    if (selected_ < 0 || selected_ >= static_cast<int>(rows_.size()))
        return false;
    const auto at = rows_.end() - 1 - selected_;
    const double value = at->value;
    rows_.erase(at);
    sum_ -= value;
    sumOfSquares_ -= value * value;
    selected_ = -1;
    changed();
    return true;
}

void StrengthList::clear() {
    const bool hadRows = !rows_.empty();
    rows_.clear();
    selected_ = -1;
    sum_ = 0;
    sumOfSquares_ = 0;
    if (hadRows)
        changed();
}

std::vector<std::string> StrengthList::texts() const {
    std::vector<std::string> out;
    out.reserve(rows_.size());
    for (auto it = rows_.rbegin(); it != rows_.rend(); ++it)
        out.push_back(it->text);
    return out;
}

std::vector<double> StrengthList::valuesInOrder() const {
    std::vector<double> out;
    out.reserve(rows_.size());
    for (const auto& r : rows_)
        out.push_back(r.value);
    return out;
}

} // namespace quarrion
