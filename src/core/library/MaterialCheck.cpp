// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/library/MaterialCheck.h"

#include "core/document/TextCodec.h"
#include "core/report/NumberText.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace quarrion {

namespace {

using Kind = StoreStatus::Kind;

StoreStatus invalid(std::string message, const MaterialField& field) {
    return StoreStatus::refused(Kind::Invalid, std::move(message), std::string(field.name));
}

std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// How many characters valid UTF-8 text has.
std::size_t characterCount(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// A typed text as a message quotes it: at most 20 characters, and only what is valid
// UTF-8 of it.
std::string shown(std::string_view text) {
    if (!isValidUtf8(text))
        return "（无效字符）";
    std::string out;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && ++characters > 20) {
            out += "…";
            break;
        }
        out += text[i];
    }
    return out;
}

// "a、b或c"
std::string listed(const std::vector<std::string>& items) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            out += i + 1 == items.size() ? "或" : "、";
        out += items[i];
    }
    return out;
}

std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
    return text;
}

bool endsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// A grade or type as typed, in the form its list holds it; empty when it is none.
std::string normalChoice(MaterialKind kind, const MaterialField& field, std::string_view typed) {
    const auto& choices = choicesOf(kind, field);
    std::string text(typed);
    for (std::string_view suffix : {"级粉煤灰", "级矿渣粉", "级"})
        if (field.name == "grade" && endsWith(text, suffix) && text.size() > suffix.size()) {
            text.resize(text.size() - suffix.size());
            break;
        }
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
    if (field.name == "grade" || kind == MaterialKind::Cement) {
        // Latin letters and digits for the Roman numerals and the dots of the codes.
        text = replaceAll(text, "Ⅱ", "II");
        text = replaceAll(text, "Ⅰ", "I");
        for (std::string_view dot : {".", "・", "•", "∙", "．"})
            text = replaceAll(text, dot, "·");
        std::transform(text.begin(), text.end(), text.begin(),
                       [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
        if (kind == MaterialKind::FlyAsh) {
            if (text == "I" || text == "1")
                return "Ⅰ";
            if (text == "II" || text == "2")
                return "Ⅱ";
            return {};
        }
    }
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
    std::string_view field;
    double least;
    double most;
    bool leastExcluded;
    const char* words; // what the refusal says after the label
};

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

constexpr std::array<double, 5> kMaxSizes = {10, 16, 20, 31.5, 40};

bool inRange(const NumberRange& r, double value) {
    if (r.field == "maxSize")
        return std::find(kMaxSizes.begin(), kMaxSizes.end(), value) != kMaxSizes.end();
    return (r.leastExcluded ? value > r.least : value >= r.least) && value <= r.most;
}

bool isDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return false;
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (text[i] < '0' || text[i] > '9')
            return false;
    const auto number = [&](std::size_t at, std::size_t n) {
        int v = 0;
        for (std::size_t i = at; i < at + n; ++i)
            v = v * 10 + (text[i] - '0');
        return v;
    };
    const int year = number(0, 4), month = number(5, 2), day = number(8, 2);
    if (year < 1900 || month < 1 || month > 12 || day < 1)
        return false;
    constexpr std::array<int, 12> days = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= (month == 2 && !leap ? 28 : days[static_cast<std::size_t>(month - 1)]);
}

// A control character (C0, DEL, C1) in valid UTF-8 text; line breaks and tabs too
// unless `multiline`.
bool hasControl(std::string_view text, bool multiline) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (multiline && (c == '\n' || c == '\r' || c == '\t'))
            continue;
        if (c < 0x20 || c == 0x7F)
            return true;
        if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0)
            return true; // U+0080 … U+009F
    }
    return false;
}

StoreStatus checkText(std::string_view label, std::string_view fieldName, std::string_view text,
                      std::size_t most, bool multiline) {
    const auto refuse = [&](std::string words) {
        return StoreStatus::refused(Kind::Invalid, std::string(label) + words, std::string(fieldName));
    };
    if (!isValidUtf8(text))
        return refuse("含有无效的字符（不是UTF-8文本）。");
    if (characterCount(text) > most)
        return refuse("不能超过" + std::to_string(most) + "个字符。");
    if (hasControl(text, multiline))
        return refuse(multiline ? "不能含有控制字符。" : "不能含有换行符或控制字符。");
    return {};
}

} // namespace

void setNameText(Material& material, std::string_view text) {
    material.name = std::string(trimmed(text));
}

StoreStatus setFieldText(Material& material, const MaterialField& field, std::string_view typed) {
    const std::string_view text = trimmed(typed);
    const std::string label = fieldLabel(material.kind, field);
    if (!kindHasField(material.kind, field)) {
        if (text.empty())
            return {};
        return invalid(std::string(kindTitle(material.kind)) + "没有“" + std::string(field.label) + "”一项。",
                       field);
    }
    if (field.type == MaterialField::Type::Number) {
        auto& value = material.*field.number;
        if (text.empty()) {
            value.reset();
            return {};
        }
        double parsed = 0;
        if (!parseBox(text, parsed))
            return invalid(label + "“" + shown(text) + "”不是数字。", field);
        value = parsed;
        return {};
    }
    auto& value = material.*field.text;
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
    value = std::string(field.name == "notes" ? typed : text);
    return {};
}

StoreStatus checkMaterial(const Material& m) {
    static const MaterialField nameField{"name", "名称", "", MaterialField::Type::Text, &Material::name};
    if (trimmed(m.name).empty())
        return invalid("名称不能为空。", nameField);
    if (auto status = checkText("名称", "name", m.name, kMaxNameCharacters, false); !status.ok())
        return status;
    for (const auto& field : materialFields()) {
        const std::string label = fieldLabel(m.kind, field);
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
