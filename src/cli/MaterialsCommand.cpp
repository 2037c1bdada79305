// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/MaterialsCommand.h"

#include "cli/Arguments.h"
#include "cli/Json.h"
#include "cli/LibraryCommand.h"
#include "cli/MaterialJson.h"
#include "cli/Usage.h"
#include "cli/WorkbookOutput.h"
#include "core/export/MaterialWorkbook.h"
#include "core/form/Prompter.h"
#include "core/library/LibraryLocation.h"
#include "core/library/MaterialCheck.h"
#include "core/library/MaterialCsv.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace quarrion::cli {

// Runs the materials commands, which list, show, change, import and export the materials of the
// library. The words are first parsed into a Request, and words that make no sense end the run
// there as a usage error. The shared library runner then opens the store and hands both to
// MaterialsRun, which picks the verb's method. Each method asks the store, passes a failed status
// to refused(), and otherwise prints either JSON or Chinese text. The returned number is the exit
// code.
const std::string_view kMaterialsHelpLines =
    "  materials list [KIND]       list the materials (of one kind), archived ones marked\n"
    "  materials show ID           one material: its fields and its history of prices\n"
    "  materials add kind=KIND name=NAME [FIELD=VALUE ...]\n"
    "                              add a material\n"
    "  materials edit ID FIELD=VALUE ...\n"
    "                              change its fields (FIELD= clears one)\n"
    "  materials archive ID        hide it from the choosers, keeping it for the saved mixes\n"
    "  materials remove ID         delete it (refused while a saved mix uses it)\n"
    "  materials import FILE       add every material of a CSV file, or none\n"
    "  materials export FILE       write every material to a CSV file (UTF-8)\n";

