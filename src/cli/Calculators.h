// SPDX-License-Identifier: GPL-3.0-or-later
// The calculators quarrion-calc offers: each one's factory, English description and
// steps beyond NAME=VALUE and calculate, with its name and title as its form gives them.
#pragma once

#include "cli/ButtonSteps.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quarrion {
class Form;
class Prompter;
class ReportDocument;
} // namespace quarrion

namespace quarrion::cli {

struct CalculatorEntry {
    using Factory = std::unique_ptr<Form> (*)(Prompter&, ReportDocument&);

    std::string name;             // the form's name() ("batch")
    std::string title;            // the form's title() ("投料量计算")
    std::string_view description; // in English ("batch quantities")
    Factory make;
    ButtonSteps steps; // its buttons other than calculate
};

// The calculators the command line offers, in the menu's order.
const std::vector<CalculatorEntry>& calculators();
const CalculatorEntry* findCalculator(std::string_view name);

} // namespace quarrion::cli
