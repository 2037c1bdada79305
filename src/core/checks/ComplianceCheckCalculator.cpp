// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/checks/ComplianceCheckCalculator.h"

#include "core/mix/MixFormulas.h"
#include "core/report/NumberText.h"
#include "core/report/ReportText.h"
#include "core/report/RoundTo.h"
#include "core/rules/DesignTables.h"

#include <algorithm>
#include <cmath>

namespace quarrion {

using namespace checks;

namespace {

// Checks a concrete mix against the limits of the design codes and reports each rule as met or not
// met. composeReport derives the shares from the entered masses, and checkedMix freezes them,
// rounded as printed, together with the form's choices. A series of row functions then reads that
// snapshot and builds rows through RowMaker, which decides pass or fail and words the comparison.
// The rows are printed first and then moved into rows_, from which failures and extraResults
// answer. The lists' order matters, because their indices are cast to enum values.
const std::vector<std::string> kStructureItems = {"素混凝土", "钢筋混凝土", "预应力混凝土"};
const std::vector<std::string> kCementItems = {"硅酸盐水泥", "普通硅酸盐水泥"};
// The first entry means that no class is checked, so the enum value is the index minus one. The
// impermeability and frost lists work the same way.
const std::vector<std::string> kEnvironmentItems = {"不核查", "一", "二a", "二b", "三a", "三b"};
const std::vector<std::string> kChlorideItems = {"干燥环境", "潮湿但不含氯离子的环境",
                                                 "潮湿且含有氯离子的环境、盐渍土环境",
                                                 "除冰盐等侵蚀性物质的腐蚀环境"};
const std::vector<std::string> kAirEntrainedItems = {"不掺", "掺"};
const std::vector<std::string> kImpermeabilityItems = {"无", "P6", "P8", "P10", "P12", "P12以上"};
const std::vector<std::string> kFrostItems = {"无", "F50", "F100", "F150及以上"};
// Bare numbers, because the unit is added where an entry is printed: "（mm）" in the conditions,
// "mm" in a row's source.
const std::vector<std::string> kMaxSizeItems = {"20", "25", "40"};
const std::vector<std::string> kYesNoItems = {"否", "是"};

// The plausible chloride and air contents, in percent.
constexpr double kMaxChlorideInput = 10;
constexpr double kMaxAirContentInput = 30;

// A figure in units of its last printed decimal, so that a comparison reads the
// printed figures and no binary last bit. A whole number held as a double: no figure,
// however large, overflows it.
double units(double value, int decimals) {
    // 0.57 at 2 decimals becomes 57 even if the scaled double lands slightly beside it, so two
    // figures that print alike compare as equal.
    double scaled = value;
    for (int i = 0; i < decimals; ++i)
        scaled *= 10;
    return std::round(scaled);
}

// How a row's figures read: the actual's label ("W/B＝"), its decimals, the limit's
// decimals, a prefix of both figures ("C") and the unit after the limit ("（kg）").
struct Shape {
    // The texts are views, so they must outlive the shape; the shapes here are built from
    // literals.
    std::string_view label;
    int actualDecimals;
    int limitDecimals;
    std::string_view unit = {};
    std::string_view prefix = {};
};

// The figures' shapes.
const Shape kWb = {"W/B＝", 2, 2};
// The limit prints without decimals but is still compared at the finer precision of the actual
// value: 319.9 kg misses a limit of 320.
const Shape kBinder = {"Mbo＝", 1, 0, "（kg）"};
const Shape kSandRatio = {"βs＝", 1, 0, "（%）"};
const Shape kAir = {"含气量＝", 1, 1, "（%）"};
const Shape kComposite = {"βf＋βk＝", 1, 0, "（%）"};

// A row of a check and the comparison its report line prints ("W/B＝0.60 ＞ 0.50").
struct CheckedRow {
    // The row outlives the check in the calculator's rows_, while the comparison text serves the
    // printed line only.
    ComplianceRow row;
    std::string comparison;
};
using CheckedRows = std::vector<CheckedRow>;

// Makes the rows of a check. Its figures are the report's: one that is not finite
// keeps the report from being shown.
class RowMaker {
public:
    // Keeps a reference, so the report must live at least as long as the maker.
    explicit RowMaker(ReportText& report) : report_(report) {}