namespace {

// This text is not generated from the field tables: parsing goes by kindNamed and
// findMaterialField, so a kind, field or verb added there has to be written in here by hand as
// well.
constexpr const char* kMaterialsUsage =
    "usage: quarrion-calc [--library FILE] [--json] [--xlsx FILE] materials VERB [ARG ...]\n"
    "\n"
    "The material library: an SQLite file, by default\n"
    "$XDG_DATA_HOME/quarrion/library.sqlite3 (~/.local/share/quarrion/library.sqlite3),\n"
    "created when missing; --library FILE names another.\n"
    "\n"
    "Verbs:\n"
    "  list [KIND]       every material, or those of KIND; archived ones are marked;\n"
    "                    with --xlsx FILE also as an Excel workbook, a sheet per kind\n"
    "  show ID           one material: its fields and its history of prices\n"
    "  add               kind=KIND name=NAME [FIELD=VALUE ...]: add a material\n"
    "  edit              ID FIELD=VALUE ...: change fields (FIELD= clears one; archived=0\n"
    "                    takes a material out of the archive)\n"
    "  archive ID        hide it from the choosers, keeping it for the saved mixes\n"
    "  remove ID         delete it (refused while a saved mix uses it)\n"
    "  import FILE       add every material of a CSV file (UTF-8 or GB18030; the header\n"
    "                    row names the fields, as export writes them), or none of them\n"
    "  export FILE       write every material, archived ones too, to FILE as CSV (UTF-8\n"
    "                    with a byte-order mark)\n"
    "\n"
    "Kinds:\n"
    "  cement            水泥: grade type fce density maker lot\n"
    "  flyAsh            粉煤灰: grade density moisture maker lot\n"
    "  slag              矿渣粉: grade density moisture maker lot\n"
    "  sand              砂: type fineness density moisture source zone\n"
    "  stone             石子: type maxSize density moisture source grading\n"
    "  reducer           减水剂: type rate solid dosage maker lot\n"
    "                    and every kind price date notes\n"
    "\n"
    "Fields:\n"
    "  name              unique within its kind, at most 100 characters\n"
    "  grade             cement 32.5, 42.5, 52.5; flyAsh Ⅰ, Ⅱ; slag S75, S95, S105\n"
    "  type              cement P·I, P·II, P·O, P·S·A, P·S·B, P·S, P·P, P·F, P·C;\n"
    "                    sand 细砂, 中砂, 粗砂; stone 碎石, 卵石; reducer any text\n"
    "  fce               measured 28-day strength, MPa: above 0, at most 100\n"
    "  fineness          fineness modulus: 0.7 to 4.0\n"
    "  maxSize           maximum size, mm: 10, 16, 20, 31.5 or 40\n"
    "  density           apparent density, kg/m³: 500 to 5000\n"
    "  moisture          moisture, %: 0 to 30\n"
    "  rate              water-reduction rate, %: 0 to 60\n"
    "  solid             solid content, %: 0 to 100\n"
    "  dosage            dosage, % of the binder: 0 to 10\n"
    "  maker lot source zone grading\n"
    "                    text, at most 100 characters each\n"
    "  price             元/t, 0 or more; each change is kept in the history of prices\n"
    "  date              tested or bought, YYYY-MM-DD\n"
    "  notes             at most 2000 characters\n"
    "  archived          0 or 1\n"
    "\n"
    "With --json: list gives {\"materials\": [...]}, each with id, kind, name, the\n"
    "fields of its kind (null where not given) and archived; show, add, edit and archive\n"
    "give {\"material\": {...}} (show also \"prices\"), remove {\"removed\": ID}, import\n"
    "and export {\"count\": N}; each also \"messages\".\n"
    "\n"
    "Exit codes: 0 done, 1 refused (the reason in Chinese), 2 usage error, or a library\n"
    "or file that could not be read or written.\n";

// What one run was asked: parsed before the library is opened, so that a usage error
// never touches the file.
struct Request {
    // run() dispatches on this text again, so the verbs parseRequest accepts and the branches
    // there must agree.
    std::string verb;
    std::optional<MaterialKind> kind;                        // list
    MaterialId id = 0;                                       // show, edit, archive, remove
    std::vector<std::pair<std::string, std::string>> fields; // add, edit: FIELD, VALUE
    std::string file;                                        // import, export
};

// Names the verbs that only read, so a new verb counts as changing until it is added here. The
// runner uses the answer on a read-only library: the library's message is said before list, show
// and export, and not before the others.
bool changesLibrary(const std::string& verb) {
    return verb != "list" && verb != "show" && verb != "export";
}

// The verb is passed in only for the error text. Zero and negative numbers are turned away along
// with text that is no number, because apply() reads an id of 0 as a material not stored yet.
MaterialId parseId(const std::string& verb, const std::string& text) {
    MaterialId id = 0;
    // The end pointer has to reach the end of the text, or "12x" would pass as 12.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (ec != std::errc() || end != text.data() + text.size() || id <= 0)
        throw UsageError{"materials " + verb + ": '" + text + "' is not a material number"};
    return id;
}

// The count includes the verb itself, so 2 stands for a verb and one operand.
void expectCount(const std::vector<std::string>& words, std::size_t count, const std::string& synopsis) {
    if (words.size() != count)
        throw UsageError{"usage: materials " + synopsis};
}

// Turns the words into a Request or throws UsageError. It checks the shape of the words, the kind
// given to list and the field names; the values of fields are left to apply(), whose refusals are
// exit code 1 instead of 2.
Request parseRequest(const std::vector<std::string>& words) {
    if (words.empty())
        throw UsageError{"materials needs a verb: list, show, add, edit, archive, remove, import or export"};
    Request r;
    r.verb = words[0];
    // Collects FIELD=VALUE words from index `first` to the end, in the order given and with
    // repeats kept.
    const auto fieldsFrom = [&](std::size_t first) {
        for (std::size_t i = first; i < words.size(); ++i) {
            // The first equals sign splits the word, so "notes=a=b" is the field notes with the
            // value "a=b", and "=5" is refused for having no name. "price=" is accepted with an
            // empty value.
            const auto eq = words[i].find('=');
            if (eq == std::string::npos || eq == 0)
                throw UsageError{"materials " + r.verb + ": '" + words[i] + "' is not FIELD=VALUE"};
            std::string name = words[i].substr(0, eq);
            // apply() dereferences findMaterialField's result without a test and relies on this
            // check. The three names let through here are the ones apply() handles itself before
            // that lookup.
            if (name != "kind" && name != "name" && name != "archived" && findMaterialField(name) == nullptr)
                throw UsageError{"materials " + r.verb + ": unknown field '" + name +
                                 "' (see quarrion-calc materials --help)"};
            r.fields.emplace_back(std::move(name), words[i].substr(eq + 1));
        }
    };
    if (r.verb == "list") {
        if (words.size() > 2)
            throw UsageError{"usage: materials list [KIND]"};
        // The assignment inside the condition is meant: it stores the kind and tests whether there
        // was one. With no KIND word, r.kind stays empty and list() takes every kind.
        if (words.size() == 2 && !(r.kind = kindNamed(words[1])))
            throw UsageError{"materials list: unknown kind '" + words[1] +
                             "' (cement, flyAsh, slag, sand, stone or reducer)"};
    } else if (r.verb == "show" || r.verb == "archive" || r.verb == "remove") {
        expectCount(words, 2, r.verb + " ID");
        r.id = parseId(r.verb, words[1]);
    } else if (r.verb == "add") {
        fieldsFrom(1);
        // Looks only for the presence of the field; "name=" counts as given, and its empty value
        // is judged later.
        const auto given = [&](const char* name) {
            for (const auto& f : r.fields)
                if (f.first == name)
                    return true;
            return false;
        };
        if (!given("kind") || !given("name"))
            throw UsageError{"usage: materials add kind=KIND name=NAME [FIELD=VALUE ...]"};
    } else if (r.verb == "edit") {
        // At least one field is required, so an edit that would change nothing is a usage error.
        if (words.size() < 3)
            throw UsageError{"usage: materials edit ID FIELD=VALUE ..."};
        r.id = parseId(r.verb, words[1]);
        fieldsFrom(2);
    } else if (r.verb == "import" || r.verb == "export") {
        expectCount(words, 2, r.verb + " FILE");
        r.file = words[1];
    } else {
        throw UsageError{"materials: unknown verb '" + r.verb +
                         "' (list, show, add, edit, archive, remove, import or export)"};
    }
    return r;
}

// "编号12，水泥“P·O 42.5”"
std::string named(const Material& m) {
    return "编号" + std::to_string(m.id) + "，" + std::string(kindTitle(m.kind)) + "“" + m.name + "”";
}

// Holds one method per verb or group of verbs. The streams, the JSON switch and the collected
// messages live in the base class, whose refused() gives 2 for a store that failed and 1 for other
// refusals.
class MaterialsRun : public LibraryCommandOutput {
public:
    MaterialsRun(const Arguments& arguments, std::ostream& out, std::ostream& err)
        : LibraryCommandOutput(arguments, out, err), workbookPath_(arguments.workbookPath) {}

