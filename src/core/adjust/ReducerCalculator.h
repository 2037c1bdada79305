// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// core/adjust: the calculators that start from a mix: the water reducer (this base and
// its mass and volume methods), the construction mix, batch quantities and the
// laboratory correction.

#include "core/form/ReportCalculator.h"
#include "core/report/MixProportion.h"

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

// The quantities both methods compute, masses in kg.
struct ReducerQuantities {
    ReducerBaseParameters base;
    double water = 0;       // Mw
    double waterSaved = 0;  // Mw1
    double binder = 0;      // Mb, rounded
    double binderSaved = 0; // Mbo1
    MixProportion mix;      // Mc, Mf, Mk, Ms, Mg, Mw and the admixture Ma
};

namespace reducer {

// Why a base mix cannot be carried over to a mix with a water reducer.
inline constexpr const char* kZeroBinderMessage = "基准配合比的胶凝材料用量为零，无法计算水胶比，请注意。";
inline constexpr const char* kZeroAggregateMessage = "基准配合比的砂和石子用量均为零，无法计算砂率，请注意。";
inline constexpr const char* kZeroWaterMessage = "基准配合比的用水量为零，无法计算胶凝材料用量，请注意。";
inline constexpr const char* kZeroCementMessage = "掺减水剂后的水泥用量为零，无法计算配合比，请注意。";

// Mbo, W/B, βf, βk and βs, each in the order its formula is written.
ReducerBaseParameters baseParameters(const MixProportion& base);

} // namespace reducer

// The mix with a water-reducing admixture, from a base mix, a water reduction rate μ
// and a dosage ξ (both in %). The two methods share the form's base-mix, μ and ξ
// boxes and the result rows, the input checks, the base-mix refusals, and the
// report's opening and closing; each computes and prints its own middle part.
class ReducerCalculator : public ReportCalculator {
public:
    // "取上次配合比(&I)": the base mix from the document's last mix line.
    bool lastMix() { return fillFromLastMix(base_, Admixture::Without); }
    const MixProportion& baseMix() const { return base_; }
    double mu() const { return mu_; }
    double xi() const { return xi_; }
    const MixProportion& mix() const { return mix_; }
    const MixProportion& ratios() const { return ratios_; }

protected:
    ReducerCalculator(Prompter& prompter, ReportDocument& document, std::string_view reportTitle,
                      const MixProportion& base);

    // The base mix's six boxes, then μ and ξ.
    void addBaseBoxes();
    // The mix's and the ratios' seven result boxes.
    void addResultBoxes();

    // The method's mix for the form's inputs with reduction rate `mu`, nothing kept.
    virtual MixProportion mixWith(double mu) const = 0;
    // Why the method has no result beyond the base mix's own refusals, or nothing.
    virtual std::optional<std::string> methodRefusal(const ReducerBaseParameters&) const {
        return std::nullopt;
    }
    // Computes and keeps the method's quantities from the form's inputs and μ.
    virtual const ReducerQuantities& computeQuantities() = 0;
    // The method's lines between the heading of the mix with the reducer and "四、".
    virtual void appendMethodLines(ReportText& report) const = 0;

    MixProportion base_;
    double mu_ = 10;
    double xi_ = 1.5;

private:
    bool checkInputs() final;
    std::optional<std::string> refusal() final;
    void composeReport(ReportText& report) final;

    void appendOpening(ReportText& report, const ReducerBaseParameters& p) const;
    void appendClosing(ReportText& report);

    std::string_view reportTitle_;
    MixProportion mix_;
    MixProportion ratios_;
};

} // namespace quarrion
