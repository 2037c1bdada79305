// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/MaterialSteps.h"

#include "cli/StepContext.h"
#include "core/library/MaterialFill.h"
#include "core/library/MaterialStore.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace quarrion::cli {

namespace {

// "12 水泥“P·O 42.5”"
std::string described(const Material& m) {
    return std::to_string(m.id) + " " + std::string(kindTitle(m.kind)) + "“" + m.name + "”";
}

// Accepts digits only and otherwise gives nullopt, which findMaterial takes to mean a name. "12"
// gives 12, while "12a", "-3" and a digit string too large for MaterialId are looked up as names.
std::optional<MaterialId> parseId(const std::string& text) {
    MaterialId id = 0;
    const char* last = text.data() + text.size();
    // from_chars stops at the first character it cannot use, so end must equal last; the digit
    // check below also turns away a minus sign.
    const auto [end, ec] = std::from_chars(text.data(), last, id);
    if (text.empty() || ec != std::errc() || end != last ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return id;
}

// The material the value names, or the usage error's text.
std::string findMaterial(MaterialStore& store, const std::string& value, Material& found) {
    // An empty return means success with `found` filled; other text is the usage error. An ID is
    // looked up first, so a material whose name is a plain number is reached by its ID.
    if (const auto id = parseId(value)) {
        auto result = store.find(*id);
        if (result.status.kind == StoreStatus::Kind::NotFound)
            return "the library has no material " + value;
        // A store that fails is no mistake in the step's words, so it leaves as an exception
        // instead of a usage text.
        if (!result.ok())
            throw LibraryError{result.status.message};
        found = std::move(result.value);
        if (found.archived)
            return "material " + described(found) + " is archived";
        return {};
    }
    auto named = store.findByName(value);
    if (!named.ok())
        throw LibraryError{named.status.message};
    // Archived materials go before the counting, so an archived namesake causes no ambiguity: of
    // two with the name, one archived, the other is taken.
    std::erase_if(named.value, [](const Material& m) { return m.archived; });
    if (named.value.empty())
        return "the library has no material named '" + value + "' (that is not archived)";
    if (named.value.size() > 1) {
        std::string which;
        for (const auto& m : named.value)
            which += (which.empty() ? "" : ", ") + described(m);
        return "'" + value + "' names " + std::to_string(named.value.size()) + " materials (" + which +
               "): give its ID";
    }
    found = std::move(named.value.front());
    return {};
}

} // namespace

// The step's action answers with an empty string when the form was filled, or with a usage error's
// text. The checks come before the form is changed, so a refused value leaves the boxes alone.
ButtonStep materialStep() {
    ButtonStep step{"material",
                    ButtonStep::Takes::Value,
                    "ID|NAME",
                    "fill the boxes from a library material, as 选用材料(&M)... does",
                    "press 选用材料(&M)... and choose material ID (or the one named NAME) in its kind's list",
                    {}};
    step.pressIn = [](Form& form, const std::string& value, StepContext& context) -> std::string {
        if (value.empty())
            return "material takes a material's ID or name (quarrion-calc materials list)";
        if (!context.library)
            return "no material library here";
        Material material;
        if (std::string error = findMaterial(context.library(), value, material); !error.empty())
            return error;
        const std::vector<MaterialKind> kinds = materialKindsOf(form);
        if (std::find(kinds.begin(), kinds.end(), material.kind) == kinds.end()) {
            std::string taken;
            for (const MaterialKind kind : kinds)
                taken += (taken.empty() ? "" : ", ") + std::string(kindId(kind));
            return std::string(form.name()) + " takes no " + std::string(kindId(material.kind)) + " (" +
                   taken + ")";
        }
        std::vector<Material> chosen = form.chosenMaterials();
        // The new material replaces the one chosen earlier for its kind, so there is one choice
        // per kind after material=3 and then material=5 of the same kind. This must precede the
        // push_back, which moves from `material`.
        std::erase_if(chosen, [&](const Material& m) { return m.kind == material.kind; });
        chosen.push_back(std::move(material));
        fillFromMaterials(form, chosen);
        return {};
    };
    return step;
}

} // namespace quarrion::cli