    // Expects a Request from parseRequest. The last return serves export without testing for it,
    // so a verb added to the parser needs its own branch above it.
    int run(MaterialStore& store, const Request& r) {
        if (r.verb == "list")
            return list(store, r);
        if (r.verb == "show")
            return show(store, r.id);
        if (r.verb == "add")
            return add(store, r);
        if (r.verb == "edit")
            return edit(store, r);
        // Goes straight to the store without reading the material first; changed() reports either
        // outcome.
        if (r.verb == "archive")
            return changed(store.setArchived(r.id, true), "已归档：");
        if (r.verb == "remove")
            return remove(store, r.id);
        // The import is done before transfer() is entered; the lambda only words the success and
        // is called before transfer() returns, so its reference to `r` stays valid.
        if (r.verb == "import")
            return transfer(importMaterialsFile(store, r.file), [&](std::size_t n) {
                return "已从文件“" + r.file + "”导入" + std::to_string(n) + "种材料。";
            });
        return transfer(exportMaterialsFile(store, r.file), [&](std::size_t n) {
            return "已将" + std::to_string(n) + "种材料导出到文件“" + r.file + "”。";
        });
    }

private:
    // Prints the materials as JSON or as a tab-separated table, and writes the workbook as well
    // when one was asked for.
    int list(MaterialStore& store, const Request& r) {
        MaterialQuery query;
        query.kind = r.kind;
        // Archived materials are included here and marked in the output, unlike in the material=
        // step, which does not accept them.
        query.withArchived = true;
        const auto listed = store.list(query);
        if (!listed.ok())
            return refused(listed.status);
        // The workbook first: one that cannot be written ends the run with nothing listed.
        if (workbookPath_) {
            // A KIND on the command line limits the workbook to that kind; otherwise the whole of
            // kMaterialKinds is passed.
            const std::vector<MaterialKind> kinds =
                r.kind ? std::vector<MaterialKind>{*r.kind}
                       : std::vector<MaterialKind>(kMaterialKinds.begin(), kMaterialKinds.end());
            if (!writeListWorkbook(materialsWorkbook(listed.value, todaysDate(), kinds), *workbookPath_,
                                   store.ownFiles(), err_))
                return 2;
        }
        if (json_) {
            std::string items;
            for (const auto& m : listed.value)
                items += (items.empty() ? "\n  " : ",\n  ") + materialJson(m);
            // The closing bracket depends on the items: none gives [] on one line, while one or
            // more stand on lines of their own with the bracket on the next.
            printJson("\"materials\": [" + items + (items.empty() ? "]" : "\n ]"));
            return 0;
        }
        // Columns are separated by tabs, and the last stays empty for a material that is not
        // archived, so each row keeps five columns.
        out_ << "编号\t种类\t名称\t主要指标\t状态\n";
        for (const auto& m : listed.value)
            out_ << m.id << "\t" << kindTitle(m.kind) << "\t" << m.name << "\t" << materialFigures(m) << "\t"
                 << (m.archived ? "已归档" : "") << "\n";
        return 0;
    }

