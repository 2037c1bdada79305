// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/stats/StrengthText.h"

#include "core/report/NumberText.h"

namespace quarrion {

namespace {

// Text is cut into words at separators, and each word goes to a callback that says whether to go
// on; both readers are built on this one walk. The pasted-text reader stops at the first word
// parseBox rejects, the file reader at the first field of each line it accepts. Words are views
// into the caller's text, so one that is kept must be copied.
constexpr std::string_view kWideSeparators[] = {"，", "；", "　"};

// The length of the separator that starts `text`, 0 when none does.
std::size_t separatorAt(std::string_view text) {
    // `text` must not be empty, as front() is read at once; forEachWord asks only while i is
    // inside the text.
    switch (text.front()) {
    case ' ':
    case '\t':
    case ',':
    case ';':
    case '\r':
    case '\n':
        return 1;
    default:
        break;
    }
    for (const auto wide : kWideSeparators)
        if (text.starts_with(wide))
            return wide.size();
    return 0;
}

// Calls `word` with each word of `text` between separators, in order, until it
// returns false.
template <typename WordFn> void forEachWord(std::string_view text, WordFn&& word) {
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t sep = separatorAt(text.substr(i));
        if (sep == 0) {
            // Going on byte by byte cannot match inside another UTF-8 character, since a
            // separator's lead byte is never a continuation byte.
            ++i;
            continue;
        }
        // Adjoining separators leave i == start, so no empty word is passed: "30,,35" gives "30"
        // and "35".
        if (i > start && !word(text.substr(start, i - start)))
            return;
        i += sep;
        start = i;
    }
    if (start < text.size())
        word(text.substr(start));
}

std::string_view withoutQuotes(std::string_view field) {
    if (field.size() >= 2 && field.front() == '"' && field.back() == '"')
        return field.substr(1, field.size() - 2);
    return field;
}

} // namespace

PastedStrengths parsePastedStrengths(std::string_view text) {
    PastedStrengths out;
    forEachWord(text, [&out](std::string_view word) {
        double value = 0;
        if (!parseBox(word, value)) {
            out.values.clear();
            // Never empty, because forEachWord passes no empty word; ok() relies on that.
            out.badToken = std::string(word);
            return false;
        }
        out.values.push_back(value);
        return true;
    });
    return out;
}

std::vector<double> readStrengthFile(std::string_view fileText) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (fileText.starts_with(kByteOrderMark))
        fileText.remove_prefix(kByteOrderMark.size());
    std::vector<double> values;
    while (!fileText.empty()) {
        const auto end = fileText.find('\n');
        const std::string_view line = fileText.substr(0, end);
        fileText.remove_prefix(end == std::string_view::npos ? fileText.size() : end + 1);
        forEachWord(line, [&values](std::string_view field) {
            double value = 0;
            if (!parseBox(withoutQuotes(field), value))
                return true;
            values.push_back(value);
            return false;
        });
    }
    return values;
}

} // namespace quarrion
