// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The tables of the calculators that show them, as workbooks: each calculator's last
// result, as its dialog's tables and its report show it. Nothing before a calculation
// that gave one.

#include "core/export/Workbook.h"

#include <optional>
#include <string>
#include <string_view>

namespace quarrion {

class ComplianceCheckCalculator;
class Form;
class LeastCostCalculator;
class SeriesDesignCalculator;
class StrengthEvaluationCalculator;
class TrialMixCalculator;

// The series: one row per grade, a refused grade with its grade and its note only.
std::optional<Workbook> seriesWorkbook(const SeriesDesignCalculator& series, const std::string& date);
// The compliance check: its rows, then the mix's figures and the verdict.
std::optional<Workbook> complianceWorkbook(const ComplianceCheckCalculator& check, const std::string& date);
// The strength evaluation: the strengths in the order they were added on one sheet;
// the lot's statistics and coefficients, the checks with their limits and the verdict
// on a second.
std::optional<Workbook> evaluationWorkbook(const StrengthEvaluationCalculator& evaluation,
                                           const std::string& date);
// The trial mixes: the three mixes with their 28-day strengths (and the settled mix
// once there is one) on one sheet; the strength line, the chosen W/B and the density
// correction on a second, once the mix is settled.
std::optional<Workbook> trialWorkbook(const TrialMixCalculator& trial, const std::string& date);

// The least-cost design: every candidate as the dialog's table has it, cheapest first;
// below them the prices and the chosen mix with its cost and saving.
std::optional<Workbook> leastCostWorkbook(const LeastCostCalculator& design, const std::string& date);

// Whether the calculator has a result whose tables the functions above would give,
// without making them.
bool hasWorkbook(const SeriesDesignCalculator& series);
bool hasWorkbook(const ComplianceCheckCalculator& check);
bool hasWorkbook(const StrengthEvaluationCalculator& evaluation);
bool hasWorkbook(const TrialMixCalculator& trial);
bool hasWorkbook(const LeastCostCalculator& design);

// A calculator's workbook, from the form it is: quarrion-calc --xlsx. Nothing when the
// form has no result to show yet.
using FormWorkbook = std::optional<Workbook> (*)(const Form& form, const std::string& date);
// The one for the calculator named `name` ("series"); none for a calculator without tables.
FormWorkbook findFormWorkbook(std::string_view name);

} // namespace quarrion
