#include "Calculators.h"

#include "adjust/BatchCalculator.h"

namespace quarrion::cli {

namespace {
template <typename T>
std::unique_ptr<Form> make(Prompter& prompter, ReportDocument& document) {
    return std::make_unique<T>(prompter, document);
}
} // namespace

const std::vector<CalculatorEntry>& calculators() {
    static const std::vector<CalculatorEntry> table = {
        {"batch", "batch quantities (投料量计算)", make<BatchCalculator>},
    };
    return table;
}

const CalculatorEntry* findCalculator(std::string_view name) {
    for (const auto& entry : calculators())
        if (entry.name == name)
            return &entry;
    return nullptr;
}

} // namespace quarrion::cli
