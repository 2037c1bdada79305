// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarrion {

// The largest file the strength import reads, and the most strengths a list may take
// from it (those it holds already counted in).
inline constexpr std::size_t kMaxStrengthFileBytes = 16 * 1024 * 1024;
inline constexpr std::size_t kMaxStrengths = 1000000;

// A column of a strength table (0 = the first), or every value of each row in turn.
inline constexpr int kEveryColumn = -1;

// What a column gave: its values in the file's order, or why none are taken.
struct StrengthColumnRead {
    std::vector<double> values;
    std::string error; // the message for the user; empty when the values were read

    bool ok() const { return error.empty(); }
};

// A text or CSV file of strength results as a table: its lines are rows, its fields
// columns, and the first row a header when it holds no number.
//
// The bytes are decoded as a document's are (UTF-8, UTF-16 with its byte-order mark,
// else GB18030). Lines end with "\r\n", "\n" or a lone "\r". The fields of a row are
// separated by tabs when the file has any; else by commas, semicolons and the
// enumeration comma (",", ";", "，", "；", "、") when it has any of them; else by runs
// of blanks. Blanks around a field and double quotes about it do not count ("" within
// it is one quote). A row whose fields are all empty is no row.
//
// The table keeps the decoded text and finds its rows as it is asked, so that a large
// file costs its text and no more.
class StrengthTable {
public:
    explicit StrengthTable(std::string_view bytes);

    // The header's titles (empty when the first row holds a number, or there is none).
    const std::vector<std::string>& header() const { return header_; }
    bool hasHeader() const { return !header_.empty(); }
    // The most fields any row has, the header's included.
    int columnCount() const { return columnCount_; }
    // The rows below the header.
    std::size_t rowCount() const { return rowCount_; }

    // The first `count` rows below the header, each with its line number (1 = the
    // file's first line) and its fields.
    struct Row {
        std::size_t line = 0;
        std::vector<std::string> fields;
    };
    std::vector<Row> firstRows(std::size_t count) const;

    // The column the strengths are in, when the file says so: the one column whose title
    // names the strength ("强度", "MPa", "fcu"), or of several such the one whose first
    // value is a number; without a header, the only column; the first where there is no
    // row to take a value from. Nothing when that is unclear.
    std::optional<int> strengthColumn() const;

    // The values of column `column` (or kEveryColumn) of every row, each read as a box is
    // read: all of them, or none with the message that names the first line whose field
    // is empty, is not a number (a date, a text) or is not a strength (above 0 and at
    // most 500 MPa), or that the column holds serial numbers (1, 2, 3, …).
    StrengthColumnRead read(int column) const;

    // How many values reading the column would take: the rows, or for kEveryColumn the
    // fields that are not empty. Counted without reading a number.
    std::size_t valueCount(int column) const;

    // A column's name for the user: "第3列" and its title, where the header gives one.
    std::string columnName(int column) const;

private:
    enum class Separators { Tabs, Commas, Blanks };

    static void splitFields(std::string_view line, Separators separators, std::vector<std::string>& fields);
    // Calls `row` with the line number and the fields of each row below the header, in
    // order, until it returns false.
    template <typename RowFn> void forEachRow(RowFn&& row) const;

    std::string text_;
    Separators separators_ = Separators::Blanks;
    std::vector<std::string> header_;
    std::size_t headerEnd_ = 0; // where the rows below the header start in the text
    std::size_t headerLines_ = 0;
    int columnCount_ = 0;
    std::size_t rowCount_ = 0;
};

} // namespace quarrion
