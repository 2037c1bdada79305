#include "Calculators.h"

#include "adjust/BatchCalculator.h"
#include "design/MassMethodCalculator.h"
#include "design/VolumeMethodCalculator.h"

namespace quarrion::cli {

namespace {
template <typename T>
std::unique_ptr<Form> make(Prompter& prompter, ReportDocument& document) {
    return std::make_unique<T>(prompter, document);
}
} // namespace

const std::vector<CalculatorEntry>& calculators() {
    static const std::vector<CalculatorEntry> table = {
        {"mass", "mix design, mass method (计算普通混凝土配合比(质量法))", make<MassMethodCalculator>},
        {"volume", "mix design, volume method (计算普通混凝土配合比(体积法))", make<VolumeMethodCalculator>},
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
