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

// A figure as a report or a result table prints it: formatFixed, except that a value
// whose printed digits are all zero carries no sign. Arithmetic leaves -0 and tiny
// negatives (296 - 296.00000000000006) where the figure is nought: "0.0", never "-0.0".
std::string formatFigure(double value, int decimals);

// The number a figure prints as, read back: formatFigure's digits as a double.
double printedValue(double value, int decimals);

// The text a dialog box shows for a field: "%.*g" with `significantDigits`.
std::string formatBox(double value, int significantDigits = 15);

// Reads a box: a decimal number (optional sign, digits with an optional point, an
// optional decimal exponent) with blanks or tabs around it and nothing else.
// Empty text, junk, "nan", "inf", hexadecimal and values beyond the double range
// are not numbers. Returns false and leaves `value` alone when the text is not one.
// A zero reads as +0 whatever its sign ("-0", "-1e-400"), so that it echoes as "0".
bool parseBox(std::string_view text, double& value);

} // namespace quarrion
