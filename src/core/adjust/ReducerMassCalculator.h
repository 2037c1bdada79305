#pragma once

#include "core/form/ReportCalculator.h"
#include "core/report/MixProportion.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace quarrion {

// What both water-reducer methods derive from the base mix alone, percentages in percent.
struct ReducerBaseParameters {
    double binder = 0;           // Mbo = Mco + Mfo + Mko
    double waterBinderRatio = 0; // W/B = Mwo / Mbo
    double flyAshShare = 0;      // βf, of the binder
    double slagShare = 0;        // βk, of the binder
    double sandRatio = 0;        // βs, rounded to one decimal
};

namespace reducer {

// The base mix's six boxes as the dialogs label them, in the row's order.
inline constexpr std::array<const char*, 7> kMaterialLabels = {"水泥", "粉煤灰", "矿渣粉", "砂",
                                                               "石子", "水",     "减水剂"};

// Why a base mix cannot be carried over to a mix with a water reducer.
inline constexpr const char* kZeroBinderMessage = "基准配合比的胶凝材料用量为零，无法计算水胶比，请注意。";
inline constexpr const char* kZeroAggregateMessage = "基准配合比的砂和石子用量均为零，无法计算砂率，请注意。";
inline constexpr const char* kZeroWaterMessage = "基准配合比的用水量为零，无法计算胶凝材料用量，请注意。";
inline constexpr const char* kZeroCementMessage = "掺减水剂后的水泥用量为零，无法计算配合比，请注意。";

// Mbo, W/B, βf, βk and βs, each in the order its formula is written.
ReducerBaseParameters baseParameters(const MixProportion& base);

// The divisors the base mix supplies (binder, sand plus stone, water), in the order
// the calculation meets them.
std::optional<std::string> baseMixRefusal(const MixProportion& base, const ReducerBaseParameters& p);

// Both reports from the first section to the heading of the mix with the reducer.
void appendOpening(ReportText& report, const MixProportion& base, double mu, double xi,
                   const ReducerBaseParameters& p);

// The last line of both reports (the mix with its ratios) and the empty line after it.
void appendClosing(ReportText& report, const MixProportion& mix);

// Every ratio to cement as the result row shows it: 1 for cement, then the quotients.
MixProportion ratiosOf(const MixProportion& mix);

} // namespace reducer

// The mix with a water-reducing admixture by the mass method: the water is cut by
// the reduction rate, the binder in proportion to it so that the water-binder ratio
// and the binder shares stay, and the binder removed goes to sand and stone in the
// base sand ratio.
class ReducerMassCalculator : public ReportCalculator {
public:
    // The quantities of one calculation, masses in kg.
    struct Quantities {
        ReducerBaseParameters base;
        double water = 0;       // Mw, rounded
        double waterSaved = 0;  // Mw1
        double binder = 0;      // Mb, rounded
        double binderSaved = 0; // Mbo1
        MixProportion mix;      // Mc, Mf, Mk, Ms, Mg, Mw and the admixture Ma
    };

    ReducerMassCalculator(Prompter& prompter, ReportDocument& document);

    std::string_view name() const override { return "reducer-mass"; }
    std::string_view title() const override { return "掺减水剂配合比计算(质量法)"; }

    const MixProportion& baseMix() const { return base_; }
    double mu() const { return mu_; }
    double xi() const { return xi_; }
    const Quantities& quantities() const { return q_; }
    const MixProportion& mix() const { return mix_; }
    const MixProportion& ratios() const { return ratios_; }

    // The whole calculation from a base mix, a reduction rate and a dosage (both in %).
    static Quantities compute(const MixProportion& base, double mu, double xi);

protected:
    bool checkInputs() override;
    std::optional<std::string> refusal() override;
    void composeReport(ReportText& report) override;

private:
    MixProportion base_;
    double mu_ = 0;
    double xi_ = 0;
    Quantities q_;
    MixProportion mix_;
    MixProportion ratios_;
};

} // namespace quarrion
