// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace quarrion {

// The caption of the calculators' own message boxes.
inline constexpr const char* kPromptCaption = "提示";
// The caption of the framework's messages (a box that does not hold a number, a
// number out of range): the program file's base name.
inline constexpr const char* kApplicationName = "quarrion";

struct Message {
    enum class Kind {
        Information, // the program's own: caption "提示", information icon, one OK button
        Framework,   // the framework's: the program's name as caption, exclamation icon
    };
    Kind kind = Kind::Information;
    std::string text;
    // The box that gets the focus once the message is closed (empty: focus stays).
    std::string focusBox;

    std::string caption() const { return kind == Kind::Information ? kPromptCaption : kApplicationName; }
};

// Shows a calculator's message boxes: a QMessageBox in the program, a line on the
// command line, a record in the tests. Every message is modal and answered with OK.
class Prompter {
public:
    virtual ~Prompter() = default;
    virtual void show(const Message& message) = 0;
};

// Keeps every message in order; for the command line and the tests.
class RecordingPrompter : public Prompter {
public:
    void show(const Message& message) override { messages.push_back(message); }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& m : messages)
            out.push_back(m.text);
        return out;
    }
    std::vector<Message> messages;
};

} // namespace quarrion
