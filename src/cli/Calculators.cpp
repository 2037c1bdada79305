#include "cli/Calculators.h"

#include "core/adjust/BatchCalculator.h"
#include "core/adjust/LabCorrectCalculator.h"
#include "core/adjust/ReducerMassCalculator.h"
#include "core/adjust/ReducerVolumeCalculator.h"
#include "core/adjust/SiteMixCalculator.h"
#include "core/design/MassMethodCalculator.h"
#include "core/design/VolumeMethodCalculator.h"
#include "core/stats/StdDevCalculator.h"
#include "core/stats/WbInterpCalculator.h"

namespace quarrion::cli {

namespace {
template <typename T> std::unique_ptr<Form> make(Prompter& prompter, ReportDocument& document) {
    return std::make_unique<T>(prompter, document);
}
// The statistical aids never touch the document.
template <typename T> std::unique_ptr<Form> makeAid(Prompter& prompter, ReportDocument&) {
    return std::make_unique<T>(prompter);
}
} // namespace

const std::vector<CalculatorEntry>& calculators() {
    static const std::vector<CalculatorEntry> table = {
        {"mass", "mix design, mass method (计算普通混凝土配合比(质量法))", make<MassMethodCalculator>},
        {"volume", "mix design, volume method (计算普通混凝土配合比(体积法))", make<VolumeMethodCalculator>},
        {"reducer-mass", "water-reducer mix, mass method (掺减水剂配合比计算(质量法))",
         make<ReducerMassCalculator>},
        {"reducer-volume", "water-reducer mix, volume method (掺减水剂配合比计算(体积法))",
         make<ReducerVolumeCalculator>},
        {"site-mix", "construction mix (施工配合比计算)", make<SiteMixCalculator>},
        {"batch", "batch quantities (投料量计算)", make<BatchCalculator>},
        {"lab-correct", "laboratory mix correction (校正试验室配合比)", make<LabCorrectCalculator>},
        {"std-dev", "strength standard deviation (计算混凝土强度标准差)", makeAid<StdDevCalculator>},
        {"wb-interp", "water-binder ratio by interpolation (计算混凝土配制强度对应的水胶比(插值法))",
         makeAid<WbInterpCalculator>},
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
