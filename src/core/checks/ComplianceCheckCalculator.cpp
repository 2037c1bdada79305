// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/checks/ComplianceCheckCalculator.h"

#include "core/report/NumberText.h"
#include "core/report/ReportText.h"
#include "core/report/RoundTo.h"
#include "core/rules/DesignTables.h"

#include <cmath>

namespace quarrion {

using namespace checks;

namespace {

const std::vector<std::string> kStructureItems = {"素混凝土", "钢筋混凝土", "预应力混凝土"};
const std::vector<std::string> kCementItems = {"硅酸盐水泥", "普通硅酸盐水泥"};
const std::vector<std::string> kEnvironmentItems = {"不核查", "一", "二a", "二b", "三a", "三b"};
const std::vector<std::string> kChlorideItems = {"干燥环境", "潮湿但不含氯离子的环境",
                                                 "潮湿且含有氯离子的环境、盐渍土环境",
                                                 "除冰盐等侵蚀性物质的腐蚀环境"};
const std::vector<std::string> kAirEntrainedItems = {"不掺", "掺"};
const std::vector<std::string> kImpermeabilityItems = {"无", "P6", "P8", "P10", "P12", "P12以上"};
const std::vector<std::string> kFrostItems = {"无", "F50", "F100", "F150及以上"};
const std::vector<std::string> kMaxSizeItems = {"20", "25", "40"};
const std::vector<std::string> kYesNoItems = {"否", "是"};

// The plausible chloride and air contents, in percent.
constexpr double kMaxChlorideInput = 10;
constexpr double kMaxAirContentInput = 30;

// A figure in units of its last printed decimal, so that a comparison reads the
// printed figures and no binary last bit. A whole number held as a double: no figure,
// however large, overflows it.
double units(double value, int decimals) {
    double scaled = value;
    for (int i = 0; i < decimals; ++i)
        scaled *= 10;
    return std::round(scaled);
}

// How a row's figures read: the actual's label ("W/B＝"), its decimals, the limit's
// decimals, a prefix of both figures ("C") and the unit after the limit ("（kg）").
struct Shape {
    std::string_view label;
    int actualDecimals;
    int limitDecimals;
    std::string_view unit = {};
    std::string_view prefix = {};
};

// The rows of one check and their report lines, numbered as they come.
class RowWriter {
public:
    RowWriter(ReportText& report, std::vector<ComplianceRow>& rows) : report_(report), rows_(rows) {}

    // actual ≤ limit.
    void atMost(std::string id, std::string_view what, const std::string& source, const Shape& s,
                double actual, double limit) {
        const int d = std::max(s.actualDecimals, s.limitDecimals);
        const bool pass = units(actual, d) <= units(limit, d);
        single(std::move(id), what, source, s, actual, limit, pass, pass ? " ≤ " : " ＞ ", "≤ ");
    }
    // actual ≥ limit.
    void atLeast(std::string id, std::string_view what, const std::string& source, const Shape& s,
                 double actual, double limit) {
        const int d = std::max(s.actualDecimals, s.limitDecimals);
        const bool pass = units(actual, d) >= units(limit, d);
        single(std::move(id), what, source, s, actual, limit, pass, pass ? " ≥ " : " ＜ ", "≥ ");
    }
    // range.min ≤ actual ≤ range.max.
    void within(std::string id, std::string_view what, const std::string& source, const Shape& s,
                double actual, Range range) {
        const int d = std::max(s.actualDecimals, s.limitDecimals);
        const bool low = units(actual, d) < units(range.min, d);
        const bool high = units(actual, d) > units(range.max, d);
        const std::string value = std::string(s.label) + figure(s, actual, s.actualDecimals);
        std::string text;
        if (low)
            text = value + " ＜ " + figure(s, range.min, s.limitDecimals);
        else if (high)
            text = value + " ＞ " + figure(s, range.max, s.limitDecimals);
        else
            text = figure(s, range.min, s.limitDecimals) + " ≤ " + value + " ≤ " +
                   figure(s, range.max, s.limitDecimals);
        const bool pass = !low && !high;
        write(what, source, text + std::string(s.unit), pass);
        rows_.push_back({std::move(id), pass, actual, std::nullopt, range, std::string(what),
                         figure(s, range.min, s.limitDecimals) + "～" +
                             figure(s, range.max, s.limitDecimals) + std::string(s.unit),
                         source, figure(s, actual, s.actualDecimals)});
    }
    // A row that no value passes; `required` says what the code asks, `why` what the mix lacks.
    void impossible(std::string id, std::string_view what, const std::string& source, const Shape& s,
                    double actual, std::string_view required, std::string_view why) {
        write(what, source,
              std::string(s.label) + figure(s, actual, s.actualDecimals) + "，" + std::string(why), false);
        rows_.push_back({std::move(id), false, actual, std::nullopt, std::nullopt, std::string(what),
                         std::string(required), source, figure(s, actual, s.actualDecimals)});
    }

private:
    std::string figure(const Shape& s, double value, int decimals) {
        return std::string(s.prefix) + report_.figure(value, decimals);
    }
    void single(std::string id, std::string_view what, const std::string& source, const Shape& s,
                double actual, double limit, bool pass, std::string_view relation,
                std::string_view required) {
        write(what, source,
              std::string(s.label) + figure(s, actual, s.actualDecimals) + std::string(relation) +
                  figure(s, limit, s.limitDecimals) + std::string(s.unit),
              pass);
        rows_.push_back({std::move(id), pass, actual, limit, std::nullopt, std::string(what),
                         std::string(required) + figure(s, limit, s.limitDecimals) + std::string(s.unit),
                         source, figure(s, actual, s.actualDecimals)});
    }
    void write(std::string_view what, const std::string& source, const std::string& comparison, bool pass) {
        ++number_;
        report_.line("　　" + std::to_string(number_) + "." + std::string(what) + "（" + source + "）：" +
                         comparison,
                     pass ? "，满足" : "，不满足");
    }

