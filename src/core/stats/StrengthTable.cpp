// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/stats/StrengthTable.h"

#include "core/document/DocumentCodec.h"
#include "core/report/NumberText.h"

#include <algorithm>

namespace quarrion {

namespace {

// Turns the decoded text of a strength file into rows of fields and reads one column, or all
// fields, as strengths. The constructor decodes the bytes, settles one separator for the whole
// text, takes the first row that holds something as the header when none of its fields is a
// number, and then counts rows and columns. Later queries split the text again through forEachRow,
// starting at headerEnd_, so no row but the header is stored. The callbacks of both walkers return
// true to go on and false to stop, which is how read() ends at the first bad field.
constexpr double kLeastStrength = 0; // a strength is above it
constexpr double kMostStrength = 500;
constexpr std::size_t kLongestShownField = 20; // characters of a field a message quotes

// Several bytes in UTF-8, so it is matched as a prefix or suffix of the text and its size is what
// a match skips.
constexpr std::string_view kWideBlank = "　";
constexpr std::string_view kWideCommas[] = {"，", "；", "、"};
constexpr std::string_view kStrengthTitles[] = {"强度", "mpa", "fcu"}; // Latin ones in lower case

// The length of the blank that starts `text`, 0 when none does. (A tab is a blank only
// in a file without tabs: there it separates the fields.)
std::size_t blankAt(std::string_view text) {
    // front() needs a non-empty text; the callers test for the end of the line or field first.
    if (text.front() == ' ')
        return 1;
    return text.starts_with(kWideBlank) ? kWideBlank.size() : 0;
}

std::size_t commaAt(std::string_view text) {
    if (text.front() == ',' || text.front() == ';')
        return 1;
    for (const auto comma : kWideCommas)
        if (text.starts_with(comma))
            return comma.size();
    return 0;
}

std::string_view trimmed(std::string_view field) {
    while (!field.empty() && blankAt(field) > 0)
        field.remove_prefix(blankAt(field));
    // Blanks of both widths may be mixed at the end, so one is taken off per turn until neither
    // matches. An empty field falls through to the return.
    for (;;) {
        if (!field.empty() && field.back() == ' ')
            field.remove_suffix(1);
        else if (field.ends_with(kWideBlank))
            field.remove_suffix(kWideBlank.size());
        else
            return field;
    }
}

// The lines of the text, each with its number (1 = the first), without its line end.
template <typename LineFn> void forEachLine(std::string_view text, std::size_t number, LineFn&& line) {
    // Offsets count from the start of `text`, while `number` is what the caller gives the first
    // line. In "a\r\n\r\nb" the lines are "a", "" and "b", numbered 1, 2, 3. A line end that
    // closes the text starts no further line.
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", at);
        const std::size_t stop = end == std::string_view::npos ? text.size() : end;
        std::size_t next = stop;
        // "\r\n" is skipped as one line end; taken as two, it would add an empty line and shift
        // the line numbers in messages.
        if (next < text.size())
            next += text.compare(next, 2, "\r\n") == 0 ? 2 : 1;
        if (!line(text.substr(at, stop - at), number, next))
            return;
        at = next;
        ++number;
    }
}

bool isNumber(std::string_view field) {
    // Uses the parser that read() uses, so a field that rules out a header is one that would also
    // be read as a value.
    double value = 0;
    return parseBox(field, value);
}

std::string lowerAscii(std::string_view text) {
    std::string out(text);
    // The bytes of a multi-byte UTF-8 character all lie outside A to Z, so Chinese titles pass
    // through unchanged.
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool namesTheStrength(std::string_view title) {
    // A title matches when it contains one of the names anywhere, so "fcu (MPa)" counts, and
    // counts once although two names fit.
    const std::string lower = lowerAscii(title);
    return std::any_of(std::begin(kStrengthTitles), std::end(kStrengthTitles),
                       [&lower](std::string_view name) { return lower.find(name) != std::string::npos; });
}

// A field as a message quotes it: its first characters, and a byte of the file that did
// not decode as the replacement character.
std::string shownField(std::string_view field) {
    std::string out;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < field.size();) {
        const auto lead = static_cast<unsigned char>(field[i]);
        // The lead byte tells how many bytes the character has, so the cut never falls inside one;
        // substr stops at the end of the field if the character is cut short.
        const std::size_t length = lead < 0x80    ? 1
                                   : lead >= 0xF0 ? 4
                                   : lead >= 0xE0 ? 3
                                   : lead >= 0xC0 ? 2
                                                  : 1;
        // Counted before the character is added: a field of 20 characters is shown whole, and the
        // 21st puts the ellipsis in its place.
        if (++characters > kLongestShownField) {
            out += "…";
            break;
        }
        const bool escape =
            lead == 0xED && i + 1 < field.size() && static_cast<unsigned char>(field[i + 1]) >= 0xA0;
        out += escape ? std::string_view("\xEF\xBF\xBD") : field.substr(i, length);
        i += length;
    }
    return out;
}

} // namespace

