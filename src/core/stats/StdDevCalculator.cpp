// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/stats/StdDevCalculator.h"

#include "core/report/NumberText.h"
#include "core/report/RoundTo.h"

namespace quarrion {

namespace {
constexpr double kMinStrength = 0;
constexpr double kMaxStrength = 500;
constexpr int kMinRows = 30;
constexpr const char* kRangeMessage = "“请填入一个在0和500之间的数字。”";
constexpr const char* kNotPositiveMessage = "砼试件强度应大于零。";
constexpr const char* kTooFewRowsMessage = "规范要求砼试件强度数据不少于30组。";
} // namespace

StdDevCalculator::StdDevCalculator(Prompter& prompter) : Form(prompter) {
    Box& s = addBox("strength", strength_, BoxRole::Input, "输入试件强度 MPa");
    s.singlePrecision = true;
    s.significantDigits = 6;
    // The text is formed here because the number of digits is set only after addBox has returned
    // the box.
    s.text = formatBox(strength_, s.significantDigits);
    addBox("rowCount", rowCount_, BoxRole::Result, "混凝土强度试件组数");
    addBox("stdDev", stdDev_, BoxRole::Result, "混凝土强度标准差MPa");
}

bool StdDevCalculator::add() {
    // Kept so that a number outside the range can be undone after the form has been read.
    const double previous = strength_;
    if (!readForm())
        return false;
    // Written as a negated test so that NaN, which fails both comparisons, is refused as well.
    if (!(strength_ >= kMinStrength && strength_ <= kMaxStrength)) {
        strength_ = previous;
        frameworkMessage(kRangeMessage, "strength");
        return false;
    }
    // Of the values that pass the range test, zero is the one stopped here. It gets its own
    // message, and the previous value is not put back.
    if (!(strength_ > 0)) {
        inform(kNotPositiveMessage);
        return false;
    }
    strengths_.add(strength_);
    // The value is reset after it has gone into the list, and writeForm then shows the cleared box
    // and the new count together.
    strength_ = 0;
    rowCount_ = static_cast<double>(strengths_.size());
    writeForm();
    return true;
}

void StdDevCalculator::selectRow(int row) {
    strengths_.selectRow(row);
}

void StdDevCalculator::deleteSelected() {
    strengths_.deleteSelected();
    rowCount_ = static_cast<double>(strengths_.size());
    writeForm();
}

bool StdDevCalculator::calculate() {
    const auto n = static_cast<double>(strengths_.size());
    // 29 rows are refused and 30 accepted. A refusal leaves the earlier deviation in place, as do
    // adding and deleting rows, so stdDev_ belongs to the last successful calculation.
    if (strengths_.size() < static_cast<std::size_t>(kMinRows)) {
        inform(kTooFewRowsMessage);
        return false;
    }
    stdDev_ = RoundTo(strengths_.sampleStandardDeviation(), 2);
    rowCount_ = n;
    writeForm();
    return true;
}

std::vector<ExtraResult> StdDevCalculator::extraResults() const {
    return {{"rows", rows()}};
}

} // namespace quarrion
