// SPDX-License-Identifier: GPL-3.0-or-later
// The steps a calculator takes beyond NAME=VALUE and calculate: its dialog's other
// buttons, each with its word, its value, its help lines and what it presses on the
// calculator's form; and the makers of the kinds of step that several calculators
// share (a plain button; a value typed into a box and a button pressed; a list filled
// a value at a time: add=VALUE, delete[=ROW]; the two on a list of strengths).
#pragma once

#include "core/form/Form.h"

#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarrion::cli {

struct ButtonStep {
    enum class Takes { Nothing, Value, OptionalValue };

    std::string_view word;        // "delete"
    Takes takes = Takes::Nothing; // "delete", "delete=ROW" or both
    std::string_view placeholder; // "ROW", as the help shows the value
    std::string_view summary;     // its line in quarrion-calc --help
    std::string_view help;        // its line in quarrion-calc CALCULATOR --help
    // Presses the button on the form the calculator's factory built, with the step's
    // value (none for Takes::Nothing, or when an optional value is left out). Returns
    // the text of a usage error (a value the dialog would not take), empty otherwise;
    // what the calculator refuses is its own message, not a usage error.
    std::function<std::string(Form&, const std::optional<std::string>&)> press;
    // For a button that gives the calculator's result as calculate does ("evaluate"):
    // presses it and tells whether it produced its result. Such a step counts as a
    // calculate (none runs at the end after it); `press` is not used.
    std::function<bool(Form&)> produce = nullptr;

    // "add=VALUE", "delete[=ROW]", "trial".
    std::string synopsis() const;
};

using ButtonSteps = std::vector<ButtonStep>;

// The row a delete step names, when it is one of `count` rows (0 = top): the digits
// of a row number and nothing else.
std::optional<int> parseRow(std::string_view text, int count);
// The usage error for a row that is not in the list.
std::string rowNotInList(std::string_view text, int count);

namespace detail {
// The calculator as the table's factory built it.
template <typename Calc> Calc& calculator(Form& form) {
    return dynamic_cast<Calc&>(form);
}
} // namespace detail

// A button that takes no value ("trial", "clear"): presses it.
template <typename Calc, typename Result>
ButtonStep pressStep(std::string_view word, std::string_view summary, std::string_view help,
                     Result (Calc::*press)()) {
    return {word,
            ButtonStep::Takes::Nothing,
            {},
            summary,
            help,
            [press](Form& form, const std::optional<std::string>&) {
                (detail::calculator<Calc>(form).*press)();
                return std::string();
            }};
}

// The main button under its own word ("check"): the same as calculate.
inline ButtonStep calculateStep(std::string_view word, std::string_view summary, std::string_view help) {
    ButtonStep step{word, ButtonStep::Takes::Nothing, {}, summary, help, {}};
    step.produce = [](Form& form) { return form.calculate(); };
    return step;
}

// lastMix: presses "取上次配合比(&I)", the calculator's lastMix(); a document without a
// mix line is the calculator's message, not a usage error.
template <typename Calc> ButtonStep lastMixStep() {
    return pressStep<Calc>("lastMix", "fill the mix boxes from the document's last mix line",
                           "press 取上次配合比(&I): the mix boxes from the document's last mix line",
                           &Calc::lastMix);
}

// A button that gives the calculator's result, as its calculate button does.
template <typename Calc>
ButtonStep actionStep(std::string_view word, std::string_view summary, std::string_view help,
                      bool (Calc::*press)()) {
    ButtonStep step{word, ButtonStep::Takes::Nothing, {}, summary, help, {}};
    step.produce = [press](Form& form) { return (detail::calculator<Calc>(form).*press)(); };
    return step;
}

// WORD=VALUE: types VALUE into a box and presses a button, as add=VALUE does. What
// the calculator refuses is its message, not a usage error.
template <typename Calc, typename Result>
ButtonStep typeAndPressStep(std::string_view word, std::string box, std::string_view summary,
                            std::string_view help, Result (Calc::*press)()) {
    return {word,
            ButtonStep::Takes::Value,
            "VALUE",
            summary,
            help,
            [box = std::move(box), press](Form& form, const std::optional<std::string>& value) {
                Calc& calc = detail::calculator<Calc>(form);
                calc.setText(box, *value);
                (calc.*press)();
                return std::string();
            }};
}

// add=VALUE on a list filled a value at a time from a box: types VALUE into the box
// and presses the calculator's add().
template <typename Calc>
ButtonStep addStep(std::string box, std::string_view summary, std::string_view help) {
    return typeAndPressStep("add", std::move(box), summary, help, &Calc::add);
}

// delete[=ROW] on such a list: selects row ROW (0 = the top row) and presses the
// calculator's deleteSelected(); "delete" alone presses it with no row selected. A
// ROW not in the list is a usage error.
template <typename Calc> ButtonStep deleteStep(std::string_view summary, std::string_view help) {
    return {"delete",
            ButtonStep::Takes::OptionalValue,
            "ROW",
            summary,
            help,
            [](Form& form, const std::optional<std::string>& value) {
                Calc& calc = detail::calculator<Calc>(form);
                int row = -1;
                if (value) {
                    const int count = static_cast<int>(calc.rows().size());
                    const auto parsed = parseRow(*value, count);
                    if (!parsed)
                        return rowNotInList(*value, count);
                    row = *parsed;
                }
                calc.selectRow(row);
                calc.deleteSelected();
                return std::string();
            }};
}

// add=VALUE and delete[=ROW] on a list of strengths typed one at a time into the
// "strength" box (the std-dev's, the evaluation's), then the calculator's `further`
// steps. `deleteHelp` is the delete step's help line, which names the delete button as
// its dialog reads.
template <typename Calc>
ButtonSteps strengthListSteps(std::string_view deleteHelp, ButtonSteps further = {}) {
    ButtonSteps steps{
        addStep<Calc>("strength", "add a strength", "type VALUE into the strength box and press << 添加(&A)"),
        deleteStep<Calc>("delete row ROW (0 = top), or press delete with no row", deleteHelp)};
    steps.insert(steps.end(), std::make_move_iterator(further.begin()),
                 std::make_move_iterator(further.end()));
    return steps;
}

} // namespace quarrion::cli
