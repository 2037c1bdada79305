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
    return box == "sandRatio" || box == "wb" || box == "waterContent";
}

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
    static const std::vector<std::string> costedTitles = [] {
        std::vector<std::string> withCost = titles;
        withCost.insert(withCost.end() - 1, "材料成本(元/m³)");
        return withCost;
    }();
    return costed ? costedTitles : titles;
}

std::optional<double> seriesRowCost(const SeriesRow& row) {
    if (!row.cost || !row.cost->known())
        return std::nullopt;
    return printedValue(row.cost->total, 1);
}

std::vector<std::string> seriesRowTexts(const SeriesRow& row, bool costed) {
    std::vector<std::string> texts(seriesColumnTitles(costed).size());
    texts.front() = row.gradeName();
    texts.back() = row.noteText();
    if (row.refused)
        return texts;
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

void SeriesDesignCalculator::SettingsPrompter::show(const Message& message) {
    if (message.text != kWaterBinderRangeMessage)
        target_.show(message);
}

// The series form is the design form's controls without the strength grade and the
// three boxes each grade's rules fill, with the two grade lists where the grade stands.
SeriesDesignCalculator::SeriesDesignCalculator(Prompter& prompter, ReportDocument& document)
    : ReportCalculator(prompter, document), settingsPrompter_(prompter),
      settingsForm_(settingsPrompter_, settingsDocument_) {
    const Form& design = settingsForm_;
    for (const auto& ref : design.controlOrder()) {
        switch (ref.kind) {
        case ControlKind::Box: {
            const Box& b = design.boxes()[ref.index];
            if (b.role == BoxRole::Result || takenFromTheGrade(b.name))
                break;
            values_.push_back(*b.field);
            Box& mine = addBox(b.name, values_.back(), b.role, b.label);
            mine.text = b.text;
            mine.enabled = b.enabled;
            mine.hasLeaveEvent = b.hasLeaveEvent;
            mine.significantDigits = b.significantDigits;
            break;
        }
        case ControlKind::List: {
            const ListControl& l = design.lists()[ref.index];
            if (l.name == "gradeIndex") {
                std::vector<std::string> grades;
                for (const auto& item : l.items)
                    grades.push_back("C" + item);
                addList("fromGradeIndex", grades, gradeItem(grades, "C15"), "起始强度等级");
                addList("toGradeIndex", grades, gradeItem(grades, "C60"), "终止强度等级");
                break;
            }
            addList(l.name, l.items, l.index, l.label).enabled = l.enabled;
            break;
        }
        case ControlKind::Radio: {
            const RadioPair& r = design.radios()[ref.index];
            addRadio(r.name, r.firstLabel, r.secondLabel, r.first).enabled = r.enabled;
            break;
        }
        }
    }
}

int SeriesDesignCalculator::computedCount() const {
    return static_cast<int>(
        std::count_if(rows_.begin(), rows_.end(), [](const auto& r) { return !r.refused; }));
}

std::vector<ExtraResult> SeriesDesignCalculator::extraResults() const {
    std::vector<ResultObject> rows;
    for (const auto& row : rows_) {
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

// ---- the form's events: the design form's own, so that the same controls are enabled

void SeriesDesignCalculator::onLeave(std::string_view name) {
    passTexts();
    settingsForm_.leaveBox(name);
    followSettingsForm();
}

void SeriesDesignCalculator::onItemChosen(std::string_view name, int index) {
    if (name == "fromGradeIndex" || name == "toGradeIndex")
        return;
    passTexts();
    settingsForm_.chooseItem(name, index);
    followSettingsForm();
}

void SeriesDesignCalculator::onRadioClicked(std::string_view name, bool first) {
    passTexts();
    settingsForm_.clickRadio(name, first);
    followSettingsForm();
}

// The design dialog's event reads every box as it then shows: the texts typed here.
void SeriesDesignCalculator::passTexts() {
    for (const auto& b : boxes())
        if (b.role == BoxRole::Input)
            settingsForm_.setText(b.name, b.text);
}

// The boxes show what the design form's show after the same change, the values its
// rules put into σ, fb, fce and γc among them: they go into each grade's form as typed.
void SeriesDesignCalculator::followSettingsForm() {
    const Form& design = settingsForm_;
    for (const auto& b : design.boxes()) {
        if (!findBox(b.name))
            continue;
        Box& mine = box(b.name);
        mine.text = b.text;
        *mine.field = *b.field;
        mine.enabled = b.enabled;
    }
    for (const auto& l : design.lists())
        if (findList(l.name))
            list(l.name).enabled = l.enabled;
    for (const auto& r : design.radios())
        if (findRadio(r.name))
            radio(r.name).enabled = r.enabled;
}

// ---- the calculation

bool SeriesDesignCalculator::checkInputs() {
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

void SeriesDesignCalculator::applySettings(Form& design) const {
    for (const auto& ref : design.controlOrder()) {
        switch (ref.kind) {
        case ControlKind::Box: {
            const Box& b = design.boxes()[ref.index];
            const Box* mine = findBox(b.name);
            if (mine && b.enabled && b.role == BoxRole::Input) {
                design.setText(b.name, mine->text);
                design.leaveBox(b.name);
            }
            break;
        }
        case ControlKind::List: {
            const ListControl& l = design.lists()[ref.index];
            if (const ListControl* mine = findList(l.name); mine && l.enabled)
                design.chooseItem(l.name, mine->index);
            break;
        }
        case ControlKind::Radio: {
            const RadioPair& r = design.radios()[ref.index];
            if (const RadioPair* mine = findRadio(r.name); mine && r.enabled)
                design.clickRadio(r.name, mine->first);
            break;
        }
        }
    }
}

SeriesRow SeriesDesignCalculator::designGrade(int gradeIndex) const {
    RecordingPrompter shown;
    StringDocument scratch;
    MassMethodCalculator design(shown, scratch);
    applySettings(design);
    // The series' materials price each grade's mix; their figures are in the settings.
    design.setChosenMaterials(chosenMaterials());
    // Until the grade is chosen the form's ratio is that of its initial grade: a range
    // warning then is about no grade of the series.
    std::erase_if(shown.messages, [](const Message& m) { return m.text == kWaterBinderRangeMessage; });
    design.chooseItem("gradeIndex", gradeIndex);

    SeriesRow row;
    row.refused = !design.calculate();
    const DesignParams& p = design.params();
    row.grade = p.fcuk;
    for (auto& text : shown.texts())
        if (std::find(row.notes.begin(), row.notes.end(), text) == row.notes.end())
            row.notes.push_back(std::move(text));
    if (row.refused)
        return row;
    if (gradeUsesSigma(gradeIndex))
        row.sigma = p.sigma;
    row.fcuo = p.fcuo;
    row.wb = p.wb;
    row.waterContent = p.waterContent;
    row.sandRatio = p.sandRatio;
    row.binder = design.binder();
    row.mix = design.mix();
    row.cost = design.cost();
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

void SeriesDesignCalculator::composeReport(ReportText& r) {
    std::vector<SeriesRow> rows;
    for (int g = list("fromGradeIndex").index; g <= list("toGradeIndex").index; ++g)
        rows.push_back(designGrade(g));

    r.appendTitle("系列配合比设计（质量法）");
    r.line("一、设计要求：");
    {
        // Every grade shares these lines; a design form with the settings prints them.
        RecordingPrompter quiet;
        StringDocument scratch;
        MassMethodCalculator design(quiet, scratch);
        applySettings(design);
        design.appendSharedRequirements(r);
    }
    appendChosenMaterials(r);
    r.line("二、各强度等级配合比（每立方米混凝土材料用量）：");
    r.valueLine("　　每立方米混凝土的假定质量 Mcp＝", *box("assumedMass").field, 1, "（kg）");
    const bool costed = !chosenMaterials().empty();
    for (const auto& row : rows)
        appendRowLines(r, row, costed);
    rows_ = std::move(rows);
    costed_ = costed;
    const int computed = computedCount();
    const int total = static_cast<int>(rows_.size());
    if (computed == total)
        r.line("计算结果：共计算" + std::to_string(total) + "个强度等级的配合比。");
    else
        r.line("计算结果：共" + std::to_string(total) + "个强度等级，其中" + std::to_string(computed) +
               "个计算出配合比，" + std::to_string(total - computed) + "个未能计算（见说明）。");
}

} // namespace quarrion
