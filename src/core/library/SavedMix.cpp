// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/library/SavedMix.h"

#include "core/library/MaterialCheck.h"
#include "core/library/TextCheck.h"
#include "core/mix/MixFormulas.h"
#include "core/report/NumberText.h"
#include "core/report/ReportText.h"

#include <algorithm>
#include <cmath>

namespace quarrion {

namespace {

using Kind = StoreStatus::Kind;

// The masses a saved mix may hold, kg per m³: the plausible range of every mix box.
constexpr double kMostMass = 10000;

StoreStatus invalid(std::string message, std::string_view field) {
    return StoreStatus::refused(Kind::Invalid, std::move(message), std::string(field));
}

// A figure as the report prints it, read back: what the register keeps.
double printed(double value, int decimals) {
    // Going through the report's own formatter and parser, not arithmetic rounding, keeps the
    // stored figure equal to the printed one.
    double out = 0;
    parseBox(formatFigure(value, decimals), out);
    return out;
}

// The texts of a mix, with their labels and lengths.
struct TextOf {
    std::string_view field;
    std::string_view label;
    // The member pointer lets one table serve both the setter and the checker.
    std::string SavedMix::*text;
    std::size_t most;
    bool multiline;
};

// The order matters: checkSavedMix walks the table from the top and reports the first text
// refused.
constexpr std::array<TextOf, 7> kTexts = {{
    {"number", "配合比编号", &SavedMix::number, kMaxNameCharacters, false},
    {"project", "工程名称", &SavedMix::project, kMaxTextCharacters, false},
    {"part", "使用部位", &SavedMix::part, kMaxTextCharacters, false},
    {"method", "设计方法", &SavedMix::method, kMaxTextCharacters, false},
    {"designer", "设计人", &SavedMix::designer, kMaxTextCharacters, false},
    {"date", "日期", &SavedMix::date, kMaxTextCharacters, false},
    {"notes", "备注", &SavedMix::notes, kMaxNotesCharacters, true},
}};

StoreStatus checkMasses(const MixProportion& m) {
    // The range test is negated as a whole so that NaN, which fails every comparison, is refused
    // too.
    for (std::size_t i = 0; i < materialCount(Admixture::With); ++i)
        if (!(m[i] >= 0 && m[i] <= kMostMass))
            return invalid("配合比中的材料用量应在0～10000 kg之间。", MixProportion::kNames[i]);
    // The binder and the sum of sand and stone are divisors of the two ratios, so neither may be
    // zero even though single masses may.
    if (!(binderOf(m) > 0))
        return invalid("配合比的胶凝材料用量为0，不能计算水胶比。", "cement");
    if (!(m.sand + m.stone > 0))
        return invalid("配合比的砂石用量为0，不能计算砂率。", "sand");
    return {};
}

} // namespace

std::string_view statusId(MixStatus status) {
    switch (status) {
    case MixStatus::Trial:
        return "trial";
    case MixStatus::Confirmed:
        return "confirmed";
    case MixStatus::Retired:
        return "retired";
    }
    return "trial";
}

std::string_view statusTitle(MixStatus status) {
    switch (status) {
    case MixStatus::Trial:
        return "试配";
    case MixStatus::Confirmed:
        return "确认";
    case MixStatus::Retired:
        return "停用";
    }
    return "试配";
}

// Takes either the id or the Chinese title, matched exactly: "confirmed" and "确认" both give
// Confirmed, while "Confirmed" gives none.
std::optional<MixStatus> statusNamed(std::string_view name) {
    for (MixStatus s : kMixStatuses)
        if (name == statusId(s) || name == statusTitle(s))
            return s;
    return std::nullopt;
}

const std::vector<SavedMixField>& savedMixFields() {
    // Built once and kept for the whole run, so the pointers findSavedMixField hands out stay
    // valid.
    static const std::vector<SavedMixField> fields = {
        {"number", "配合比编号"}, {"project", "工程名称"}, {"part", "使用部位"},   {"grade", "强度等级"},
        {"slump", "坍落度"},      {"method", "设计方法"},  {"designer", "设计人"}, {"date", "日期"},
        {"status", "状态"},       {"notes", "备注"},
    };
    return fields;
}

const SavedMixField* findSavedMixField(std::string_view name) {
    const auto& all = savedMixFields();
    const auto it =
        std::find_if(all.begin(), all.end(), [&](const SavedMixField& f) { return f.name == name; });
    return it == all.end() ? nullptr : &*it;
}

// Converts one typed field and stores it; a refusal leaves the mix unchanged. Ranges, lengths and
// the date's form are left to checkSavedMix, so a grade of 32 is accepted here and refused there.
StoreStatus setSavedMixField(SavedMix& mix, const SavedMixField& field, std::string_view typed) {
    const std::string_view text = trimmedText(typed);
    const std::string label(field.label);
    if (field.name == "grade" || field.name == "slump") {
        std::optional<double>& value = field.name == "grade" ? mix.grade : mix.slump;
        std::string_view number = text;
        // "C30", "c30" and "30" all give 30. Whether to clear the value is decided on the whole
        // text, so a lone "C" goes to the parser and does not clear the grade.
        if (field.name == "grade" && !number.empty() && (number.front() == 'C' || number.front() == 'c'))
            number.remove_prefix(1);
        double parsed = 0;
        if (text.empty())
            value.reset();
        else if (parseBox(number, parsed))
            value = parsed;
        else
            return invalid(label + "“" + shownText(text) + "”不是数字。", field.name);
        return {};
    }
    if (field.name == "status") {
        const auto status = statusNamed(text);
        if (!status)
            return invalid("状态应为试配、确认或停用。", field.name);
        mix.status = *status;
        return {};
    }
    // Multiline text is stored exactly as typed, the other texts trimmed.
    for (const auto& t : kTexts)
        if (t.field == field.name)
            mix.*t.text = std::string(t.multiline ? typed : text);
    return {};
}

// Checks the line's masses before touching the mix, so a refused line changes nothing.
StoreStatus setPrintedMasses(SavedMix& mix, const PrintedMix& line) {
    if (StoreStatus status = checkMasses(line.masses); !status.ok())
        return status;
    mix.masses = line.masses;
    mix.carried = line.materials;
    // Without a reducer the admixture must be exactly 0, or checkSavedMix would refuse the mix.
    if (mix.carried == Admixture::Without)
        mix.masses.admixture = 0;
    // Derived from the masses just stored, so the ratios cannot disagree with them: 175 kg water
    // on 400 kg cement alone is 0.4375, kept as 0.44.
    const MixShares shares = mixShares(mix.masses);
    mix.wb = printed(shares.waterBinderRatio, 2);
    mix.sandRatio = printed(shares.sandRatio, 1);
    return {};
}

// Stops at the first refusal and never alters the mix. An absent slump or empty date passes, but a
// grade is required.
StoreStatus checkSavedMix(const SavedMix& mix) {
    if (trimmedText(mix.number).empty())
        return invalid("配合比编号不能为空。", "number");
    for (const auto& t : kTexts)
        if (StoreStatus status = checkText(t.label, t.field, mix.*t.text, t.most, t.multiline); !status.ok())
            return status;
    if (!mix.grade)
        return invalid("强度等级不能为空（如grade=30，即C30）。", "grade");
    const double grade = *mix.grade;
    // The remainder test leaves only steps of five: 35 gives 0 and passes, 32 gives 2 and is
    // refused.
    if (!(grade >= 10 && grade <= 100) || std::fmod(grade, 5) != 0)
        return invalid("强度等级应为C10～C100中的一级（fcu,k为10～100 MPa，每级5 MPa）。", "grade");
    if (mix.slump && !(*mix.slump >= 0 && *mix.slump <= 300))
        return invalid("坍落度应在0～300 mm之间。", "slump");
    if (!mix.date.empty() && !isDate(mix.date))
        return invalid("日期应为有效的日期，写作YYYY-MM-DD（如2026-05-18）。", "date");
    if (mix.carried == Admixture::Without && mix.masses.admixture != 0)
        return invalid("配合比不含减水剂时，减水剂用量应为0。", "admixture");
    return checkMasses(mix.masses);
}

std::string gradeTitle(double grade) {
    return "C" + formatFigure(grade, 0);
}

} // namespace quarrion