    // Reads the material and its price history before printing, so a failure in either read leaves
    // no half-written result.
    int show(MaterialStore& store, MaterialId id) {
        const auto found = store.find(id);
        if (!found.ok())
            return refused(found.status);
        const auto prices = store.priceHistory(id);
        if (!prices.ok())
            return refused(prices.status);
        const Material& m = found.value;
        if (json_) {
            std::string list;
            // A history entry without a price becomes null and is not left out: it records that
            // from that date there was none. The std::string around the separator is needed, since
            // two character pointers cannot be added.
            for (const auto& p : prices.value)
                list += std::string(list.empty() ? "" : ", ") + "{\"since\": " + jsonString(p.since) +
                        ", \"price\": " + (p.price ? jsonNumber(*p.price) : "null") + "}";
            printJson("\"material\": " + materialJson(m) + ",\n \"prices\": [" + list + "]");
            return 0;
        }
        out_ << "编号：" << m.id << "\n种类：" << kindTitle(m.kind) << "\n名称：" << m.name << "\n";
        // The text form skips fields without a value, whereas materialJson writes them as null.
        for (const MaterialField* f : fieldsOf(m.kind)) {
            if (!hasValue(m, *f))
                continue;
            out_ << fieldLabel(m.kind, *f) << "：" << valueText(m, *f);
            // A percent sign follows the number directly and other units get a space: 5 with the
            // unit % prints as "5%", 42.5 with MPa as "42.5 MPa".
            if (!f->unit.empty())
                out_ << (f->unit == "%" ? "" : " ") << f->unit;
            out_ << "\n";
        }
        out_ << "状态：" << (m.archived ? "已归档" : "使用中") << "\n";
        // The line is left out altogether when there is no history; otherwise the entries are
        // joined by a full-width semicolon in the order the store gave them.
        if (!prices.value.empty()) {
            out_ << "单价记录：";
            for (std::size_t i = 0; i < prices.value.size(); ++i) {
                const auto& p = prices.value[i];
                out_ << (i > 0 ? "；" : "") << p.since << " "
                     << (p.price ? shortestText(*p.price) + " 元/t" : std::string("无单价"));
            }
            out_ << "\n";
        }
        return 0;
    }

    // Types the fields into the material as a person would; the first that is no value
    // of its field is the refusal.
    static StoreStatus apply(Material& m, const Request& r) {
        // Fields are applied one after another, so a refusal may leave `m` partly changed. Callers
        // pass a working copy and write to the store only after an ok status, so nothing of a
        // refused request is kept. A kind or archived given twice ends with its last value.
        for (const auto& [name, value] : r.fields) {
            if (name == "kind") {
                const auto kind = kindNamed(value);
                if (!kind)
                    return StoreStatus::refused(
                        StoreStatus::Kind::Invalid,
                        "种类“" + value + "”不是cement、flyAsh、slag、sand、stone或reducer。", "kind");
                // An id other than 0 marks a stored material, whose kind is fixed. Naming the same
                // kind again is accepted, so kind=sand on a sand passes and kind=stone is refused.
                if (m.id != 0 && *kind != m.kind)
                    return StoreStatus::refused(StoreStatus::Kind::Invalid, "材料的种类不能修改。", "kind");
                m.kind = *kind;
            } else if (name == "name") {
                setNameText(m, value);
            } else if (name == "archived") {
                if (value != "0" && value != "1")
                    return StoreStatus::refused(StoreStatus::Kind::Invalid, "archived（归档）应为0或1。",
                                                "archived");
                m.archived = value == "1";
            } else if (auto status = setFieldText(m, *findMaterialField(name), value); !status.ok()) {
                return status;
            }
        }
        return {};
    }

