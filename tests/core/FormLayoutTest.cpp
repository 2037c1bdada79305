// SPDX-License-Identifier: GPL-3.0-or-later
// A form cut into pages: as many rows as fit, a table's header again where it
// continues, nothing left at a page's foot that belongs with what follows, and an end
// to the pages whatever the heights.
#include "core/export/FormLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace quarrion;

constexpr double kRow = 10;
constexpr double kTallRow = 120; // taller than a page
const std::string kTall = "tall";

// A table of `rows` rows under `header` header rows, a row "tall" where `tallAt` says.
FormTable table(int header, int rows, int tallAt = -1) {
    FormTable t;
    t.columns = {80, 80};
    for (int i = 0; i < header; ++i)
        t.header.push_back({{{"header"}, {"header"}}});
    for (int i = 0; i < rows; ++i)
        t.rows.push_back({{{i == tallAt ? kTall : std::to_string(i)}, {""}}});
    return t;
}
FormTable kept(FormTable t) {
    t.keepTogether = true;
    return t;
}
FormTable joined(FormTable t) {
    t.keepWithNext = true;
    return t;
}
FormTable spaced(FormTable t, double mm) {
    t.spaceBefore = mm;
    return t;
}

double height(const FormTable&, const FormRow& row) {
    return row.cells.front().text == kTall ? kTallRow : kRow;
}

using Pages = std::vector<std::vector<FormSlice>>;

Pages paginate(const std::vector<FormTable>& body) {
    FormLayout form;
    form.title = "记录";
    form.pageHeader.push_back(table(0, 1)); // one row on every page
    form.body = body;
    // A page of 100, the title 10 and the page header 10: 80 for the body.
    Pages pages;
    for (const FormPage& page : paginateForm(form, {100, 10, 2}, height))
        pages.push_back(page.slices);
    return pages;
}

TEST(FormPagination, RowsFlowFromPageToPage) {
    const struct {
        const char* what;
        std::vector<FormTable> body;
        Pages pages;
    } cases[] = {
        {"rows that fit stay on the first page", {table(1, 5)}, {{{0, 0, 5}}}},
        {"a full page: the rows exactly fill it", {table(1, 7)}, {{{0, 0, 7}}}},
        {"a table that breaks has its header again on the next page",
         {table(1, 12)},
         {{{0, 0, 7}}, {{0, 7, 12}}}},
        {"a long table takes as many pages as it needs, each with its header",
         {table(2, 20)},
         {{{0, 0, 6}}, {{0, 6, 12}}, {{0, 12, 18}}, {{0, 18, 20}}}},
        {"a header is not left at a page's foot without a row of its table",
         {table(0, 7), table(1, 3)},
         {{{0, 0, 7}}, {{1, 0, 3}}}},
        {"a table kept together begins the next page where it does not fit",
         {table(0, 5), kept(table(1, 3))},
         {{{0, 0, 5}}, {{1, 0, 3}}}},
        {"a table kept together stays where it fits",
         {table(0, 4), kept(table(1, 3))},
         {{{0, 0, 4}, {1, 0, 3}}}},
        {"tables joined to the next move as one",
         {table(0, 4), joined(table(0, 2)), table(0, 3)},
         {{{0, 0, 4}}, {{1, 0, 2}, {2, 0, 3}}}},
        {"what is kept together but taller than a page breaks where it stands",
         {table(0, 3), kept(table(0, 10))},
         {{{0, 0, 3}, {1, 0, 5}}, {{1, 5, 10}}}},
        {"a row taller than a page takes a page of its own",
         {table(0, 3, 1)},
         {{{0, 0, 1}}, {{0, 1, 2}}, {{0, 2, 3}}}},
        {"a space before a table counts in millimetres",
         {table(0, 7), spaced(table(0, 1), 5)},
         {{{0, 0, 7}}, {{1, 0, 1}}}},
        {"a table with no rows takes no room", {table(0, 0), table(0, 2)}, {{{1, 0, 2}}}},
        {"a form with no body is one page", {}, {{}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(paginate(c.body), c.pages);
    }
}

// Where the title and the page header leave no room at all, every page still takes a row.
TEST(FormPagination, APageHeaderTallerThanThePageStillComesToAnEnd) {
    FormLayout form;
    form.pageHeader.push_back(table(0, 12));
    form.body.push_back(table(1, 3));
    const std::vector<FormPage> pages = paginateForm(form, {100, 10, 1}, height);
    ASSERT_EQ(pages.size(), 3u);
    for (std::size_t i = 0; i < pages.size(); ++i)
        EXPECT_EQ(pages[i].slices, (std::vector<FormSlice>{{0, i, i + 1}}));
}

} // namespace