// The fields of a line, without the empty ones at its end.
void StrengthTable::splitFields(std::string_view line, Separators separators,
                                std::vector<std::string>& fields) {
    // Cleared here so that a caller can use one vector for line after line.
    fields.clear();
    const auto separatorAt = [separators](std::string_view rest) -> std::size_t {
        switch (separators) {
        case Separators::Tabs:
            return rest.front() == '\t' ? 1 : 0;
        case Separators::Commas:
            return commaAt(rest);
        case Separators::Blanks:
            break;
        }
        return blankAt(rest);
    };
    std::size_t i = 0;
    for (;;) {
        // In Blanks mode this also swallows the rest of a run, since a separator is one blank
        // long; without it two blanks would give an empty field between them.
        while (i < line.size() && blankAt(line.substr(i)) > 0)
            i += blankAt(line.substr(i));
        if (i >= line.size() && separators == Separators::Blanks)
            break; // blanks at the end start no field
        std::string field;
        // A quote opens a quoted field only at the field's start; further in, it is an ordinary
        // character.
        const bool quoted = i < line.size() && line[i] == '"';
        if (quoted) {
            // Separators inside the quotes are plain text, and a quote that is never closed runs
            // to the end of the line.
            for (++i; i < line.size(); ++i) {
                if (line[i] != '"') {
                    field += line[i];
                } else if (i + 1 < line.size() && line[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    ++i;
                    break;
                }
            }
        }
        // Whatever follows the closing quote up to the separator is joined on: with commas, `"12"
        // MPa` becomes 12MPa.
        const std::size_t start = i;
        while (i < line.size() && separatorAt(line.substr(i)) == 0)
            ++i;
        field += trimmed(line.substr(start, i - start));
        fields.push_back(std::move(field));
        if (i >= line.size())
            break;
        i += separatorAt(line.substr(i));
    }
    // Only empty fields at the end go, so "12,,15,," gives 12, an empty field and 15, and 15 stays
    // in the third column. A line of empty fields leaves nothing, which the callers take as no
    // row.
    while (!fields.empty() && fields.back().empty())
        fields.pop_back();
}

StrengthTable::StrengthTable(std::string_view bytes) {
    DocumentFormat format;
    decodeDocument(bytes, text_, format);
    // The order matters: one tab anywhere makes commas part of the fields, and one comma anywhere,
    // even in the title row, stops blanks from separating.
    if (text_.find('\t') != std::string::npos)
        separators_ = Separators::Tabs;
    else if (text_.find_first_of(",;") != std::string::npos ||
             std::any_of(std::begin(kWideCommas), std::end(kWideCommas),
                         [this](std::string_view comma) { return text_.find(comma) != std::string::npos; }))
        separators_ = Separators::Commas;

    // The first row that holds something: the header when it holds no number.
    std::vector<std::string> fields;
    // Returning true passes over empty rows; the first filled row ends the walk whether or not it
    // is a header. If it is not, headerEnd_ and headerLines_ stay 0 and forEachRow gives that row
    // as data.
    forEachLine(text_, 1, [&](std::string_view line, std::size_t number, std::size_t next) {
        splitFields(line, separators_, fields);
        if (fields.empty())
            return true;
        if (std::none_of(fields.begin(), fields.end(), [](const std::string& f) { return isNumber(f); })) {
            header_ = fields;
            headerEnd_ = next;
            headerLines_ = number;
        }
        return false;
    });
    columnCount_ = static_cast<int>(header_.size());
    // Needs separators_, headerEnd_ and headerLines_ settled, as forEachRow reads all three.
    forEachRow([this](std::size_t, const std::vector<std::string>& row) {
        ++rowCount_;
        columnCount_ = std::max(columnCount_, static_cast<int>(row.size()));
        return true;
    });
}

template <typename RowFn> void StrengthTable::forEachRow(RowFn&& row) const {
    // One vector serves all rows, so a callback must copy the fields it wants to keep.
    std::vector<std::string> fields;
    forEachLine(std::string_view(text_).substr(headerEnd_), headerLines_ + 1,
                [&](std::string_view line, std::size_t number, std::size_t) {
                    splitFields(line, separators_, fields);
                    return fields.empty() || row(number, fields);
                });
}

std::vector<StrengthTable::Row> StrengthTable::firstRows(std::size_t count) const {
    std::vector<Row> rows;
    // The walk tests the count after adding a row, so a count of 0 would otherwise give one row.
    if (count == 0)
        return rows;
    forEachRow([&](std::size_t line, const std::vector<std::string>& fields) {
        rows.push_back({line, fields});
        return rows.size() < count;
    });
    return rows;
}

std::optional<int> StrengthTable::strengthColumn() const {
    if (!hasHeader())
        return columnCount_ <= 1 || rowCount_ == 0 ? std::optional<int>(0) : std::nullopt;
    std::vector<int> named;
    for (int c = 0; c < static_cast<int>(header_.size()); ++c)
        if (namesTheStrength(header_[c]))
            named.push_back(c);
    // Several titles may name the strength: with C30 and 35.2 under "强度等级" and "强度(MPa)", the
    // second column is left. Without rows all of them are dropped and the first column is returned
    // below.
    if (named.size() > 1) {
        const std::vector<Row> first = firstRows(1);
        std::erase_if(named, [&first](int c) {
            return first.empty() || c >= static_cast<int>(first[0].fields.size()) ||
                   !isNumber(first[0].fields[c]);
        });
    }
    if (named.size() == 1)
        return named[0];
    if (rowCount_ == 0)
        return 0; // no value to take from any column
    return std::nullopt;
}

std::size_t StrengthTable::valueCount(int column) const {
    // read() fails on a row without a value in the column, so a successful read gives one value
    // per row.
    if (column != kEveryColumn)
        return rowCount_;
    std::size_t count = 0;
    forEachRow([&count](std::size_t, const std::vector<std::string>& fields) {
        count += static_cast<std::size_t>(
            std::count_if(fields.begin(), fields.end(), [](const std::string& f) { return !f.empty(); }));
        return true;
    });
    return count;
}

std::string StrengthTable::columnName(int column) const {
    if (column == kEveryColumn)
        return "全部数值";
    std::string name = "第" + std::to_string(column + 1) + "列";
    if (column < static_cast<int>(header_.size()) && !header_[column].empty())
        name += "“" + shownField(header_[column]) + "”";
    return name;
}

StrengthColumnRead StrengthTable::read(int column) const {
    StrengthColumnRead out;
    // Where a field is, for a message: the line, and the column where there are several.
    const auto where = [this, column](std::size_t line) {
        std::string at = "文件第" + std::to_string(line) + "行";
        // With kEveryColumn the field's column is not known here, so the message names the line
        // alone.
        if (column != kEveryColumn && columnCount_ > 1)
            at += "第" + std::to_string(column + 1) + "列";
        return at;
    };
    constexpr const char* kNoneTaken = "，未导入任何强度值，请改正。";
    const auto take = [&](std::size_t line, std::string_view field) {
        double value = 0;
        if (!parseBox(field, value)) {
            out.error = where(line) + "的“" + shownField(field) + "”不是强度值" + kNoneTaken;
            return false;
        }
        // Written as a negated test so that NaN is refused too; 500 passes and 0 does not.
        if (!(value > kLeastStrength && value <= kMostStrength)) {
            out.error = where(line) + "的“" + shownField(field) +
                        "”不在强度值的范围内（大于0，至多500 MPa）" + kNoneTaken;
            return false;
        }
        out.values.push_back(value);
        return true;
    };
    std::size_t firstLine = 0;
    forEachRow([&](std::size_t line, const std::vector<std::string>& fields) {
        if (firstLine == 0)
            firstLine = line;
        if (column == kEveryColumn) {
            for (const std::string& field : fields)
                if (!field.empty() && !take(line, field))
                    return false;
            return true;
        }
        // A row may be shorter than the table because its empty end was dropped, so a missing
        // field counts as an empty one. `column` must be 0 or more here, as it is used as an
        // index.
        if (column >= static_cast<int>(fields.size()) || fields[column].empty()) {
            out.error = where(line) + "没有数值" + kNoneTaken;
            return false;
        }
        return take(line, fields[column]);
    });
    // Values from the rows before the bad one are dropped, so a caller never gets part of a
    // column.
    if (!out.ok()) {
        out.values.clear();
        return out;
    }
    // Serial numbers are numbers, but no lot's strengths run 1, 2, 3, … MPa.
    bool serial = column != kEveryColumn && out.values.size() >= 2;
    // Stops at the first value out of step: 1, 2, 4 fails at 4 and is kept as strengths. A single
    // 1 is not judged, and a run past 500 has already been refused by the range test.
    for (std::size_t i = 0; serial && i < out.values.size(); ++i)
        serial = out.values[i] == static_cast<double>(i + 1);
    if (serial) {
        out.values.clear();
        out.error = "文件第" + std::to_string(firstLine) + "行起的" + columnName(column) +
                    "是序号（1、2、3……），不是强度值" + kNoneTaken;
    }
    return out;
}

} // namespace quarrion
