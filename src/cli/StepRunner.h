// SPDX-License-Identifier: GPL-3.0-or-later
// The step runner: each step word as a person's doing in the dialog, left to right
// (typing into a box and leaving it, choosing a list item, clicking a radio button,
// pressing a button), on the calculator's form.
#pragma once

#include "cli/ButtonSteps.h"
#include "cli/StepContext.h"

#include <optional>
#include <string>
#include <vector>

namespace quarrion::cli {

// Runs the steps in order, and one calculate after them when none of them was one;
// `buttons` are the calculator's steps beyond NAME=VALUE and calculate. Returns the
// outcome of the last calculate: true when it produced its result. Throws UsageError,
// naming the step, for a step the dialog would not allow; the steps before it have run.
// `context` is what the steps reach beyond the form (the material library); without it
// a step that needs the library is a usage error.
bool runSteps(Form& form, const ButtonSteps& buttons, const std::vector<std::string>& steps,
              StepContext context = {});

// Runs one step: the outcome of a calculate step (or of a button that gives the
// result as calculate does), nothing for any other step. Throws
// UsageError, naming the step, for a step the dialog would not allow.
std::optional<bool> runStep(Form& form, const ButtonSteps& buttons, const std::string& step,
                            StepContext& context);
std::optional<bool> runStep(Form& form, const ButtonSteps& buttons, const std::string& step);

} // namespace quarrion::cli
