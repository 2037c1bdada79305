// SPDX-License-Identifier: GPL-3.0-or-later
// The step runner: each step word as a person's doing in the dialog, left to right
// (typing into a box and leaving it, choosing a list item, clicking a radio button,
// pressing a button), on the calculator's form.
#include "cli/StepRunner.h"

#include "cli/Usage.h"
#include "core/form/Form.h"

#include <charconv>
#include <optional>

namespace quarrion::cli {

namespace {

// Reads a whole decimal number or nothing. from_chars stops at the first character it cannot use,
// so the end check turns "3x" away instead of reading it as 3; a number too large for int fails
// through ec. A minus sign is accepted, so the caller has to check the range.
std::optional<int> parseIndex(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

} // namespace

bool runSteps(Form& form, const ButtonSteps& buttons, const std::vector<std::string>& steps,
              StepContext context) {
    std::optional<bool> calculated;
    // Only a step with an outcome replaces `calculated`. After "calculate" and then a NAME=VALUE
    // step, the earlier outcome stands and no further calculation runs, so the form's results are
    // from before that last change.
    for (const auto& step : steps)
        if (const auto outcome = runStep(form, buttons, step, context))
            calculated = outcome;
    // Tests whether there was an outcome, not whether it was true: a calculate that returned false
    // is not run again.
    if (!calculated)
        calculated = form.calculate();
    return *calculated;
}

std::optional<bool> runStep(Form& form, const ButtonSteps& buttons, const std::string& step) {
    // The library function stays empty here, which marks a run that offers no library.
    StepContext none;
    return runStep(form, buttons, step, none);
}

std::optional<bool> runStep(Form& form, const ButtonSteps& buttons, const std::string& step,
                            StepContext& context) {
    if (step == "calculate")
        return form.calculate();
    // Splits at the first '=', so a value may itself contain one: "a=b=c" gives name "a" and value
    // "b=c". "a=" gives an empty value, which counts as a value; "a" alone gives none.
    const auto eq = step.find('=');
    const std::string name = step.substr(0, eq);
    const std::optional<std::string> value =
        eq == std::string::npos ? std::nullopt : std::optional<std::string>(step.substr(eq + 1));

    // Buttons are looked up before boxes, lists and radio buttons, so a button's word hides a
    // control of the same name.
    for (const auto& button : buttons) {
        if (button.word != name)
            continue;
        if (value && button.takes == ButtonStep::Takes::Nothing)
            throw UsageError{"step '" + step + "': " + name + " takes no value"};
        if (!value && button.takes == ButtonStep::Takes::Value)
            throw UsageError{"step '" + step + "': " + name + " needs a value (" + button.synopsis() + ")"};
        // A button with `produce` returns its own outcome, which runSteps counts as a calculation;
        // its value and the context are not passed on.
        if (button.produce)
            return button.produce(form);
        // pressIn gets the value itself, so a button that sets it must take Takes::Value for the
        // check above to guarantee one; press gets the optional and can tell a missing value from
        // an empty one.
        const std::string error =
            button.pressIn ? button.pressIn(form, *value, context) : button.press(form, value);
        if (!error.empty())
            throw UsageError{"step '" + step + "': " + error};
        return std::nullopt;
    }
    if (!value)
        throw UsageError{"step '" + step + "': not a step (NAME=VALUE, calculate)"};

    if (const Box* b = form.findBox(name)) {
        if (b->role == BoxRole::Result)
            throw UsageError{"step '" + step + "': " + name + " is a result box"};
        if (b->role == BoxRole::ReadOnly)
            throw UsageError{"step '" + step + "': " + name + " is read-only"};
        if (!b->enabled)
            throw UsageError{"step '" + step + "': " + name + " is disabled"};
        form.setText(name, *value);
        form.leaveBox(name);
        return std::nullopt;
    }
    if (const ListControl* l = form.findList(name)) {
        if (!l->enabled)
            throw UsageError{"step '" + step + "': " + name + " is disabled"};
        const auto index = parseIndex(*value);
        // The sign is tested as well because parseIndex lets negatives through. With three items,
        // 0 to 2 pass and -1 and 3 are refused.
        if (!index || *index < 0 || *index >= static_cast<int>(l->items.size()))
            throw UsageError{"step '" + step + "': " + name + " takes an item index from 0 to " +
                             std::to_string(l->items.size() - 1)};
        form.chooseItem(name, *index);
        return std::nullopt;
    }
    if (const RadioPair* r = form.findRadio(name)) {
        if (!r->enabled)
            throw UsageError{"step '" + step + "': " + name + " is disabled"};
        // The match is on the exact text, so "01" or "true" is refused.
        if (*value != "1" && *value != "0")
            throw UsageError{"step '" + step + "': " + name + " is 1 (" + r->firstLabel + ") or 0 (" +
                             r->secondLabel + ")"};
        form.clickRadio(name, *value == "1");
        return std::nullopt;
    }
    throw UsageError{"step '" + step + "': " + std::string(form.name()) + " has no box, list or button " +
                     name};
}

} // namespace quarrion::cli
