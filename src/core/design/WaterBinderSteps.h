// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/rules/DesignParams.h"

namespace quarrion {

class ReportText;
struct WaterBinderRatio;

// The design report's two steps "计算混凝土配制强度" and "计算水胶比", printed from the
// figures and branches the rule settled (whole lines, each ending with "\r\n"). The
// method changes only the step numbers and the wording of the surplus coefficient.
void appendWaterBinderSteps(ReportText& report, const WaterBinderRatio& ratio, DesignMethod method);

} // namespace quarrion
