// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/design/DesignForm.h"

namespace quarrion {

// Mix design by the mass method: the masses of one cubic metre add up to an assumed
// mass of fresh concrete.
class MassMethodCalculator : public DesignForm {
public:
    MassMethodCalculator(Prompter& prompter, ReportDocument& document);

    std::string_view name() const override { return "mass"; }
    std::string_view title() const override { return "计算普通混凝土配合比(质量法)"; }

    double assumedMass() const { return assumedMass_; }
    double aggregateSum() const { return aggregateSum_; }

protected:
    bool checkInputs() override;
    std::optional<std::string> refusal() override { return binderRefusal(); }
    void composeReport(ReportText& report) override;

private:
    double assumedMass_ = 2400; // Mcp, kg per m3
    double aggregateSum_ = 0;   // (Mso＋Mgo)
};

} // namespace quarrion
