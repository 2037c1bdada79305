// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/Arguments.h"
#include "cli/Json.h"
#include "cli/Usage.h"
#include "core/form/Prompter.h"
#include "core/library/LibraryLocation.h"
#include "core/library/StoreStatus.h"

#include <ostream>
#include <string>
#include <vector>

namespace quarrion::cli {

// What a command of the library says, shared by its runs: a message box's words on
// standard error or, with --json, in "messages"; a refusal (1, its reason said) or a
// store that failed (2); a result's JSON object with the messages after its members.
class LibraryCommandOutput {
public:
    LibraryCommandOutput(const Arguments& arguments, std::ostream& out, std::ostream& err)
        : json_(arguments.json), out_(out), err_(err) {}

    // A message box's words: on standard error, or with --json in "messages".
    void message(const std::string& text) {
        if (json_)
            messages_.push_back(text);
        else
            err_ << kPromptCaption << "：" << text << "\n";
    }

protected:
    int refused(const StoreStatus& status) {
        if (status.kind == StoreStatus::Kind::Failed) {
            err_ << "quarrion-calc: " << status.message << "\n";
            return 2;
        }
        message(status.message);
        if (json_)
            out_ << "{\"messages\": " << jsonList(messages_) << "}\n";
        return 1;
    }

    // The JSON object of a result: its members, then the messages.
    void printJson(const std::string& members) {
        out_ << "{" << members << ",\n \"messages\": " << jsonList(messages_) << "}\n";
    }

    bool json_;
    std::ostream& out_;
    std::ostream& err_;
    std::vector<std::string> messages_;
};

// How a command of the library (materials, mixes) runs: its --help; the request its words
// make (a usage error ends it with 2); the library opened (one that cannot be is named,
// and 2); where a library that may only be read is asked for no change, its word said;
// then the command's own run. `Run` is made from the arguments and the two streams and
// has message(text) and run(store, request); `parse` makes the request from the words,
// and `changes` says whether a verb changes the library.
template <class Run, class Parse, class Changes>
int runLibraryCommand(const Arguments& arguments, std::ostream& out, std::ostream& err, const char* usage,
                      Parse parse, Changes changes) {
    const std::vector<std::string>& words = arguments.steps;
    if (!words.empty() && (words[0] == "--help" || words[0] == "-h")) {
        out << usage;
        return 0;
    }
    decltype(parse(words)) request;
    try {
        request = parse(words);
    } catch (const UsageError& e) {
        return reportUsageError(err, e.text);
    }
    LibraryOpenResult library = openLibrary(arguments.libraryPath.value_or(""));
    if (!library.opened()) {
        err << "quarrion-calc: " << library.message << "\n";
        return 2;
    }
    Run run(arguments, out, err);
    if (library.store->readOnly() && !changes(request.verb))
        run.message(library.message);
    const int code = run.run(*library.store, request);
    out.flush();
    return code;
}

} // namespace quarrion::cli
