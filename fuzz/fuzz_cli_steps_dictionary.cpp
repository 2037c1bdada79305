// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the dictionary of fuzz_cli_steps (libFuzzer's -dict format) from the calculator
// table itself, so that it names every calculator, box, list, radio pair and button step
// there is: each calculator's name, each "NAME=" and each step word, with the figures
// that reach the edges of the checks and the line end between steps.
#include "cli/Calculators.h"
#include "core/form/Document.h"
#include "core/form/Form.h"
#include "core/form/Prompter.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <set>
#include <string>

namespace {

// A dictionary entry: the value in quotes, with what is not printable ASCII as \xNN.
std::string entry(const std::string& value) {
    std::string out = "\"";
    for (const unsigned char c : value) {
        if (c == '"' || c == '\\' || c < 0x20 || c >= 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: fuzz_cli_steps_dictionary OUT.dict\n";
        return 2;
    }
    std::set<std::string> words = {"calculate", "\n",  "--json", "--help", "=",     "0",      "1",
                                   "-0",        "-1",  "0.5",    "1e19",   "1e308", "5e-324", "10000",
                                   "500",       "100", "30",     "2.01",   " ",     "\xFF",   "，"};
    for (const auto& calculator : quarrion::cli::calculators()) {
        words.insert(calculator.name);
        quarrion::RecordingPrompter prompter;
        quarrion::StringDocument document;
        const auto form = calculator.make(prompter, document);
        for (const auto& box : form->boxes())
            if (box.role != quarrion::BoxRole::Result)
                words.insert(box.name + "=");
        for (const auto& list : form->lists())
            words.insert(list.name + "=");
        for (const auto& radio : form->radios())
            words.insert(radio.name + "=");
        for (const auto& step : calculator.steps) {
            const std::string word(step.word);
            if (step.takes != quarrion::cli::ButtonStep::Takes::Value)
                words.insert(word);
            if (step.takes != quarrion::cli::ButtonStep::Takes::Nothing)
                words.insert(word + "=");
        }
    }
    std::ofstream out(argv[1], std::ios::binary);
    out << "# The words of fuzz_cli_steps, made by fuzz_cli_steps_dictionary.\n";
    for (const auto& word : words)
        out << entry(word) << "\n";
    return out.good() ? 0 : 1;
}
