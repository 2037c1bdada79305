// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/trial/LineFit.h"
#include "core/report/NumberText.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace quarrion {
namespace {

// Fits three points at a time and checks slope, intercept and correlation on exact lines, a worked
// trial and a degenerate set.
TEST(LineFit, ExactLinesAndTheWorkedTrial) {
    const std::array<double, 3> x = {1, 2, 3};
    // The points lie on y = 2x + 1, so r is exactly 1; reversing y turns both signs.
    const LineFit rising = fitLine(x, std::array<double, 3>{3, 5, 7});
    EXPECT_EQ(rising.slope, 2);
    EXPECT_EQ(rising.intercept, 1);
    EXPECT_EQ(rising.r, 1);
    const LineFit falling = fitLine(x, std::array<double, 3>{7, 5, 3});
    EXPECT_EQ(falling.slope, -2);
    EXPECT_EQ(falling.r, -1);

    // The published trial: W/B 0.50, 0.53, 0.56 at 28.6, 26.8 and 21.5 MPa.
    const LineFit worked =
        fitLine(std::array<double, 3>{1 / 0.5, 1 / 0.53, 1 / 0.56}, std::array<double, 3>{28.6, 26.8, 21.5});
    EXPECT_EQ(formatFigure(worked.slope, 2), "32.79");
    EXPECT_EQ(formatFigure(worked.intercept, 2), "-36.37");
    EXPECT_EQ(formatFigure(worked.r, 3), "0.952");

    // Points all at one x give no line.
    const LineFit none = fitLine(std::array<double, 3>{2, 2, 2}, std::array<double, 3>{20, 25, 30});
    // NaN compares unequal even to itself, so an equality check could not show this.
    EXPECT_TRUE(std::isnan(none.slope));
    EXPECT_TRUE(std::isnan(none.r));
}

} // namespace
} // namespace quarrion
