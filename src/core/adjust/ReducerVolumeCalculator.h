// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/adjust/ReducerCalculator.h"

namespace quarrion {

// The material densities of the volume method, kg/m3.
struct ReducerDensities {
    double cement = 0; // ρc
    double flyAsh = 0; // ρf
    double slag = 0;   // ρk
    double sand = 0;   // ρs
    double stone = 0;  // ρg
    double water = 0;  // ρw
};

// The mix with a water-reducing admixture by the volume method: water and binder are
// cut as by the mass method, and the absolute volume the saved cement, fly ash, slag
// powder and water leave empty is filled with sand and stone in the base sand ratio.
class ReducerVolumeCalculator : public ReducerCalculator {
public:
    // The quantities of one calculation, masses in kg; Mw is not rounded, and the mix
    // carries Ms and Mg rounded and Ma dosed on the cement (rounded).
    struct Quantities : ReducerQuantities {
        double flyAshSaved = 0;     // Mf1
        double slagSaved = 0;       // Mk1
        double cementSaved = 0;     // Mc1
        double binderAdmixture = 0; // Ma from the binder, rounded (printed only)
        double volumeFreed = 0;     // V1, m3
        double sandAdded = 0;       // Ms1
        double stoneAdded = 0;      // Mg1
    };

    ReducerVolumeCalculator(Prompter& prompter, ReportDocument& document);

    std::string_view name() const override { return "reducer-volume"; }
    std::string_view title() const override { return "掺减水剂配合比计算(体积法)"; }

    const ReducerDensities& densities() const { return rho_; }
    const Quantities& quantities() const { return q_; }

    // The whole calculation from a base mix, a reduction rate and a dosage (both in %)
    // and the densities.
    static Quantities compute(const MixProportion& base, double mu, double xi, const ReducerDensities& rho);

protected:
    MixProportion mixWith(double mu) const override { return compute(base_, mu, xi_, rho_).mix; }
    std::optional<std::string> methodRefusal(const ReducerBaseParameters& p) const override;
    const ReducerQuantities& computeQuantities() override { return q_ = compute(base_, mu_, xi_, rho_); }
    void appendMethodLines(ReportText& report) const override;

private:
    ReducerDensities rho_;
    Quantities q_;
};

} // namespace quarrion
