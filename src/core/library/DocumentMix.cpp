// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/library/DocumentMix.h"

#include "core/library/Material.h"
#include "core/report/NumberText.h"

#include <algorithm>
#include <array>

namespace quarrion {

namespace {

// A report's title line starts with ten "—" (and ends with ten more).
constexpr std::string_view kTitleDashes = "——————————";

// The design method each mix-producing report's title stands for.
struct MethodOfTitle {
    std::string_view title;
    std::string_view method;
};
constexpr std::array<MethodOfTitle, 8> kMethods = {{
    {"水泥混凝土配合比设计（质量法）", "质量法"},
    {"水泥混凝土配合比设计（体积法）", "体积法"},
    {"掺减水剂混凝土配合比设计（质量法）", "掺减水剂（质量法）"},
    {"掺减水剂混凝土配合比设计（体积法）", "掺减水剂（体积法）"},
    {"施工混凝土配合比计算", "施工配合比"},
    {"普通混凝土试验室配合比校正", "试验室配合比校正"},
    {"混凝土试配配合比", "试配"},
    {"混凝土配合比的调整与确定", "试配调整"},
}};
// The batch report's: its last mix line is one mixer load's.
constexpr std::string_view kBatchTitle = "投料量计算";

// Where the lines the register report prints its record in start; a report's lines are
// indented by full-width spaces.
constexpr std::string_view kIndent = "　　";
constexpr std::string_view kFullWidthSpace = "　";
constexpr std::string_view kNumberLead = "配合比编号：";
constexpr std::string_view kGradeLead = "混凝土强度等级：C";
constexpr std::string_view kDesignGradeLead = "混凝土设计强度 fcu,k＝";
constexpr std::string_view kSlumpLead = "坍落度：";
constexpr std::string_view kMethodLead = "设计方法：";

bool atLineStart(std::string_view text, std::size_t at) {
    return at == 0 || text[at - 1] == '\n';
}

// The start of the blank line just before `at` (a line's start), or `at` without one.
std::size_t withBlankLineBefore(std::string_view text, std::size_t at) {
    if (at >= 2 && text.substr(at - 2, 2) == "\r\n" && atLineStart(text, at - 2))
        return at - 2;
    return at;
}

// The line at `at` without its line end.
std::string_view lineAt(std::string_view text, std::size_t at) {
    const std::string_view rest = text.substr(at);
    return rest.substr(0, rest.find_first_of("\r\n"));
}

// The text after `lead` on the first line of `report` that has it after blanks of
// indentation, up to `end` (or the line's end); empty where no line has it.
std::string_view valueAfter(std::string_view report, std::string_view lead, std::string_view end) {
    for (std::size_t at = report.find(lead); at != std::string_view::npos; at = report.find(lead, at + 1)) {
        std::size_t start = report.rfind('\n', at);
        start = start == std::string_view::npos ? 0 : start + 1;
        std::string_view before = report.substr(start, at - start);
        while (before.starts_with(kFullWidthSpace))
            before.remove_prefix(kFullWidthSpace.size());
        if (!before.empty())
            continue;
        const std::string_view line = lineAt(report, at + lead.size());
        return end.empty() ? line : line.substr(0, line.find(end));
    }
    return {};
}

std::optional<double> numberAfter(std::string_view report, std::string_view lead, std::string_view end) {
    double value = 0;
    const std::string_view text = valueAfter(report, lead, end);
    if (text.empty() || !parseBox(text, value))
        return std::nullopt;
    return value;
}

} // namespace

std::optional<DocumentMix> lastDocumentMix(std::string_view text) {
    const auto line = locateLastMixLine(text);
    if (!line)
        return std::nullopt;
    DocumentMix found;
    found.printed = line->printed;

    // The report's title: the last title line before the mix line.
    std::size_t title = std::string_view::npos;
    for (std::size_t at = text.rfind(kTitleDashes, line->lineStart); at != std::string_view::npos;
         at = at == 0 ? std::string_view::npos : text.rfind(kTitleDashes, at - 1)) {
        if (atLineStart(text, at)) {
            title = at;
            break;
        }
    }
    if (title == std::string_view::npos) {
        found.report = std::string(text.substr(line->lineStart, line->lineEnd - line->lineStart));
        return found;
    }
    std::string_view heading = lineAt(text, title).substr(kTitleDashes.size());
    if (heading.ends_with(kTitleDashes))
        heading.remove_suffix(kTitleDashes.size());
    found.title = std::string(heading);

    // To the next report, which starts with a title line after a blank one.
    std::size_t end = text.size();
    for (std::size_t at = text.find(kTitleDashes, line->lineEnd); at != std::string_view::npos;
         at = text.find(kTitleDashes, at + 1)) {
        if (atLineStart(text, at)) {
            end = std::max(withBlankLineBefore(text, at), line->lineEnd);
            break;
        }
    }
    const std::size_t start = withBlankLineBefore(text, title);
    found.report = std::string(text.substr(start, end - start));

    for (const auto& m : kMethods)
        if (m.title == found.title)
            found.method = std::string(m.method);
    if (found.method.empty())
        found.method = std::string(valueAfter(found.report, kMethodLead, {}));
    found.perBatch = found.title == kBatchTitle;
    found.grade = numberAfter(found.report, kDesignGradeLead, "（");
    if (!found.grade)
        found.grade = numberAfter(found.report, kGradeLead, "，");
    found.slump = numberAfter(found.report, kSlumpLead, "（");
    return found;
}

StoreStatus takeDocumentMix(SavedMix& mix, const DocumentMix& found) {
    if (found.perBatch)
        return StoreStatus::refused(StoreStatus::Kind::Invalid,
                                    "文档中最后的配合比是投料量（一盘混凝土的材料用量），不是每立方米混凝土的"
                                    "配合比，不能存入配合比台账。");
    if (StoreStatus status = setPrintedMasses(mix, found.printed); !status.ok())
        return status;
    mix.report = found.report;
    if (mix.method.empty())
        mix.method = found.method;
    if (!mix.grade)
        mix.grade = found.grade;
    if (!mix.slump)
        mix.slump = found.slump;
    return {};
}

void composeSavedMixReport(ReportText& r, const SavedMix& mix) {
    const auto textLine = [&](std::string_view lead, const std::string& value) {
        if (!value.empty())
            r.line(std::string(kIndent) + std::string(lead), value);
    };
    r.appendTitle(kSavedMixReportTitle);
    r.line("一、配合比信息：");
    textLine(kNumberLead, mix.number);
    textLine("工程名称：", mix.project);
    textLine("使用部位：", mix.part);
    if (mix.grade)
        textLine(kGradeLead, formatFigure(*mix.grade, 0));
    if (mix.slump)
        r.line(std::string(kIndent) + std::string(kSlumpLead), shortestText(*mix.slump) + "（mm）");
    textLine(kMethodLead, mix.method);
    textLine("设计人：", mix.designer);
    textLine("日期：", mix.date);
    textLine("状态：", std::string(statusTitle(mix.status)));
    r.line("二、配合比（每立方米混凝土材料质量比）：");
    r.valueLine("　　水胶比 W/B＝", mix.wb, 2);
    r.valueLine("　　砂率 βs＝", mix.sandRatio, 1, "（%）");
    r.massesAndRatiosLine(kIndent, mix.masses, mix.carried);
}

} // namespace quarrion
