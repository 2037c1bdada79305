// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/library/MaterialFill.h"

#include "core/form/Form.h"
#include "core/report/NumberText.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace quarrion {

namespace {

using ControlKind = Form::ControlKind;

// What a person does with one control for a material: the item to choose (its text),
// the text to type, or the radio button to click.
struct Action {
    std::string text;  // a list's item or a box's text
    bool first = true; // a radio pair: the first button
};

// One control the library fills: its kind and name, the kind of material it takes from,
// and what that material makes a person do with it (nothing: the control is left alone).
struct FillRule {
    ControlKind control;
    std::string_view name;
    MaterialKind kind;
    std::optional<Action> (*action)(const Material&);
};

std::optional<Action> typed(const std::optional<double>& value) {
    if (!value)
        return std::nullopt;
    return Action{formatBox(*value)};
}

std::optional<Action> item(const std::string& text) {
    if (text.empty())
        return std::nullopt;
    return Action{text};
}

// Where the cement's measured strength is known it counts, else its grade.
std::optional<Action> cementRadio(const Material& m) {
    if (m.fce)
        return Action{{}, false};
    if (!m.grade.empty())
        return Action{{}, true};
    return std::nullopt;
}

std::optional<Action> cementGrade(const Material& m) {
    return m.fce ? std::nullopt : item(m.grade);
}

// The compliance check's two cements: Portland (P·I, P·II) and ordinary Portland (P·O).
std::optional<Action> cementType(const Material& m) {
    if (m.type == "P·I" || m.type == "P·II")
        return Action{"硅酸盐水泥"};
    if (m.type == "P·O")
        return Action{"普通硅酸盐水泥"};
    return std::nullopt;
}

std::optional<Action> maxSize(const Material& m) {
    return m.maxSize ? item(formatBox(*m.maxSize)) : std::nullopt;
}

// In each form's tab order the controls come as its own list says; this table only
// says which control takes what.
const std::vector<FillRule>& fillRules() {
    using K = MaterialKind;
    static const std::vector<FillRule> rules = {
        {ControlKind::Radio, "cementByGrade", K::Cement, cementRadio},
        {ControlKind::List, "cementGradeIndex", K::Cement, cementGrade},
        {ControlKind::Box, "fce", K::Cement, [](const Material& m) { return typed(m.fce); }},
        {ControlKind::List, "cementTypeIndex", K::Cement, cementType},
        {ControlKind::Box, "rhoC", K::Cement, [](const Material& m) { return typed(m.density); }},
        {ControlKind::List, "flyAshGradeIndex", K::FlyAsh,
         [](const Material& m) { return m.grade.empty() ? std::nullopt : item(m.grade + "级粉煤灰"); }},
        {ControlKind::Box, "rhoF", K::FlyAsh, [](const Material& m) { return typed(m.density); }},
        {ControlKind::Box, "omegaF", K::FlyAsh, [](const Material& m) { return typed(m.moisture); }},
        {ControlKind::List, "slagGradeIndex", K::Slag,
         [](const Material& m) { return m.grade.empty() ? std::nullopt : item(m.grade + "级矿渣粉"); }},
        {ControlKind::Box, "rhoK", K::Slag, [](const Material& m) { return typed(m.density); }},
        {ControlKind::Box, "omegaK", K::Slag, [](const Material& m) { return typed(m.moisture); }},
        {ControlKind::List, "sandTypeIndex", K::Sand, [](const Material& m) { return item(m.type); }},
        {ControlKind::Box, "rhoS", K::Sand, [](const Material& m) { return typed(m.density); }},
        {ControlKind::Box, "omegaS", K::Sand, [](const Material& m) { return typed(m.moisture); }},
        {ControlKind::List, "aggregateType", K::Stone, [](const Material& m) { return item(m.type); }},
        {ControlKind::List, "maxSizeIndex", K::Stone, maxSize},
        {ControlKind::Box, "rhoG", K::Stone, [](const Material& m) { return typed(m.density); }},
        {ControlKind::Box, "omegaG", K::Stone, [](const Material& m) { return typed(m.moisture); }},
        {ControlKind::Box, "mu", K::Reducer, [](const Material& m) { return typed(m.rate); }},
        // The least-cost design: the compliance check's maximum size and the prices.
        {ControlKind::List, "checkMaxSizeIndex", K::Stone, maxSize},
        {ControlKind::Box, "priceCement", K::Cement, [](const Material& m) { return typed(m.price); }},
        {ControlKind::Box, "priceFlyAsh", K::FlyAsh, [](const Material& m) { return typed(m.price); }},
        {ControlKind::Box, "priceSlag", K::Slag, [](const Material& m) { return typed(m.price); }},
        {ControlKind::Box, "priceSand", K::Sand, [](const Material& m) { return typed(m.price); }},
        {ControlKind::Box, "priceStone", K::Stone, [](const Material& m) { return typed(m.price); }},
    };
    return rules;
}

std::string_view controlName(const Form& form, const Form::ControlRef& ref) {
    switch (ref.kind) {
    case ControlKind::Box:
        return form.boxes()[ref.index].name;
    case ControlKind::List:
        return form.lists()[ref.index].name;
    case ControlKind::Radio:
        return form.radios()[ref.index].name;
    }
    return {};
}

const FillRule* ruleFor(const Form& form, const Form::ControlRef& ref) {
    const std::string_view name = controlName(form, ref);
    for (const auto& rule : fillRules())
        if (rule.control == ref.kind && rule.name == name)
            return &rule;
    return nullptr;
}

// The list's item for the text: itself, or (the sand's "中砂") the item it begins.
std::optional<int> itemIndex(const ListControl& list, const std::string& text) {
    for (std::size_t i = 0; i < list.items.size(); ++i)
        if (list.items[i] == text)
            return static_cast<int>(i);
    for (std::size_t i = 0; i < list.items.size(); ++i)
        if (list.items[i].starts_with(text))
            return static_cast<int>(i);
    return std::nullopt;
}

void perform(Form& form, const Form::ControlRef& ref, const Action& action) {
    switch (ref.kind) {
    case ControlKind::Box: {
        const Box& b = form.boxes()[ref.index];
        if (!b.enabled || b.role != BoxRole::Input)
            return;
        const std::string name = b.name;
        form.setText(name, action.text);
        form.leaveBox(name);
        return;
    }
    case ControlKind::List: {
        const ListControl& l = form.lists()[ref.index];
        const auto index = itemIndex(l, action.text);
        if (!l.enabled || !index)
            return;
        const std::string name = l.name;
        form.chooseItem(name, *index);
        return;
    }
    case ControlKind::Radio: {
        const RadioPair& r = form.radios()[ref.index];
        if (!r.enabled)
            return;
        const std::string name = r.name;
        form.clickRadio(name, action.first);
        return;
    }
    }
}

} // namespace

