// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// core/stats: the calculators on test results: the strength standard deviation and
// the water–binder ratio by interpolation, which write no report, and the strength
// evaluation of a lot by GB/T 50107-2010, which does; the strength list, the pasted
// text and the imported table they read their strengths from.

#include "core/form/Form.h"

namespace quarrion {

// The water-binder ratio for a required strength, interpolated linearly between two
// test mixes and cut (not rounded) to three decimals. It writes no report.
class WbInterpCalculator : public Form {
public:
    explicit WbInterpCalculator(Prompter& prompter);

    std::string_view name() const override { return "wb-interp"; }
    std::string_view title() const override { return "计算混凝土配制强度对应的水胶比(插值法)"; }

    bool calculate() override;

    double strength1() const { return strength1_; }
    double wb1() const { return wb1_; }
    double strength2() const { return strength2_; }
    double wb2() const { return wb2_; }
    double requiredStrength() const { return requiredStrength_; }
    double wbResult() const { return wbResult_; }

private:
    double strength1_ = 0;
    double wb1_ = 0;
    double strength2_ = 0;
    double wb2_ = 0;
    double requiredStrength_ = 0;
    double wbResult_ = 0;
};

// Refused: two test mixes of the same strength give no line to interpolate on.
inline constexpr const char* kWbInterpEqualStrengthsMessage = "两个试配的混凝土强度不应相等，请注意。";

} // namespace quarrion
