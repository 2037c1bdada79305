// quarrion-calc CALCULATOR --help: the calculator's boxes, lists, radio buttons and
// further steps with their defaults, and the names of its results.
#pragma once

#include <iosfwd>

namespace quarrion {
class Form;
}

namespace quarrion::cli {

void printCalculatorHelp(const Form& form, std::ostream& out);

} // namespace quarrion::cli
