// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/form/ReportCalculator.h"
#include "core/report/MixProportion.h"

namespace quarrion {

// The moisture contents in percent, as entered, of the materials that bring water to site.
struct SiteMoisture {
    double flyAsh = 0; // ωf
    double slag = 0;   // ωk
    double sand = 0;   // ωs
    double stone = 0;  // ωg
};

// The construction mix of a base mix per m³, each mass rounded to one decimal as the
// report prints it: the moist materials weigh more, and the water they bring (reckoned on
// the base masses) comes off the mixing water. The admixture is not carried (0).
MixProportion constructionMix(const MixProportion& base, const SiteMoisture& moisture);

// Construction mix: the base mix corrected for the moisture that the fly ash, the
// slag powder, the sand and the stone bring to site; that water comes off the
// mixing water.
class SiteMixCalculator : public ReportCalculator {
public:
    SiteMixCalculator(Prompter& prompter, ReportDocument& document);

    std::string_view name() const override { return "site-mix"; }
    std::string_view title() const override { return "施工配合比计算"; }

    // "取上次配合比(&I)": the base mix from the document's last mix line.
    bool lastMix() { return fillFromLastMix(base_, Admixture::Without); }

    const MixProportion& base() const { return base_; }
    const MixProportion& site() const { return site_; }
    // Each material over cement; cement's own ratio is 1.
    const MixProportion& ratios() const { return ratios_; }

protected:
    bool checkInputs() override;
    std::optional<std::string> refusal() override;
    void composeReport(ReportText& report) override;

private:
    MixProportion base_;
    // Moisture contents in percent, as entered.
    double omegaF_ = 0;
    double omegaK_ = 0;
    double omegaS_ = 0;
    double omegaG_ = 0;
    MixProportion site_;
    MixProportion ratios_;
};

// Refused: the construction cement mass is 0, so no ratio to cement exists.
inline constexpr const char* kSiteMixZeroCementMessage = "水泥用量为零，无法计算配合比，请注意。";

} // namespace quarrion
