// SPDX-License-Identifier: GPL-3.0-or-later
// quarrion-calc CALCULATOR --help: the calculator's boxes, lists, radio buttons and
// further steps with their defaults, and the names of its results.
#pragma once

#include "cli/ButtonSteps.h"

#include <iosfwd>

namespace quarrion::cli {

void printCalculatorHelp(const Form& form, const ButtonSteps& steps, std::ostream& out);

} // namespace quarrion::cli