    // actual ≤ limit.
    CheckedRow atMost(std::string id, std::string_view what, std::string source, const Shape& s,
                      double actual, double limit) {
        // Both figures are scaled by the larger number of decimals. A chloride content of 0.061
        // against a limit of 0.06 compares as 61 to 60 and fails; at the limit's own 2 decimals
        // both would be 6. Equal figures pass.
        const int d = std::max(s.actualDecimals, s.limitDecimals);
        const bool pass = units(actual, d) <= units(limit, d);
        return single(std::move(id), what, std::move(source), s, actual, limit, pass, pass ? " ≤ " : " ＞ ",
                      "≤ ");
    }
    // actual ≥ limit.
    CheckedRow atLeast(std::string id, std::string_view what, std::string source, const Shape& s,
                       double actual, double limit) {
        // Same scaling as in atMost with the relation turned round, so a value equal to the limit
        // passes here too.
        const int d = std::max(s.actualDecimals, s.limitDecimals);
        const bool pass = units(actual, d) >= units(limit, d);
        return single(std::move(id), what, std::move(source), s, actual, limit, pass, pass ? " ≥ " : " ＜ ",
                      "≥ ");
    }
    // range.min ≤ actual ≤ range.max.
    CheckedRow within(std::string id, std::string_view what, std::string source, const Shape& s,
                      double actual, Range range) {
        const int d = std::max(s.actualDecimals, s.limitDecimals);
        // Both ends belong to the range. Two flags are kept instead of one because the failing
        // text names only the bound that was missed.
        const bool low = units(actual, d) < units(range.min, d);
        const bool high = units(actual, d) > units(range.max, d);
        const std::string value = std::string(s.label) + figure(s, actual, s.actualDecimals);
        const std::string min = figure(s, range.min, s.limitDecimals);
        const std::string max = figure(s, range.max, s.limitDecimals);
        std::string text;
        if (low)
            text = value + " ＜ " + min;
        else if (high)
            text = value + " ＞ " + max;
        else
            text = min + " ≤ " + value + " ≤ " + max;
        const bool pass = !low && !high;
        // The limit stays empty and the range is set, which is how extraResults knows to give out
        // min and max instead of one limit.
        return {{std::move(id), pass, actual, std::nullopt, range, std::string(what),
                 min + "～" + max + std::string(s.unit), std::move(source),
                 figure(s, actual, s.actualDecimals)},
                text + std::string(s.unit)};
    }
    // A row that no value passes; `required` says what the code asks, `why` what the mix lacks.
    CheckedRow impossible(std::string id, std::string_view what, std::string source, const Shape& s,
                          double actual, std::string_view required, std::string_view why) {
        // Limit and range both stay empty, since no number could be met. The actual value is still
        // recorded and printed, followed by the reason in place of a relation.
        const std::string value = figure(s, actual, s.actualDecimals);
        return {{std::move(id), false, actual, std::nullopt, std::nullopt, std::string(what),
                 std::string(required), std::move(source), value},
                std::string(s.label) + value + "，" + std::string(why)};
    }

private:
    // Formatting goes through the report rather than a plain number formatter, because the report
    // has to notice a figure that is not finite. The prefix turns 30 into C30.
    std::string figure(const Shape& s, double value, int decimals) {
        return std::string(s.prefix) + report_.figure(value, decimals);
    }
    // The bound is formatted once and used twice, in the row's requirement ("≤ 0.50") and in the
    // printed comparison, so the two cannot differ.
    CheckedRow single(std::string id, std::string_view what, std::string source, const Shape& s,
                      double actual, double limit, bool pass, std::string_view relation,
                      std::string_view required) {
        const std::string value = figure(s, actual, s.actualDecimals);
        const std::string bound = figure(s, limit, s.limitDecimals) + std::string(s.unit);
        return {{std::move(id), pass, actual, limit, std::nullopt, std::string(what),
                 std::string(required) + bound, std::move(source), value},
                std::string(s.label) + value + std::string(relation) + bound};
    }

    ReportText& report_;
};

// The index must be a valid position in the list. The result refers to the list's own string,
// which lasts for the whole program.
const std::string& item(const std::vector<std::string>& items, int index) {
    return items[static_cast<std::size_t>(index)];
}

// The W/B band of the mineral admixture tables, as the row's source names it.
const char* wbBand(double wb) {
    // Read at two decimals like the row comparisons, so 0.404 counts as 0.40 and falls in the
    // lower band.
    return units(wb, 2) <= 40 ? "≤0.40" : "＞0.40";
}

} // namespace

namespace checks {

// What the rows of a check read: the form's choices, and the mix's figures as the
// report prints them (every comparison reads these).
struct CheckedMix {
    int fcuk = 0;
    Structure structure = Structure::Reinforced;
    CementType cement = CementType::OrdinaryPortland;
    int environmentIndex = 0; // 0: no class checked
    int chlorideIndex = 0;
    bool airEntrained = false;
    int impermeabilityIndex = 0; // 0: none
    int frostIndex = 0;          // 0: none
    int maxSizeIndex = 0;
    bool pumped = false;
    bool massConcrete = false;
    // Both mineral admixtures in the mix; the chloride and the air content measured.
    bool composite = false;
    bool chlorideMeasured = false;
    bool airMeasured = false;

