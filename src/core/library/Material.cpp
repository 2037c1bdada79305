// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/library/Material.h"

#include "core/report/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace quarrion {

namespace {

// Keeps what differs between the kinds of material in tables and answers from them: a kind's
// names, the fields it has, their labels and permitted values, and the one-line text of a
// material's figures. A field descriptor carries a pointer to a member of Material, so code that
// found one by name can read that field from a material through hasValue or valueText. The public
// field list is copied from the table that also records each field's kinds, and kindHasField goes
// back to that table by name. The tables do not change once built, so pointers into them stay
// valid while the program runs.
struct KindNames {
    MaterialKind kind;
    std::string_view id;
    std::string_view title;
};

// Rows must stand in the order of the MaterialKind enumerators, because kindId and kindTitle index
// this array by the enum value; a kind inserted in one place only would give its neighbours the
// wrong names.
constexpr std::array<KindNames, 6> kKindNames = {{
    {MaterialKind::Cement, "cement", "水泥"},
    {MaterialKind::FlyAsh, "flyAsh", "粉煤灰"},
    {MaterialKind::Slag, "slag", "矿渣粉"},
    {MaterialKind::Sand, "sand", "砂"},
    {MaterialKind::Stone, "stone", "石子"},
    {MaterialKind::Reducer, "reducer", "减水剂"},
}};

// Gives each kind a bit of its own so that a set of kinds fits in one unsigned: Cement (0) is 1,
// Sand (3) is 8, Reducer (5) is 32.
constexpr unsigned bit(MaterialKind kind) {
    return 1u << static_cast<unsigned>(kind);
}
constexpr unsigned kCement = bit(MaterialKind::Cement), kFlyAsh = bit(MaterialKind::FlyAsh),
                   kSlag = bit(MaterialKind::Slag), kSand = bit(MaterialKind::Sand),
                   kStone = bit(MaterialKind::Stone), kReducer = bit(MaterialKind::Reducer);
constexpr unsigned kEveryKind = kCement | kFlyAsh | kSlag | kSand | kStone | kReducer;

using Type = MaterialField::Type;

// Pairs a field with the mask of kinds that have it; the mask stays out of the public
// MaterialField, so callers ask kindHasField instead.
struct FieldEntry {
    MaterialField field;
    unsigned kinds;
};

// The row order is the order materialFields and fieldsOf return. Each row sets exactly one member
// pointer: text and choice rows give the first, number rows pass nullptr there and give the
// second. hasValue and valueText rely on this.
const std::vector<FieldEntry>& fieldEntries() {
    static const std::vector<FieldEntry> entries = {
        {{"grade", "等级", "", Type::Choice, &Material::grade}, kCement | kFlyAsh | kSlag},
        {{"type", "品种", "", Type::Choice, &Material::type}, kCement | kSand | kStone | kReducer},
        {{"fce", "实测强度", "MPa", Type::Number, nullptr, &Material::fce}, kCement},
        {{"fineness", "细度模数", "", Type::Number, nullptr, &Material::fineness}, kSand},
        {{"maxSize", "最大粒径", "mm", Type::Number, nullptr, &Material::maxSize}, kStone},
        {{"density", "表观密度", "kg/m³", Type::Number, nullptr, &Material::density},
         kCement | kFlyAsh | kSlag | kSand | kStone},
        {{"moisture", "含水率", "%", Type::Number, nullptr, &Material::moisture},
         kFlyAsh | kSlag | kSand | kStone},
        {{"rate", "减水率", "%", Type::Number, nullptr, &Material::rate}, kReducer},
        {{"solid", "固含量", "%", Type::Number, nullptr, &Material::solid}, kReducer},
        {{"dosage", "掺量", "%", Type::Number, nullptr, &Material::dosage}, kReducer},
        {{"maker", "生产厂家", "", Type::Text, &Material::maker}, kCement | kFlyAsh | kSlag | kReducer},
        {{"lot", "批号", "", Type::Text, &Material::lot}, kCement | kFlyAsh | kSlag | kReducer},
        {{"source", "产地", "", Type::Text, &Material::source}, kSand | kStone},
        {{"zone", "级配区", "", Type::Text, &Material::zone}, kSand},
        {{"grading", "级配", "", Type::Text, &Material::grading}, kStone},
        {{"price", "单价", "元/t", Type::Number, nullptr, &Material::price}, kEveryKind},
        {{"date", "日期", "", Type::Text, &Material::date}, kEveryKind},
        {{"notes", "备注", "", Type::Text, &Material::notes}, kEveryKind},
    };
    return entries;
}

// Matches by name rather than by address, since callers hold descriptors from the copied list in
// materialFields, not from this table.
const FieldEntry* entryOf(const MaterialField& field) {
    for (const auto& e : fieldEntries())
        if (e.field.name == field.name)
            return &e;
    return nullptr;
}

} // namespace

