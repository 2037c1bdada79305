#include "cli/Cli.h"

#include "cli/Calculators.h"
#include "cli/Json.h"
#include "core/document/DocumentFile.h"
#include "core/form/Document.h"
#include "core/form/Form.h"
#include "core/form/Prompter.h"
#include "core/report/NumberText.h"

#include <charconv>
#include <map>
#include <optional>
#include <ostream>
#include <sys/stat.h>

namespace quarrion::cli {

namespace {

constexpr const char* kUsage =
    "usage: quarrion-calc [--document FILE] [--json] CALCULATOR [STEP ...]\n"
    "       quarrion-calc --help\n"
    "       quarrion-calc CALCULATOR --help\n"
    "\n"
    "Runs one of the concrete mix calculators without a window, with the same\n"
    "calculator code as the program's dialogs.\n"
    "\n"
    "Steps, run left to right as a person would in the dialog:\n"
    "  NAME=VALUE        type VALUE into a box and leave it, or choose item VALUE of a list\n"
    "                    (0 = first item), or click a radio button (1 = first, 0 = second)\n"
    "  calculate         press the calculate button (one runs at the end if no step does)\n"
    "  add=VALUE         (std-dev) add a strength\n"
    "  delete[=ROW]      (std-dev) delete row ROW (0 = top), or press delete with no row\n"
    "\n"
    "Options:\n"
    "  --document FILE   start from FILE's text and write the result back to it\n"
    "  --json            print one JSON object: document, messages, inputs, results\n"
    "\n"
    "Exit codes: 0 done, 1 the last calculation was stopped by a check, 2 usage error\n"
    "or a document that could not be read or written.\n"
    "\n"
    "Calculators:\n";

struct UsageError {
    std::string text;
};

// Messages go to standard error as they come, without --json.
class CliPrompter : public RecordingPrompter {
public:
    CliPrompter(std::ostream& err, bool echo) : err_(err), echo_(echo) {}
    void show(const Message& message) override {
        RecordingPrompter::show(message);
        if (echo_)
            err_ << message.caption() << "：" << message.text << "\n";
    }

private:
    std::ostream& err_;
    bool echo_;
};

std::optional<int> parseIndex(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

void printCalculatorHelp(const Form& form, std::ostream& out) {
    out << "quarrion-calc " << form.name() << " — " << form.title() << "\n\n";
    for (const auto& ref : form.controlOrder()) {
        switch (ref.kind) {
        case Form::ControlKind::Box: {
            const Box& b = form.boxes()[ref.index];
            if (b.role == BoxRole::Result)
                continue;
            out << "  " << b.name << "=" << b.text;
            if (!b.label.empty())
                out << "    " << b.label;
            if (b.role == BoxRole::ReadOnly)
                out << " (read-only)";
            else if (!b.enabled)
                out << " (disabled)";
            out << "\n";
            break;
        }
        case Form::ControlKind::List: {
            const ListControl& l = form.lists()[ref.index];
            out << "  " << l.name << "=" << l.index;
            if (!l.label.empty())
                out << "    " << l.label;
            if (!l.enabled)
                out << " (disabled)";
            out << "\n      ";
            for (std::size_t i = 0; i < l.items.size(); ++i)
                out << (i ? ", " : "") << i << " " << l.items[i];
            out << "\n";
            break;
        }
        case Form::ControlKind::Radio: {
            const RadioPair& r = form.radios()[ref.index];
            out << "  " << r.name << "=" << (r.first ? 1 : 0) << "    1 " << r.firstLabel << ", 0 "
                << r.secondLabel << "\n";
            break;
        }
        }
    }
    for (const auto& a : form.actions()) {
        out << "  " << a.name << (a.takesArgument ? (a.argumentOptional ? "[=ROW]" : "=VALUE") : "");
        if (!a.help.empty())
            out << "    " << a.help;
        out << "\n";
    }
    bool first = true;
    for (const auto& b : form.boxes()) {
        if (b.role != BoxRole::Result)
            continue;
        out << (first ? "\nresults: " : ", ") << b.name;
        first = false;
    }
    out << "\n";
}

// Runs one step; returns true for a calculate step, with `calculated` its outcome.
bool runStep(Form& form, const std::string& step, bool& calculated) {
    if (step == "calculate") {
        calculated = form.calculate();
        return true;
    }
    const auto eq = step.find('=');
    const std::string name = step.substr(0, eq);
    const std::optional<std::string> value =
        eq == std::string::npos ? std::nullopt : std::optional<std::string>(step.substr(eq + 1));

    for (const auto& action : form.actions()) {
        if (action.name != name)
            continue;
        if (value && !action.takesArgument)
            throw UsageError{"step '" + step + "': " + name + " takes no value"};
        if (!value && action.takesArgument && !action.argumentOptional)
            throw UsageError{"step '" + step + "': " + name + " needs a value (" + name + "=VALUE)"};
        const std::string error = form.runAction(name, value);
        if (!error.empty())
            throw UsageError{"step '" + step + "': " + error};
        return false;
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
        return false;
    }
    if (const ListControl* l = form.findList(name)) {
        if (!l->enabled)
            throw UsageError{"step '" + step + "': " + name + " is disabled"};
        const auto index = parseIndex(*value);
        if (!index || *index < 0 || *index >= static_cast<int>(l->items.size()))
            throw UsageError{"step '" + step + "': " + name + " takes an item index from 0 to " +
                             std::to_string(l->items.size() - 1)};
        form.chooseItem(name, *index);
        return false;
    }
    if (const RadioPair* r = form.findRadio(name)) {
        if (!r->enabled)
            throw UsageError{"step '" + step + "': " + name + " is disabled"};
        if (*value != "1" && *value != "0")
            throw UsageError{"step '" + step + "': " + name + " is 1 (" + r->firstLabel + ") or 0 (" +
                             r->secondLabel + ")"};
        form.clickRadio(name, *value == "1");
        return false;
    }
    throw UsageError{"step '" + step + "': " + std::string(form.name()) + " has no box, list or button " +
                     name};
}

std::string jsonInputs(const Form& form) {
    std::string out = "{";
    bool first = true;
    auto member = [&](const std::string& name, const std::string& value) {
        out += first ? "" : ", ";
        first = false;
        out += jsonString(name) + ": " + value;
    };
    for (const auto& ref : form.controlOrder()) {
        switch (ref.kind) {
        case Form::ControlKind::Box: {
            const Box& b = form.boxes()[ref.index];
            if (b.role != BoxRole::Result)
                member(b.name, jsonNumber(*b.field));
            break;
        }
        case Form::ControlKind::List:
            member(form.lists()[ref.index].name, std::to_string(form.lists()[ref.index].index));
            break;
        case Form::ControlKind::Radio:
            member(form.radios()[ref.index].name, form.radios()[ref.index].first ? "true" : "false");
            break;
        }
    }
    return out + "}";
}

std::string jsonResults(const Form& form) {
    // Dotted names ("mix.cement") make nested objects, in the order they come.
    std::vector<std::pair<std::string, std::string>> top;
    std::map<std::string, std::size_t> groups;
    for (const auto& b : form.boxes()) {
        if (b.role != BoxRole::Result)
            continue;
        const auto dot = b.name.find('.');
        if (dot == std::string::npos) {
            top.emplace_back(jsonString(b.name), jsonNumber(*b.field));
            continue;
        }
        const std::string group = b.name.substr(0, dot);
        const std::string member = jsonString(b.name.substr(dot + 1)) + ": " + jsonNumber(*b.field);
        auto it = groups.find(group);
        if (it == groups.end()) {
            groups[group] = top.size();
            top.emplace_back(jsonString(group), "{" + member);
        } else {
            top[it->second].second += ", " + member;
        }
    }
    for (const auto& [group, index] : groups)
        top[index].second += "}";
    for (const auto& extra : form.extraResults()) {
        std::string value;
        if (const auto* d = std::get_if<double>(&extra.value)) {
            value = jsonNumber(*d);
        } else {
            value = "[";
            const auto& rows = std::get<std::vector<std::string>>(extra.value);
            for (std::size_t i = 0; i < rows.size(); ++i)
                value += (i ? ", " : "") + jsonString(rows[i]);
            value += "]";
        }
        top.emplace_back(jsonString(extra.name), value);
    }
    std::string out = "{";
    for (std::size_t i = 0; i < top.size(); ++i)
        out += (i ? ", " : "") + top[i].first + ": " + top[i].second;
    return out + "}";
}

bool fileExists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

} // namespace

int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::optional<std::string> documentPath;
    bool json = false;
    std::size_t i = 0;
    auto usage = [&err](const std::string& text) {
        err << "quarrion-calc: " << text << "\n"
            << "Try 'quarrion-calc --help'.\n";
        return 2;
    };
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            out << kUsage;
            for (const auto& c : calculators())
                out << "  " << c.name << std::string(16 - std::min<std::size_t>(c.name.size(), 15), ' ')
                    << c.description << "\n";
            return 0;
        }
        if (a == "--json") {
            json = true;
        } else if (a == "--document") {
            if (i + 1 >= args.size())
                return usage("--document needs a file name");
            documentPath = args[++i];
        } else if (a.rfind("--document=", 0) == 0) {
            documentPath = a.substr(11);
        } else if (a.rfind("-", 0) == 0 && a != "-") {
            return usage("unknown option '" + a + "'");
        } else {
            break;
        }
    }
    if (documentPath && documentPath->empty())
        return usage("--document needs a file name");
    if (i >= args.size())
        return usage("no calculator given");
    const CalculatorEntry* entry = findCalculator(args[i]);
    if (entry == nullptr)
        return usage("unknown calculator '" + args[i] + "'");
    ++i;

    CliPrompter prompter(err, !json);
    StringDocument document;
    DocumentFormat format;
    if (i < args.size() && (args[i] == "--help" || args[i] == "-h")) {
        auto form = entry->make(prompter, document);
        printCalculatorHelp(*form, out);
        return 0;
    }

    if (documentPath && fileExists(*documentPath)) {
        auto read = readDocumentFile(*documentPath);
        if (read.status == DocumentReadResult::Status::TooLarge) {
            err << "quarrion-calc: " << *documentPath << ": " << kFileTooLargeMessage << "\n";
            return 2;
        }
        if (!read.ok()) {
            err << "quarrion-calc: " << *documentPath << ": cannot read: " << read.reason << "\n";
            return 2;
        }
        document.text() = std::move(read.text);
        format = read.format;
    }
    const std::string original = document.text();

    auto form = entry->make(prompter, document);
    bool calculated = false;
    bool anyCalculate = false;
    try {
        for (; i < args.size(); ++i)
            anyCalculate = runStep(*form, args[i], calculated) || anyCalculate;
        if (!anyCalculate)
            calculated = form->calculate();
    } catch (const UsageError& e) {
        return usage(e.text);
    }

    if (documentPath && document.text() != original) {
        const auto written = writeDocumentFile(*documentPath, document.text(), format);
        if (!written.ok) {
            err << "quarrion-calc: " << *documentPath << ": cannot write: " << written.reason << "\n";
            return 2;
        }
    }

    if (json) {
        std::string messages = "[";
        const auto texts = prompter.texts();
        for (std::size_t k = 0; k < texts.size(); ++k)
            messages += (k ? ", " : "") + jsonString(texts[k]);
        messages += "]";
        out << "{\"calculator\": " << jsonString(form->name()) << ",\n"
            << " \"document\": " << jsonString(document.text()) << ",\n"
            << " \"messages\": " << messages << ",\n"
            << " \"inputs\": " << jsonInputs(*form) << ",\n"
            << " \"results\": " << jsonResults(*form) << "}\n";
    } else if (!documentPath) {
        out << document.text();
    }
    out.flush();
    return calculated ? 0 : 1;
}

} // namespace quarrion::cli
