#pragma once

#include "core/adjust/ReducerMassCalculator.h"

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
class ReducerVolumeCalculator : public ReportCalculator {
public:
    // The quantities of one calculation, masses in kg.
    struct Quantities {
        ReducerBaseParameters base;
        double water = 0;           // Mw, not rounded
        double waterSaved = 0;      // Mw1
        double binder = 0;          // Mb, rounded
        double binderSaved = 0;     // Mbo1
        double flyAshSaved = 0;     // Mf1
        double slagSaved = 0;       // Mk1
        double cementSaved = 0;     // Mc1
        double binderAdmixture = 0; // Ma from the binder, rounded (printed only)
        double volumeFreed = 0;     // V1, m3
        double sandAdded = 0;       // Ms1
        double stoneAdded = 0;      // Mg1
        MixProportion mix;          // Mc, Mf, Mk, Ms, Mg (rounded), Mw and Ma from the cement (rounded)
    };

    ReducerVolumeCalculator(Prompter& prompter, ReportDocument& document);

    std::string_view name() const override { return "reducer-volume"; }
    std::string_view title() const override { return "掺减水剂配合比计算(体积法)"; }

    const MixProportion& baseMix() const { return base_; }
    double mu() const { return mu_; }
    double xi() const { return xi_; }
    const ReducerDensities& densities() const { return rho_; }
    const Quantities& quantities() const { return q_; }
    const MixProportion& mix() const { return mix_; }
    const MixProportion& ratios() const { return ratios_; }

    // The whole calculation from a base mix, a reduction rate and a dosage (both in %)
    // and the densities.
    static Quantities compute(const MixProportion& base, double mu, double xi, const ReducerDensities& rho);

protected:
    bool checkInputs() override;
    std::optional<std::string> refusal() override;
    void composeReport(ReportText& report) override;

private:
    MixProportion base_;
    double mu_ = 0;
    double xi_ = 0;
    ReducerDensities rho_;
    Quantities q_;
    MixProportion mix_;
    MixProportion ratios_;
};

} // namespace quarrion
