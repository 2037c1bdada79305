// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/export/CalculatorWorkbooks.h"

#include "core/checks/ComplianceCheckCalculator.h"
#include "core/design/LeastCostCalculator.h"
#include "core/design/LeastCostTable.h"
#include "core/design/SeriesDesignCalculator.h"
#include "core/report/NumberText.h"
#include "core/report/RoundTo.h"
#include "core/stats/StrengthEvaluationCalculator.h"
#include "core/trial/TrialMixCalculator.h"

#include <array>
#include <utility>

namespace quarrion {

namespace {

using Cell = WorkbookCell;

// A table of two columns, what is given and its figure or text, for the figures a
// dialog shows beside its table.
WorkbookTable figuresTable() {
    WorkbookTable table;
    // Both columns have decimals 0 and no unit, because the rows mix kinds of figures: addFigure
    // gives each value its own decimals, and a unit stands in the item's text, as in "胶凝材料用量(kg)".
    table.columns = {{"项目", "", 0}, {"数值", "", 0}};
    return table;
}

// Adds a row of exactly two cells, matching the two columns of figuresTable; `decimals` applies to
// this one value.
void addFigure(WorkbookTable& table, std::string item, double value, int decimals) {
    table.rows.push_back({Cell::of(std::move(item)), Cell::of(value, decimals)});
}

void addText(WorkbookTable& table, std::string item, std::string text) {
    table.rows.push_back({Cell::of(std::move(item)), Cell::of(std::move(text))});
}

// For notes that are often blank: an empty string gives an empty cell instead of a text cell with
// nothing in it.
Cell textOrEmpty(std::string text) {
    return text.empty() ? Cell::empty() : Cell::of(std::move(text));
}

// The figure a table shows as text ("0.60", "C30"): a number with the decimals it is
// printed with where it is one, else the text.
Cell printedFigure(const std::string& text) {
    double value = 0;
    if (!parseBox(text, value))
        return Cell::of(text);
    // The decimals are the characters after the point: "0.60" has its point at 1 and size 4, so 4
    // − 1 − 1 = 2 and the cell keeps the final zero; "30" has no point and gets 0.
    const auto point = text.find('.');
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
    return Cell::of(value, decimals);
}

// A result box's value.
double field(const Form& form, std::string_view box) {
    // A box that is not found and a box without a value both give 0, so callers that need to know
    // whether a figure is there test for > 0.
    const Box* b = form.findBox(box);
    return b && b->field ? *b->field : 0;
}

// Make is a template argument, not a parameter, so each instantiation is a plain function with the
// signature of FormWorkbook and can stand in the table of findFormWorkbook.
template <typename Calculator, std::optional<Workbook> (*Make)(const Calculator&, const std::string&)>
std::optional<Workbook> fromForm(const Form& form, const std::string& date) {
    // The cast of a pointer gives null when the form is another calculator; the caller then gets
    // no workbook.
    const auto* calculator = dynamic_cast<const Calculator*>(&form);
    return calculator ? Make(*calculator, date) : std::nullopt;
}

// The three trial mixes' numbers, and their headings as the dialog has them.
constexpr std::array<const char*, 3> kTrialNumbers = {"1", "2", "3"};
// Runs parallel to kTrialNumbers: index i names the same mix in both, and also in binderWater and
// strength of the strength line.
constexpr std::array<const char*, 3> kTrialHeadings = {"配合比1", "配合比2(试拌)", "配合比3"};

// A trial mix that was proportioned has cement; before "计算试配配合比" none has.
bool proportioned(const TrialMixCalculator& trial, std::size_t mix) {
    // `mix` counts from 0 while the boxes count from 1: mix 0 reads "mix1.cement".
    return field(trial, std::string("mix") + kTrialNumbers[mix] + ".cement") > 0;
}

// The masses of a row of mix boxes, the binder first: Mb = Mw / (W/B), as the mix was
// proportioned (its parts' sum can differ from it in the last bit).
void putMixMasses(const TrialMixCalculator& trial, WorkbookRow& cells, const std::string& prefix, double wb) {
    // Water 180 with W/B 0.50 gives 360 of binder. `wb` must not be 0, so trialMixesTable calls
    // this only for a mix that was proportioned.
    cells[4] = Cell::of(field(trial, prefix + "water") / wb);
    // Each name in kNames picks both the box and the column, from column 5 on. Its order must
    // therefore be that of the headings from 水泥 to 外加剂 (columns 5 to 11); a further name would
    // land on the strength in column 12.
    for (std::size_t i = 0; i < MixProportion::kNames.size(); ++i)
        cells[5 + i] = Cell::of(field(trial, prefix + std::string(MixProportion::kNames[i])));
}

// The three trial mixes, one row each: W/B, B/W, sand ratio, masses and strength, as far
// as they are known.
WorkbookTable trialMixesTable(const TrialMixCalculator& trial) {
    const auto& line = trial.line();
    WorkbookTable mixes;
    // The cells are filled by index here, in putMixMasses and in settledMixRow, so moving or
    // adding a column means changing the indexes in all three.
    mixes.columns = {{"配合比", "", 0},        {"水胶比 W/B", "", 2}, {"胶水比 B/W", "", 3},
                     {"砂率", "%", 1},         {"胶凝材料", "kg", 1}, {"水泥", "kg", 1},
                     {"粉煤灰", "kg", 1},      {"矿渣粉", "kg", 1},   {"砂", "kg", 1},
                     {"石子", "kg", 1},        {"水", "kg", 1},       {"外加剂", "kg", 1},
                     {"28d抗压强度", "MPa", 1}};
    for (std::size_t i = 0; i < kTrialNumbers.size(); ++i) {
        const std::string prefix = std::string("mix") + kTrialNumbers[i] + ".";
        // The row has its full width from the start, so a figure that is not known leaves a gap
        // and the others stay under their headings.
        WorkbookRow cells(mixes.columns.size());
        cells[0] = Cell::of(kTrialHeadings[i]);
        // A proportioned mix shows its own W/B and masses. One without masses can still have its
        // W/B from the strength line, as the inverse of its B/W: 2.000 gives 0.50.
        if (proportioned(trial, i)) {
            const double wb = field(trial, prefix + "wb");
            cells[1] = Cell::of(wb);
            cells[3] = Cell::of(field(trial, prefix + "sandRatio"));
            putMixMasses(trial, cells, prefix, wb);
        } else if (line) {
            cells[1] = Cell::of(1 / line->binderWater[i]);
        }
        // B/W is shown only once there is a strength line, even where the mix's W/B is already
        // known.
        if (line)
            cells[2] = Cell::of(line->binderWater[i]);
        // With a line, the strengths are the ones it holds; before that they come from the boxes
        // "strength1" to "strength3". A box without a value reads as 0, which the test below
        // leaves blank.
        const double strength =
            line ? line->strength[i] : field(trial, std::string("strength") + kTrialNumbers[i]);
        if (strength > 0)
            cells.back() = Cell::of(strength);
        mixes.rows.push_back(std::move(cells));
    }
    return mixes;
}

// The mix the strength line settled on, a row of `width` cells as the trial mixes'.
WorkbookRow settledMixRow(const TrialMixCalculator& trial, std::size_t width) {
    // Uses the column indexes of trialMixesTable, so `width` must be that table's column count.
    // B/W (column 2) and the 28-day strength (the last) are not filled in for this mix.
    WorkbookRow settled(width);
    settled[0] = Cell::of("确定的配合比");
    settled[1] = Cell::of(trial.chosenWb());
    settled[3] = Cell::of(trial.chosenSandRatio());
    // The settled mix's boxes have the prefix "mix." without a number, unlike "mix1." to "mix3."
    // of the trial mixes.
    putMixMasses(trial, settled, "mix.", trial.chosenWb());
    return settled;
}

// The strength line's fit and what it gave, with the decimals of the report.
WorkbookTable trialFitTable(const TrialMixCalculator& trial, const StrengthLine& line) {
    WorkbookTable fit = figuresTable();
    addFigure(fit, "斜率 A", trial.slope(), 2);
    addFigure(fit, "截距 C", trial.intercept(), 2);
    addFigure(fit, "相关系数 r", trial.r(), 3);
    addFigure(fit, "配制强度 fcu,o(MPa)", line.fcuo, 1);
    addFigure(fit, "所需胶水比 B/W", trial.bw(), 3);
    addFigure(fit, "选取水胶比 W/B", trial.chosenWb(), 2);
    addFigure(fit, "确定的砂率(%)", trial.chosenSandRatio(), 1);
    addFigure(fit, "表观密度计算值 ρc,c(kg/m3)", trial.calculatedDensity(), 1);
    // A δ above 0 tells that there is a measured density to show; otherwise both rows are left
    // out, while the yes-or-no row below is written either way.
    if (trial.delta() > 0) {
        addFigure(fit, "表观密度实测值 ρc,t(kg/m3)", field(trial, "measuredDensity"), 1);
        addFigure(fit, "校正系数 δ", trial.delta(), 3);
    }
    addText(fit, "按校正系数δ校正", trial.corrected() ? "是" : "否");
    return fit;
}

} // namespace

// The workbook functions below each begin with their own hasWorkbook, so what a caller is told
// here and what it then gets cannot differ. A change to the condition belongs here, not there.
bool hasWorkbook(const SeriesDesignCalculator& series) {
    return !series.rows().empty();
}

bool hasWorkbook(const ComplianceCheckCalculator& check) {
    return !check.rows().empty();
}

bool hasWorkbook(const StrengthEvaluationCalculator& evaluation) {
    return !evaluation.checks().empty();
}

// One proportioned mix is enough, and so is a strength line alone; trialWorkbook then leaves blank
// what is not known.
bool hasWorkbook(const TrialMixCalculator& trial) {
    return trial.line() || proportioned(trial, 0) || proportioned(trial, 1) || proportioned(trial, 2);
}

bool hasWorkbook(const LeastCostCalculator& design) {
    return !design.rows().empty();
}

std::optional<Workbook> seriesWorkbook(const SeriesDesignCalculator& series, const std::string& date) {
    if (!hasWorkbook(series))
        return std::nullopt;
    WorkbookTable table;
    table.columns = {{"强度等级", "", 0}, {"σ", "MPa", 1},       {"fcu,o", "MPa", 1}, {"W/B", "", 2},
                     {"用水量", "kg", 1}, {"胶凝材料", "kg", 1}, {"水泥", "kg", 1},   {"粉煤灰", "kg", 1},
                     {"矿渣粉", "kg", 1}, {"砂率", "%", 1},      {"砂", "kg", 1},     {"石子", "kg", 1},
                     {"说明", "", 0}};
    // A series whose materials came from the library has each grade's cost before the note.
    const std::size_t costColumn = table.columns.size() - 1;
    // costColumn was taken before the insertion, as the note's index 12. The cost is put in at
    // that index and the note moves to 13, still the last column, which is why the note is written
    // through cells.back().
    if (series.costed())
        table.columns.insert(table.columns.begin() + static_cast<std::ptrdiff_t>(costColumn),
                             {"材料成本", "元/m³", 1});
    for (const SeriesRow& row : series.rows()) {
        // Sized after the cost column may have been added, so a row always has as many cells as
        // the table has columns.
        WorkbookRow cells(table.columns.size());
        cells.front() = Cell::of(row.gradeName());
        cells.back() = textOrEmpty(row.noteText());
        // A refused grade keeps only the grade and the note set above; its figures stay blank.
        if (!row.refused) {
            if (row.sigma)
                cells[1] = Cell::of(*row.sigma);
            // These ten figures go to columns 2 to 11 in this order, from fcu,o to 石子, and must
            // follow the headings. σ stands apart because it may be missing.
            const double figures[] = {row.fcuo,       row.wb,         row.waterContent, row.binder,
                                      row.mix.cement, row.mix.flyAsh, row.mix.slag,     row.sandRatio,
                                      row.mix.sand,   row.mix.stone};
            for (std::size_t i = 0; i < std::size(figures); ++i)
                cells[2 + i] = Cell::of(figures[i]);
            // The test of costed() is needed as well as the cost: without the cost column,
            // costColumn is the note's index and the cost would overwrite the note.
            if (const auto cost = seriesRowCost(row); cost && series.costed())
                cells[costColumn] = Cell::of(*cost);
        }
        table.rows.push_back(std::move(cells));
    }
    return Workbook{std::string(series.title()), date, {{"系列配合比", {std::move(table)}}}};
}

std::optional<Workbook> complianceWorkbook(const ComplianceCheckCalculator& check, const std::string& date) {
    if (!hasWorkbook(check))
        return std::nullopt;
    WorkbookTable rows;
    rows.columns = {{"序号", "", 0},   {"核查项目", "", 0}, {"规范要求", "", 0},
                    {"实际值", "", 0}, {"结论", "", 0},     {"依据", "", 0}};
    // Raised before each use, so the rows are numbered from 1 in the order of the checks.
    int number = 0;
    for (const ComplianceRow& row : check.rows())
        rows.rows.push_back({Cell::of(++number), Cell::of(row.item), Cell::of(row.requirement),
                             printedFigure(row.actualText), Cell::of(row.pass ? "满足" : "不满足"),
                             Cell::of(row.source)});
    // The figures as the report prints them, which the checks compared.
    WorkbookTable figures = figuresTable();
    // RoundTo changes the value itself and not only how it is shown: 0.452 is stored as 0.45, so a
    // formula on the cell works with the printed figure.
    addFigure(figures, "水胶比", RoundTo(check.waterBinderRatio(), 2), 2);
    addFigure(figures, "胶凝材料用量(kg)", RoundTo(check.binder(), 1), 1);
    addFigure(figures, "粉煤灰掺量(%)", RoundTo(check.flyAshShare(), 1), 1);
    addFigure(figures, "矿渣粉掺量(%)", RoundTo(check.slagShare(), 1), 1);
    addFigure(figures, "砂率(%)", RoundTo(check.sandRatio(), 1), 1);
    addText(figures, "核查结论", complianceVerdict(check.failures()));
    return Workbook{std::string(check.title()), date, {{"规范核查", {std::move(rows), std::move(figures)}}}};
}

std::optional<Workbook> evaluationWorkbook(const StrengthEvaluationCalculator& evaluation,
                                           const std::string& date) {
    if (!hasWorkbook(evaluation))
        return std::nullopt;
    using Method = StrengthEvaluationCalculator::Method;

    // The strengths as the list shows them, in the order they were added.
    WorkbookTable strengths;
    strengths.columns = {{"序号", "", 0}, {"试件强度", "MPa", 2}};
    const std::vector<double> values = evaluation.strengths().valuesInOrder();
    strengths.rows.reserve(values.size());
    for (std::size_t i = 0; i < values.size(); ++i)
        strengths.rows.push_back({Cell::of(static_cast<double>(i + 1)), Cell::of(values[i])});

    // The lot, with the decimals of the report.
    WorkbookTable lot = figuresTable();
    addText(lot, "混凝土强度等级", "C" + formatFixed(evaluation.fcuk(), 0));
    const Method method = evaluation.method();
    // The name is looked up with the method's enum value as the index, so the list's items must
    // stand in the order of the enumerators. Without the list the text is empty.
    const ListControl* methods = evaluation.findList("methodIndex");
    addText(lot, "评定方法", methods ? methods->items[static_cast<std::size_t>(method)] : std::string());
    addFigure(lot, "试件组数 n", evaluation.count(), 0);
    addFigure(lot, "强度平均值 mfcu(MPa)", evaluation.mean(), 1);
    // A single group has no spread to measure, so its standard deviation is left out.
    if (evaluation.count() >= 2)
        addFigure(lot, "强度标准差 Sfcu(MPa)", evaluation.lotSd(), 2);
    // The second row appears only where the evaluation used another value than the lot's own: with
    // 1.80 from the lot and 2.50 used, both are shown. An exact comparison is enough to tell
    // whether the value was replaced.
    if (evaluation.sd() != evaluation.lotSd())
        addFigure(lot, "取用 Sfcu(MPa)", evaluation.sd(), 2);
    addFigure(lot, "强度最小值 fcu,min(MPa)", evaluation.min(), 1);
    switch (method) {
    case Method::KnownSigma:
        addFigure(lot, "检验期标准差 σ0(MPa)", field(evaluation, "sigma0"), 2);
        // As with Sfcu: the value entered is shown, and the one used only where it differs.
        if (evaluation.sigma0Used() != field(evaluation, "sigma0"))
            addFigure(lot, "取用 σ0(MPa)", evaluation.sigma0Used(), 2);
        break;
    case Method::UnknownSigma:
        addFigure(lot, "合格评定系数 λ1", evaluation.lambda(1), 2);
        addFigure(lot, "合格评定系数 λ2", evaluation.lambda(2), 2);
        break;
    // Takes the remaining method, whose coefficients are λ3 and λ4; a method added to the enum
    // would also end up here until it has its own case.
    default:
        addFigure(lot, "合格评定系数 λ3", evaluation.lambda(3), 2);
        addFigure(lot, "合格评定系数 λ4", evaluation.lambda(4), 2);
        break;
    }

    WorkbookTable checks;
    checks.columns = {{"评定条件", "", 0}, {"限值", "MPa", 2}, {"实际值", "MPa", 1}, {"结论", "", 0}};
    // The verdict of each row is the calculator's own and is not worked out again from the cells,
    // where the limit is shown with two decimals and the actual value with one.
    for (const LimitCheck& c : evaluation.checks())
        checks.rows.push_back({Cell::of(c.actualName + " ≥ " + c.limitName), Cell::of(c.limit),
                               Cell::of(c.actual), Cell::of(c.pass ? "满足" : "不满足")});

    WorkbookTable verdict = figuresTable();
    addText(verdict, "评定结论", evaluation.pass() ? "合格" : "不合格");

    return Workbook{std::string(evaluation.title()),
                    date,
                    {{"试件强度", {std::move(strengths)}},
                     {"评定结果", {std::move(lot), std::move(checks), std::move(verdict)}}}};
}

std::optional<Workbook> trialWorkbook(const TrialMixCalculator& trial, const std::string& date) {
    if (!hasWorkbook(trial))
        return std::nullopt;
    WorkbookTable mixes = trialMixesTable(trial);
    // Until there is a strength line no mix is settled, so the workbook has the one sheet. Past
    // this point trial.line() holds a value, which settledMixRow and trialFitTable rely on.
    if (!trial.line())
        return Workbook{std::string(trial.title()), date, {{"试配配合比", {std::move(mixes)}}}};
    // Added after the three trial mixes as a fourth row, and before the table is moved into the
    // workbook.
    mixes.rows.push_back(settledMixRow(trial, mixes.columns.size()));
    return Workbook{
        std::string(trial.title()),
        date,
        {{"试配配合比", {std::move(mixes)}}, {"强度与胶水比", {trialFitTable(trial, *trial.line())}}}};
}

std::optional<Workbook> leastCostWorkbook(const LeastCostCalculator& design, const std::string& date) {
    if (!hasWorkbook(design))
        return std::nullopt;
    WorkbookTable table;
    // The kLeastCost… constants index these columns, and the eight from W/B to 水 are filled in one
    // run from kLeastCostWb, so the order of the headings must agree with both.
    table.columns = {{"βf", "%", 0},      {"βk", "%", 0},        {"成本", "元/m³", 1}, {"结论", "", 0},
                     {"W/B", "", 2},      {"胶凝材料", "kg", 1}, {"水泥", "kg", 1},    {"粉煤灰", "kg", 1},
                     {"矿渣粉", "kg", 1}, {"砂", "kg", 1},       {"石子", "kg", 1},    {"水", "kg", 1},
                     {"说明", "", 0}};
    const auto best = design.best();
    for (std::size_t i = 0; i < design.rows().size(); ++i) {
        const LeastCostRow& row = design.rows()[i];
        WorkbookRow cells(table.columns.size());
        cells[kLeastCostFlyAsh] = Cell::of(row.flyAsh);
        cells[kLeastCostSlag] = Cell::of(row.slag);
        // A refused candidate still shows its two shares, its result and its notes, but no cost or
        // masses.
        if (!row.refused) {
            cells[kLeastCostCost] = Cell::of(row.cost);
            const double figures[] = {row.wb,       row.binder, row.cement, row.flyAshMass,
                                      row.slagMass, row.sand,   row.stone,  row.water};
            for (std::size_t f = 0; f < std::size(figures); ++f)
                cells[kLeastCostWb + f] = Cell::of(figures[f]);
        }
        // `best` is an optional index into rows(); comparing it with i is false when it is empty,
        // so without a feasible mix no row is marked as the chosen one.
        cells[kLeastCostResult] = Cell::of(leastCostResult(row, best == i));
        cells[kLeastCostNote] = textOrEmpty(leastCostNotes(row));
        table.rows.push_back(std::move(cells));
    }

    WorkbookTable figures = figuresTable();
    static const std::pair<const char*, const char*> prices[] = {
        {"水泥单价(元/t)", "priceCement"}, {"粉煤灰单价(元/t)", "priceFlyAsh"},
        {"矿渣粉单价(元/t)", "priceSlag"}, {"砂单价(元/t)", "priceSand"},
        {"石子单价(元/t)", "priceStone"},  {"水单价(元/t)", "priceWater"}};
    // The prices are written whether or not a mix was found; a price box without a value shows as
    // 0.
    for (const auto& [item, box] : prices)
        addFigure(figures, item, field(design, box), 1);
    if (best) {
        const LeastCostRow& chosen = design.rows()[*best];
        addFigure(figures, "选定粉煤灰掺量 βf(%)", chosen.flyAsh, 1);
        addFigure(figures, "选定矿渣粉掺量 βk(%)", chosen.slag, 1);
        addFigure(figures, "选定配合比成本(元/m³)", chosen.cost, 1);
        // The plain mix may have no feasible row and the saving may have no value; each line is
        // then left out by itself.
        if (const LeastCostRow* plain = feasiblePlainRow(design))
            addFigure(figures, "不掺矿物掺合料的成本(元/m³)", plain->cost, 1);
        if (const auto saving = leastCostSaving(design))
            addFigure(figures, "每立方米节省(元)", *saving, 1);
    } else {
        addText(figures, "结论", kNoFeasibleMixMessage);
    }
    return Workbook{
        std::string(design.title()), date, {{"经济配合比", {std::move(table), std::move(figures)}}}};
}

// The name must match exactly; an unknown one gives a null pointer, which the caller has to test
// before calling. The function returned checks the form's type again, so a form of another
// calculator gives no workbook.
FormWorkbook findFormWorkbook(std::string_view name) {
    static const std::pair<std::string_view, FormWorkbook> table[] = {
        {"series", fromForm<SeriesDesignCalculator, seriesWorkbook>},
        {"check", fromForm<ComplianceCheckCalculator, complianceWorkbook>},
        {"evaluate", fromForm<StrengthEvaluationCalculator, evaluationWorkbook>},
        {"trial", fromForm<TrialMixCalculator, trialWorkbook>},
        {"optimise", fromForm<LeastCostCalculator, leastCostWorkbook>},
    };
    for (const auto& [calculator, make] : table)
        if (calculator == name)
            return make;
    return nullptr;
}

} // namespace quarrion
