#pragma once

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
    std::string_view name;
    std::string_view description;
    std::unique_ptr<Form> (*make)(Prompter&, ReportDocument&);
};

// The calculators the command line offers, in the menu's order.
const std::vector<CalculatorEntry>& calculators();
const CalculatorEntry* findCalculator(std::string_view name);

} // namespace quarrion::cli
