// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/MixJson.h"

#include "cli/Json.h"
#include "core/library/SavedMix.h"
#include "core/library/SavedMixCost.h"
#include "core/report/NumberText.h"

#include <optional>
#include <string_view>

namespace quarrion::cli {

namespace {

// Builds the JSON object of a saved mix by joining strings: a small helper turns each value into
// finished JSON text, and mixJson puts these together under fixed keys. Empty strings and absent
// numbers become null, so that a reader can tell a value not given from a real 0. The library is
// not read here; the costs come from the caller, already worked out.
std::string text(const std::string& value) {
    return value.empty() ? "null" : jsonString(value);
}

std::string number(const std::optional<double>& value) {
    return value ? jsonNumber(*value) : "null";
}

// A known cost as printed, one decimal.
std::string cost(const MixCost& cost) {
    return cost.known() ? jsonNumber(printedValue(cost.total, 1)) : "null";
}

} // namespace

std::string mixJson(const SavedMix& m, bool withReport, const SavedMixCosts* costs) {
    std::string out = "{\"number\": " + jsonString(m.number) + ", \"project\": " + text(m.project) +
                      ", \"part\": " + text(m.part) + ", \"grade\": " + number(m.grade) +
                      ", \"slump\": " + number(m.slump) + ", \"method\": " + text(m.method) +
                      ", \"designer\": " + text(m.designer) + ", \"date\": " + text(m.date) +
                      ", \"status\": " + jsonString(statusTitle(m.status)) + ", \"notes\": " + text(m.notes);
    const MixProportion& masses = m.masses;
    // The admixture follows m.carried, not the mass itself: a mix without a water reducer gives
    // null whatever the field holds, and one with it may still give 0.
    out += ", \"water\": " + jsonNumber(masses.water) + ", \"cement\": " + jsonNumber(masses.cement) +
           ", \"flyAsh\": " + jsonNumber(masses.flyAsh) + ", \"slag\": " + jsonNumber(masses.slag) +
           ", \"sand\": " + jsonNumber(masses.sand) + ", \"stone\": " + jsonNumber(masses.stone) +
           ", \"admixture\": " + (m.carried == Admixture::With ? jsonNumber(masses.admixture) : "null");
    out += ", \"wb\": " + jsonNumber(m.wb) + ", \"sandRatio\": " + jsonNumber(m.sandRatio) +
           ", \"materials\": [";
    for (std::size_t i = 0; i < m.materials.size(); ++i)
        out += (i > 0 ? ", " : "") + std::to_string(m.materials[i]);
    // Both cost keys are written even without costs, as null, so that only report can be absent
    // from the object.
    out += "], \"cost\": " + (costs ? cost(costs->today) : "null") +
           ", \"costAtDate\": " + (costs ? cost(costs->atDate) : "null");
    if (withReport)
        out += ", \"report\": " + jsonString(m.report);
    return out + "}";
}

} // namespace quarrion::cli
