// SPDX-License-Identifier: GPL-3.0-or-later
// The one fixture of the calculator tests: a recording prompter, a document held as a
// string and the calculator over them, with the few verbs every calculator test uses.
//
//   CalculatorRig<C>      the three, built anywhere (a loop's fresh calculator);
//   CalculatorFixture<C>  the same as a GoogleTest fixture (TEST_F); name it with an alias,
//                         `using BatchFixture = CalculatorFixture<BatchCalculator>;`,
//                         and the alias is the test suite's name.

#pragma once

#include "core/form/Document.h"
#include "core/form/Form.h"
#include "core/form/Prompter.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace quarrion {

// Box names with texts: what is typed, or what the boxes show.
using BoxTexts = std::vector<std::pair<std::string, std::string>>;

// A calculator that writes a report is built over a prompter and a document; the
// statistical aids only over a prompter.
template <class Calc> Calc makeCalculator(Prompter& prompter, ReportDocument& document) {
    if constexpr (std::is_constructible_v<Calc, Prompter&, ReportDocument&>)
        return Calc(prompter, document);
    else
        return Calc(prompter);
}

template <class Calc> struct CalculatorRig {
    // The document starts with `documentText` (empty: a new document).
    explicit CalculatorRig(std::string documentText = {}) : document(std::move(documentText)) {}

    RecordingPrompter prompter;
    StringDocument document;
    Calc calc = makeCalculator<Calc>(prompter, document);

    // ---- what the user does
    // Typing into a box: no event of its own.
    void type(std::string_view box, std::string text) { calc.setText(box, std::move(text)); }
    void type(const BoxTexts& entries) {
        for (const auto& [box, text] : entries)
            calc.setText(box, text);
    }
    // Typing into a box and moving on: the form's leave event runs.
    void typeAndLeave(std::string_view box, std::string text) {
        calc.setText(box, std::move(text));
        calc.leaveBox(box);
    }
    bool calculate() { return calc.calculate(); }

    // ---- what the form shows
    std::string text(std::string_view box) const {
        const Box* b = calc.findBox(box);
        return b ? b->text : "<no box " + std::string(box) + ">";
    }
    // Every box's name and text, in the form's order.
    BoxTexts boxTexts() const {
        BoxTexts out;
        for (const auto& b : calc.boxes())
            out.emplace_back(b.name, b.text);
        return out;
    }
    // A box, a list or a radio pair.
    bool enabled(std::string_view name) const {
        if (const Box* b = calc.findBox(name))
            return b->enabled;
        if (const ListControl* l = calc.findList(name))
            return l->enabled;
        if (const RadioPair* r = calc.findRadio(name))
            return r->enabled;
        ADD_FAILURE() << "no control " << name;
        return false;
    }
    int index(std::string_view list) const {
        const ListControl* l = calc.findList(list);
        if (!l) {
            ADD_FAILURE() << "no list " << list;
            return -1;
        }
        return l->index;
    }
    // Each box shows its text.
    void expectTexts(const BoxTexts& expected) const {
        for (const auto& [box, value] : expected)
            EXPECT_EQ(text(box), value) << box;
    }

    // ---- what the messages and the document say
    std::vector<std::string> messages() const { return prompter.texts(); }
    bool reportHas(std::string_view part) const { return document.text().find(part) != std::string::npos; }
    // The document's line that starts with `label`, without its line end.
    std::string reportLine(std::string_view label) const {
        const std::string& t = document.text();
        const auto start = t.find(std::string("\r\n") + std::string(label));
        if (start == std::string::npos)
            return "(no line " + std::string(label) + ")";
        const auto end = t.find("\r\n", start + 2);
        return t.substr(start + 2, end == std::string::npos ? std::string::npos : end - start - 2);
    }
};

template <class Calc> struct CalculatorFixture : ::testing::Test, CalculatorRig<Calc> {};

} // namespace quarrion
