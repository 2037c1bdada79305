// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/design/SeriesDesignCalculator.h"

#include "core/report/NumberText.h"
#include "core/report/ReportText.h"
#include "core/rules/DesignRules.h"
#include "core/rules/DesignTables.h"

#include <algorithm>

namespace quarrion {

namespace {

// The slump cone is 300 mm high.
constexpr double kMaxPlausibleSlump = 300;

// The design form's boxes that each grade takes from its own rules, not from the series.
bool takenFromTheGrade(std::string_view box) {
    // The names must equal the design form's box names exactly. The constructor keeps whatever
    // this function does not claim, so a renamed box would turn up in the series form.
    return box == "sandRatio" || box == "wb" || box == "waterContent";
}

// A name that is not in the list gives 0, the first item, so the result is a usable index for any
// list that is not empty.
int gradeItem(const std::vector<std::string>& items, std::string_view name) {
    const auto at = std::find(items.begin(), items.end(), name);
    return at == items.end() ? 0 : static_cast<int>(at - items.begin());
}

} // namespace

std::string SeriesRow::gradeName() const {
    return "C" + formatFixed(grade, 0);
}

std::string SeriesRow::noteText() const {
    std::string text;
    for (const auto& note : notes)
        text += note;
    return text;
}

const std::vector<std::string>& seriesColumnTitles(bool costed) {
    static const std::vector<std::string> titles = {
        "强度等级",   "σ(MPa)",     "fcu,o(MPa)", "W/B",    "用水量(kg)", "胶凝材料(kg)", "水泥(kg)",
        "粉煤灰(kg)", "矿渣粉(kg)", "砂率(%)",    "砂(kg)", "石子(kg)",   "说明"};
    // Built from the plain titles by inserting the cost before the last one. Columns 0 to 11
    // therefore mean the same in both lists, and the note stays last, at 12 or 13; seriesRowTexts
    // relies on both facts.
    static const std::vector<std::string> costedTitles = [] {
        std::vector<std::string> withCost = titles;
        withCost.insert(withCost.end() - 1, "材料成本(元/m³)");
        return withCost;
    }();
    return costed ? costedTitles : titles;
}

// Two cases give none: the row holds no cost object, or it holds one whose total is not known.
// Otherwise the total is rounded as it is printed, so the exported results agree with the table.
std::optional<double> seriesRowCost(const SeriesRow& row) {
    if (!row.cost || !row.cost->known())
        return std::nullopt;
    return printedValue(row.cost->total, 1);
}

// Grade and note are set through front() and back(), so they land correctly with or without the
// cost column. A refused row returns right after them and leaves the other texts empty, where its
// figures would otherwise show as zeros.
std::vector<std::string> seriesRowTexts(const SeriesRow& row, bool costed) {
    std::vector<std::string> texts(seriesColumnTitles(costed).size());
    texts.front() = row.gradeName();
    texts.back() = row.noteText();
    if (row.refused)
        return texts;
    // The test of `costed` matters for the index too: without the cost column, size() - 2 is 11,
    // the stone column.
    if (costed && row.cost && row.cost->known())
        texts[texts.size() - 2] = formatFigure(row.cost->total, 1); // before the note
    texts[1] = row.sigma ? formatFigure(*row.sigma, 1) : "";
    texts[2] = formatFigure(row.fcuo, 1);
    texts[3] = formatFigure(row.wb, 2);
    texts[4] = formatFigure(row.waterContent, 1);
    texts[5] = formatFigure(row.binder, 1);
    texts[6] = formatFigure(row.mix.cement, 1);
    texts[7] = formatFigure(row.mix.flyAsh, 1);
    texts[8] = formatFigure(row.mix.slag, 1);
    texts[9] = formatFigure(row.sandRatio, 1);
    texts[10] = formatFigure(row.mix.sand, 1);
    texts[11] = formatFigure(row.mix.stone, 1);
    return texts;
}

// The series form is the design form's controls without the strength grade and the
// three boxes each grade's rules fill, with the two grade lists where the grade stands.
SeriesDesignCalculator::SeriesDesignCalculator(Prompter& prompter, ReportDocument& document)
    : DesignSettingsForm(prompter, document) {
    const std::vector<std::string> grades = strengthGradeItems("C");
    // The second function captures the local `grades` by reference, so it may run only while this
    // constructor is running.
    addDesignSettings([](std::string_view name) { return !takenFromTheGrade(name); },
                      [this, &grades] {
                          addList("fromGradeIndex", grades, gradeItem(grades, "C15"), "起始强度等级");
                          addList("toGradeIndex", grades, gradeItem(grades, "C60"), "终止强度等级");
                      });
}

// Counts from rows_ at each call, so composeReport has to store the new rows before it asks for
// the number.
int SeriesDesignCalculator::computedCount() const {
    return static_cast<int>(
        std::count_if(rows_.begin(), rows_.end(), [](const auto& r) { return !r.refused; }));
}

std::vector<ExtraResult> SeriesDesignCalculator::extraResults() const {
    std::vector<ResultObject> rows;
    for (const auto& row : rows_) {
        // A refused row yields an empty value in place of its zeros, so a reader of the results
        // cannot take them for calculated figures.
        auto figure = [&row](double value) { return row.refused ? ResultValue() : ResultValue(value); };
        ResultObject object = {
            {"grade", row.grade},
            {"sigma", row.sigma && !row.refused ? ResultValue(*row.sigma) : ResultValue()},
            {"fcuo", figure(row.fcuo)},
            {"wb", figure(row.wb)},
            {"waterContent", figure(row.waterContent)},
            {"sandRatio", figure(row.sandRatio)},
            {"binder", figure(row.binder)},
            {"cement", figure(row.mix.cement)},
            {"flyAsh", figure(row.mix.flyAsh)},
            {"slag", figure(row.mix.slag)},
            {"sand", figure(row.mix.sand)},
            {"stone", figure(row.mix.stone)},
            {"refused", row.refused},
            {"notes", row.notes},
        };
        const std::optional<double> cost = seriesRowCost(row);
        // Holds the ids of the entries that the cost lists as missing. It stays empty for a row
        // without a cost object, and is exported either way.
        std::vector<std::string> missing;
        if (row.cost)
            for (const std::size_t field : row.cost->missing)
                missing.emplace_back(kCostKindIds[field]);
        object.emplace_back("cost", cost ? ResultValue(*cost) : ResultValue());
        object.emplace_back("costMissing", std::move(missing));
        rows.push_back(std::move(object));
    }
    return {{"rows", std::move(rows)}};
}

// ---- the calculation

bool SeriesDesignCalculator::checkInputs() {
    // Equal positions pass and give a series of one grade. Refusing a reversed range here means
    // that the loop in composeReport runs at least once.
    if (list("fromGradeIndex").index > list("toGradeIndex").index) {
        inform(kSeriesRangeMessage);
        return false;
    }
    // Within these, each grade's design form checks the settings as it would in its dialog.
    return checkInputRanges({{"slump", 0, kMaxPlausibleSlump},
                             {"sigma", 0, kMaxPlausibleStrength},
                             {"fb", 0, kMaxPlausibleStrength},
                             {"fce", 0, kMaxPlausibleStrength},
                             {"assumedMass", 0, kMaxPlausibleMass}},
                            kDesignInputMessage);
}

// Runs one complete design for the grade and copies what it used and gave. The notes are taken
// over before the refusal test, so a refused grade keeps its explanation, while its figures stay
// at 0 and its sigma and cost stay none.
SeriesRow SeriesDesignCalculator::designGrade(int gradeIndex) const {
    // The series' materials price each grade's mix; their figures are in the settings.
    DesignedMix designed = design({}, gradeIndex, true);
    SeriesRow row;
    row.refused = designed.refused;
    // A reference into `designed`, not a copy. The moves in this function take the notes and the
    // cost out of `designed` but leave its params alone, so the reads through `p` stay valid.
    const DesignParams& p = designed.params;
    row.grade = p.fcuk;
    row.notes = std::move(designed.notes);
    if (row.refused)
        return row;
    // The optional is filled only for a grade whose strength formula uses sigma; the table, the
    // report and the exported results test it to decide whether to show a figure.
    if (gradeUsesSigma(gradeIndex))
        row.sigma = p.sigma;
    row.fcuo = p.fcuo;
    row.wb = p.wb;
    row.waterContent = p.waterContent;
    row.sandRatio = p.sandRatio;
    row.binder = designed.binder;
    row.mix = designed.mix;
    row.cost = std::move(designed.cost);
    return row;
}

namespace {

// A grade's line of the report (with its cost per m³ where the series is costed and the
// cost known), and its notes below it.
void appendRowLines(ReportText& r, const SeriesRow& row, bool costed) {
    r.append("　　");
    r.append(row.gradeName());
    if (row.refused) {
        r.append("：未能计算配合比。");
    } else {
        r.append("：");
        if (row.sigma) {
            r.append("σ＝");
            r.appendNumber(*row.sigma, 1);
            r.append("，");
        }
        // Each label is printed before its number, so the percent sign of the sand ratio has to
        // open the label of the sand after it. The first label has no leading comma because the
        // sigma part ends with its own. Moving an entry means adjusting these marks.
        const struct {
            const char* label;
            double value;
            int decimals;
        } figures[] = {
            {"fcu,o＝", row.fcuo, 1},
            {"，W/B＝", row.wb, 2},
            {"，用水量＝", row.waterContent, 1},
            {"，胶凝材料＝", row.binder, 1},
            {"，水泥＝", row.mix.cement, 1},
            {"，粉煤灰＝", row.mix.flyAsh, 1},
            {"，矿渣粉＝", row.mix.slag, 1},
            {"，砂率＝", row.sandRatio, 1},
            {"%，砂＝", row.mix.sand, 1},
            {"，石子＝", row.mix.stone, 1},
        };
        for (const auto& f : figures) {
            r.append(f.label);
            r.appendNumber(f.value, f.decimals);
        }
        r.append("（kg）");
        if (costed && row.cost && row.cost->known()) {
            r.append("，材料成本＝");
            r.appendNumber(row.cost->total, 1);
            r.append("元/m³");
        }
    }
    r.endLine();
    if (!row.notes.empty())
        r.line("　　　说明：", row.noteText());
}

} // namespace

// The rows are gathered in a local vector and stored in rows_ near the end, so until then the
// accessors still give the previous series. Both ends of the range count: positions 3 to 5 give
// three rows. A refused grade does not stop the loop; it becomes a row with notes.
void SeriesDesignCalculator::composeReport(ReportText& r) {
    std::vector<SeriesRow> rows;
    for (int g = list("fromGradeIndex").index; g <= list("toGradeIndex").index; ++g)
        rows.push_back(designGrade(g));

    r.appendTitle("系列配合比设计（质量法）");
    r.line("一、设计要求：");
    {
        // Every grade shares these lines; a design form with the settings prints them.
        RecordingPrompter quiet;
        // Declared before the form, as the prompter is, because the form is built on references to
        // both and must be destroyed first. What goes to either of them is dropped with this
        // block; the shared lines reach the report through `r`.
        StringDocument scratch;
        MassMethodCalculator design(quiet, scratch);
        applySettings(design);
        design.appendSharedRequirements(r);
    }
    appendChosenMaterials(r);
    r.line("二、各强度等级配合比（每立方米混凝土材料用量）：");
    r.valueLine("　　每立方米混凝土的假定质量 Mcp＝", *box("assumedMass").field, 1, "（kg）");
    // The choice of materials, not the outcome of any one grade, decides this, so a series can be
    // costed while some of its rows show no cost.
    const bool costed = !chosenMaterials().empty();
    for (const auto& row : rows)
        appendRowLines(r, row, costed);
    // Must come before computedCount(), which reads rows_; the local vector is not used after the
    // move.
    rows_ = std::move(rows);
    costed_ = costed;
    const int computed = computedCount();
    const int total = static_cast<int>(rows_.size());
    // Ten grades with eight computed print 10, 8 and 2. The split is left out when nothing was
    // refused.
    if (computed == total)
        r.line("计算结果：共计算" + std::to_string(total) + "个强度等级的配合比。");
    else
        r.line("计算结果：共" + std::to_string(total) + "个强度等级，其中" + std::to_string(computed) +
               "个计算出配合比，" + std::to_string(total - computed) + "个未能计算（见说明）。");
}

} // namespace quarrion
