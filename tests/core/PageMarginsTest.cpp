// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/document/PageMargins.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace quarrion {
// Readable failures: "{left, top, right, bottom}".
void PrintTo(const PageRect& r, std::ostream* os) {
    *os << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}
} // namespace quarrion

namespace {

using namespace quarrion;

struct Strips {
    int left, bottom, top, right;
};

struct PageCase {
    const char* name;
    PrinterGeometry printer;
    PageMarginSizes margins;
    Strips strips; // 0.1 mm
    PageRect text; // 0.1 mm from the printable area's top-left corner, y down
    PageRect header;
    PageRect footer;
    bool hasFooter;
    PageRect textDots; // the text rectangle back in device units
};

// At 254 dpi one dot is 0.1 mm, so the sheets below read directly in tenths of a
// millimetre: an A4 sheet is 2100 x 2970 dots.
const PageCase kCases[] = {
    {"StripsUnder25mmOnEverySideGive25mmMargins",
     {254, 254, 50, 40, 2100, 2970, 2000, 2880},
     {},
     {50, 50, 40, 50},
     {200, 210, 1800, 2680},
     {200, 160, 1800, 210},
     {200, 2680, 1800, 2830},
     true,
     {200, 210, 1800, 2680}},
    {"NoStripsAtAllLikeAPdf",
     {254, 254, 0, 0, 2100, 2970, 2100, 2970},
     {},
     {0, 0, 0, 0},
     {250, 250, 1850, 2720},
     {250, 200, 1850, 250},
     {250, 2720, 1850, 2920},
     true,
     {250, 250, 1850, 2720}},
    {"LeftStripOf30mmWidensOnlyTheLeftMargin",
     {254, 254, 300, 40, 2100, 2970, 1750, 2880},
     {},
     {300, 50, 40, 50},
     {0, 210, 1550, 2680},
     {0, 160, 1550, 210},
     {0, 2680, 1550, 2830},
     true,
     {0, 210, 1550, 2680}},
    {"RightStripOf28mmWidensOnlyTheRightMargin",
     {254, 254, 50, 40, 2100, 2970, 1770, 2880},
     {},
     {50, 50, 40, 280},
     {200, 210, 1770, 2680},
     {200, 160, 1770, 210},
     {200, 2680, 1770, 2830},
     true,
     {200, 210, 1770, 2680}},
    {"TopStripOf22mmStartsTheHeaderAboveThePrintableArea",
     {254, 254, 50, 220, 2100, 2970, 2000, 2700},
     {},
     {50, 50, 220, 50},
     {200, 30, 1800, 2500},
     {200, -20, 1800, 30},
     {200, 2500, 1800, 2650},
     true,
     {200, 30, 1800, 2500}},
    {"TopStripOf27mmWidensTheTopMargin",
     {254, 254, 50, 270, 2100, 2970, 2000, 2650},
     {},
     {50, 50, 270, 50},
     {200, 0, 1800, 2450},
     {200, -70, 1800, 0},
     {200, 2450, 1800, 2600},
     true,
     {200, 0, 1800, 2450}},
    {"BottomStripOf19mmLeavesA1mmFooter",
     {254, 254, 50, 40, 2100, 2970, 2000, 2740},
     {},
     {50, 190, 40, 50},
     {200, 210, 1800, 2680},
     {200, 160, 1800, 210},
     {200, 2680, 1800, 2690},
     true,
     {200, 210, 1800, 2680}},
    {"BottomStripOf20mmLeavesTheFooterWithoutHeight",
     {254, 254, 50, 40, 2100, 2970, 2000, 2730},
     {},
     {50, 200, 40, 50},
     {200, 210, 1800, 2680},
     {200, 160, 1800, 210},
     {200, 2680, 1800, 2680},
     false,
     {200, 210, 1800, 2680}},
    {"BottomStripOf30mmWidensTheBottomMarginAndLeavesNoFooter",
     {254, 254, 50, 40, 2100, 2970, 2000, 2630},
     {},
     {50, 300, 40, 50},
     {200, 210, 1800, 2630},
     {200, 160, 1800, 210},
     {200, 2630, 1800, 2530},
     false,
     {200, 210, 1800, 2630}},
    {"MarginsOtherThan25mmAreHonoured",
     {254, 254, 0, 0, 2100, 2970, 2100, 2970},
     {300, 260, 270, 280},
     {0, 0, 0, 0},
     {300, 260, 1830, 2690},
     {300, 200, 1830, 260},
     {300, 2690, 1830, 2890},
     true,
     {300, 260, 1830, 2690}},
    // 254 / 508 = 0.5 exactly: offsets of 5 and 3 dots are 2.5 and 1.5 tenths, and a
    // sheet 4201 dots wide is 2100.5; each rounds half up (not to even, not down).
    {"HalvesRoundUp",
     {508, 508, 5, 3, 4201, 5940, 4000, 5760},
     {},
     {3, 88, 2, 98},
     {247, 248, 1848, 2718},
     {247, 198, 1848, 248},
     {247, 2718, 1848, 2830},
     true,
     {494, 496, 3696, 5436}},
    // A 600 dpi laser printer with 100-dot (4.2 mm) strips on an A4 sheet.
    {"LaserPrinterAt600Dpi",
     {600, 600, 100, 100, 4960, 7016, 4760, 6816},
     {},
     {42, 43, 42, 43},
     {208, 208, 1808, 2678},
     {208, 158, 1808, 208},
     {208, 2678, 1808, 2835},
     true,
     {491, 491, 4271, 6326}},
    // The same sheet at 300 x 600 dpi: x and y each use their own resolution.
    {"DifferentHorizontalAndVerticalResolutions",
     {300, 600, 50, 100, 2480, 7016, 2380, 6816},
     {},
     {42, 43, 42, 43},
     {208, 208, 1808, 2678},
     {208, 158, 1808, 208},
     {208, 2678, 1808, 2835},
     true,
     {246, 491, 2135, 6326}},
};

class PageMarginsTest : public ::testing::TestWithParam<PageCase> {};

TEST_P(PageMarginsTest, LaysOutThePage) {
    const PageCase& c = GetParam();
    const PageLayout page = ApplyPageMargins(c.printer, c.margins);
    EXPECT_EQ(page.unprintableLeft, c.strips.left);
    EXPECT_EQ(page.unprintableBottom, c.strips.bottom);
    EXPECT_EQ(page.unprintableTop, c.strips.top);
    EXPECT_EQ(page.unprintableRight, c.strips.right);
    EXPECT_EQ(page.text, c.text);
    EXPECT_EQ(page.header, c.header);
    EXPECT_EQ(page.footer, c.footer);
    EXPECT_EQ(page.hasFooter(), c.hasFooter);
    EXPECT_EQ(page.textDots, c.textDots);
}

INSTANTIATE_TEST_SUITE_P(Printers, PageMarginsTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PageCase>& info) {
                             return std::string(info.param.name);
                         });

