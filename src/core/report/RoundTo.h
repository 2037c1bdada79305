// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace quarrion {

// floor(x * 10^n + 0.5) * 10^-n for n = 1..4, multiplying by the double constants
// 10, 100, ... and 0.1, 0.01, ... (halves go towards plus infinity). Any other n
// returns x unchanged.
double RoundTo(double x, int n);

} // namespace quarrion