    // Common ending of add, edit and archive. It prints the material the store handed back, not
    // the one that was sent, so the output shows what the store reports, including the ID of a new
    // material.
    int changed(const StoreResult<Material>& result, const char* done) {
        if (!result.ok())
            return refused(result.status);
        if (json_)
            printJson("\"material\": " + materialJson(result.value));
        else
            out_ << done << named(result.value) << "。\n";
        return 0;
    }

    // Fills an empty material from the fields and adds it; apply() sees the id 0 and so lets the
    // kind be set.
    int add(MaterialStore& store, const Request& r) {
        Material m;
        // The kind first, wherever it was given: the other fields are the kind's.
        Request kindFirst = r;
        // "name=A grade=42.5 kind=cement" becomes kind, name, grade, so grade is set on a cement.
        // The partition is stable so that repeated fields keep their order and the later one still
        // follows the earlier. It works on a copy because the request is const.
        std::stable_partition(kindFirst.fields.begin(), kindFirst.fields.end(),
                              [](const auto& f) { return f.first == "kind"; });
        if (auto status = apply(m, kindFirst); !status.ok())
            return refused(status);
        return changed(store.add(m), "已添加：");
    }

    // Needs no reordering of the fields as add() does: a stored material already has its kind, and
    // apply() refuses another.
    int edit(MaterialStore& store, const Request& r) {
        // Another program may change the material between reading and writing it: read
        // it again and put the same fields in, a few times.
        StoreResult<Material> result;
        // Each attempt starts from a fresh read, so the other program's changes to fields not
        // named in this request survive. Reusing the material of the failed attempt would bring
        // the stale copy back to the store.
        for (int attempt = 0; attempt < 3; ++attempt) {
            auto found = store.find(r.id);
            if (!found.ok())
                return refused(found.status);
            if (auto status = apply(found.value, r); !status.ok())
                return refused(status);
            result = store.update(found.value);
            // Only a conflict is worth another attempt; success and every other refusal end the
            // loop at once.
            if (result.status.kind != StoreStatus::Kind::Conflict)
                break;
        }
        // After three conflicts the result still holds the Conflict status, and changed() reports
        // it as a refusal with exit code 1.
        return changed(result, "已修改：");
    }

    // The material is read before it is deleted because the success line names its kind and name,
    // which could not be looked up afterwards. An ID that cannot be found is refused at that read,
    // before any deletion is tried.
    int remove(MaterialStore& store, MaterialId id) {
        const auto found = store.find(id);
        if (!found.ok())
            return refused(found.status);
        if (auto status = store.remove(id); !status.ok())
            return refused(status);
        if (json_)
            printJson("\"removed\": " + std::to_string(id));
        else
            out_ << "已删除：" << named(found.value) << "。\n";
        return 0;
    }

    // Common ending of import and export, which differ only in the sentence `done` makes from the
    // count. With --json that sentence is not built and the count alone is written.
    int transfer(const MaterialsFileOutcome& outcome, const std::function<std::string(std::size_t)>& done) {
        using Result = MaterialsFileOutcome::Result;
        // A file error goes to standard error with exit code 2, even with --json, and no JSON
        // object is printed.
        if (outcome.result == Result::FileError) {
            err_ << "quarrion-calc: " << outcome.message << "\n";
            return 2;
        }
        // The outcome carries only a message, so it is wrapped in an Invalid status. Any kind but
        // Failed would do for refused() to say it as a message and return 1.
        if (outcome.result == Result::Refused)
            return refused(StoreStatus::refused(StoreStatus::Kind::Invalid, outcome.message));
        if (json_)
            printJson("\"count\": " + std::to_string(outcome.count));
        else
            out_ << done(outcome.count) << "\n";
        return 0;
    }

    // Stays empty without the option, and list() then writes no workbook.
    std::optional<std::string> workbookPath_; // --xlsx FILE, for list
};

} // namespace

// The runner answers --help before parsing and parses before opening the library, so neither help
// nor a usage error needs a library that can be opened. It also flushes `out` once the verb's
// method has returned.
int runMaterials(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    return runLibraryCommand<MaterialsRun>(arguments, out, err, kMaterialsUsage, parseRequest,
                                           changesLibrary);
}

} // namespace quarrion::cli