std::vector<MaterialKind> materialKindsOf(const Form& form) {
    std::vector<MaterialKind> kinds;
    for (const auto& ref : form.controlOrder())
        if (const FillRule* rule = ruleFor(form, ref))
            if (std::find(kinds.begin(), kinds.end(), rule->kind) == kinds.end())
                kinds.push_back(rule->kind);
    // The kinds whose prices cost the form's mix are chosen too, where no control takes them.
    for (const MaterialKind kind : form.costedKinds())
        if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end())
            kinds.push_back(kind);
    std::sort(kinds.begin(), kinds.end());
    return kinds;
}

void fillFromMaterials(Form& form, const std::vector<Material>& chosen) {
    const std::vector<MaterialKind> kinds = materialKindsOf(form);
    std::vector<Material> taken;
    for (const MaterialKind kind : kinds) {
        const auto it =
            std::find_if(chosen.begin(), chosen.end(), [kind](const Material& m) { return m.kind == kind; });
        if (it != chosen.end())
            taken.push_back(*it);
    }
    // The controls as they stand now: the events add and change none.
    const std::vector<Form::ControlRef> order = form.controlOrder();
    for (const auto& ref : order) {
        const FillRule* rule = ruleFor(form, ref);
        if (rule == nullptr)
            continue;
        const auto material = std::find_if(taken.begin(), taken.end(),
                                           [rule](const Material& m) { return m.kind == rule->kind; });
        if (material == taken.end())
            continue;
        if (const auto action = rule->action(*material))
            perform(form, ref, *action);
    }
    form.setChosenMaterials(std::move(taken));
}

std::string materialsReportLine(const std::vector<Material>& chosen) {
    if (chosen.empty())
        return {};
    std::string line = "　　原材料：";
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        const Material& m = chosen[i];
        if (i > 0)
            line += "；";
        line += std::string(kindTitle(m.kind)) + " " + m.name;
        const std::string figures = materialFigures(m, MaterialFigureSet::Identifying);
        if (!figures.empty())
            line += "（" + figures + "）";
    }
    return line;
}

} // namespace quarrion