std::string shortestText(double value) {
    // The shortest form of a double needs at most 24 characters, as in "-2.2250738585072014e-308",
    // so the conversion cannot run out of room and its error code is ignored.
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    (void)ec;
    return std::string(buf, end);
}

std::string_view kindId(MaterialKind kind) {
    return kKindNames[static_cast<std::size_t>(kind)].id;
}

std::string_view kindTitle(MaterialKind kind) {
    return kKindNames[static_cast<std::size_t>(kind)].title;
}

std::optional<MaterialKind> kindNamed(std::string_view name) {
    // The comparison is exact, so "Cement" or a name with a space around it matches nothing.
    for (const auto& k : kKindNames)
        if (name == k.id || name == k.title)
            return k.kind;
    return std::nullopt;
}

const std::vector<MaterialField>& materialFields() {
    // Built on the first call and never resized afterwards; findMaterialField and fieldsOf hand
    // out pointers to its elements.
    static const std::vector<MaterialField> fields = [] {
        std::vector<MaterialField> out;
        for (const auto& e : fieldEntries())
            out.push_back(e.field);
        return out;
    }();
    return fields;
}

const MaterialField* findMaterialField(std::string_view name) {
    const auto& fields = materialFields();
    const auto it = std::find_if(fields.begin(), fields.end(), [&](const auto& f) { return f.name == name; });
    return it == fields.end() ? nullptr : &*it;
}

std::vector<const MaterialField*> fieldsOf(MaterialKind kind) {
    std::vector<const MaterialField*> out;
    for (const auto& f : materialFields())
        if (kindHasField(kind, f))
            out.push_back(&f);
    return out;
}

bool kindHasField(MaterialKind kind, const MaterialField& field) {
    const FieldEntry* e = entryOf(field);
    // For density the mask is 1+2+4+8+16 = 31, so a reducer (32) gives 0 and does not have the
    // field. A descriptor whose name is not in the table belongs to no kind.
    return e != nullptr && (e->kinds & bit(kind)) != 0;
}

std::string fieldLabel(MaterialKind kind, const MaterialField& field) {
    if (field.name == "grade")
        return kind == MaterialKind::Cement ? "强度等级" : "级别";
    if (field.name == "type")
        return kind == MaterialKind::Sand || kind == MaterialKind::Stone ? "种类" : "品种";
    if (field.name == "fce")
        return "实测28 d抗压强度";
    // Only cement changes this label; the other kinds fall through to the one in the table.
    if (field.name == "density" && kind == MaterialKind::Cement)
        return "密度";
    return std::string(field.label);
}

