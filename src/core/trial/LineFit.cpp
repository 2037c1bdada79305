// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/trial/LineFit.h"

#include <cmath>

namespace quarrion {

namespace {

// Fits a least-squares line in two passes: mean finds the centre of the points, then fitLine sums
// products of deviations from it, from which slope, intercept and r follow.
double mean(std::span<const double> values) {
    double sum = 0;
    for (double v : values)
        sum += v;
    return sum / static_cast<double>(values.size());
}

} // namespace

LineFit fitLine(std::span<const double> x, std::span<const double> y) {
    const double xMean = mean(x);
    const double yMean = mean(y);
    double sxy = 0;
    double sxx = 0;
    double syy = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        sxy += (x[i] - xMean) * (y[i] - yMean);
        sxx += (x[i] - xMean) * (x[i] - xMean);
        syy += (y[i] - yMean) * (y[i] - yMean);
    }
    LineFit fit;
    fit.slope = sxy / sxx;
    fit.intercept = yMean - fit.slope * xMean;
    // When syy is 0 (a level line), r is 0 / 0, NaN, though the slope is 0.
    fit.r = sxy / std::sqrt(sxx * syy);
    return fit;
}

} // namespace quarrion
