// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/stats/StrengthEvaluationCalculator.h"

#include "core/document/DocumentFile.h"
#include "core/report/NumberText.h"
#include "core/report/ReportText.h"
#include "core/report/RoundTo.h"
#include "core/rules/DesignTables.h"
#include "core/stats/StrengthText.h"

#include <algorithm>
#include <cmath>

namespace quarrion {

namespace {

// Judges one lot of concrete cube strengths against its grade and writes the result both as report
// text and as fields that getters and the record read. Strengths enter through add, paste or
// import into strengths_, whose change callback wipes the last evaluation. In an evaluation
// checkInputs vets the list and the method, refusal works everything out into outcome_ and turns
// down figures that are not finite, and composeReport prints outcome_ and only then copies it into
// the result fields. That order matters: evaluateLot divides by the list's size, and composeReport
// prints whatever refusal left behind.
constexpr int kDefaultGradeIndex = 4; // C30
constexpr double kLeastSigma = 2.5;   // σ0 and Sfcu below it are taken as it
constexpr std::size_t kKnownSigmaLot = 3;
// Used both by the automatic choice and by checkInputs, so the automatic choice cannot pick a
// method that the check then refuses.
constexpr std::size_t kLeastStatisticalLot = 10;
constexpr std::size_t kValuesPerLine = 10;

// Indexed by Method and also the items of the methodIndex list, so the order must match the enum.
constexpr const char* kMethodNames[] = {"自动", "统计方法（标准差已知）", "统计方法（标准差未知）",
                                        "非统计方法"};

// A check holds when its actual value, to 0.01, is at least its limit, to 0.01: both
// have been rounded to at most two decimals, so they are compared in hundredths and a
// limit equal to the actual value passes even when the two doubles differ by a bit.
bool holds(double actual, double limit) {
    return std::round(actual * 100) >= std::round(limit * 100);
}

// λ1 and λ2 by the number of groups (10–14, 15–19, 20 and more).
void unknownSigmaLambdas(std::size_t n, double& lambda1, double& lambda2) {
    // Only the upper bounds are tested: fewer than 10 groups would also get the first pair, so
    // callers must keep such lots away.
    if (n < 15) {
        lambda1 = 1.15;
        lambda2 = 0.90;
    } else if (n < 20) {
        lambda1 = 1.05;
        lambda2 = 0.85;
    } else {
        lambda1 = 0.95;
        lambda2 = 0.85;
    }
}

} // namespace

std::string notAStrengthMessage(std::string_view word) {
    return "粘贴的数据中“" + std::string(word) + "”不是数字，未添加任何强度值，请改正。";
}

StrengthEvaluationCalculator::StrengthEvaluationCalculator(Prompter& prompter, ReportDocument& document)
    : ReportCalculator(prompter, document) {
    addTextBox("project", "工程名称");
    addTextBox("part", "结构部位");
    addList("gradeIndex", strengthGradeItems("C"), kDefaultGradeIndex, "混凝土强度等级");
    addList("methodIndex", {std::begin(kMethodNames), std::end(kMethodNames)}, Automatic, "评定方法");
    // Disabled at first because the method list starts on Automatic; onItemChosen enables it when
    // the known-σ method is picked.
    addBox("sigma0", sigma0_, BoxRole::Input, "检验期标准差σ0 MPa").enabled = false;
    addBox("strength", strength_, BoxRole::Input, "输入试件强度 MPa");
    addTextBox("values", "粘贴强度值");
    addBox("n", count_, BoxRole::Result, "试件组数");
    addBox("mean", mean_, BoxRole::Result, "强度平均值 mfcu MPa");
    addBox("sd", sd_, BoxRole::Result, "取用 Sfcu MPa");
    addBox("lotSd", lotSd_, BoxRole::Result, "强度标准差 Sfcu MPa");
    addBox("min", min_, BoxRole::Result, "强度最小值 fcu,min MPa");
    // The method used, by name; none before an evaluation.
    addBox("method", method_, BoxRole::Result, "评定方法").valueNames = {
        "", kMethodNames[KnownSigma], kMethodNames[UnknownSigma], kMethodNames[NonStatistical]};
    for (int k = 1; k <= 4; ++k)
        addBox("lambda" + std::to_string(k), lambda_[k - 1], BoxRole::Result, "λ" + std::to_string(k));
    writeResults();
    // The callback captures this, so the calculator must stay at its address for as long as the
    // list can change.
    strengths_.onChange([this] { forgetEvaluation(); });
}

void StrengthEvaluationCalculator::forgetEvaluation() {
    // Every method yields at least two checks, so an empty checks_ means there is no evaluation.
    // When many values are added in a row, the first one clears the results and the others return
    // here without rewriting the boxes.
    if (checks_.empty())
        return; // nothing evaluated, or forgotten already
    count_ = mean_ = sd_ = lotSd_ = min_ = method_ = sigma0Used_ = sigma0Typed_ = fcuk_ = 0;
    for (double& lambda : lambda_)
        lambda = 0;
    checks_.clear();
    pass_ = false;
    writeResults();
}

void StrengthEvaluationCalculator::onItemChosen(std::string_view list, int index) {
    if (list == "methodIndex")
        box("sigma0").enabled = index == KnownSigma;
}

bool StrengthEvaluationCalculator::add() {
    if (!readForm())
        return false;
    // Adding fires the list's callback, so an earlier evaluation is gone before the form is
    // rewritten. The range of the value is tested by checkInputs, over the whole list.
    strengths_.add(strength_);
    strength_ = 0;
    writeForm();
    return true;
}

bool StrengthEvaluationCalculator::paste() {
    Box& values = box("values");
    const PastedStrengths pasted = parsePastedStrengths(values.text);
    // The whole text is parsed before the list is touched, so one bad word adds nothing and the
    // text stays in the box to be corrected.
    if (!pasted.ok()) {
        inform(notAStrengthMessage(pasted.badToken));
        return false;
    }
    for (double v : pasted.values)
        strengths_.add(v);
    values.text.clear();
    return true;
}

std::optional<StrengthTable> StrengthEvaluationCalculator::openImport(const std::string& path,
                                                                      FileSystem& fs) {
    const DocumentReadResult read = readDataFile(path, kMaxStrengthFileBytes, fs);
    if (read.status == DocumentReadResult::Status::TooLarge) {
        // The parentheses build a std::string first; two character pointers could not be added.
        inform(kStrengthFileTooLargeMessage + ("\n" + path));
        return std::nullopt;
    }
    if (!read.ok()) {
        inform("无法读取文件。\n" + path + "\n" + read.reason);
        return std::nullopt;
    }
    return StrengthTable(read.bytes);
}

std::size_t StrengthEvaluationCalculator::import(const StrengthTable& table, int column) {
    const std::size_t count = table.valueCount(column);
    // The subtraction is unsigned. Capping the size at the limit makes the room left 0 for a list
    // already at or over it, where a plain difference could wrap to a huge number and let
    // everything in.
    if (count > kMaxStrengths - std::min(strengths_.size(), kMaxStrengths)) {
        inform("强度值至多" + std::to_string(kMaxStrengths) + "个：列表中已有" +
               std::to_string(strengths_.size()) + "个，文件中有" + std::to_string(count) +
               "个，未导入任何强度值。");
        return 0;
    }
    // The column is read completely before the first add, so an error in its last value still
    // leaves the list and its evaluation as they were.
    const StrengthColumnRead read = table.read(column);
    if (!read.ok()) {
        inform(read.error);
        return 0;
    }
    for (double v : read.values)
        strengths_.add(v);
    // Which column was taken, where there was a choice.
    const bool chosen = table.columnCount() > 1 && column != kEveryColumn && !read.values.empty();
    const std::string from = chosen ? table.columnName(column) : "";
    inform("已从文件" + from + "导入" + std::to_string(read.values.size()) + "个强度值。");
    return read.values.size();
}

std::string StrengthEvaluationCalculator::lineOfBox(std::string_view name) const {
    std::string text = findBox(name)->text;
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = ' ';
    constexpr std::string_view kIdeographicSpace = "　";
    std::string_view line = text;
    // The ideographic space takes several bytes, so it is matched as a string. Passes repeat until
    // one removes nothing, because the two blanks can alternate: for space, ideographic space,
    // space, the first pass takes two and the second takes the last.
    for (bool trimmed = true; trimmed;) {
        trimmed = false;
        for (const std::string_view blank : {std::string_view(" "), kIdeographicSpace}) {
            for (; line.starts_with(blank); trimmed = true)
                line.remove_prefix(blank.size());
            for (; line.ends_with(blank); trimmed = true)
                line.remove_suffix(blank.size());
        }
    }
    return std::string(line);
}

StrengthEvaluationCalculator::Method StrengthEvaluationCalculator::methodToUse() const {
    const int chosen = findList("methodIndex")->index;
    // Nine groups give the non-statistical method and ten the unknown-σ one. The known-σ method is
    // never chosen automatically, and Automatic itself is never returned.
    if (chosen == Automatic)
        return strengths_.size() >= kLeastStatisticalLot ? UnknownSigma : NonStatistical;
    return static_cast<Method>(chosen);
}

bool StrengthEvaluationCalculator::checkInputs() {
    if (strengths_.empty()) {
        inform(kNoStrengthsMessage);
        return false;
    }
    for (std::size_t row = 0; row < strengths_.size(); ++row) {
        // Written as a negated range so that NaN, for which both comparisons are false, is refused
        // too.
        if (!(strengths_.value(row) > 0 && strengths_.value(row) <= kMaxPlausibleStrength)) {
            inform(kStrengthInputMessage);
            return false;
        }
    }
    const Method method = methodToUse();
    // The lot size is tested before σ0, so with both wrong the user hears about the lot first.
    if (method == KnownSigma && strengths_.size() != kKnownSigmaLot) {
        inform(kKnownSigmaLotMessage);
        return false;
    }
    if (method == KnownSigma && !(sigma0_ > 0 && sigma0_ <= kMaxPlausibleStrength)) {
        inform(kStrengthInputMessage);
        return false;
    }
    if (method == UnknownSigma && strengths_.size() < kLeastStatisticalLot) {
        inform(kTooFewForStatisticsMessage);
        return false;
    }
    return true;
}

StrengthEvaluationCalculator::Outcome StrengthEvaluationCalculator::evaluateLot() const {
    Outcome o;
    const std::vector<double> f = strengths_.valuesInOrder();
    const auto n = static_cast<double>(f.size());
    double sum = 0;
    double sumOfSquares = 0; // only to tell strengths too large to square
    for (double v : f) {
        sum += v;
        // The sum can overflow to infinity even when each single square is finite; computable then
        // becomes false and refusal stops the evaluation.
        sumOfSquares += v * v;
    }
    const double m = sum / n;
    const double s = strengths_.sampleStandardDeviation();
    o.computable = std::isfinite(sumOfSquares) && std::isfinite(s);
    o.n = static_cast<int>(f.size());
    // The checks use these rounded figures, so the verdict agrees with what is printed. For C30 by
    // the non-statistical method the mean's limit is 1.15 × 30 = 34.50, and a mean of 34.46 counts
    // as 34.5 and passes.
    o.mean = RoundTo(m, 1);
    o.sfcu = RoundTo(s, 2);
    o.sd = o.sfcu;
    o.min = RoundTo(*std::min_element(f.begin(), f.end()), 1);
    const int grade = findList("gradeIndex")->index;
    o.fcuk = gradeStrength(grade);
    o.method = methodToUse();

    auto check = [&o](std::string id, double limit, std::string limitName) {
        limit = RoundTo(limit, 2);
        // Taken before id is moved into the check. Any id other than "mean" is held against the
        // minimum, which is how "min2" works.
        const bool ofMean = id == "mean";
        const double actual = ofMean ? o.mean : o.min;
        o.checks.push_back({std::move(id), limit, actual, holds(actual, limit), ofMean ? "mfcu" : "fcu,min",
                            std::move(limitName)});
    };
    switch (o.method) {
    case KnownSigma:
        // For C30 with σ0 = 5 the limits are 33.50 for the mean, and 26.50 and 27.00 for the
        // minimum. All checks must hold, so the higher minimum limit decides; with σ0 = 4 it is
        // the other one, 27.20.
        o.sigma0 = std::max(sigma0_, kLeastSigma);
        check("mean", o.fcuk + 0.7 * o.sigma0, "fcu,k＋0.7σ0");
        check("min", o.fcuk - 0.7 * o.sigma0, "fcu,k－0.7σ0");
        check("min2", (o.fcuk <= 20 ? 0.85 : 0.90) * o.fcuk, o.fcuk <= 20 ? "0.85fcu,k" : "0.90fcu,k");
        break;
    case UnknownSigma:
        // The floor applies to the rounded deviation: 1.80 becomes 2.50, while 3.00 stays. With
        // 3.00, 12 groups and C30, the limits are 30 + 1.15 × 3.00 = 33.45 for the mean and 0.90 ×
        // 30 = 27.00 for the minimum.
        o.sd = std::max(o.sfcu, kLeastSigma);
        unknownSigmaLambdas(f.size(), o.lambda[0], o.lambda[1]);
        check("mean", o.fcuk + o.lambda[0] * o.sd, "fcu,k＋λ1×Sfcu");
        check("min", o.lambda[1] * o.fcuk, "λ2×fcu,k");
        break;
    default:
        // The factor steps down at C60 itself: C55 needs a mean of 63.25 and C60 one of 66.00.
        o.lambda[2] = o.fcuk < 60 ? 1.15 : 1.10;
        o.lambda[3] = 0.95;
        check("mean", o.lambda[2] * o.fcuk, "λ3×fcu,k");
        check("min", o.lambda[3] * o.fcuk, "λ4×fcu,k");
        break;
    }
    o.pass = std::all_of(o.checks.begin(), o.checks.end(), [](const LimitCheck& c) { return c.pass; });
    return o;
}

std::optional<std::string> StrengthEvaluationCalculator::refusal() {
    // Only outcome_ is overwritten here; the fields behind the getters keep the previous
    // evaluation if this one is refused.
    outcome_ = evaluateLot();
    bool finite = outcome_.computable && std::isfinite(outcome_.mean) && std::isfinite(outcome_.sd) &&
                  std::isfinite(outcome_.min);
    for (const auto& c : outcome_.checks)
        finite = finite && std::isfinite(c.limit);
    if (!finite)
        return kNoResultMessage;
    return std::nullopt;
}

void StrengthEvaluationCalculator::composeReport(ReportText& r) {
    const Outcome& o = outcome_;
    const std::vector<double> f = strengths_.valuesInOrder();

    r.appendTitle("混凝土强度检验评定");
    r.line("一、评定依据：GB/T 50107-2010《混凝土强度检验评定标准》");
    writeLot(r, o, f);
    writeStatistics(r, o);
    writeMethod(r, o);
    writeChecks(r, o);
    // Comes last and is the only place where a new evaluation reaches the result fields.
    keepResults(o);
}

void StrengthEvaluationCalculator::writeLot(ReportText& r, const Outcome& o,
                                            const std::vector<double>& f) const {
    r.line("二、检验批：");
    if (const std::string project = this->project(); !project.empty())
        r.line("　　工程名称：", project);
    if (const std::string part = this->part(); !part.empty())
        r.line("　　结构部位：", part);
    r.append("　　混凝土强度等级：C");
    r.append(std::to_string(static_cast<int>(o.fcuk)));
    r.valueLine("，fcu,k＝", o.fcuk, 1, "（MPa）");
    r.append("　　试件组数 n＝");
    r.append(std::to_string(o.n));
    r.endLine();
    r.line("　　试件强度（MPa）：");
    for (std::size_t i = 0; i < f.size(); ++i) {
        r.append(i % kValuesPerLine == 0 ? "　　" : "，");
        r.appendNumber(f[i], 1);
        // A line ends after its tenth value or after the last one. With 20 strengths the last
        // meets both conditions but still ends its line once; 23 give lines of 10, 10 and 3.
        if (i % kValuesPerLine == kValuesPerLine - 1 || i + 1 == f.size())
            r.endLine();
    }
}

void StrengthEvaluationCalculator::writeStatistics(ReportText& r, const Outcome& o) {
    r.line("三、统计值：");
    r.valueLine("　　强度平均值 mfcu＝", o.mean, 1, "（MPa）");
    // One group has no sample deviation; its sfcu is a placeholder 0 and is not printed.
    if (o.n >= 2)
        r.valueLine("　　强度标准差 Sfcu＝", o.sfcu, 2, "（MPa）");
    r.valueLine("　　强度最小值 fcu,min＝", o.min, 1, "（MPa）");
}

void StrengthEvaluationCalculator::writeMethod(ReportText& r, const Outcome& o) const {
    r.line("四、评定方法：", kMethodNames[o.method]);
    switch (o.method) {
    case KnownSigma:
        r.append("　　检验期标准差 σ0＝");
        r.appendNumber(sigma0_, 2);
        r.append("（MPa）");
        // The typed σ0 is printed first, and the value used follows only when the floor replaced
        // it.
        if (sigma0_ < kLeastSigma) {
            r.append("，小于2.5MPa，取 σ0＝");
            r.appendNumber(o.sigma0, 2);
            r.append("（MPa）");
        }
        r.endLine();
        break;
    case UnknownSigma:
        r.append("　　合格评定系数 λ1＝");
        r.appendNumber(o.lambda[0], 2);
        r.append("，λ2＝");
        r.appendNumber(o.lambda[1], 2);
        r.endLine();
        if (o.sfcu < kLeastSigma)
            r.valueLine("　　Sfcu小于2.5MPa，取 Sfcu＝", o.sd, 2, "（MPa）");
        break;
    default:
        r.append("　　合格评定系数 λ3＝");
        r.appendNumber(o.lambda[2], 2);
        r.append("，λ4＝");
        r.appendNumber(o.lambda[3], 2);
        r.endLine();
        break;
    }
}

void StrengthEvaluationCalculator::writeChecks(ReportText& r, const Outcome& o) {
    r.line("五、评定：");
    for (const LimitCheck& c : o.checks) {
        r.append("　　");
        r.append(c.actualName);
        r.append("＝");
        // Actual values have one decimal and limits two, the precision at which they were
        // compared.
        r.appendNumber(c.actual, 1);
        r.append(c.pass ? "（MPa）≥ " : "（MPa）＜ ");
        r.append(c.limitName);
        r.append("＝");
        r.appendNumber(c.limit, 2);
        r.append(c.pass ? "（MPa），满足" : "（MPa），不满足");
        r.endLine();
    }
    r.line("该检验批混凝土强度评定为：", o.pass ? "合格。" : "不合格。");
}

void StrengthEvaluationCalculator::keepResults(const Outcome& o) {
    count_ = o.n;
    mean_ = o.mean;
    sd_ = o.sd;
    lotSd_ = o.sfcu;
    min_ = o.min;
    // Stored as a double because a result box is bound to it; method() converts it back.
    method_ = o.method;
    sigma0Used_ = o.sigma0;
    // Kept apart from sigma0_, which the user can edit after the evaluation.
    sigma0Typed_ = o.method == KnownSigma ? sigma0_ : 0;
    fcuk_ = o.fcuk;
    for (int k = 0; k < 4; ++k)
        lambda_[k] = o.lambda[k];
    // A filled checks_ marks the evaluation as present, so the next change of the list will clear
    // it.
    checks_ = o.checks;
    pass_ = o.pass;
}

std::vector<ExtraResult> StrengthEvaluationCalculator::extraResults() const {
    std::vector<ResultObject> checks;
    for (const LimitCheck& c : checks_)
        checks.push_back({{"id", c.id}, {"limit", c.limit}, {"actual", c.actual}, {"pass", c.pass}});
    // A false pass with no checks means that nothing has been evaluated, not that the lot failed.
    return {{"rows", rows()}, {"checks", std::move(checks)}, {"pass", pass_}};
}

} // namespace quarrion
