// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/library/MixNotice.h"

#include "core/adjust/BatchCalculator.h"
#include "core/adjust/SiteMixCalculator.h"
#include "core/library/TextCheck.h"
#include "core/report/NumberText.h"
#include "core/report/ReportText.h"

#include <algorithm>
#include <array>
#include <utility>

namespace quarrion {

namespace {

constexpr std::size_t kMaterials = materialCount(Admixture::With);
constexpr double kMostMoisture = 100;
constexpr double kMostMixerVolume = 100;
constexpr std::size_t kMostLabCharacters = 100;
constexpr const char* kNone = "/";
constexpr std::string_view kRatioSign = "∶"; // between the figures of a mass ratio

// Where each kind of material (in the order of kMaterialKinds) has its mass in a mix.
constexpr std::array<std::size_t, kMaterialKinds.size()> kMassOfKind = {0, 1, 2, 3, 4, 6};

StoreStatus invalid(std::string message, std::string_view field) {
    return StoreStatus::refused(StoreStatus::Kind::Invalid, std::move(message), std::string(field));
}

// "P8" from "P8", "p8" or "8": the letter and a whole number of 1 to 999.
std::optional<std::string> gradeWithLetter(std::string_view text, char letter) {
    text = trimmedText(text);
    if (!text.empty() && (text.front() == letter || text.front() == letter + ('a' - 'A')))
        text.remove_prefix(1);
    if (text.empty() || text.size() > 3 || text.front() == '0' ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::string(1, letter) + std::string(text);
}

bool readPercent(std::string_view text, double& value) {
    return parseBox(text, value) && value >= 0 && value <= kMostMoisture;
}

StoreStatus setMoisture(MixNoticeInputs& inputs, std::string_view text) {
    if (inputs.moisture.size() >= kMostMoisturePairs)
        return invalid("含水率最多输入三组。", "moisture");
    const auto comma = text.find(',');
    MoisturePair pair;
    if (comma == std::string_view::npos || !readPercent(text.substr(0, comma), pair.sand) ||
        !readPercent(text.substr(comma + 1), pair.stone))
        return invalid("含水率“" + shownText(text) + "”应写作“砂,石”（%，0～100，如2.5,1.0）。", "moisture");
    inputs.moisture.push_back(pair);
    return {};
}

FormCell label(std::string text, int span = 1) {
    return {std::move(text), span, CellAlign::Left, false, false};
}
FormCell value(std::string text, int span = 1) {
    return {std::move(text), span, CellAlign::Centre, false, false};
}

const Material* materialOfKind(const std::vector<Material>& materials, MaterialKind kind) {
    const auto it = std::find_if(materials.begin(), materials.end(),
                                 [kind](const Material& m) { return m.kind == kind; });
    return it == materials.end() ? nullptr : &*it;
}

// The number, project, part, grade, the impermeability and frost grades, the slump and
// the method, under the lab's name.
FormTable recordTable(const SavedMix& mix, const MixNoticeInputs& inputs) {
    FormTable t;
    t.columns = {28, 52, 28, 52};
    const auto orNone = [](const std::string& text) { return text.empty() ? std::string(kNone) : text; };
    t.rows.push_back({{label("试验单位"), label(inputs.lab, 3)}});
    t.rows.push_back({{label("配合比编号"), label(mix.number), label("设计日期"), label(mix.date)}});
    t.rows.push_back({{label("工程名称"), label(mix.project, 3)}});
    t.rows.push_back({{label("使用部位"), label(mix.part), label("强度等级"),
                       label(mix.grade ? gradeTitle(*mix.grade) : "")}});
    t.rows.push_back({{label("抗渗等级"), label(orNone(inputs.impermeability)), label("抗冻等级"),
                       label(orNone(inputs.frost))}});
    t.rows.push_back({{label("坍落度（mm）"), label(mix.slump ? formatFigure(*mix.slump, 0) : ""),
                       label("设计方法"), label(mix.method)}});
    t.keepWithNext = true;
    return t;
}

// "P·O 42.5", "Ⅱ", "中砂": what a material is of its kind.
std::string specificationOf(const Material& m) {
    if (m.type.empty() || m.grade.empty())
        return m.type + m.grade;
    return m.type + " " + m.grade;
}

// A row for each material the mix holds (and for each kind whose material was chosen):
// its name, maker (a sand's or stone's source where it has no maker), type and grade, and
// lot; blanks to fill in where the library gave none.
FormTable materialsTable(const SavedMix& mix, const std::vector<Material>& materials) {
    FormTable t;
    t.columns = {22, 44, 44, 26, 24};
    t.header.push_back(
        {{value("原材料"), value("名称"), value("生产厂家（产地）"), value("品种规格"), value("批号")}});
    for (std::size_t i = 0; i < kMaterialKinds.size(); ++i) {
        const MaterialKind kind = kMaterialKinds[i];
        const Material* m = materialOfKind(materials, kind);
        if (!m && !(mix.masses[kMassOfKind[i]] > 0))
            continue;
        if (m)
            t.rows.push_back({{value(std::string(kindTitle(kind))), value(m->name),
                               value(m->maker.empty() ? m->source : m->maker), value(specificationOf(*m)),
                               value(m->lot)}});
        else
            t.rows.push_back(
                {{value(std::string(kindTitle(kind))), value({}), value({}), value({}), value({})}});
    }
    t.keepWithNext = true;
    return t;
}

// The columns of a table of masses: what the row is, then one for each material.
std::vector<double> massColumns() {
    std::vector<double> columns = {34};
    columns.resize(1 + kMaterials, 18);
    return columns;
}

FormRow materialsHeader(std::string first) {
    FormRow row;
    row.cells.push_back(value(std::move(first)));
    for (std::size_t i = 0; i < kMaterials; ++i)
        row.cells.push_back(value(std::string(MixProportion::kLabels[i])));
    return row;
}

// The masses with one decimal, "/" for the water reducer of a mix without one.
FormRow massesRow(std::string title, const MixProportion& masses, Admixture carried) {
    FormRow row;
    row.cells.push_back(value(std::move(title)));
    for (std::size_t i = 0; i < kMaterials; ++i)
        row.cells.push_back(value(i < materialCount(carried) ? formatFigure(masses[i], 1) : kNone));
    return row;
}

// The mass ratio as the mix line prints it; "/" throughout for a mix without cement.
FormRow ratioRow(const SavedMix& mix) {
    ReportText ratios;
    ratios.appendRatios(mix.masses, mix.carried);
    FormRow row;
    row.cells.push_back(value("质量比"));
    std::string_view text = ratios.text();
    for (std::size_t i = 0; i < kMaterials; ++i) {
        if (ratios.sawNonFinite() || i >= materialCount(mix.carried)) {
            row.cells.push_back(value(kNone));
            continue;
        }
        const auto sign = text.find(kRatioSign);
        row.cells.push_back(value(std::string(text.substr(0, sign))));
        text = sign == std::string_view::npos ? std::string_view() : text.substr(sign + kRatioSign.size());
    }
    return row;
}

// The masses per m³, the mass ratio, W/B and the sand ratio.
FormTable mixTable(const SavedMix& mix) {
    FormTable t;
    t.columns = massColumns();
    t.header.push_back({{label("试验室配合比", 1 + static_cast<int>(kMaterials))}});
    t.header.push_back(materialsHeader("材料"));
    t.rows.push_back(massesRow("用量（kg/m³）", mix.masses, mix.carried));
    t.rows.push_back(ratioRow(mix));
    t.rows.push_back({{value("水胶比"), value(formatFigure(mix.wb, 2), 3), value("砂率（%）", 2),
                       value(formatFigure(mix.sandRatio, 1), 2)}});
    t.keepWithNext = true;
    return t;
}

// One mixer load: "每盘0.350 m³".
std::string batchTitle(double volume) {
    return "每盘" + formatFigure(volume, 3) + " m³";
}

// For each moisture test, the construction mix per m³ and, for a mixer volume, one load
// of it; for a mixer volume without a test, one load of the mix itself.
FormTable siteTable(const SavedMix& mix, const MixNoticeInputs& inputs) {
    FormTable t;
    t.columns = massColumns();
    t.header.push_back({{label("施工配合比（砂、石含水率为现场实测值；每立方米及每盘用量，kg）",
                               1 + static_cast<int>(kMaterials))}});
    t.header.push_back(materialsHeader("含水率 / 拌和量"));
    for (const MoisturePair& pair : inputs.moisture) {
        MixProportion site = constructionMix(mix.masses, {0, 0, pair.sand, pair.stone});
        site.admixture = mix.masses.admixture; // the water reducer is dosed as it is
        t.rows.push_back(
            massesRow("砂" + formatFigure(pair.sand, 1) + "%，石" + formatFigure(pair.stone, 1) + "%", site,
                      mix.carried));
        if (inputs.mixerVolume)
            t.rows.push_back(
                massesRow(batchTitle(*inputs.mixerVolume), batchOf(site, *inputs.mixerVolume), mix.carried));
    }
    if (inputs.moisture.empty() && inputs.mixerVolume)
        t.rows.push_back(massesRow(batchTitle(*inputs.mixerVolume), batchOf(mix.masses, *inputs.mixerVolume),
                                   mix.carried));
    t.keepWithNext = true;
    return t;
}

FormTable notesTable(const SavedMix& mix) {
    FormTable t;
    t.columns = {34, 126};
    t.rows.push_back({{value("注意事项"), label(kMixNoticeNote)}});
    t.rows.push_back({{value("备注"), label(mix.notes)}});
    return t;
}

} // namespace

bool isMixNoticeInput(std::string_view name) {
    return name == "lab" || name == "impermeability" || name == "frost" || name == "moisture" ||
           name == "volume";
}

StoreStatus setMixNoticeInput(MixNoticeInputs& inputs, std::string_view name, std::string_view text) {
    if (name == "lab") {
        const std::string_view lab = trimmedText(text);
        if (StoreStatus status = checkText("试验单位", "lab", lab, kMostLabCharacters, false); !status.ok())
            return status;
        inputs.lab = std::string(lab);
        return {};
    }
    if (name == "impermeability" || name == "frost") {
        const bool impermeability = name == "impermeability";
        std::string& target = impermeability ? inputs.impermeability : inputs.frost;
        if (trimmedText(text).empty()) {
            target.clear();
            return {};
        }
        const auto grade = gradeWithLetter(text, impermeability ? 'P' : 'F');
        if (!grade)
            return invalid(impermeability ? "抗渗等级“" + shownText(text) + "”应写作P6、P8、P10、P12等。"
                                          : "抗冻等级“" + shownText(text) + "”应写作F50、F100、F150等。",
                           name);
        target = *grade;
        return {};
    }
    if (name == "moisture")
        return setMoisture(inputs, text);
    if (name == "volume") {
        double volume = 0;
        if (!parseBox(text, volume) || !(volume > 0 && volume <= kMostMixerVolume))
            return invalid("搅拌机容量“" + shownText(text) + "”应大于0，至多100 m³。", "volume");
        inputs.mixerVolume = volume;
        return {};
    }
    return invalid("通知单没有“" + shownText(name) + "”一项。", name);
}

FormLayout mixNotice(const SavedMix& mix, const std::vector<Material>& materials,
                     const MixNoticeInputs& inputs) {
    FormLayout form;
    form.title = kMixNoticeTitle;
    form.body.push_back(recordTable(mix, inputs));
    form.body.push_back(materialsTable(mix, materials));
    form.body.push_back(mixTable(mix));
    if (!inputs.moisture.empty() || inputs.mixerVolume)
        form.body.push_back(siteTable(mix, inputs));
    form.body.push_back(notesTable(mix));
    form.body.push_back(signatureLines());
    return form;
}

} // namespace quarrion
