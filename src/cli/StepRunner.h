// The step runner: each step word as a person's doing in the dialog, left to right
// (typing into a box and leaving it, choosing a list item, clicking a radio button,
// pressing a button), on the calculator's form.
#pragma once

#include <string>
#include <vector>

namespace quarrion {
class Form;
}

namespace quarrion::cli {

// Runs the steps in order, and one calculate after them when none of them was one.
// Returns the outcome of the last calculate: true when it produced its result.
// Throws UsageError, naming the step, for a step the dialog would not allow; the
// steps before it have run.
bool runSteps(Form& form, const std::vector<std::string>& steps);

} // namespace quarrion::cli
