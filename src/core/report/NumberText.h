// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace quarrion {

// Fixed-point text with exactly `decimals` decimals, as a report prints a number:
// no leading blanks, no exponent, "-" for a negative sign, the last digit rounded
// half away from zero on the double's exact decimal expansion (2.25 -> "2.3").
// Exact for every finite double; infinities and NaN give "inf", "-inf", "nan".
std::string formatFixed(double value, int decimals);

// The text a dialog box shows for a field: "%.*g" with `significantDigits`.
std::string formatBox(double value, int significantDigits = 15);

// Reads a box: a decimal number (optional sign, digits with an optional point, an
// optional decimal exponent) with blanks or tabs around it and nothing else.
// Empty text, junk, "nan", "inf", hexadecimal and values beyond the double range
// are not numbers. Returns false and leaves `value` alone when the text is not one.
bool parseBox(std::string_view text, double& value);

} // namespace quarrion
