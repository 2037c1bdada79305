// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/design/DesignForm.h"

namespace quarrion {

// Mix design by the absolute-volume method: the volumes of the six materials and the
// entrained air fill one cubic metre, and sand and stone stand in the sand ratio.
class VolumeMethodCalculator : public DesignForm {
public:
    VolumeMethodCalculator(Prompter& prompter, ReportDocument& document);

    std::string_view name() const override { return "volume"; }
    std::string_view title() const override { return "计算普通混凝土配合比(体积法)"; }

    double aggregateVolume() const { return aggregateVolume_; }

protected:
    bool checkInputs() override;
    std::optional<std::string> refusal() override;
    void composeReport(ReportText& report) override;

private:
    double rhoC_ = 3100; // kg/m3
    double rhoF_ = 2400;
    double rhoK_ = 2900;
    double rhoS_ = 2600;
    double rhoG_ = 2700;
    double rhoW_ = 1000;
    double air_ = 1;             // % of volume
    double aggregateVolume_ = 0; // V, m3 per m3 of concrete
};

} // namespace quarrion
