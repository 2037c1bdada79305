// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// core/export: the tables the program shows, as Excel workbooks (.xlsx). A calculator
// (or the library, the register) describes its tables in a Workbook: its sheets, each
// with one table or several one below the other, each table with its columns (title,
// unit, decimals) and its rows of numbers and texts. writeWorkbook() lays them out the
// one way every workbook of the program looks: a title row naming the calculation and
// the date, the column titles below it (frozen, so that they stay in sight), numbers
// as numbers with the report's decimals as their format, and columns wide enough for
// what they hold.

#include "core/document/FileSystem.h"

#include <string>
#include <string_view>
#include <vector>

namespace quarrion {

// A cell's decimals that are its column's.
inline constexpr int kColumnDecimals = -1;

// One cell: empty, a number, or a text. A number is written as the figure the report
// prints with its decimals (formatFigure), so that the sheet shows and adds up the
// same figures as the report; a number that is not finite is written as an empty cell.
struct WorkbookCell {
    enum class Kind { Empty, Number, Text };
    Kind kind = Kind::Empty;
    double number = 0;
    std::string text;
    int decimals = kColumnDecimals; // a number's own decimals, where not its column's

    static WorkbookCell empty() { return {}; }
    static WorkbookCell of(double value, int decimals = kColumnDecimals) {
        return {Kind::Number, value, {}, decimals};
    }
    static WorkbookCell of(std::string text) { return {Kind::Text, 0, std::move(text), kColumnDecimals}; }
    static WorkbookCell of(const char* text) { return of(std::string(text)); }
};

struct WorkbookColumn {
    std::string title; // "胶凝材料"
    std::string unit;  // "kg"; empty for none. The column title reads "胶凝材料(kg)".
    int decimals = 0;  // of its numbers, as the report prints them

    std::string heading() const { return unit.empty() ? title : title + "(" + unit + ")"; }
};

using WorkbookRow = std::vector<WorkbookCell>;

// A table: its column titles on one row, then its rows (a row shorter than the columns
// leaves the rest empty).
struct WorkbookTable {
    std::vector<WorkbookColumn> columns;
    std::vector<WorkbookRow> rows;
};

// A sheet: a name (at most 31 characters, none of []:*?/\) and its tables, one below
// the other with an empty row between them. The first table's column titles stay in
// sight as the sheet scrolls.
struct WorkbookSheet {
    std::string name;
    std::vector<WorkbookTable> tables;
};

struct Workbook {
    std::string title; // the calculation, as its dialog's title names it ("系列配合比设计")
    std::string date;  // "2026-05-01"
    std::vector<WorkbookSheet> sheets;

    // The title row of every sheet: "系列配合比设计　日期：2026-05-01".
    std::string titleRow() const;
};

// Today's date where the program runs, as a workbook's title row shows it ("2026-05-01").
std::string todaysDate();

// How many columns of a sheet `text` takes: a wide or full-width character (Chinese,
// full-width punctuation, and those of ambiguous width, which a Chinese font draws
// wide) two, any other one.
std::size_t displayWidth(std::string_view text);

// The width a sheet's column gets for its widest text, in Excel's units (the width of
// a digit): that text's and a margin, within limits.
double columnWidthFor(std::size_t widestText);

struct WorkbookWriteResult {
    bool ok = true;
    std::string reason; // why it could not be written, for the user
};

// Writes the workbook to `path` as a user's file is written: the workbook is made in
// a temporary file first, away from `path`'s folder, then put in place as the document
// is saved (writeDocumentBytes: atomically, keeping an old file's owner and
// permissions), so that `path` is either the old file or the whole new workbook, never
// a part of one. Refused like a document: what is not a regular file, a read-only file.
WorkbookWriteResult writeWorkbook(const std::string& path, const Workbook& book,
                                  FileSystem& fs = systemFileSystem());

// The headline of a workbook that could not be written, before its path and reason.
inline constexpr const char* kWorkbookWriteFailedMessage = "导出 Excel 工作簿失败。";

} // namespace quarrion
