// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/library/MaterialCheck.h"

#include "core/library/TextCheck.h"
#include "core/report/NumberText.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace quarrion {

namespace {

using Kind = StoreStatus::Kind;

// The refusal carries the field's name next to the message, so a caller can tell which field was
// refused without reading the Chinese text.
StoreStatus invalid(std::string message, const MaterialField& field) {
    return StoreStatus::refused(Kind::Invalid, std::move(message), std::string(field.name));
}

// "a、b或c"
std::string listed(const std::vector<std::string>& items) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Two items have just one join, which is also the last, so they read "a或b"; a single item
        // stands bare and an empty list gives empty text.
        if (i > 0)
            out += i + 1 == items.size() ? "或" : "、";
        out += items[i];
    }
    return out;
}

std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
    // The search resumes after the inserted text, so a replacement that contains `from` is not
    // replaced again. `from` must not be empty, as find would then match at every position and the
    // loop would not end.
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
    return text;
}

bool endsWith(std::string_view text, std::string_view end) {
    // The sizes are compared first because the unsigned subtraction would wrap for a text shorter
    // than the ending.
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// A grade or type as typed, in the form its list holds it; empty when it is none.
std::string normalChoice(MaterialKind kind, const MaterialField& field, std::string_view typed) {
    const auto& choices = choicesOf(kind, field);
    std::string text(typed);
    // At most one suffix is cut, and a text that is nothing but the suffix stays whole. "S95级矿渣粉"
    // becomes "S95", the bare form to which the form filling adds the suffix again.
    for (std::string_view suffix : {"级粉煤灰", "级矿渣粉", "级"})
        if (field.name == "grade" && endsWith(text, suffix) && text.size() > suffix.size()) {
            text.resize(text.size() - suffix.size());
            break;
        }
    // Cement grades are compared as numbers and returned in the list's own spelling, since "42.50"
    // and "42.5" are equal as numbers but not as texts.
    if (kind == MaterialKind::Cement && field.name == "grade") {
        double value = 0;
        if (parseBox(text, value))
            for (const auto& c : choices) {
                double item = 0;
                if (parseBox(c, item) && item == value)
                    return c;
            }
        return {};
    }
    // Cement grades have returned by now, so this branch serves the other kinds' grades and the
    // cement's type.
    if (field.name == "grade" || kind == MaterialKind::Cement) {
        // Latin letters and digits for the Roman numerals and the dots of the codes.
        text = replaceAll(text, "Ⅱ", "II");
        text = replaceAll(text, "Ⅰ", "I");
        for (std::string_view dot : {".", "・", "•", "∙", "．"})
            text = replaceAll(text, dot, "·");
        // Works byte by byte: the bytes of a multi-byte UTF-8 character lie outside a to z, so
        // "p·o" becomes "P·O" with its dot intact.
        std::transform(text.begin(), text.end(), text.begin(),
                       [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
        // Turns the Latin letters back into the stored numeral: "Ⅱ级" was cut to "Ⅱ", rewritten as
        // "II", and is returned as "Ⅱ".
        if (kind == MaterialKind::FlyAsh) {
            if (text == "I" || text == "1")
                return "Ⅰ";
            if (text == "II" || text == "2")
                return "Ⅱ";
            return {};
        }
    }
    // Cutting the last character relies on the sand items ending in "砂": "中砂" is compared as "中".
    if (kind == MaterialKind::Sand) {
        // The short forms, and the design form's items ("中砂Mx2.3-3.0").
        for (const auto& c : choices)
            if (text == c.substr(0, c.size() - std::string_view("砂").size()) ||
                (text.rfind(c + "Mx", 0) == 0))
                return c;
    }
    if (kind == MaterialKind::Stone && (text == "碎" || text == "卵"))
        return text + "石";
    return std::find(choices.begin(), choices.end(), text) != choices.end() ? text : std::string();
}

// The checks of one number: its range, with the words of its refusal.
struct NumberRange {
    // Must equal the name of a MaterialField, by which checkMaterial finds the row.
    std::string_view field;
    double least;
    double most;
    bool leastExcluded;
    const char* words; // what the refusal says after the label
};

// A number field without a row here needs only to be finite. The bounds of maxSize are not
// consulted, because inRange looks it up in kMaxSizes; price has no upper limit, though
// checkMaterial still refuses infinity.
constexpr std::array<NumberRange, 9> kRanges = {{
    {"fce", 0, 100, true, "应大于0且不超过100 MPa。"},
    {"fineness", 0.7, 4.0, false, "应在0.7～4.0之间。"},
    {"density", 500, 5000, false, "应在500～5000 kg/m³之间。"},
    {"moisture", 0, 30, false, "应在0～30%之间。"},
    {"rate", 0, 60, false, "应在0～60%之间。"},
    {"solid", 0, 100, false, "应在0～100%之间。"},
    {"dosage", 0, 10, false, "应在0～10%之间。"},
    {"price", 0, HUGE_VAL, false, "不能为负数。"},
    {"maxSize", 10, 40, false, "应为10、16、20、31.5或40 mm。"},
}};

// Exact comparison works for these sizes because a double holds each of them, 31.5 included,
// without rounding.
constexpr std::array<double, 5> kMaxSizes = {10, 16, 20, 31.5, 40};

bool inRange(const NumberRange& r, double value) {
    if (r.field == "maxSize")
        return std::find(kMaxSizes.begin(), kMaxSizes.end(), value) != kMaxSizes.end();
    // The upper bound is always included, the lower one unless excluded: an fce of 0 is refused
    // and 100 passes, while a moisture of 0 passes.
    return (r.leastExcluded ? value > r.least : value >= r.least) && value <= r.most;
}

} // namespace

// Never refuses: a blank name is stored empty and is left for checkMaterial to turn down.
void setNameText(Material& material, std::string_view text) {
    material.name = std::string(trimmedText(text));
}

// The material's kind must be set beforehand, since it decides the label, the fields and the
// lists. On refusal the material keeps its previous value.
StoreStatus setFieldText(Material& material, const MaterialField& field, std::string_view typed) {
    const std::string_view text = trimmedText(typed);
    const std::string label = fieldLabel(material.kind, field);
    if (!kindHasField(material.kind, field)) {
        // Lets a CSV row leave blank the columns that belong to other kinds.
        if (text.empty())
            return {};
        return invalid(std::string(kindTitle(material.kind)) + "没有“" + std::string(field.label) + "”一项。",
                       field);
    }
    if (field.type == MaterialField::Type::Number) {
        auto& value = material.*field.number;
        // No value is kept apart from 0: the form filling types a 0 into its box but leaves the
        // box alone when there is no value.
        if (text.empty()) {
            value.reset();
            return {};
        }
        double parsed = 0;
        if (!parseBox(text, parsed))
            return invalid(label + "“" + shownText(text) + "”不是数字。", field);
        value = parsed;
        return {};
    }
    auto& value = material.*field.text;
    // A choice whose kind has no list falls through and is stored as free text.
    if (field.type == MaterialField::Type::Choice && !text.empty() &&
        !choicesOf(material.kind, field).empty()) {
        std::string choice = normalChoice(material.kind, field, text);
        if (choice.empty())
            return invalid(std::string(kindTitle(material.kind)) + "的" + label + "应为" +
                               listed(choicesOf(material.kind, field)) + "。",
                           field);
        value = std::move(choice);
        return {};
    }
    // Notes keep their outer blanks and line breaks as typed.
    value = std::string(field.name == "notes" ? typed : text);
    return {};
}

// Changes nothing and stops at the first refusal. It does not normalise either, so a short form
// such as "P.O" has to pass through setFieldText first.
StoreStatus checkMaterial(const Material& m) {
    // The name is checked apart from the loop over materialFields; this descriptor lets its
    // refusal carry a field like the others.
    static const MaterialField nameField{"name", "名称", "", MaterialField::Type::Text, &Material::name};
    if (trimmedText(m.name).empty())
        return invalid("名称不能为空。", nameField);
    if (auto status = checkText("名称", "name", m.name, kMaxNameCharacters, false); !status.ok())
        return status;
    for (const auto& field : materialFields()) {
        const std::string label = fieldLabel(m.kind, field);
        // Fields without a value pass, so the name is the only one required here. The dereference
        // of the number below relies on this skip.
        if (!hasValue(m, field))
            continue;
        if (!kindHasField(m.kind, field))
            return invalid(std::string(kindTitle(m.kind)) + "没有“" + std::string(field.label) + "”一项。",
                           field);
        if (field.type == MaterialField::Type::Number) {
            const double value = *(m.*field.number);
            const auto range = std::find_if(kRanges.begin(), kRanges.end(),
                                            [&](const NumberRange& r) { return r.field == field.name; });
            if (!std::isfinite(value) || (range != kRanges.end() && !inRange(*range, value)))
                return invalid(label + (range != kRanges.end() ? range->words : "不是数字。"), field);
            continue;
        }
        const std::string& text = m.*field.text;
        // Notes get the longer limit and, through the last argument, may hold line breaks and
        // tabs.
        const bool notes = field.name == "notes";
        if (auto status =
                checkText(label, field.name, text, notes ? kMaxNotesCharacters : kMaxTextCharacters, notes);
            !status.ok())
            return status;
        const auto& choices = choicesOf(m.kind, field);
        if (field.type == MaterialField::Type::Choice && !choices.empty() &&
            std::find(choices.begin(), choices.end(), text) == choices.end())
            return invalid(std::string(kindTitle(m.kind)) + "的" + label + "应为" + listed(choices) + "。",
                           field);
        if (field.name == "date" && !isDate(text))
            return invalid("日期应为有效的日期，写作YYYY-MM-DD（如2026-05-18）。", field);
    }
    return {};
}

} // namespace quarrion
