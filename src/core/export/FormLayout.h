// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// core/export: a printed form described without any drawing library: a title, ruled
// tables of cells with their texts, and how the tables flow from page to page. The
// desktop program's tools draw it on a printer, a preview or a PDF; what is drawn and
// where it breaks is decided here.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace quarrion {

enum class CellAlign { Left, Centre, Right };

// One cell of a row: its text (UTF-8, wrapped within the cell where it is too long for
// one line), the columns of its table it spans from where the cell before it ended, and
// how the text sits. A cell with an empty text is a blank to be filled in by hand.
struct FormCell {
    std::string text;
    int span = 1;
    CellAlign align = CellAlign::Centre;
    bool bold = false;
    // A line along the cell's foot, where a row without rules has a blank to sign on.
    bool underlined = false;
};

// A row of cells across the table. A ruled row draws each cell's frame; a row without
// rules is a line of text inside the table's width (the signatures under a form).
struct FormRow {
    std::vector<FormCell> cells;
    bool ruled = true;
};

// A table: its columns' widths (millimetres on an A4 sheet with 25 mm margins, 160 mm
// in all; they are scaled to the width the page has), the rows at its head, which are
// printed again at the top of every page the table continues on, and its rows.
struct FormTable {
    std::vector<double> columns;
    std::vector<FormRow> header;
    std::vector<FormRow> rows;
    double spaceBefore = 0; // millimetres between the table and what stands above it
    // The whole table on one page: where it does not fit below what stands there, it
    // begins the next (a table taller than a page still breaks where it must).
    bool keepTogether = false;
    // On one page with the table after it: the tables so joined are kept together as one.
    bool keepWithNext = false;
};

// A form: its title at the top of each page, the tables that head every page (the
// record's project, part and grade), and the tables that flow from page to page.
struct FormLayout {
    std::string title;
    std::vector<FormTable> pageHeader;
    std::vector<FormTable> body;
    double rowHeight = 7.5; // millimetres: the least height of a row; a row of longer texts grows
};

// The lines under a form to sign on: 试验, 审核, 批准 and the date, each on a line of its own
// width, the table kept on one page and set off from what stands above it.
FormTable signatureLines();

// A part of a body table on one page: its header rows, then its rows firstRow up to
// (not including) endRow.
struct FormSlice {
    std::size_t table = 0;
    std::size_t firstRow = 0;
    std::size_t endRow = 0;
    bool operator==(const FormSlice&) const = default;
};

// What one page holds below its title and the page-header tables.
struct FormPage {
    std::vector<FormSlice> slices;
};

// How tall a row is drawn (any unit, the same as the page's height).
using FormRowHeight = std::function<double(const FormTable& table, const FormRow& row)>;

// The heights that decide the pages, in the unit of the row heights: the page's body
// height, the title's with the space under it, and a millimetre (for the tables' spaces).
struct FormPageHeights {
    double page = 0;
    double title = 0;
    double millimetre = 1;
};

// The form cut into pages: on each, the title and every page-header table, then as many
// body rows as fit, each table's header rows again at the top of a page it continues
// on. A table's header is never left at a page's foot without a row of it, and a row
// taller than a whole page still takes a page of its own (it is cut off there), so the
// pages always come to an end. A form with no body rows is one page.
std::vector<FormPage> paginateForm(const FormLayout& form, const FormPageHeights& heights,
                                   const FormRowHeight& rowHeight);

} // namespace quarrion