// Measured from the sheet, the text lies exactly its margin from each edge.
TEST(PageMarginsSheet, TextLiesTheMarginFromEveryPaperEdge) {
    const PrinterGeometry printer{254, 254, 63, 47, 2159, 2794, 2040, 2700}; // Letter
    const PageLayout page = ApplyPageMargins(printer);
    EXPECT_EQ(page.unprintableLeft + page.text.left, 250);
    EXPECT_EQ(page.unprintableTop + page.text.top, 250);
    EXPECT_EQ(2159 - (page.unprintableLeft + page.text.right), 250);
    EXPECT_EQ(2794 - (page.unprintableTop + page.text.bottom), 250);
    // The header starts 20 mm below the sheet's top, the footer ends 5 mm above the
    // printable area's bottom.
    EXPECT_EQ(page.unprintableTop + page.header.top, 200);
    EXPECT_EQ(2700 - page.footer.bottom, 50);
}

TEST(PageMarginsDots, HeaderAndFooterConvertBackToDeviceUnits) {
    const PageLayout page = ApplyPageMargins({600, 600, 100, 100, 4960, 7016, 4760, 6816});
    EXPECT_EQ(page.headerDots, (PageRect{491, 373, 4271, 491}));
    EXPECT_EQ(page.footerDots, (PageRect{491, 6326, 4271, 6697}));
}

} // namespace
