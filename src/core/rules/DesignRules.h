// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// core/rules: the tables and rules of JGJ 55-2011 the design forms use: DesignParams,
// σ, γc, γf, γs, the water–binder ratio, the water content and the sand ratio.

#include "core/rules/DesignParams.h"

namespace quarrion {

class Prompter;
class ReportText;

// The preparation strength and the water–binder ratio: settles σ, fcu,o, γc, fce, γf,
// γs and fb on their branches, always wbComputed, and appends the two report steps
// (whole lines, each ending with "\r\n"). A ratio outside
// 0.40–0.70 is told through `prompter` and nothing is undone. wb, the water content and
// the sand ratio are left to the caller.
void ComputeWaterBinderRatio(DesignParams& params, DesignMethod method, ReportText& report,
                             Prompter& prompter);

// The suggested water per m3 (kg) from the slump, the coarse aggregate and the sand;
// also sets sandTypeText.
void ComputeWaterContent(DesignParams& params);

// The suggested sand ratio (%) from the form's water–binder ratio, the coarse
// aggregate, the slump and the sand.
void ComputeSandRatio(DesignParams& params);

// The message for a computed water–binder ratio outside 0.40–0.70.
inline constexpr const char* kWaterBinderRangeMessage =
    "混凝土水胶比应控制在0.40～0.70 范围内，现计算出的水胶比超出此范围内。";

} // namespace quarrion
