// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/library/SavedMixText.h"

#include "core/library/MaterialStore.h"
#include "core/report/ReportText.h"

namespace quarrion {

std::string savedMixLine(std::string_view lead, const SavedMix& mix) {
    ReportText line;
    line.massesAndRatiosLine(lead, mix.masses, mix.carried);
    std::string text = line.text();
    text.resize(text.size() - 2);
    return text;
}

std::string savedMixMaterials(MaterialStore& store, const SavedMix& mix) {
    std::string out;
    for (MaterialId id : mix.materials) {
        const auto found = store.find(id);
        out += out.empty() ? "" : "；";
        if (!found.ok()) {
            out += "编号" + std::to_string(id);
            continue;
        }
        out += std::string(kindTitle(found.value.kind)) + " 编号" + std::to_string(id) + "“" +
               found.value.name + "”" + (found.value.archived ? "（已归档）" : "");
    }
    return out;
}

} // namespace quarrion
