// SPDX-License-Identifier: GPL-3.0-or-later
// quarrion-calc CALCULATOR --help: the calculator's boxes, lists, radio buttons and
// further steps with their defaults, and the names of its results.
#include "cli/CalculatorHelp.h"

#include "core/form/Form.h"

#include <ostream>

namespace quarrion::cli {

namespace {

// Prints one calculator's help in three parts: a heading, a line for each input control and button
// step, and the names of the results. Controls follow the form's control order, where each
// reference gives a kind and an index into the vector for that kind, and each kind has its own
// print helper. Result boxes are passed over among the controls and named at the end. The form is
// only read, so the values shown are its defaults because runCli hands over a newly made form on
// which no step has run.
void printBox(const Box& b, std::ostream& out) {
    out << "  " << b.name << "=" << b.text;
    if (!b.label.empty())
        out << "    " << b.label;
    // Read-only wins over disabled: a box that is both gets just the first mark.
    if (b.role == BoxRole::ReadOnly)
        out << " (read-only)";
    else if (!b.enabled)
        out << " (disabled)";
    out << "\n";
}

void printList(const ListControl& l, std::ostream& out) {
    out << "  " << l.name << "=" << l.index;
    if (!l.label.empty())
        out << "    " << l.label;
    if (!l.enabled)
        out << " (disabled)";
    out << "\n      ";
    // Each item is numbered from 0 to match the index printed as the value: index 1 with items A
    // and B gives "=1", then "0 A, 1 B".
    for (std::size_t i = 0; i < l.items.size(); ++i)
        out << (i ? ", " : "") << i << " " << l.items[i];
    out << "\n";
}

void printRadio(const RadioPair& r, std::ostream& out) {
    out << "  " << r.name << "=" << (r.first ? 1 : 0) << "    1 " << r.firstLabel << ", 0 " << r.secondLabel
        << "\n";
}

} // namespace

void printCalculatorHelp(const Form& form, const ButtonSteps& steps, std::ostream& out) {
    out << "quarrion-calc " << form.name() << " — " << form.title() << "\n\n";
    for (const auto& ref : form.controlOrder()) {
        switch (ref.kind) {
        case Form::ControlKind::Box:
            if (form.boxes()[ref.index].role != BoxRole::Result)
                printBox(form.boxes()[ref.index], out);
            break;
        case Form::ControlKind::List:
            printList(form.lists()[ref.index], out);
            break;
        case Form::ControlKind::Radio:
            printRadio(form.radios()[ref.index], out);
            break;
        }
    }
    for (const auto& step : steps) {
        out << "  " << step.synopsis();
        if (!step.help.empty())
            out << "    " << step.help;
        out << "\n";
    }
    // Shared by both loops, so the "results: " heading appears once, before whichever name comes
    // first, and not at all when there are no results.
    bool first = true;
    for (const auto& b : form.boxes()) {
        if (b.role != BoxRole::Result)
            continue;
        out << (first ? "\nresults: " : ", ") << b.name;
        first = false;
    }
    // Then the results that are no box: the rows of a list, a table or a verdict.
    for (const auto& extra : form.extraResults()) {
        out << (first ? "\nresults: " : ", ") << extra.name;
        first = false;
    }
    out << "\n";
}

} // namespace quarrion::cli