    ReportText& report_;
    std::vector<ComplianceRow>& rows_;
    int number_ = 0;
};

// The figures' shapes.
const Shape kWb = {"W/B＝", 2, 2};
const Shape kBinder = {"Mbo＝", 1, 0, "（kg）"};
const Shape kSandRatio = {"βs＝", 1, 0, "（%）"};
const Shape kAir = {"含气量＝", 1, 1, "（%）"};

} // namespace

ComplianceCheckCalculator::ComplianceCheckCalculator(Prompter& prompter, ReportDocument& document)
    : ReportCalculator(prompter, document) {
    mix_ = {325, 0, 0, 714.4, 1165.6, 195, 0};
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

bool ComplianceCheckCalculator::checkInputs() {
    std::optional<double> alkali;
    const std::string& alkaliText = box("alkali").text;
    if (alkaliText.find_first_not_of(" \t") != std::string::npos) {
        double value = 0;
        if (!parseBox(alkaliText, value)) {
            frameworkMessage(kNotANumberMessage, "alkali");
            return false;
        }
        alkali = value;
    }
    for (const Box& b : boxes()) {
        if (b.role == BoxRole::Input && !b.holdsText() && *b.field < 0) {
            inform(kComplianceInputErrorMessage);
            return false;
        }
    }
    if (alkali && (*alkali < 0 || *alkali > kMaxPlausibleMass)) {
        inform(kComplianceInputErrorMessage);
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
                          kComplianceInputErrorMessage))
        return false;
    alkali_ = alkali;
    return true;
}

std::optional<std::string> ComplianceCheckCalculator::refusal() {
    if (mix_.cement + mix_.flyAsh + mix_.slag == 0 || mix_.sand + mix_.stone == 0)
        return kComplianceInputErrorMessage;
    return std::nullopt;
}

void ComplianceCheckCalculator::composeReport(ReportText& r) {
    const int gradeIndex = list("gradeIndex").index;
    const int fcuk = 10 + 5 * gradeIndex;
    const auto structure = static_cast<Structure>(list("structureIndex").index);
    const auto cement = static_cast<CementType>(list("cementTypeIndex").index);
    const int environmentIndex = list("environmentIndex").index;
    const int chlorideIndex = list("chlorideEnvIndex").index;
    const bool airEntrained = list("airEntrainedIndex").index == 1;
    const int impermeabilityIndex = list("impermeabilityIndex").index;
    const int frostIndex = list("frostIndex").index;
    const int maxSizeIndex = list("maxSizeIndex").index;
    const bool pumped = list("pumpedIndex").index == 1;
    const bool massConcrete = list("massConcreteIndex").index == 1;
    const std::string grade = "C" + std::to_string(fcuk);

    r.appendTitle("混凝土配合比规范核查");
    r.line("一、核查条件：");
    r.line("　　混凝土强度等级：", grade);
    r.line("　　结构类型：", kStructureItems[static_cast<std::size_t>(structure)]);
    r.line("　　水泥品种：", kCementItems[static_cast<std::size_t>(cement)]);
    r.line("　　环境类别：", kEnvironmentItems[static_cast<std::size_t>(environmentIndex)]);
    r.line("　　引气剂：", kAirEntrainedItems[airEntrained ? 1 : 0]);
    if (chloride_ > 0)
        r.line("　　氯离子环境：", kChlorideItems[static_cast<std::size_t>(chlorideIndex)]);
    if (impermeabilityIndex > 0)
        r.line("　　抗渗等级：", kImpermeabilityItems[static_cast<std::size_t>(impermeabilityIndex)]);
    if (frostIndex > 0) {
        r.line("　　抗冻等级：", kFrostItems[static_cast<std::size_t>(frostIndex)]);
        r.line("　　粗骨料最大公称粒径：", kMaxSizeItems[static_cast<std::size_t>(maxSizeIndex)] + "（mm）");
    }
    if (pumped)
        r.line("　　泵送混凝土");
    if (massConcrete)
        r.line("　　大体积混凝土");

    r.line("二、配合比（每立方米混凝土材料质量比）：");
    r.massesLine("　　", mix_);
    binder_ = mix_.cement + mix_.flyAsh + mix_.slag;
    wb_ = mix_.water / binder_;
    flyAshShare_ = mix_.flyAsh / binder_ * 100;
    slagShare_ = mix_.slag / binder_ * 100;
    sandRatio_ = mix_.sand / (mix_.sand + mix_.stone) * 100;
    // The figures as printed: every comparison reads these.
    const double binder = RoundTo(binder_, 1);
    const double wb = RoundTo(wb_, 2);
    const double betaF = RoundTo(flyAshShare_, 1);
    const double betaK = RoundTo(slagShare_, 1);
    const double composite = RoundTo(flyAshShare_ + slagShare_, 1);
    const double sandRatio = RoundTo(sandRatio_, 1);
    const double cementMass = RoundTo(mix_.cement, 1);
    const double water = RoundTo(mix_.water, 1);
    const double chloride = RoundTo(chloride_, 3);
    const double air = RoundTo(airContent_, 1);
    // The class's chloride limit is a share of the binder, the typed content one of the cement.
    const bool classChecked = environmentIndex > 0;
    const double chlorideOfBinder = RoundTo(chloride_ * mix_.cement / binder_, 3);
    r.valueLine("　　胶凝材料用量 Mbo＝Mco＋Mfo＋Mko＝", binder, 1, "（kg）");
    r.valueLine("　　水胶比 W/B＝Mwo／Mbo＝", wb, 2);
    r.valueLine("　　粉煤灰掺量 βf＝Mfo／Mbo＝", betaF, 1, "（%）");
    r.valueLine("　　粒化高炉矿渣粉掺量 βk＝Mko／Mbo＝", betaK, 1, "（%）");
    r.valueLine("　　砂率 βs＝Mso／（Mso＋Mgo）＝", sandRatio, 1, "（%）");
    if (chloride_ > 0)
        r.valueLine("　　氯离子含量＝", chloride, 3, "（%）");
    if (chloride_ > 0 && classChecked)
        r.valueLine("　　按胶凝材料计氯离子含量＝氯离子含量×Mco／Mbo＝", chlorideOfBinder, 3, "（%）");
    if (alkali_)
        r.valueLine("　　碱含量＝", RoundTo(*alkali_, 2), 2, "（kg/m3）");
    if (airContent_ > 0)
        r.valueLine("　　含气量＝", air, 1, "（%）");

    r.line("三、核查结果：");
    std::vector<ComplianceRow> rows;
    RowWriter w(r, rows);
    const std::string airNote = airEntrained ? "，掺引气剂" : "";
    const std::string structureName = kStructureItems[static_cast<std::size_t>(structure)];

    std::optional<double> classWb;
    if (environmentIndex > 0) {
        const auto environment = static_cast<Environment>(environmentIndex - 1);
        const std::string source = "GB 50010 表3.5.3，环境类别" +
                                   kEnvironmentItems[static_cast<std::size_t>(environmentIndex)] + airNote;
        classWb = durabilityMaxWb(environment, airEntrained);
        if (structure != Structure::Plain) {
            w.atMost("maxWb", "最大水胶比", source, kWb, wb, *classWb);
            int minGrade = durabilityMinGrade(environment, airEntrained);
            std::string gradeSource = source;
            if (structure == Structure::Prestressed) {
                minGrade += kPrestressedGradeRaise;
                gradeSource += "，预应力混凝土提高10MPa";
            }
            w.atLeast("minGrade", "最低强度等级", gradeSource, {"", 0, 0, {}, "C"}, fcuk, minGrade);
        }
    }
    if (fcuk > kMinBinderUncheckedUpToGrade) {
        const MinBinderRow row = minBinderContent(classWb.value_or(wb), structure);
        const std::string rowName = units(row.rowWb, 2) <= 45 ? "≤0.45" : formatFixed(row.rowWb, 2);
        w.atLeast("minBinder", "最小胶凝材料用量",
                  "JGJ 55 表3.0.4，" + structureName + "，最大水胶比" + rowName, kBinder, binder,
                  row.minBinder);
    }

    const std::string mineralTable =
        structure == Structure::Prestressed ? "JGJ 55 表3.0.5-2" : "JGJ 55 表3.0.5-1";
    const std::string mineralNote = "，" + kCementItems[static_cast<std::size_t>(cement)] + "，W/B" +
                                    (units(wb, 2) <= 40 ? "≤0.40" : "＞0.40") +
                                    (massConcrete ? "，大体积混凝土加5" : "");
    MineralLimits minerals = mineralLimits(structure, cement, wb);
    if (massConcrete) {
        minerals.flyAsh += kMassConcreteMineralAllowance;
        minerals.slag += kMassConcreteMineralAllowance;
        minerals.composite += kMassConcreteMineralAllowance;
    }
    w.atMost("flyAsh", "粉煤灰最大掺量", mineralTable + mineralNote, {"βf＝", 1, 0, "（%）"}, betaF,
             minerals.flyAsh);
    w.atMost("slag", "粒化高炉矿渣粉最大掺量", mineralTable + mineralNote, {"βk＝", 1, 0, "（%）"}, betaK,
             minerals.slag);
    if (mix_.flyAsh > 0 && mix_.slag > 0) {
        const Shape shape = {"βf＋βk＝", 1, 0, "（%）"};
        if (frostIndex > 0)
            w.atMost("composite", "复合掺合料最大掺量",
                     "JGJ 55 表7.2.2-2，" + kCementItems[static_cast<std::size_t>(cement)] + "，W/B" +
                         (units(wb, 2) <= 40 ? "≤0.40" : "＞0.40"),
                     shape, composite, frostCompositeLimit(cement, wb));
        else
            w.atMost("composite", "复合掺合料最大掺量", mineralTable + mineralNote, shape, composite,
                     minerals.composite);
    }

    if (chloride_ > 0) {
        const auto environment = static_cast<ChlorideEnvironment>(chlorideIndex);
        w.atMost("chloride", "氯离子最大含量",
                 "JGJ 55 表3.0.6，" + kChlorideItems[static_cast<std::size_t>(chlorideIndex)] + "，" +
                     structureName,
                 {"氯离子含量＝", 3, 2, "（%）"}, chloride, maxChloride(environment, structure));
    }
    if (classChecked) {
        // Plain concrete too: the code relaxes only its W/B and grade.
        const auto environment = static_cast<Environment>(environmentIndex - 1);
        const std::string source =
            "GB 50010 表3.5.3，环境类别" + kEnvironmentItems[static_cast<std::size_t>(environmentIndex)];
        if (chloride_ > 0)
            w.atMost("classChloride", "按胶凝材料计氯离子最大含量",
                     source + (structure == Structure::Prestressed ? "，预应力混凝土" : ""),
                     {"按胶凝材料计氯离子含量＝", 3, 2, "（%）"}, chlorideOfBinder,
                     classMaxChloride(environment, structure));
        if (const auto limit = classMaxAlkali(environment); limit && alkali_)
            w.atMost("classAlkali", "最大碱含量", source, {"碱含量＝", 2, 1, "（kg/m3）"},
                     RoundTo(*alkali_, 2), *limit);
    }
    if (airContent_ > 0)
        w.atMost("airMax", "最大含气量", "JGJ 55 第3.0.3条", kAir, air, kMaxAirContent);

    if (impermeabilityIndex > 0) {
        const auto grade7 = static_cast<Impermeability>(impermeabilityIndex - 1);
        const std::string name = kImpermeabilityItems[static_cast<std::size_t>(impermeabilityIndex)];
        w.atMost("impermeable.wb", "抗渗混凝土最大水胶比",
                 "JGJ 55 表7.1.2，" + name + "，" + (fcuk <= 30 ? "C20～C30" : "C30以上"), kWb, wb,
                 impermeableMaxWb(grade7, fcuk));
        w.atLeast("impermeable.binder", "抗渗混凝土最小胶凝材料用量", "JGJ 55 第7.1节", kBinder, binder,
                  kImpermeableMinBinder);
        w.within("impermeable.sandRatio", "抗渗混凝土砂率", "JGJ 55 第7.1节", kSandRatio, sandRatio,
                 kImpermeableSandRatio);
        if (airEntrained && airContent_ > 0)
            w.within("impermeable.air", "抗渗混凝土含气量", "JGJ 55 第7.1节，掺引气剂", kAir, air,
                     kImpermeableAirContent);
    }

    if (frostIndex > 0) {
        const auto frost = static_cast<Frost>(frostIndex - 1);
        const std::string name = kFrostItems[static_cast<std::size_t>(frostIndex)];
        const std::string source = "JGJ 55 表7.2.2-1，" + name;
        if (const auto limit = frostMaxWb(frost, airEntrained))
            w.atMost("frost.wb", "抗冻混凝土最大水胶比", source + airNote, kWb, wb, *limit);
        else
            w.impossible("frost.wb", "抗冻混凝土最大水胶比", source + "须掺引气剂", kWb, wb, "须掺引气剂",
                         "未掺引气剂");
        w.atLeast("frost.binder", "抗冻混凝土最小胶凝材料用量", source, kBinder, binder,
                  frostMinBinder(frost));
        if (airEntrained && airContent_ > 0) {
            const auto size = static_cast<MaxSize>(maxSizeIndex);
            w.atLeast("frost.air", "抗冻混凝土最小含气量",
                      "JGJ 55 表3.0.3，粗骨料最大公称粒径" +
                          kMaxSizeItems[static_cast<std::size_t>(maxSizeIndex)] + "mm",
                      kAir, air, minAirContent(size));
        }
    }

    if (fcuk >= kHighStrengthFromGrade) {
        const HighStrengthRanges ranges = highStrengthRanges(fcuk);
        const std::string source = "JGJ 55 表7.3.2，" + grade;
        w.within("highStrength.wb", "高强混凝土水胶比", source, kWb, wb, ranges.wb);
        w.within("highStrength.binder", "高强混凝土胶凝材料用量", source, kBinder, binder, ranges.binder);
        w.within("highStrength.sandRatio", "高强混凝土砂率", source, kSandRatio, sandRatio, ranges.sandRatio);
        w.within("highStrength.mineral", "高强混凝土矿物掺合料掺量", "JGJ 55 第7.3节",
                 {"βf＋βk＝", 1, 0, "（%）"}, composite, kHighStrengthMineral);
        w.atMost("highStrength.cement", "高强混凝土最大水泥用量", "JGJ 55 第7.3节", {"Mco＝", 1, 0, "（kg）"},
                 cementMass, kHighStrengthMaxCement);
    }

    if (pumped) {
        w.atLeast("pumped.binder", "泵送混凝土最小胶凝材料用量", "JGJ 55 第7.4节", kBinder, binder,
                  kPumpedMinBinder);
        w.within("pumped.sandRatio", "泵送混凝土砂率", "JGJ 55 第7.4节", kSandRatio, sandRatio,
                 kPumpedSandRatio);
    }

    if (massConcrete) {
        w.atMost("mass.wb", "大体积混凝土最大水胶比", "JGJ 55 第7.5节", kWb, wb, kMassMaxWb);
        w.atMost("mass.water", "大体积混凝土最大用水量", "JGJ 55 第7.5节", {"Mwo＝", 1, 0, "（kg）"}, water,
                 kMassMaxWater);
        w.within("mass.sandRatio", "大体积混凝土砂率", "JGJ 55 第7.5节", kSandRatio, sandRatio,
                 kMassSandRatio);
    }

    rows_ = std::move(rows);
    r.line("核查结论：" + complianceVerdict(failures()) + "。");
}

std::string complianceVerdict(int failures) {
    return failures == 0 ? "全部满足" : "有" + std::to_string(failures) + "项不满足";
}

} // namespace quarrion
