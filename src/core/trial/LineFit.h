// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>

namespace quarrion {

// The least-squares line y = slope × x + intercept through a set of points, and the
// correlation coefficient r of x and y.
struct LineFit {
    double slope = 0;
    double intercept = 0;
    double r = 0;
};

// Fits the points (x[i], y[i]); `x` and `y` are of one size. Points all at one x give
// no line: its slope and r are NaN. Each sum runs over the points in order.
LineFit fitLine(std::span<const double> x, std::span<const double> y);

} // namespace quarrion
