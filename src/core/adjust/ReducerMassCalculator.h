// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/adjust/ReducerCalculator.h"

namespace quarrion {

// The mix with a water-reducing admixture by the mass method: the water is cut by
// the reduction rate, the binder in proportion to it so that the water-binder ratio
// and the binder shares stay, and the binder removed goes to sand and stone in the
// base sand ratio.
class ReducerMassCalculator : public ReducerCalculator {
public:
    // Mw is rounded.
    using Quantities = ReducerQuantities;

    ReducerMassCalculator(Prompter& prompter, ReportDocument& document);

    std::string_view name() const override { return "reducer-mass"; }
    std::string_view title() const override { return "掺减水剂配合比计算(质量法)"; }

    const Quantities& quantities() const { return q_; }

    // The whole calculation from a base mix, a reduction rate and a dosage (both in %).
    static Quantities compute(const MixProportion& base, double mu, double xi);

protected:
    MixProportion mixWith(double mu) const override { return compute(base_, mu, xi_).mix; }
    const ReducerQuantities& computeQuantities() override { return q_ = compute(base_, mu_, xi_); }
    void appendMethodLines(ReportText& report) const override;

private:
    Quantities q_;
};

} // namespace quarrion
