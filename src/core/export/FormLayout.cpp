// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/export/FormLayout.h"

#include <numeric>
#include <string_view>
#include <utility>

namespace quarrion {

namespace {

double heightOfRows(const FormTable& table, const std::vector<FormRow>& rows,
                    const FormRowHeight& rowHeight) {
    // The start value is 0.0 and not 0 because std::accumulate sums in its type: an int would cut
    // a height of 7.5 to 7.
    return std::accumulate(rows.begin(), rows.end(), 0.0,
                           [&](double sum, const FormRow& row) { return sum + rowHeight(table, row); });
}

// The space is in millimetres and is converted to the unit of the row heights: 8 mm at 10 units
// each adds 80. The header is counted once, as for a table that does not break.
double heightOfTable(const FormTable& table, const FormPageHeights& heights, const FormRowHeight& rowHeight) {
    return table.spaceBefore * heights.millimetre + heightOfRows(table, table.header, rowHeight) +
           heightOfRows(table, table.rows, rowHeight);
}

// How tall the tables from `first` are that are to stand on one page with it: the table
// and those it is joined to; 0 when it is free to break.
double heightKeptTogether(const std::vector<FormTable>& tables, std::size_t first,
                          const FormPageHeights& heights, const FormRowHeight& rowHeight) {
    // A group is measured only at its first table. A later member gives 0, so that no page break
    // is decided anew in the middle of the group.
    const bool joinedToThePrevious = first > 0 && tables[first - 1].keepWithNext;
    if (joinedToThePrevious || !(tables[first].keepTogether || tables[first].keepWithNext))
        return 0;
    double height = 0;
    for (std::size_t t = first; t < tables.size(); ++t) {
        height += heightOfTable(tables[t], heights, rowHeight);
        if (!tables[t].keepWithNext)
            break;
    }
    return height;
}

// The pages as they fill: what the current one holds and how much of its height is used.
class PageFiller {
public:
    explicit PageFiller(double available) : available_(available) {}

    bool empty() const { return current_.slices.empty(); }
    bool fits(double height) const { return used_ + height <= available_; }
    void use(double height) { used_ += height; }
    // The reference points into the current page's slices and holds only until the next begin or
    // nextPage.
    FormSlice& begin(FormSlice slice) {
        current_.slices.push_back(slice);
        return current_.slices.back();
    }
    void nextPage() {
        pages_.push_back(std::move(current_));
        current_ = {};
        used_ = 0;
    }
    // Adds the current page even when it is empty, which is how a form without body rows gets its
    // one page. The filler is used up afterwards.
    std::vector<FormPage> finish() {
        pages_.push_back(std::move(current_));
        return std::move(pages_);
    }

private:
    double available_;
    double used_ = 0;
    FormPage current_;
    std::vector<FormPage> pages_;
};

} // namespace

FormTable signatureLines() {
    FormTable t;
    // Four pairs of 16 for the role and 24 for the blank make the full 160 mm; each role below
    // adds two cells.
    t.columns = {16, 24, 16, 24, 16, 24, 16, 24};
    FormRow row;
    row.ruled = false;
    for (const char* role : {"试验：", "审核：", "批准：", "日期："}) {
        row.cells.push_back({role, 1, CellAlign::Right, false, false});
        const bool date = std::string_view(role) == "日期：";
        row.cells.push_back({date ? "年　月　日" : "", 1, CellAlign::Right, false, true});
    }
    t.rows.push_back(std::move(row));
    t.spaceBefore = 8;
    t.keepTogether = true;
    return t;
}

std::vector<FormPage> paginateForm(const FormLayout& form, const FormPageHeights& heights,
                                   const FormRowHeight& rowHeight) {
    // The title and page-header tables stand on every page, so their height is taken off once for
    // all pages.
    double available = heights.page - heights.title;
    for (const FormTable& table : form.pageHeader)
        available -= heightOfTable(table, heights, rowHeight);

    PageFiller pages(available);
    for (std::size_t t = 0; t < form.body.size(); ++t) {
        const FormTable& table = form.body[t];
        if (table.header.empty() && table.rows.empty())
            continue;
        const double space = table.spaceBefore * heights.millimetre;
        const double header = heightOfRows(table, table.header, rowHeight);
        std::vector<double> rows;
        for (const FormRow& row : table.rows)
            rows.push_back(rowHeight(table, row));
        // What is kept together begins a page where it would fit on one but not here.
        const double together = heightKeptTogether(form.body, t, heights, rowHeight);
        // With 200 available and 150 used, a group of 80 moves to the next page; one of 230 fits
        // on no page, so it starts here and breaks.
        if (together > 0 && together <= available && !pages.empty() && !pages.fits(together))
            pages.nextPage();
        std::size_t r = 0;
        for (;;) {
            // A slice begins with the table's header and at least one of its rows.
            const double first = r < rows.size() ? rows[r] : 0;
            // An empty page is never left for a new one: that would give a blank page and gain no
            // room.
            if (!pages.empty() && !pages.fits(space + header + first))
                pages.nextPage();
            FormSlice& slice = pages.begin({t, r, r});
            pages.use(space + header);
            // The slice's first row is taken without asking whether it fits, so every turn makes
            // progress even with a row taller than the page. With 100 available, a header of 10
            // and three rows of 40, two rows fill 90 and the third goes to the next page under the
            // header.
            while (r < rows.size() && (slice.endRow == slice.firstRow || pages.fits(rows[r]))) {
                pages.use(rows[r]);
                slice.endRow = ++r;
            }
            // The page stays open, so the next table can begin below this one.
            if (r == rows.size())
                break;
            pages.nextPage();
        }
    }
    return pages.finish();
}

} // namespace quarrion
