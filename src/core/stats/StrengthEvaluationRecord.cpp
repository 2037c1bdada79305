// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/stats/StrengthEvaluationRecord.h"

#include "core/report/NumberText.h"
#include "core/stats/StrengthEvaluationCalculator.h"

#include <string>
#include <utility>
#include <vector>

namespace quarrion {

namespace {

using Method = StrengthEvaluationCalculator::Method;

// Also sets the number of strength columns. Widths in every table here add up to 160, in this one
// as 20 + 10 × 14, so changing the count means changing the widths too.
constexpr std::size_t kValuesPerRow = 10;

// The span counts table columns, and the spans of a row must add up to the table's column count.
FormCell label(std::string text, int span = 1) {
    return {std::move(text), span, CellAlign::Left, false, false};
}
FormCell value(std::string text, int span = 1) {
    return {std::move(text), span, CellAlign::Centre, false, false};
}
FormCell figure(double v, int decimals) {
    return value(formatFigure(v, decimals));
}
// A figure the method gives, or "/" where it gives none.
FormCell figureIf(bool given, double v, int decimals) {
    return given ? figure(v, decimals) : value(kNotApplicable);
}

// Project, part, grade and the standard the lot is judged by: at the head of every page.
FormTable lotTable(const StrengthEvaluationCalculator& e) {
    FormTable t;
    t.columns = {25, 55, 25, 55};
    // Project and part are read from their boxes when the record is made, while the grade below is
    // the one kept by the evaluation, even if another has been picked in the list since.
    t.rows.push_back({{label("工程名称"), label(e.project(), 3)}});
    t.rows.push_back({{label("结构部位"), label(e.part()), label("强度等级"),
                       value("C" + std::to_string(static_cast<int>(e.gradeStrengthUsed())))}});
    t.rows.push_back({{label("评定依据"), label("GB/T 50107-2010《混凝土强度检验评定标准》", 3)}});
    return t;
}

// The strengths in the order they were entered, ten a row, each row named by the groups
// it holds ("11～20").
FormTable strengthTable(const StrengthEvaluationCalculator& e) {
    FormTable t;
    t.columns = {20};
    // Keeps the first width of 20 and appends ten of 14.
    t.columns.resize(1 + kValuesPerRow, 14);
    t.header.push_back({{label("试件强度 fcu,i（MPa）", 1 + static_cast<int>(kValuesPerRow))}});
    const std::vector<double> values = e.strengths().valuesInOrder();
    for (std::size_t first = 0; first < values.size(); first += kValuesPerRow) {
        const std::size_t last = std::min(first + kValuesPerRow, values.size());
        FormRow row;
        // The name covers the full ten places even when the row is not full: 23 strengths give a
        // last row named 21 to 30 with three figures and seven empty cells.
        row.cells.push_back(value(std::to_string(first + 1) + "～" + std::to_string(first + kValuesPerRow)));
        // Runs to the full width, not to last, so that each row has its eleven cells.
        for (std::size_t i = first; i < first + kValuesPerRow; ++i)
            row.cells.push_back(i < last ? figure(values[i], 1) : value({}));
        t.rows.push_back(std::move(row));
    }
    return t;
}

// n, mfcu, Sfcu, fcu,min, the method and its coefficients, and the standard deviation
// the checks took.
FormTable statisticsTable(const StrengthEvaluationCalculator& e) {
    const Method method = e.method();
    const bool unknown = method == Method::UnknownSigma;
    const bool nonStatistical = method == Method::NonStatistical;
    const bool known = method == Method::KnownSigma;
    FormTable t;
    t.columns = {52, 28, 52, 28};
    // Taken from the form's result box, so the record names the method in the same words.
    t.rows.push_back({{label("评定方法"), value(e.findBox("method")->text, 3)}});
    t.rows.push_back({{label("试件组数 n"), value(std::to_string(e.count())), label("强度平均值 mfcu（MPa）"),
                       figure(e.mean(), 1)}});
    // This is the lot's own deviation, before the 2.5 floor; a single group has none and gets the
    // slash.
    t.rows.push_back({{label("强度标准差 Sfcu（MPa）"), figureIf(e.count() >= 2, e.lotSd(), 2),
                       label("强度最小值 fcu,min（MPa）"), figure(e.min(), 1)}});
    // For a non-statistical lot this row shows slashes and the next one 1.15 and 0.95, or 1.10 and
    // 0.95 from C60 up.
    t.rows.push_back({{label("合格评定系数 λ1"), figureIf(unknown, e.lambda(1), 2), label("合格评定系数 λ2"),
                       figureIf(unknown, e.lambda(2), 2)}});
    t.rows.push_back({{label("合格评定系数 λ3"), figureIf(nonStatistical, e.lambda(3), 2),
                       label("合格评定系数 λ4"), figureIf(nonStatistical, e.lambda(4), 2)}});
    // The left figure is what was typed and the right one what the checks took: a typed σ0 of 2
    // shows as 2.00 beside 2.50. With σ unknown the left is a slash and the right the floored
    // Sfcu, and a non-statistical lot has slashes in both.
    t.rows.push_back(
        {{label("检验期标准差 σ0（MPa）"), figureIf(known, e.sigma0Typed(), 2),
          label("评定取用标准差（MPa）"), known ? figure(e.sigma0Used(), 2) : figureIf(unknown, e.sd(), 2)}});
    t.keepWithNext = true;
    return t;
}

// Each check with its limit and the value held against it, then the verdict.
FormTable checksTable(const StrengthEvaluationCalculator& e) {
    FormTable t;
    t.columns = {70, 30, 30, 30};
    t.rows.push_back({{value("评定条件"), value("限值（MPa）"), value("实际值（MPa）"), value("结论")}});
    // Two rows for a lot with σ unknown or judged non-statistically, three with σ known. The
    // condition always reads ≥, even for a check that failed; the last cell tells the outcome.
    for (const LimitCheck& c : e.checks())
        t.rows.push_back({{label(c.actualName + " ≥ " + c.limitName), figure(c.limit, 2), figure(c.actual, 1),
                           value(c.pass ? "满足" : "不满足")}});
    FormCell verdict = value(e.pass() ? "合格" : "不合格", 3);
    verdict.bold = true;
    FormCell verdictLabel = label("评定结论");
    verdictLabel.bold = true;
    t.rows.push_back({{verdictLabel, verdict}});
    t.keepWithNext = true;
    return t;
}

} // namespace

std::optional<FormLayout> strengthEvaluationRecord(const StrengthEvaluationCalculator& evaluation) {
    // Without this guard the builders would print a cleared evaluation as zeros with a failing
    // verdict, since pass() is false then.
    if (evaluation.checks().empty())
        return std::nullopt;
    FormLayout form;
    form.title = kStrengthEvaluationRecordTitle;
    // Only the lot table goes into the page header; the body tables follow in reading order, from
    // the strengths to the lines to sign.
    form.pageHeader.push_back(lotTable(evaluation));
    form.body.push_back(strengthTable(evaluation));
    form.body.push_back(statisticsTable(evaluation));
    form.body.push_back(checksTable(evaluation));
    form.body.push_back(signatureLines());
    return form;
}

} // namespace quarrion