const std::vector<std::string>& choicesOf(MaterialKind kind, const MaterialField& field) {
    // The lists are static because the function returns a reference. The empty one answers for a
    // field without a fixed list and for a kind that lacks the field.
    static const std::vector<std::string> none;
    static const std::vector<std::string> cementGrades = {"32.5", "42.5", "52.5"};
    // The common cements' codes (GB 175): 硅酸盐 P·I, P·II; 普通 P·O; 矿渣 P·S·A, P·S·B
    // (formerly P·S); 火山灰 P·P; 粉煤灰 P·F; 复合 P·C.
    static const std::vector<std::string> cementTypes = {"P·I", "P·II", "P·O", "P·S·A", "P·S·B",
                                                         "P·S", "P·P",  "P·F", "P·C"};
    static const std::vector<std::string> flyAshGrades = {"Ⅰ", "Ⅱ"};
    static const std::vector<std::string> slagGrades = {"S75", "S95", "S105"};
    static const std::vector<std::string> sandTypes = {"细砂", "中砂", "粗砂"};
    static const std::vector<std::string> stoneTypes = {"碎石", "卵石"};
    if (field.name == "grade") {
        switch (kind) {
        case MaterialKind::Cement:
            return cementGrades;
        case MaterialKind::FlyAsh:
            return flyAshGrades;
        case MaterialKind::Slag:
            return slagGrades;
        default:
            return none;
        }
    }
    if (field.name == "type") {
        switch (kind) {
        case MaterialKind::Cement:
            return cementTypes;
        case MaterialKind::Sand:
            return sandTypes;
        case MaterialKind::Stone:
            return stoneTypes;
        default:
            return none; // a reducer's type is its own words
        }
    }
    return none;
}

bool hasValue(const Material& material, const MaterialField& field) {
    // A null number pointer means the text pointer is set, so the number has to be tested first. A
    // stored 0 counts as a value; an empty text does not.
    if (field.number != nullptr)
        return (material.*field.number).has_value();
    return !(material.*field.text).empty();
}

std::string valueText(const Material& material, const MaterialField& field) {
    if (field.number != nullptr) {
        const auto& value = material.*field.number;
        return value ? shortestText(*value) : std::string();
    }
    return material.*field.text;
}

std::string materialFigures(const Material& m, MaterialFigureSet set) {
    const bool choosing = set == MaterialFigureSet::Choosing;
    std::vector<std::string> parts;
    // A figure; one that does not tell the material apart only where it is being chosen.
    const auto number = [&](const char* label, const std::optional<double>& value, std::string_view unit,
                            bool identifying = false) {
        // An absent figure is left out in both sets, so no label appears without its number.
        if (!value || !(identifying || choosing))
            return;
        // The unit is set off by a space only when choosing, and never for "%": 48.2 gives "48.2
        // MPa" there and "48.2MPa" when identifying.
        const bool spaced = choosing && !unit.empty() && unit != "%";
        parts.push_back(label + formatBox(*value) + (spaced ? " " : "") + std::string(unit));
    };
    const auto text = [&](const std::string& value, std::string_view suffix = {}) {
        if (!value.empty())
            parts.push_back(value + std::string(suffix));
    };
    switch (m.kind) {
    case MaterialKind::Cement: {
        // Type and grade are joined into one part, so they are parted by a space and not by the
        // list's comma; with only one of them given, no stray space is left.
        std::string head = m.type;
        if (!m.grade.empty())
            head += (head.empty() ? "" : " ") + m.grade;
        text(head);
        number("实测强度", m.fce, "MPa", true);
        number("密度", m.density, "kg/m³");
        break;
    }
    case MaterialKind::FlyAsh:
    case MaterialKind::Slag:
        // The suffix is added only to a grade that is given: "S95" becomes "S95级". Neither number
        // below is marked identifying, so a report names these kinds by grade alone.
        text(m.grade, "级");
        number("表观密度", m.density, "kg/m³");
        number("含水率", m.moisture, "%");
        break;
    case MaterialKind::Sand:
        text(m.type);
        number("细度模数", m.fineness, "", true);
        number("表观密度", m.density, "kg/m³");
        number("含水率", m.moisture, "%");
        break;
    case MaterialKind::Stone:
        text(m.type);
        number("最大粒径", m.maxSize, "mm", true);
        number("表观密度", m.density, "kg/m³");
        number("含水率", m.moisture, "%");
        break;
    case MaterialKind::Reducer:
        text(m.type);
        number("减水率", m.rate, "%", true);
        number("固含量", m.solid, "%");
        number("掺量", m.dosage, "%");
        break;
    }
    // Comes after the switch because every kind has a price; not being marked identifying, it
    // stays out of the text for reports.
    number("单价", m.price, "元/t");
    std::string out;
    // The separator goes in only once something precedes it, so a material without figures yields
    // an empty string.
    for (const auto& p : parts)
        out += (out.empty() ? "" : "，") + p;
    return out;
}

} // namespace quarrion
