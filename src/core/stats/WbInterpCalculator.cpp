// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/stats/WbInterpCalculator.h"

#include "core/form/ReportCalculator.h"

#include <cmath>

namespace quarrion {

namespace {
// A calculation reads the form, refuses values that give no usable line or a target outside it,
// then interpolates and writes the form back. The result field is assigned only after the last
// check.
constexpr const char* kNotPositiveMessage = "混凝土强度和水胶比数值应大于零。";
constexpr const char* kOutsideMessage = "要求混凝土配制强度应在已知两个试配的混凝土强度之间。";
} // namespace

WbInterpCalculator::WbInterpCalculator(Prompter& prompter) : Form(prompter) {
    // In the tab order: both strengths, then both ratios.
    addBox("strength1", strength1_, BoxRole::Input, "试配强度1");
    addBox("strength2", strength2_, BoxRole::Input, "试配强度2");
    addBox("wb1", wb1_, BoxRole::Input, "→试配水胶比1");
    addBox("wb2", wb2_, BoxRole::Input, "→试配水胶比2");
    addBox("requiredStrength", requiredStrength_, BoxRole::Input, "要求配制强度");
    addBox("wbResult", wbResult_, BoxRole::Result, "—→水胶比");
}

bool WbInterpCalculator::calculate() {
    if (!readForm())
        return false;

    // Negating the whole condition also refuses a NaN, which a test for <= 0 would let through.
    if (!(strength1_ > 0 && strength2_ > 0 && wb1_ > 0 && wb2_ > 0 && requiredStrength_ > 0)) {
        inform(kNotPositiveMessage);
        return false;
    }
    // Equal strengths would make the divisor of the interpolation zero.
    if (strength1_ == strength2_) {
        inform(kWbInterpEqualStrengthsMessage);
        return false;
    }
    // The mixes may be entered in either order, and both end points count as between.
    const bool between = strength1_ < strength2_
                             ? strength1_ <= requiredStrength_ && requiredStrength_ <= strength2_
                             : strength2_ <= requiredStrength_ && requiredStrength_ <= strength1_;
    if (!between) {
        inform(kOutsideMessage);
        return false;
    }
    // Strengths 30 and 45 with ratios 0.6 and 0.5, required 35: -0.1 × 5 / 15 + 0.6 = 0.5667, cut
    // to 0.566.
    const double wb = (wb2_ - wb1_) * (requiredStrength_ - strength1_) / (strength2_ - strength1_) + wb1_;
    const double result = std::trunc(wb * 1000) * 0.001;
    if (!std::isfinite(result)) {
        inform(kNoResultMessage);
        return false;
    }
    wbResult_ = result;
    writeForm();
    return true;
}

} // namespace quarrion