    // From here on the figures are already rounded by checkedMix. The shares and the sand ratio
    // are in percent, the masses in kg.
    double binder = 0;
    double wb = 0;
    double betaF = 0;
    double betaK = 0;
    double betaFK = 0; // βf + βk
    double sandRatio = 0;
    double cementMass = 0;
    double water = 0;
    double chloride = 0;
    double chlorideOfBinder = 0; // the chloride as a share of the binder
    double air = 0;
    // Empty means not measured, which differs from a measured content of 0: the latter still gets
    // its line and its row.
    std::optional<double> alkali;

    std::string grade() const { return "C" + std::to_string(fcuk); }
    // Starts with its own comma and is empty without air entrainment, so it can be appended to a
    // source text as it is.
    std::string airNote() const { return airEntrained ? "，掺引气剂" : ""; }
    // Casts the enum back to a list index, so the enumerators have to keep the order of the form's
    // entries.
    const std::string& structureName() const { return item(kStructureItems, static_cast<int>(structure)); }
    const std::string& cementName() const { return item(kCementItems, static_cast<int>(cement)); }
    const std::string& environmentName() const { return item(kEnvironmentItems, environmentIndex); }
    // Valid only with a class chosen. Index 1 gives enum value 0, and index 0 would give -1, so
    // callers test environmentIndex first.
    Environment environment() const { return static_cast<Environment>(environmentIndex - 1); }
};

} // namespace checks

namespace {

// The choices a check applies after the grade.
void appendChoices(ReportText& r, const CheckedMix& m) {
    // A choice is printed only where it affects a row. The chloride environment needs a measured
    // content, and the aggregate size is read by the frost air check alone.
    r.line("　　结构类型：", m.structureName());
    r.line("　　水泥品种：", m.cementName());
    r.line("　　环境类别：", m.environmentName());
    r.line("　　引气剂：", kAirEntrainedItems[m.airEntrained ? 1 : 0]);
    if (m.chlorideMeasured)
        r.line("　　氯离子环境：", item(kChlorideItems, m.chlorideIndex));
    if (m.impermeabilityIndex > 0)
        r.line("　　抗渗等级：", item(kImpermeabilityItems, m.impermeabilityIndex));
    if (m.frostIndex > 0) {
        r.line("　　抗冻等级：", item(kFrostItems, m.frostIndex));
        r.line("　　粗骨料最大公称粒径：", item(kMaxSizeItems, m.maxSizeIndex) + "（mm）");
    }
    if (m.pumped)
        r.line("　　泵送混凝土");
    if (m.massConcrete)
        r.line("　　大体积混凝土");
}

// The check's conditions: the grade, the structure and the other choices it applies.
void appendConditions(ReportText& r, const CheckedMix& m) {
    r.line("一、核查条件：");
    r.line("　　混凝土强度等级：", m.grade());
    appendChoices(r, m);
}

// The mix's figures that the rows compare.
void appendFigures(ReportText& r, const CheckedMix& m) {
    r.valueLine("　　胶凝材料用量 Mbo＝Mco＋Mfo＋Mko＝", m.binder, 1, "（kg）");
    r.valueLine("　　水胶比 W/B＝Mwo／Mbo＝", m.wb, 2);
    r.valueLine("　　粉煤灰掺量 βf＝Mfo／Mbo＝", m.betaF, 1, "（%）");
    r.valueLine("　　粒化高炉矿渣粉掺量 βk＝Mko／Mbo＝", m.betaK, 1, "（%）");
    r.valueLine("　　砂率 βs＝Mso／（Mso＋Mgo）＝", m.sandRatio, 1, "（%）");
    if (m.chlorideMeasured)
        r.valueLine("　　氯离子含量＝", m.chloride, 3, "（%）");
    // Printed under the same two conditions that create the binder-based chloride row. A content
    // of 0.060 % of cement, with 300 kg of cement in 400 kg of binder, is 0.045 % of the binder.
    if (m.chlorideMeasured && m.environmentIndex > 0)
        r.valueLine("　　按胶凝材料计氯离子含量＝氯离子含量×Mco／Mbo＝", m.chlorideOfBinder, 3, "（%）");
    // Shown whenever a value was entered, even if the chosen class sets no alkali limit and no row
    // follows.
    if (m.alkali)
        r.valueLine("　　碱含量＝", *m.alkali, 2, "（kg/m3）");
    if (m.airMeasured)
        r.valueLine("　　含气量＝", m.air, 1, "（%）");
}

// The environment class's W/B and lowest grade, and the least binder content (by the
// class's W/B where a class is checked, else by the mix's).
CheckedRows durabilityRows(const CheckedMix& m, RowMaker& make) {
    CheckedRows rows;
    // Set for plain concrete too, although it gets no W/B or grade row, because the least binder
    // content below is still looked up by the class's W/B.
    std::optional<double> classWb;
    if (m.environmentIndex > 0) {
        const std::string source = "GB 50010 表3.5.3，环境类别" + m.environmentName() + m.airNote();
        classWb = durabilityMaxWb(m.environment(), m.airEntrained);
        if (m.structure != Structure::Plain) {
            rows.push_back(make.atMost("maxWb", "最大水胶比", source, kWb, m.wb, *classWb));
            int minGrade = durabilityMinGrade(m.environment(), m.airEntrained);
            std::string gradeSource = source;
            if (m.structure == Structure::Prestressed) {
                // The raise is added to the class's grade before the comparison. The source text
                // spells out its amount, so a change of the constant needs the same change in the
                // text.
                minGrade += kPrestressedGradeRaise;
                gradeSource += "，预应力混凝土提高10MPa";
            }
            // A one-off shape with no label and the prefix "C", so that the line reads like "C30 ≥
            // C25" with whole numbers.
            rows.push_back(
                make.atLeast("minGrade", "最低强度等级", gradeSource, {"", 0, 0, {}, "C"}, m.fcuk, minGrade));
        }
    }
    // Grades up to and including this threshold get no binder row at all.
    if (m.fcuk > kMinBinderUncheckedUpToGrade) {
        // With no class checked, the mix's own rounded W/B selects the table row.
        const MinBinderRow row = minBinderContent(classWb.value_or(m.wb), m.structure);
        // The name comes from the row that was found, not from the W/B looked up, so the report
        // cites the table entry in use. Values up to 0.45 share one name.
        const std::string rowName = units(row.rowWb, 2) <= 45 ? "≤0.45" : formatFixed(row.rowWb, 2);
        rows.push_back(make.atLeast("minBinder", "最小胶凝材料用量",
                                    "JGJ 55 表3.0.4，" + m.structureName() + "，最大水胶比" + rowName,
                                    kBinder, m.binder, row.minBinder));
    }
    return rows;
}

// The largest fly ash, slag and composite shares (the composite by the frost table
// for frost-resistant concrete).
CheckedRows mineralRows(const CheckedMix& m, RowMaker& make) {
    const std::string table = m.structure == Structure::Prestressed ? "JGJ 55 表3.0.5-2" : "JGJ 55 表3.0.5-1";
    const std::string note =
        "，" + m.cementName() + "，W/B" + wbBand(m.wb) + (m.massConcrete ? "，大体积混凝土加5" : "");
    // A local copy of the table's limits, which the mass concrete allowance can raise without
    // affecting other checks. Limits and allowance are in percentage points.
    MineralLimits limits = mineralLimits(m.structure, m.cement, m.wb);
    if (m.massConcrete) {
        limits.flyAsh += kMassConcreteMineralAllowance;
        limits.slag += kMassConcreteMineralAllowance;
        limits.composite += kMassConcreteMineralAllowance;
    }
    CheckedRows rows;
    // The fly ash and slag rows are made even when a material is absent; its share is then 0.0.
    rows.push_back(make.atMost("flyAsh", "粉煤灰最大掺量", table + note, {"βf＝", 1, 0, "（%）"}, m.betaF,
                               limits.flyAsh));
    rows.push_back(make.atMost("slag", "粒化高炉矿渣粉最大掺量", table + note, {"βk＝", 1, 0, "（%）"},
                               m.betaK, limits.slag));
    // The combined share is limited only when both materials are present; with one of them, its
    // own row above is enough.
    if (m.composite) {
        // For frost-resistant concrete the limit comes from another table and does not get the
        // mass concrete allowance, so the source leaves out the note about it.
        if (m.frostIndex > 0)
            rows.push_back(make.atMost("composite", "复合掺合料最大掺量",
                                       "JGJ 55 表7.2.2-2，" + m.cementName() + "，W/B" + wbBand(m.wb),
                                       kComposite, m.betaFK, frostCompositeLimit(m.cement, m.wb)));
        else
            rows.push_back(make.atMost("composite", "复合掺合料最大掺量", table + note, kComposite, m.betaFK,
                                       limits.composite));
    }
    return rows;
}

// The measured chloride: of the cement by the chloride environment, and of the binder
// by the environment class (plain concrete too: the code relaxes only its W/B and grade).
CheckedRows chlorideRows(const CheckedMix& m, RowMaker& make) {
    CheckedRows rows;
    if (!m.chlorideMeasured)
        return rows;
    // This list has no "none" entry, so the index is cast without an offset. Whether there is
    // anything to check is decided by the measured content instead.
    const auto environment = static_cast<ChlorideEnvironment>(m.chlorideIndex);
    rows.push_back(
        make.atMost("chloride", "氯离子最大含量",
                    "JGJ 55 表3.0.6，" + item(kChlorideItems, m.chlorideIndex) + "，" + m.structureName(),
                    {"氯离子含量＝", 3, 2, "（%）"}, m.chloride, maxChloride(environment, m.structure)));
    // A second, separate test: the same chloride as a share of the binder, against the limit of
    // the environment class.
    if (m.environmentIndex > 0)
        rows.push_back(make.atMost("classChloride", "按胶凝材料计氯离子最大含量",
                                   "GB 50010 表3.5.3，环境类别" + m.environmentName() +
                                       (m.structure == Structure::Prestressed ? "，预应力混凝土" : ""),
                                   {"按胶凝材料计氯离子含量＝", 3, 2, "（%）"}, m.chlorideOfBinder,
                                   classMaxChloride(m.environment(), m.structure)));
    return rows;
}

// The measured alkali content by the environment class, where the class limits it.
CheckedRows alkaliRows(const CheckedMix& m, RowMaker& make) {
    if (m.environmentIndex == 0 || !m.alkali)
        return {};
    // A class may set no alkali limit. The result is then no row, rather than one that passes.
    const auto limit = classMaxAlkali(m.environment());
    if (!limit)
        return {};
    return {make.atMost("classAlkali", "最大碱含量", "GB 50010 表3.5.3，环境类别" + m.environmentName(),
                        {"碱含量＝", 2, 1, "（kg/m3）"}, *m.alkali, *limit)};
}

// The measured air content's upper limit.
CheckedRows airRows(const CheckedMix& m, RowMaker& make) {
    // Tests the upper limit whether or not an air-entraining agent is used. The lower limits and
    // ranges belong to the impermeable and frost checks.
    if (!m.airMeasured)
        return {};
    return {make.atMost("airMax", "最大含气量", "JGJ 55 第3.0.3条", kAir, m.air, kMaxAirContent)};
}

CheckedRows impermeableRows(const CheckedMix& m, RowMaker& make) {
    if (m.impermeabilityIndex == 0)
        return {};
    // Index 0 has returned above, so the offset cannot go negative here.
    const auto grade = static_cast<Impermeability>(m.impermeabilityIndex - 1);
    const std::string& name = item(kImpermeabilityItems, m.impermeabilityIndex);
    CheckedRows rows;
    // The grade test in this text only names the table's column. The limit itself comes from
    // impermeableMaxWb, so the split at C30 has to match the one used there.
    rows.push_back(make.atMost("impermeable.wb", "抗渗混凝土最大水胶比",
                               "JGJ 55 表7.1.2，" + name + "，" + (m.fcuk <= 30 ? "C20～C30" : "C30以上"),
                               kWb, m.wb, impermeableMaxWb(grade, m.fcuk)));
    rows.push_back(make.atLeast("impermeable.binder", "抗渗混凝土最小胶凝材料用量", "JGJ 55 第7.1节", kBinder,
                                m.binder, kImpermeableMinBinder));
    rows.push_back(make.within("impermeable.sandRatio", "抗渗混凝土砂率", "JGJ 55 第7.1节", kSandRatio,
                               m.sandRatio, kImpermeableSandRatio));
    // Needs both an agent and a measurement. With an agent but an air content of 0, the row is
    // left out instead of failing.
    if (m.airEntrained && m.airMeasured)
        rows.push_back(make.within("impermeable.air", "抗渗混凝土含气量", "JGJ 55 第7.1节，掺引气剂", kAir,
                                   m.air, kImpermeableAirContent));
    return rows;
}

CheckedRows frostRows(const CheckedMix& m, RowMaker& make) {
    if (m.frostIndex == 0)
        return {};
    const auto frost = static_cast<Frost>(m.frostIndex - 1);
    const std::string source = "JGJ 55 表7.2.2-1，" + item(kFrostItems, m.frostIndex);
    CheckedRows rows;
    // An empty limit means that this frost grade is not permitted without air entrainment. The row
    // then fails at any W/B and says what is lacking.
    if (const auto limit = frostMaxWb(frost, m.airEntrained))
        rows.push_back(
            make.atMost("frost.wb", "抗冻混凝土最大水胶比", source + m.airNote(), kWb, m.wb, *limit));
    else
        rows.push_back(make.impossible("frost.wb", "抗冻混凝土最大水胶比", source + "须掺引气剂", kWb, m.wb,
                                       "须掺引气剂", "未掺引气剂"));
    rows.push_back(make.atLeast("frost.binder", "抗冻混凝土最小胶凝材料用量", source, kBinder, m.binder,
                                frostMinBinder(frost)));
    // The least air content depends on the largest aggregate size, whose index is cast directly
    // because that list has no "none" entry.
    if (m.airEntrained && m.airMeasured)
        rows.push_back(
            make.atLeast("frost.air", "抗冻混凝土最小含气量",
                         "JGJ 55 表3.0.3，粗骨料最大公称粒径" + item(kMaxSizeItems, m.maxSizeIndex) + "mm",
                         kAir, m.air, minAirContent(static_cast<MaxSize>(m.maxSizeIndex))));
    return rows;
}

CheckedRows highStrengthRows(const CheckedMix& m, RowMaker& make) {
    if (m.fcuk < kHighStrengthFromGrade)
        return {};
    // Looked up only after the grade test, so the ranges are requested only for high-strength
    // grades. W/B, binder and sand ratio limits come from here, the mineral share and cement
    // limits from fixed constants.
    const HighStrengthRanges ranges = highStrengthRanges(m.fcuk);
    const std::string source = "JGJ 55 表7.3.2，" + m.grade();
    return {
        make.within("highStrength.wb", "高强混凝土水胶比", source, kWb, m.wb, ranges.wb),
        make.within("highStrength.binder", "高强混凝土胶凝材料用量", source, kBinder, m.binder,
                    ranges.binder),
        make.within("highStrength.sandRatio", "高强混凝土砂率", source, kSandRatio, m.sandRatio,
                    ranges.sandRatio),
        make.within("highStrength.mineral", "高强混凝土矿物掺合料掺量", "JGJ 55 第7.3节", kComposite,
                    m.betaFK, kHighStrengthMineral),
        make.atMost("highStrength.cement", "高强混凝土最大水泥用量", "JGJ 55 第7.3节",
                    {"Mco＝", 1, 0, "（kg）"}, m.cementMass, kHighStrengthMaxCement),
    };
}

CheckedRows pumpedRows(const CheckedMix& m, RowMaker& make) {
    // A yes/no choice rather than a grade, so its limits are constants and no table is consulted.
    if (!m.pumped)
        return {};
    return {
        make.atLeast("pumped.binder", "泵送混凝土最小胶凝材料用量", "JGJ 55 第7.4节", kBinder, m.binder,
                     kPumpedMinBinder),
        make.within("pumped.sandRatio", "泵送混凝土砂率", "JGJ 55 第7.4节", kSandRatio, m.sandRatio,
                    kPumpedSandRatio),
    };
}

CheckedRows massConcreteRows(const CheckedMix& m, RowMaker& make) {
    if (!m.massConcrete)
        return {};
    // These rows add to the general ones: the W/B may be tested here, by environment class and for
    // frost or impermeability, each time as a row of its own.
    return {
        make.atMost("mass.wb", "大体积混凝土最大水胶比", "JGJ 55 第7.5节", kWb, m.wb, kMassMaxWb),
        make.atMost("mass.water", "大体积混凝土最大用水量", "JGJ 55 第7.5节", {"Mwo＝", 1, 0, "（kg）"},
                    m.water, kMassMaxWater),
        make.within("mass.sandRatio", "大体积混凝土砂率", "JGJ 55 第7.5节", kSandRatio, m.sandRatio,
                    kMassSandRatio),
    };
}

// Every part's rows, in the report's order.
CheckedRows allRows(const CheckedMix& m, RowMaker& make) {
    using Part = CheckedRows (*)(const CheckedMix&, RowMaker&);
    // The functions share one signature so that they can be run in a loop. Their order here sets
    // the numbering in the report and the order of rows_; a new part only has to be added to this
    // table.
    constexpr Part kParts[] = {durabilityRows,  mineralRows, chlorideRows,     alkaliRows, airRows,
                               impermeableRows, frostRows,   highStrengthRows, pumpedRows, massConcreteRows};
    // Parts that do not apply return an empty list and add nothing, so the numbering has no gaps.
    CheckedRows rows;
    for (const Part part : kParts)
        for (CheckedRow& row : part(m, make))
            rows.push_back(std::move(row));
    return rows;
}

// The rows' report lines, numbered as they come.
void printRows(ReportText& r, const CheckedRows& rows) {
    // Skips building the texts when the report is not being composed. The rows are unaffected, and
    // composeReport stores them either way.
    if (!r.composing())
        return;
    int number = 0;
    for (const CheckedRow& c : rows)
        r.line("　　" + std::to_string(++number) + "." + c.row.item + "（" + c.row.source + "）：" +
                   c.comparison,
               c.row.pass ? "，满足" : "，不满足");
}

} // namespace

ComplianceCheckCalculator::ComplianceCheckCalculator(Prompter& prompter, ReportDocument& document)
    : ReportCalculator(prompter, document) {
    // These starting masses give a binder of 325 kg, a W/B of 195 / 325 = 0.60 and a sand ratio of
    // 714.4 / 1880 = 38 %.
    mix_ = {325, 0, 0, 714.4, 1165.6, 195, 0};
    // checkedMix finds the lists by these names, so renaming one means changing it there too. The
    // number after the entries is the starting index.
    addList("gradeIndex", strengthGradeItems("C"), 4, "混凝土强度等级");
    addList("structureIndex", kStructureItems, 1, "结构类型");
    addList("cementTypeIndex", kCementItems, 1, "水泥品种");
    addList("environmentIndex", kEnvironmentItems, 1, "环境类别");
    addList("chlorideEnvIndex", kChlorideItems, 0, "氯离子环境");
    addList("airEntrainedIndex", kAirEntrainedItems, 0, "引气剂");
    addList("impermeabilityIndex", kImpermeabilityItems, 0, "抗渗等级");
    addList("frostIndex", kFrostItems, 0, "抗冻等级");
    addList("maxSizeIndex", kMaxSizeItems, 0, "粗骨料最大公称粒径mm");
    addList("pumpedIndex", kYesNoItems, 0, "泵送混凝土");
    addList("massConcreteIndex", kYesNoItems, 0, "大体积混凝土");
    addMixBoxes(mix_, Admixture::Without, BoxRole::Input);
    // For chloride and air, 0 stands for not measured and drops the rows that depend on them.
    addBox("chloride", chloride_, BoxRole::Input, "氯离子含量%");
    addBox("airContent", airContent_, BoxRole::Input, "含气量%");
    // A text box: empty, unlike 0, says that the alkali content was not measured.
    addTextBox("alkali", "碱含量kg/m3");
    addBox("wb", wb_, BoxRole::Result, "水胶比");
    addBox("binder", binder_, BoxRole::Result, "胶凝材料用量 kg/m3");
    addBox("flyAshShare", flyAshShare_, BoxRole::Result, "粉煤灰掺量%");
    addBox("slagShare", slagShare_, BoxRole::Result, "矿渣粉掺量%");
    addBox("sandRatio", sandRatio_, BoxRole::Result, "砂率%");
}

// Counts the rows stored by the last report; with none stored the result is 0.
int ComplianceCheckCalculator::failures() const {
    int count = 0;
    for (const auto& row : rows_)
        count += row.pass ? 0 : 1;
    return count;
}

std::vector<ExtraResult> ComplianceCheckCalculator::extraResults() const {
    std::vector<ResultObject> checks;
    for (const auto& row : rows_) {
        ResultObject object = {{"id", row.id}, {"pass", row.pass}, {"actual", row.actual}};
        // A range gives min and max, a single limit gives limit, and a row made by impossible
        // gives a limit with no value, so a reader of the results can tell the three apart.
        if (row.range) {
            object.emplace_back("min", row.range->min);
            object.emplace_back("max", row.range->max);
        } else if (row.limit) {
            object.emplace_back("limit", *row.limit);
        } else {
            object.emplace_back("limit", std::monostate{});
        }
        checks.push_back(std::move(object));
    }
    return {{"failures", static_cast<double>(failures())}, {"checks", std::move(checks)}};
}

// Tests run from the alkali text's format to signs and then upper bounds, stopping at the first
// failure. The alkali value stays in a local until the end, so a rejected form leaves alkali_ as
// it was.
bool ComplianceCheckCalculator::checkInputs() {
    std::optional<double> alkali;
    const std::string& alkaliText = box("alkali").text;
    // Text of only spaces and tabs counts as empty, meaning not measured.
    if (alkaliText.find_first_not_of(" \t") != std::string::npos) {
        double value = 0;
        if (!parseBox(alkaliText, value)) {
            frameworkMessage(kNotANumberMessage, "alkali");
            return false;
        }
        alkali = value;
    }
    if (!checkInputsNotNegative(kInputCorrectionMessage))
        return false;
    // The alkali content comes from a text box and is absent from the range list below, so both of
    // its bounds are tested here.
    if (alkali && (*alkali < 0 || *alkali > kMaxPlausibleMass)) {
        inform(kInputCorrectionMessage);
        return false;
    }
    if (!checkInputRanges({{"cement", 0, kMaxPlausibleMass},
                           {"flyAsh", 0, kMaxPlausibleMass},
                           {"slag", 0, kMaxPlausibleMass},
                           {"sand", 0, kMaxPlausibleMass},
                           {"stone", 0, kMaxPlausibleMass},
                           {"water", 0, kMaxPlausibleMass},
                           {"chloride", 0, kMaxChlorideInput},
                           {"airContent", 0, kMaxAirContentInput}},
                          kInputCorrectionMessage))
        return false;
    // Also clears an earlier value when the box has been emptied.
    alkali_ = alkali;
    return true;
}

std::optional<std::string> ComplianceCheckCalculator::refusal() {
    // These are the denominators of W/B, the admixture shares and the sand ratio. Sand or stone
    // alone may be 0, as long as their sum is not.
    if (binderOf(mix_) == 0 || mix_.sand + mix_.stone == 0)
        return kInputCorrectionMessage;
    return std::nullopt;
}

// Uses the same lines as the report's conditions, without the grade. They depend on the form's
// choices and the entered chloride, not on the computed shares.
void ComplianceCheckCalculator::appendChoiceLines(ReportText& r) const {
    appendChoices(r, checkedMix());
}

// Reads binder_, wb_ and the share members, so composeReport has to set those before it calls this
// for the comparison figures.
CheckedMix ComplianceCheckCalculator::checkedMix() const {
    // The result of findList is used directly, so the name must be that of a list added in the
    // constructor.
    const auto index = [this](std::string_view name) { return findList(name)->index; };
    CheckedMix m;
    m.fcuk = gradeStrength(index("gradeIndex"));
    m.structure = static_cast<Structure>(index("structureIndex"));
    m.cement = static_cast<CementType>(index("cementTypeIndex"));
    m.environmentIndex = index("environmentIndex");
    m.chlorideIndex = index("chlorideEnvIndex");
    m.airEntrained = index("airEntrainedIndex") == 1;
    m.impermeabilityIndex = index("impermeabilityIndex");
    m.frostIndex = index("frostIndex");
    m.maxSizeIndex = index("maxSizeIndex");
    m.pumped = index("pumpedIndex") == 1;
    m.massConcrete = index("massConcreteIndex") == 1;
    // Tested on the entered masses, not the rounded shares, so a trace of fly ash beside slag
    // still counts as composite.
    m.composite = mix_.flyAsh > 0 && mix_.slag > 0;
    m.chlorideMeasured = chloride_ > 0;
    m.airMeasured = airContent_ > 0;

    m.binder = RoundTo(binder_, 1);
    m.wb = RoundTo(wb_, 2);
    m.betaF = RoundTo(flyAshShare_, 1);
    m.betaK = RoundTo(slagShare_, 1);
    // Rounded after adding. Shares of 10.04 and 10.04 give 20.1, whereas adding the rounded shares
    // would give 20.0.
    m.betaFK = RoundTo(flyAshShare_ + slagShare_, 1);
    m.sandRatio = RoundTo(sandRatio_, 1);
    m.cementMass = RoundTo(mix_.cement, 1);
    m.water = RoundTo(mix_.water, 1);
    m.chloride = RoundTo(chloride_, 3);
    // The class's chloride limit is a share of the binder, the typed content one of the cement.
    m.chlorideOfBinder = RoundTo(chloride_ * mix_.cement / binder_, 3);
    m.air = RoundTo(airContent_, 1);
    if (alkali_)
        m.alkali = RoundTo(*alkali_, 2);
    return m;
}

void ComplianceCheckCalculator::composeReport(ReportText& r) {
    // The shares go into members because the form's result boxes show them. checkedMix then takes
    // its rounded figures from the same members.
    const MixShares shares = mixShares(mix_);
    binder_ = shares.binder;
    wb_ = shares.waterBinderRatio;
    flyAshShare_ = shares.flyAshShare;
    slagShare_ = shares.slagShare;
    sandRatio_ = shares.sandRatio;
    const CheckedMix m = checkedMix();

    r.appendTitle("混凝土配合比规范核查");
    appendConditions(r, m);
    appendChosenMaterials(r);
    r.line("二、配合比（每立方米混凝土材料质量比）：");
    r.massesLine("　　", mix_);
    appendFigures(r, m);

    r.line("三、核查结果：");
    RowMaker make(r);
    CheckedRows rows = allRows(m, make);
    // Printing comes before the loop below, which moves the rows out and leaves only their
    // comparison texts behind.
    printRows(r, rows);
    // Without this, a second report would add its rows to those of the first and the failure count
    // would grow.
    rows_.clear();
    for (CheckedRow& c : rows)
        rows_.push_back(std::move(c.row));
    // failures counts rows_, so the verdict can only be written once the new rows are stored.
    r.line("核查结论：" + complianceVerdict(failures()) + "。");
}

// Two failures read "有2项不满足". The caller adds the heading and the full stop.
std::string complianceVerdict(int failures) {
    return failures == 0 ? "全部满足" : "有" + std::to_string(failures) + "项不满足";
}

} // namespace quarrion
