// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/form/ReportCalculator.h"
#include "core/report/MixProportion.h"

namespace quarrion {

// The masses of one mixer load of `volume` m³ of a mix per m³, admixture included, each
// rounded to one decimal as the report prints it.
MixProportion batchOf(const MixProportion& mix, double volume);

// Batch quantities: a mix per cubic metre times the volume of one mixer load.
class BatchCalculator : public ReportCalculator {
public:
    BatchCalculator(Prompter& prompter, ReportDocument& document);

    std::string_view name() const override { return "batch"; }
    std::string_view title() const override { return "投料量计算"; }

    // "取上次配合比(&I)": the mix and its admixture from the document's last mix line
    // (a line without the admixture leaves it 0).
    bool lastMix() { return fillFromLastMix(mix_, Admixture::With); }

    const MixProportion& mix() const { return mix_; }
    double volume() const { return volume_; }
    const MixProportion& batch() const { return batch_; }

protected:
    bool checkInputs() override;
    void composeReport(ReportText& report) override;

private:
    MixProportion mix_;
    double volume_ = 0;
    MixProportion batch_;
};

} // namespace quarrion
