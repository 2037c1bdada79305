// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/export/FormLayout.h"

#include <optional>

namespace quarrion {

class StrengthEvaluationCalculator;

// The strength evaluation record (混凝土强度检验评定记录) of the lot as last evaluated:
// the project, part and grade at the head of every page; the strengths ten a row; n,
// mfcu, Sfcu, fcu,min, the method and λ1 to λ4 ("/" where the method takes none); each
// check with its limit and value, the verdict, and the lines to sign. Every figure is
// printed as the report prints it. Nothing when the list has no evaluation (none yet,
// or the list changed since).
std::optional<FormLayout> strengthEvaluationRecord(const StrengthEvaluationCalculator& evaluation);

inline constexpr const char* kStrengthEvaluationRecordTitle = "混凝土强度检验评定记录";
// The text of a figure the method does not use.
inline constexpr const char* kNotApplicable = "/";

} // namespace quarrion
