// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/library/SavedMixText.h"

#include "core/library/MaterialStore.h"
#include "core/report/ReportText.h"

namespace quarrion {

// Puts a saved mix into words: the mix line comes from ReportText, the materials from the store by
// id. The list in words shows an unreadable material by its number, while the list of records
// skips missing ones and stops at other errors.
std::string savedMixLine(std::string_view lead, const SavedMix& mix) {
    ReportText line;
    line.massesAndRatiosLine(lead, mix.masses, mix.carried);
    std::string text = line.text();
    // Drops the line end, which must be two bytes long.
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

StoreResult<std::vector<Material>> savedMixMaterialList(MaterialStore& store, const SavedMix& mix) {
    StoreResult<std::vector<Material>> out;
    for (MaterialId id : mix.materials) {
        auto found = store.find(id);
        if (found.ok()) {
            out.value.push_back(std::move(found.value));
        } else if (found.status.kind != StoreStatus::Kind::NotFound) {
            // Materials gathered so far are dropped, so a failure never passes for a shorter list.
            out.value.clear();
            out.status = found.status;
            return out;
        }
    }
    return out;
}

} // namespace quarrion
