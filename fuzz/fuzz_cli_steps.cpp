// SPDX-License-Identifier: GPL-3.0-or-later
// The calculators driven by step words as the command line drives them. The input is
// lines: a calculator's name (or, when the first line names none, the calculator its
// first byte picks) and then one step a line; or, when the first line is an option
// ("--json"), the whole command line. Whatever the words:
//   - nothing crashes, and the command line ends with 0, 1 or 2;
//   - no report shows a number as "inf" or "nan", or a nought with a sign ("-0.0");
//   - a calculation that is refused leaves the document as it was;
//   - the --json output is one JSON value in well-formed UTF-8.
#include "cli/Arguments.h"
#include "cli/Calculators.h"
#include "cli/Cli.h"
#include "cli/FormJson.h"
#include "cli/StepRunner.h"
#include "cli/Usage.h"
#include "core/form/Document.h"
#include "core/form/Form.h"
#include "core/form/Prompter.h"
#include "support/JsonCheck.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t kMostWords = 64;

[[noreturn]] void fault(const char* what, std::string_view text) {
    std::fprintf(stderr, "fuzz_cli_steps: %s\n%.*s\n", what, static_cast<int>(text.size()), text.data());
    std::abort();
}

// A number printed as "inf" or "nan", in any case.
bool holdsNonFiniteNumber(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text.find("inf") != std::string::npos || text.find("nan") != std::string::npos;
}

// A figure that prints as nought with a sign: "-0", "-0.0", "-0.000" and no further digit.
bool holdsSignedNought(std::string_view text) {
    for (std::size_t at = text.find('-'); at != std::string_view::npos; at = text.find('-', at + 1)) {
        std::size_t end = at + 1;
        bool nought = false;
        while (end < text.size() && (text[end] == '0' || text[end] == '.')) {
            nought = nought || text[end] == '0';
            ++end;
        }
        const bool digitFollows = end < text.size() && text[end] >= '0' && text[end] <= '9';
        if (nought && text[at + 1] == '0' && !digitFollows)
            return true;
    }
    return false;
}

void checkReport(std::string_view report) {
    if (holdsNonFiniteNumber(std::string(report)))
        fault("a report shows a number that is not finite", report);
    if (holdsSignedNought(report))
        fault("a report shows a nought with a sign", report);
}

void checkJson(std::string_view json) {
    std::string why;
    if (!quarrion::JsonCheck::valid(json, &why))
        fault(("the JSON is not valid: " + why).c_str(), json);
}

std::vector<std::string> lines(std::string_view text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (out.size() < kMostWords) {
        const std::size_t end = text.find('\n', start);
        out.emplace_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return out;
}

// The whole command line: its exit code, and the output it prints.
void runCommandLine(const std::vector<std::string>& args) {
    for (const auto& a : args)
        if (a.starts_with("--document") || a.starts_with("--form-pdf"))
            return; // no files from fuzz input
    bool json = false;
    bool reports = false;
    try {
        const quarrion::cli::Arguments arguments = quarrion::cli::parseArguments(args);
        const bool runs = !arguments.help && !arguments.calculatorHelp && !arguments.version;
        json = runs && arguments.json;
        reports = runs && !arguments.json;
    } catch (const quarrion::cli::UsageError&) {
    }
    std::ostringstream out, err;
    const int code = quarrion::cli::runCli(args, out, err);
    if (code < 0 || code > 2)
        fault("an exit code other than 0, 1 or 2", out.str());
    if (code == 2)
        return; // a usage error: what was printed is no outcome
    if (json)
        checkJson(out.str());
    if (reports)
        checkReport(out.str());
}

// The steps on a fresh calculator, each checked as it runs.
void runSteps(const quarrion::cli::CalculatorEntry& entry, const std::vector<std::string>& steps) {
    quarrion::RecordingPrompter prompter;
    quarrion::StringDocument document;
    const auto form = entry.make(prompter, document);
    bool calculated = false;
    // One step, or (without a word) the calculate that runs after the steps.
    const auto step = [&](const std::string* word) {
        const std::string before = document.text();
        const std::optional<bool> outcome =
            word ? quarrion::cli::runStep(*form, entry.steps, *word) : std::optional<bool>(form->calculate());
        calculated = calculated || outcome.has_value();
        if (outcome && !*outcome && document.text() != before)
            fault("a refused calculation changed the document", document.text());
        if (document.text().size() < before.size() || document.text().compare(0, before.size(), before) != 0)
            fault("a step changed the document's earlier text", document.text());
        checkReport(std::string_view(document.text()).substr(before.size()));
    };
    try {
        for (const auto& word : steps)
            step(&word);
        if (!calculated)
            step(nullptr);
    } catch (const quarrion::cli::UsageError&) {
        return; // the command line stops here with 2 and prints no outcome
    }
    checkJson(quarrion::cli::formJson(*form, document.wholeText(), prompter.texts()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    std::vector<std::string> words = lines(std::string_view(reinterpret_cast<const char*>(data), size));
    if (words.size() > 1 && words.back().empty())
        words.pop_back(); // a file's last line end
    for (const auto& w : words)
        if (w.starts_with("import="))
            return 0; // no files from fuzz input
    if (words.front().starts_with("-")) {
        runCommandLine(words);
        return 0;
    }
    const auto* entry = quarrion::cli::findCalculator(words.front());
    if (entry != nullptr) {
        words.erase(words.begin());
    } else {
        // The first byte picks the calculator; the rest are its steps.
        const auto& table = quarrion::cli::calculators();
        entry = &table[data[0] % table.size()];
        words.front().erase(0, 1);
    }
    runSteps(*entry, words);
    return 0;
}
