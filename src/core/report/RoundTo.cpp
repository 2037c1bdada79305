// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/report/RoundTo.h"

#include <cmath>

namespace quarrion {

// Rounds by scaling, adding a half and taking the floor: 2.25 to one decimal goes 22.5, 23, 2.3,
// while -2.25 goes -22.5, -22, -2.2. The product can differ from the nearest decimal in its last
// bits, so results should not be compared exactly.
double RoundTo(double x, int n) {
    static constexpr double kScale[] = {10.0, 100.0, 1000.0, 10000.0};
    static constexpr double kUnit[] = {0.1, 0.01, 0.001, 0.0001};
    if (n < 1 || n > 4)
        return x;
    return std::floor(x * kScale[n - 1] + 0.5) * kUnit[n - 1];
}

} // namespace quarrion
