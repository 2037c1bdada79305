// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// core/library: the material library (原材料库). A material of one of six kinds with
// the figures the calculators take from it, its price and its history of prices; the
// input checks; the store behind one interface (MaterialStore) and its SQLite file
// (SqliteMaterialStore); the CSV files it is imported from and exported to.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarrion {

enum class MaterialKind { Cement, FlyAsh, Slag, Sand, Stone, Reducer };

inline constexpr std::array<MaterialKind, 6> kMaterialKinds = {MaterialKind::Cement, MaterialKind::FlyAsh,
                                                               MaterialKind::Slag,   MaterialKind::Sand,
                                                               MaterialKind::Stone,  MaterialKind::Reducer};

// The kind's name in files, the command line and the database ("cement", "flyAsh", …).
std::string_view kindId(MaterialKind kind);
// The kind as the program shows it ("水泥", "粉煤灰", "矿渣粉", "砂", "石子", "减水剂").
std::string_view kindTitle(MaterialKind kind);
// The kind named by its id or its title; nothing for any other text.
std::optional<MaterialKind> kindNamed(std::string_view name);

// A material's number in the library; 0 for one not stored yet.
using MaterialId = std::int64_t;

// One material. Every field but kind and name is optional: an empty text or an absent
// number is "not given". Grades and types are written as the design form's lists write
// them (cement grade "42.5", type "P·O"; fly ash "Ⅱ"; slag "S95"; sand "中砂"; stone
// "碎石"), so that a chooser can pick the list item by its text.
struct Material {
    MaterialId id = 0;
    MaterialKind kind = MaterialKind::Cement;
    std::string name;

    std::string grade; // cement, fly ash, slag
    std::string type;  // cement (P·O …), sand (细砂/中砂/粗砂), stone (碎石/卵石), reducer
    std::optional<double> fce;      // cement: measured 28-day strength, MPa
    std::optional<double> density;  // apparent density, kg/m³
    std::optional<double> fineness; // sand: fineness modulus
    std::optional<double> moisture; // %, for the construction mix
    std::optional<double> maxSize;  // stone: maximum size, mm
    std::optional<double> rate;     // reducer: water-reduction rate, %
    std::optional<double> solid;    // reducer: solid content, %
    std::optional<double> dosage;   // reducer: dosage, % of the binder
    std::optional<double> price;    // 元/t, the current one (the history is kept beside)
    std::string maker, lot, source, zone, grading;
    std::string date; // tested or bought, YYYY-MM-DD
    std::string notes;
    bool archived = false; // hidden from the choosers, kept for the mixes that use it

    // Counts the stored changes; an update made from an older copy is refused, so that
    // of two programs editing one material neither overwrites the other unseen.
    std::int64_t revision = 0;

    bool operator==(const Material&) const = default;
};

// A field of a material as files, the command line and --json name it.
struct MaterialField {
    enum class Type { Text, Number, Choice };
    std::string_view name;  // "density"
    std::string_view label; // "表观密度"
    std::string_view unit;  // "kg/m³", or empty
    Type type;
    std::string Material::*text = nullptr;             // Text and Choice
    std::optional<double> Material::*number = nullptr; // Number
};

// Every field, in the order the lists and files give them (name and kind not among them).
const std::vector<MaterialField>& materialFields();
const MaterialField* findMaterialField(std::string_view name);
// The fields a kind has, in that order: its own, then price, date and notes.
std::vector<const MaterialField*> fieldsOf(MaterialKind kind);
bool kindHasField(MaterialKind kind, const MaterialField& field);
// The field's label for the kind ("强度等级" for cement, "级别" for fly ash).
std::string fieldLabel(MaterialKind kind, const MaterialField& field);

// The values a Choice field may take for the kind, as stored ("32.5", "42.5", "52.5").
const std::vector<std::string>& choicesOf(MaterialKind kind, const MaterialField& field);

// Whether the field holds a value, and the value as text ("42.5", "P·O"; numbers in
// their shortest exact form).
bool hasValue(const Material& material, const MaterialField& field);
std::string valueText(const Material& material, const MaterialField& field);

// A number in its shortest form that reads back as the same double ("48.2", "3100").
std::string shortestText(double value);

// Which of a material's figures to give: all that matter for choosing it, or only those
// that tell it apart from others of its kind.
enum class MaterialFigureSet { Choosing, Identifying };

// The figures of a material. For choosing, as a chooser lists them beside its name, the
// units spaced: "P·O 42.5，实测强度48.2 MPa，密度3100 kg/m³，单价420 元/t". Identifying, as a
// report names the material: "P·O 42.5，实测强度48.2MPa" (the cement's type, grade and
// fce; the fly ash and slag grades; the sand's type and fineness modulus; the stone's
// type and maximum size; the reducer's type and water-reduction rate).
std::string materialFigures(const Material& material, MaterialFigureSet set = MaterialFigureSet::Choosing);

} // namespace quarrion
