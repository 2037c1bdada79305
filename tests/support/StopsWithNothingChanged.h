// SPDX-License-Identifier: GPL-3.0-or-later
// "A failed check stops the calculation with nothing changed", once for every
// calculator's tests.

#pragma once

#include "support/CalculatorFixture.h"

#include <functional>
#include <string>
#include <utility>

namespace quarrion {

// What a stopped calculation shows: its one message (the calculator's own, caption
// "提示", unless `kind` says otherwise) and boxes that still show the texts they had,
// over a document that keeps `documentText`.
struct Stop {
    explicit Stop(std::string message, BoxTexts unchanged = {}, std::string documentText = "原有文本\r\n")
        : message(std::move(message)), unchanged(std::move(unchanged)),
          documentText(std::move(documentText)) {}

    std::string message;
    BoxTexts unchanged;
    std::string documentText;
    Message::Kind kind = Message::Kind::Information;
};

template <class Calc> using RigStep = std::function<void(CalculatorRig<Calc>&)>;
// A button of the calculator's that reports whether it produced its result.
template <class Calc> using RigPress = std::function<bool(CalculatorRig<Calc>&)>;

// Builds a fresh calculator over a document that holds stop.documentText, lets
// `prepare` set it up (a radio click, a first calculation), types `typed` and presses
// calculate (or `press`, another button that calculates). The press must return false
// and change nothing:
//   the document holds what it held;
//   exactly one message more, with the stop's text, kind and caption;
//   every typed box keeps what was typed, and every other box shows what it showed;
//   each of stop.unchanged shows its text.
// `alsoCheck` checks what else a test needs of the stopped calculator (a field).
template <class Calc>
void expectStopsWithNothingChanged(const BoxTexts& typed, const Stop& stop, const RigStep<Calc>& prepare = {},
                                   const RigStep<Calc>& alsoCheck = {}, const RigPress<Calc>& press = {}) {
    std::string what = "typed:";
    for (const auto& [box, text] : typed)
        what += " " + box + "=" + text;
    SCOPED_TRACE(what);

    CalculatorRig<Calc> rig(stop.documentText);
    if (prepare)
        prepare(rig);
    const std::string documentBefore = rig.document.text();
    const std::size_t messagesBefore = rig.prompter.messages.size();
    rig.type(typed);
    const BoxTexts boxesBefore = rig.boxTexts();

    EXPECT_FALSE(press ? press(rig) : rig.calculate());
    EXPECT_EQ(rig.document.text(), documentBefore) << "the document is left as it was";
    ASSERT_EQ(rig.prompter.messages.size(), messagesBefore + 1) << "exactly one message";
    const Message& shown = rig.prompter.messages.back();
    EXPECT_EQ(shown.text, stop.message);
    EXPECT_EQ(shown.kind, stop.kind);
    EXPECT_EQ(shown.caption(), stop.kind == Message::Kind::Information ? kPromptCaption : kApplicationName);
    for (const auto& [box, text] : typed)
        EXPECT_EQ(rig.text(box), text) << box << ": the box keeps what was typed";
    for (const auto& [box, text] : boxesBefore)
        EXPECT_EQ(rig.text(box), text) << box << ": no box changes";
    rig.expectTexts(stop.unchanged);
    if (alsoCheck)
        alsoCheck(rig);
}

} // namespace quarrion
