// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/MixesCommand.h"

#include "cli/Arguments.h"
#include "cli/FileDocument.h"
#include "cli/FormPdf.h"
#include "cli/Json.h"
#include "cli/LibraryCommand.h"
#include "cli/MixJson.h"
#include "cli/Usage.h"
#include "cli/WorkbookOutput.h"
#include "core/document/DocumentFile.h"
#include "core/export/FormLayout.h"
#include "core/export/MixWorkbook.h"
#include "core/form/Document.h"
#include "core/form/Prompter.h"
#include "core/form/ReportCalculator.h"
#include "core/library/DocumentMix.h"
#include "core/library/LibraryLocation.h"
#include "core/library/MixNotice.h"
#include "core/library/SavedMixCost.h"
#include "core/library/SavedMixText.h"
#include "core/library/TextCheck.h"
#include "core/report/NumberText.h"
#include "core/report/ReportText.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace quarrion::cli {

// Carries out the mixes verbs in two stages: parseRequest turns the words into a Request, then
// MixesRun performs its one verb on the opened store. runMixes hands both to runLibraryCommand,
// with the usage text and the test for verbs that write. Mistakes in the words are thrown as
// UsageError while parsing; later refusals go through refused, and documents or output files that
// fail return 2. save and a notice without a number both build their mix in mixOfDocument, while
// the other mixes come from the store. Each verb chooses between text and JSON by json_.
const std::string_view kMixesHelpLines =
    "  mixes list [FILTER]         list the saved mixes (those whose number, project or part\n"
    "                              holds FILTER)\n"
    "  mixes show NUMBER           one saved mix: its record, masses, materials and report\n"
    "  mixes save number=NUMBER [FIELD=VALUE ...] [material=ID|NAME ...]\n"
    "                              save the last mix line of --document FILE in the register\n"
    "  mixes status NUMBER STATUS  set a saved mix's status: 试配, 确认 or 停用\n"
    "  mixes insert NUMBER         append a saved mix to --document FILE, its mix line as the\n"
    "                              reports print it (for lastMix)\n"
    "  mixes notice [NUMBER] [STEP ...]\n"
    "                              the mix notice (配合比通知单) of a saved mix, or of the last\n"
    "                              mix line of --document FILE; --form-pdf FILE writes it as a PDF\n";

namespace {

// No code reads this text back: a new verb or notice step has to be added here by hand, and a verb
// also in kVerbs and kMixesHelpLines.
constexpr const char* kMixesUsage =
    "usage: quarrion-calc [--library FILE] [--document FILE] [--json] [--xlsx FILE]\n"
    "                     [--form-pdf FILE] mixes VERB [ARG ...]\n"
    "\n"
    "The mix register (配合比台账), kept in the material library's file: by default\n"
    "$XDG_DATA_HOME/quarrion/library.sqlite3 (~/.local/share/quarrion/library.sqlite3),\n"
    "created when missing; --library FILE names another. A saved mix keeps its masses\n"
    "per m³ as the report printed them; a changed mix is saved under a new number.\n"
    "\n"
    "Verbs:\n"
    "  list [FILTER]     every saved mix, or those whose number, project or part holds\n"
    "                    FILTER (Latin letters in either case); with --xlsx FILE also as\n"
    "                    an Excel workbook\n"
    "  show NUMBER       one saved mix: its record, masses, materials and the report it\n"
    "                    came from\n"
    "  save              number=NUMBER [FIELD=VALUE ...] [material=ID|NAME ...]: save the\n"
    "                    last mix line of --document FILE, as lastMix reads it, with the\n"
    "                    report that printed it\n"
    "  status            NUMBER STATUS: set a saved mix's status\n"
    "  insert NUMBER     append the saved mix to --document FILE (to standard output\n"
    "                    without it) as a report whose mix line every calculator's lastMix\n"
    "                    takes\n"
    "  notice [NUMBER] [STEP ...]\n"
    "                    the mix notice (配合比通知单) of the saved mix NUMBER with its\n"
    "                    materials, or without NUMBER of the last mix line of --document\n"
    "                    FILE: its rows, the cells separated by tabs (with --json\n"
    "                    {\"notice\": {\"title\", \"rows\"}}); with --form-pdf FILE (before\n"
    "                    mixes) also the printed form as a PDF, A4\n"
    "\n"
    "Notice steps:\n"
    "  lab               试验单位, the lab's name, at most 100 characters\n"
    "  impermeability    抗渗等级: P6, P8, … (8 or p8 read as P8); \"/\" where not given\n"
    "  frost             抗冻等级: F50, F100, … (100 or f100 read as F100); \"/\" where\n"
    "                    not given\n"
    "  moisture          SAND,STONE: the sand's and the stone's moisture in % (0 to 100)\n"
    "                    of one test on site, up to three times: the construction mix of\n"
    "                    each (the fly ash and slag dry)\n"
    "  volume            the mixer's volume in m³ (more than 0, at most 100): one load of\n"
    "                    each construction mix, or of the mix itself without moisture\n"
    "The fields below (and material=) go with notice only without NUMBER: the record\n"
    "and the materials of the document's mix; its number and grade may stay blank.\n"
    "\n"
    "Fields:\n"
    "  number            the lab's own, unique; at most 100 characters\n"
    "  project           工程名称, at most 100 characters\n"
    "  part              使用部位, at most 100 characters\n"
    "  grade             fcu,k in MPa, 10 to 100 in steps of 5 (30 or C30); where not\n"
    "                    given, the report's (the mass and volume methods give it)\n"
    "  slump             mm, 0 to 300; where not given, the report's\n"
    "  method            质量法, 体积法, 试配调整, …; where not given, the report's title's\n"
    "  designer          设计人, at most 100 characters\n"
    "  date              YYYY-MM-DD; today where not given\n"
    "  status            the status (below); 试配 where not given\n"
    "  notes             at most 2000 characters\n"
    "  material          ID or NAME of a library material the mix used, one of each kind;\n"
    "                    given once for each\n"
    "\n"
    "Statuses:\n"
    "  trial             试配: being tried (a saved mix's first status)\n"
    "  confirmed         确认: confirmed for use\n"
    "  retired           停用: no longer used\n"
    "\n"
    "The masses come from the document's last mix line: water, cement, flyAsh, slag,\n"
    "sand, stone and, where the line carries it, the water reducer's (admixture); W/B\n"
    "(wb, two decimals) and the sand ratio (sandRatio, %, one decimal) from them. A\n"
    "batch report's line (one mixer load's masses) is refused.\n"
    "\n"
    "With --json: list gives {\"mixes\": [...]}, each with number, project, part, grade,\n"
    "slump, method, designer, date, status, notes (null where not given), water, cement,\n"
    "flyAsh, slag, sand, stone, admixture (null where the mix carries no water reducer),\n"
    "wb, sandRatio, materials (the ids of the library's materials), cost and costAtDate\n"
    "(元/m³ with one decimal at the materials' prices today and at those in force on the\n"
    "mix's date; null where a material with a mass has no price or was not named);\n"
    "show, save and status give {\"mix\": {...}} with its report too; insert\n"
    "{\"document\": ..., \"mix\": {...}}; each also \"messages\".\n"
    "\n"
    "Exit codes: 0 done, 1 refused (the reason in Chinese), 2 usage error, or a library\n"
    "or document that could not be read or written.\n";

// Goes into the errors for a missing and for an unknown verb.
constexpr const char* kVerbs = "list, show, save, status, insert or notice";

// What one run was asked: parsed before the library is opened, so that a usage error
// never touches the file.
struct Request {
    std::string verb;
    // Empty lists without a filter, the same as giving none.
    std::string filter;                                      // list
    // notice uses it too: empty there means the mix of the document, and notice() chooses its
    // source by that.
    std::string number;                                      // show, status, insert
    std::string status;                                      // status
    // Kept in the order given, repeats included; mixOfDocument applies them one after another. A
    // notice without NUMBER fills them as well.
    std::vector<std::pair<std::string, std::string>> fields; // save: FIELD, VALUE
    // Kept as typed, since telling ids from names and finding the names needs the open store.
    std::vector<std::string> materials;                      // save, notice: ID or NAME
    // A list and not a map, because a step such as moisture may be given several times and each
    // one counts.
    std::vector<std::pair<std::string, std::string>> inputs; // notice: NAME, VALUE
};

// Names the verbs that write to the library. insert is not among them, as it changes only the
// document and reads the library; a new verb that writes to the store must be added here.
bool changesLibrary(const std::string& verb) {
    return verb == "save" || verb == "status";
}

// FIELD=VALUE split at its first "="; a word without one, or with nothing before it, is
// refused as the verb's.
std::pair<std::string, std::string> fieldOf(const std::string& word, const std::string& verb) {
    // Only the first "=" splits, so a value may hold more of them: "notes=w=160" gives "notes" and
    // "w=160". Nothing after the sign is allowed too, "part=" giving an empty value for the
    // field's own check to judge.
    const auto eq = word.find('=');
    if (eq == std::string::npos || eq == 0)
        throw UsageError{"mixes " + verb + ": '" + word + "' is not FIELD=VALUE"};
    return {word.substr(0, eq), word.substr(eq + 1)};
}

// save's FIELD=VALUE words: the record's fields and the materials.
void parseRecordField(Request& r, std::string name, std::string value) {
    // Taken out before the field lookup, since a material is not a field of the record and may be
    // given once for each kind.
    if (name == "material") {
        r.materials.push_back(std::move(value));
        return;
    }
    // Checking the name here lets mixOfDocument dereference the result of the same lookup without
    // testing it again. The verb is named in the message because both save and notice come through
    // here.
    if (findSavedMixField(name) == nullptr)
        throw UsageError{"mixes " + r.verb + ": unknown field '" + name +
                         "' (see quarrion-calc mixes --help)"};
    r.fields.emplace_back(std::move(name), std::move(value));
}

// notice [NUMBER] [STEP ...]: the saved mix's number first, where given; a saved mix has
// its own record and materials, so only the document's mix takes them as steps.
void parseNotice(Request& r, const std::vector<std::string>& words) {
    // words[0] is the verb. For "notice M-12 lab=A" the number becomes "M-12" and the loop starts
    // at 2; for "notice lab=A" it stays empty and the loop starts at 1.
    std::size_t i = 1;
    // Only the first word can be the number, and only without "="; a bare word further on reaches
    // fieldOf and is refused as not FIELD=VALUE.
    if (i < words.size() && words[i].find('=') == std::string::npos)
        r.number = words[i++];
    for (; i < words.size(); ++i) {
        auto [name, value] = fieldOf(words[i], r.verb);
        // The notice's own steps come first, as they are allowed with and without NUMBER.
        if (isMixNoticeInput(name)) {
            r.inputs.emplace_back(std::move(name), std::move(value));
            continue;
        }
        // Only known record fields are refused here. A misspelt name passes on to
        // parseRecordField, so that it is reported as unknown and not as belonging to the saved
        // mix.
        if (!r.number.empty() && (name == "material" || findSavedMixField(name) != nullptr))
            throw UsageError{"mixes notice: '" + name +
                             "' is the saved mix's own; given only without NUMBER"};
        parseRecordField(r, std::move(name), std::move(value));
    }
}

// The count includes the verb itself: "show NUMBER" is 2 words, "status NUMBER STATUS" is 3.
void expectCount(const std::vector<std::string>& words, std::size_t count, const std::string& synopsis) {
    if (words.size() != count)
        throw UsageError{"usage: mixes " + synopsis};
}

// Looks only at the shape of the words and the names of fields. Whether a number exists, a status
// is valid or a value is in range is left to the verb, where it becomes a refusal and not a usage
// error.
Request parseRequest(const std::vector<std::string>& words) {
    if (words.empty())
        throw UsageError{std::string("mixes needs a verb: ") + kVerbs};
    Request r;
    r.verb = words[0];
    if (r.verb == "list") {
        if (words.size() > 2)
            throw UsageError{"usage: mixes list [FILTER]"};
        if (words.size() == 2)
            r.filter = words[1];
    } else if (r.verb == "show" || r.verb == "insert") {
        expectCount(words, 2, r.verb + " NUMBER");
        r.number = words[1];
    } else if (r.verb == "status") {
        expectCount(words, 3, "status NUMBER STATUS");
        r.number = words[1];
        r.status = words[2];
    } else if (r.verb == "save") {
        for (std::size_t i = 1; i < words.size(); ++i) {
            auto [name, value] = fieldOf(words[i], r.verb);
            parseRecordField(r, std::move(name), std::move(value));
        }
        // Tests only that the field was given; "number=" passes here with its empty value.
        if (std::none_of(r.fields.begin(), r.fields.end(), [](const auto& f) { return f.first == "number"; }))
            throw UsageError{"usage: mixes save number=NUMBER [FIELD=VALUE ...] [material=ID|NAME ...]"};
    } else if (r.verb == "notice") {
        parseNotice(r, words);
    } else {
        throw UsageError{"mixes: unknown verb '" + r.verb + "' (" + kVerbs + ")"};
    }
    return r;
}

// Wraps a reason found by this command in the status type the store uses, so that refused reports
// both in the same way.
StoreStatus refusal(std::string message) {
    return StoreStatus::refused(StoreStatus::Kind::Invalid, std::move(message));
}

// A saved mix's checks but for the number and the grade, which a notice of the document's
// mix may leave blank, to be written in by hand.
StoreStatus checkNoticeRecord(SavedMix mix) {
    // mix is a copy, so the placeholders serve the check alone; the notice is still drawn from the
    // caller's mix with its blanks.
    if (trimmedText(mix.number).empty())
        mix.number = "-";
    // 30 is simply a valid grade, within the 10 to 100 in steps of 5, so that a missing one does
    // not fail the check.
    if (!mix.grade)
        mix.grade = 30;
    return checkSavedMix(mix);
}

// One run of the command. The base supplies the streams, json_, the messages, refused and
// printJson; the method of each verb returns the exit code.
class MixesRun : public LibraryCommandOutput {
public:
    MixesRun(const Arguments& arguments, std::ostream& out, std::ostream& err)
        : LibraryCommandOutput(arguments, out, err), arguments_(arguments) {}

    int run(SqliteMaterialStore& store, const Request& r) {
        if (r.verb == "list")
            return list(store, r.filter);
        if (r.verb == "show")
            return show(store, r.number);
        if (r.verb == "save")
            return save(store, r);
        if (r.verb == "status")
            return status(store, r);
        if (r.verb == "notice")
            return notice(store, r);
        // What is left can only be insert, because parseRequest has refused unknown verbs. A new
        // verb needs its own test above, or it would end up here.
        return insert(store, r.number);
    }

private:
    // The mix's costs today and on its date; none where the library cannot be read for them.
    static std::optional<SavedMixCosts> costsOf(MaterialStore& store, const SavedMix& m) {
        // A failure here does not fail the verb: the callers write null, leave the cells blank or
        // drop the cost lines, and the mix itself is still shown.
        auto costs = savedMixCosts(store, m);
        if (!costs.ok())
            return std::nullopt;
        return std::move(costs.value);
    }

    static std::string jsonOf(MaterialStore& store, const SavedMix& m, bool withReport) {
        // The costs stay in this local while mixJson reads them through the pointer; it returns a
        // finished string and keeps no reference to them.
        const auto costs = costsOf(store, m);
        return mixJson(m, withReport, costs ? &*costs : nullptr);
    }

    // "294.0元/m³", or why the cost is not known: "不详（缺少单价：砂、石子）".
    static std::string costText(const MixCost& cost) {
        // A total is printed only when it is known; otherwise the materials without a price are
        // named, so that the user sees what to fill in.
        if (cost.known())
            return formatFigure(cost.total, 1) + "元/m³";
        return "不详（缺少单价：" + missingPrices(cost) + "）";
    }

    int list(SqliteMaterialStore& store, const std::string& filter) {
        MixQuery query;
        query.text = filter;
        const auto listed = store.listMixes(query);
        if (!listed.ok())
            return refused(listed.status);
        // The workbook first: one that cannot be written ends the run with nothing listed.
        if (arguments_.workbookPath && !writeListWorkbook(mixesWorkbook(listed.value, todaysDate()),
                                                          *arguments_.workbookPath, store.ownFiles(), err_))
            return 2;
        if (json_) {
            // Collected in full before printing, with the separator put before every item but the
            // first.
            std::string items;
            for (const auto& m : listed.value)
                items += (items.empty() ? "\n  " : ",\n  ") + jsonOf(store, m, false);
            // An empty register gives "mixes": [] on one line; otherwise the closing bracket
            // stands on a line of its own below the items.
            printJson("\"mixes\": [" + items + (items.empty() ? "]" : "\n ]"));
            return 0;
        }
        // Twenty columns. The rows below write their cells in this same order, so a column added
        // or moved here must change there too.
        out_ << "编号\t工程名称\t使用部位\t强度等级\t坍落度\t设计方法\t水\t水泥\t粉煤灰\t矿渣粉\t砂\t石子\t减"
                "水剂"
                "\t水胶比\t砂率\t日期\t设计人\t状态\t成本(现价)\t成本(当日价)\n";
        // A value that was not given leaves its cell empty but keeps its tab, so that the columns
        // after it do not shift.
        for (const auto& m : listed.value) {
            out_ << m.number << "\t" << m.project << "\t" << m.part << "\t"
                 << (m.grade ? gradeTitle(*m.grade) : "") << "\t" << (m.slump ? shortestText(*m.slump) : "")
                 << "\t" << m.method;
            for (double mass : {m.masses.water, m.masses.cement, m.masses.flyAsh, m.masses.slag,
                                m.masses.sand, m.masses.stone})
                out_ << "\t" << formatFigure(mass, 1);
            // Blank where the mix carries no water reducer, which keeps it apart from a carried
            // mass of 0.0.
            out_ << "\t" << (m.carried == Admixture::With ? formatFigure(m.masses.admixture, 1) : "") << "\t"
                 << formatFigure(m.wb, 2) << "\t" << formatFigure(m.sandRatio, 1) << "\t" << m.date << "\t"
                 << m.designer << "\t" << statusTitle(m.status);
            const auto costs = costsOf(store, m);
            // Without costs both pointers are null and still yield two empty cells. The pointers
            // lead into costs, which lives until the row is done.
            for (const MixCost* cost : {costs ? &costs->today : nullptr, costs ? &costs->atDate : nullptr})
                out_ << "\t" << (cost && cost->known() ? formatFigure(cost->total, 1) : "");
            out_ << "\n";
        }
        return 0;
    }

    int show(SqliteMaterialStore& store, const std::string& number) {
        const auto found = store.findMix(number);
        if (!found.ok())
            return refused(found.status);
        const SavedMix& m = found.value;
        if (json_) {
            printJson("\"mix\": " + jsonOf(store, m, true));
            return 0;
        }
        // Skips empty values, so that a field not given leaves no label standing alone. Units are
        // therefore added only where there is a value, as with the slump's " mm".
        const auto line = [&](std::string_view label, const std::string& value) {
            if (!value.empty())
                out_ << label << "：" << value << "\n";
        };
        line("编号", m.number);
        line("工程名称", m.project);
        line("使用部位", m.part);
        line("强度等级", m.grade ? gradeTitle(*m.grade) : "");
        line("坍落度", m.slump ? shortestText(*m.slump) + " mm" : "");
        line("设计方法", m.method);
        // Printed directly and not through line, because savedMixLine takes the label and writes
        // it itself.
        out_ << savedMixLine("配合比：", m) << "\n";
        line("水胶比", formatFigure(m.wb, 2));
        line("砂率", formatFigure(m.sandRatio, 1) + "%");
        line("原材料", savedMixMaterials(store, m));
        // Left out altogether when the costs could not be read; when they were read but a price is
        // missing, costText says which.
        if (const auto costs = costsOf(store, m)) {
            line("材料成本（现价）", costText(costs->today));
            line("材料成本（配合比日期单价）", costText(costs->atDate));
        }
        line("日期", m.date);
        line("设计人", m.designer);
        line("状态", std::string(statusTitle(m.status)));
        line("备注", m.notes);
        // Last, because it runs over many lines, and written just as stored, with no newline
        // added.
        if (!m.report.empty())
            out_ << "来源报告：\n" << m.report;
        return 0;
    }

    // The library's material named by its id or by its name (one of all kinds).
    StoreStatus resolveMaterial(MaterialStore& store, const std::string& text, MaterialId& id) {
        MaterialId number = 0;
        // The word counts as an id only if all of it is a number above 0: "12" is id 12, while
        // "12号", "0" or a number too large for MaterialId is looked up as a name. A material whose
        // name is all digits thus has to be given by its id.
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (ec == std::errc() && end == text.data() + text.size() && number > 0) {
            // The id is passed on without looking it up here.
            id = number;
            return {};
        }
        const auto named = store.findByName(text);
        if (!named.ok())
            return named.status;
        if (named.value.empty())
            return refusal("原材料库中没有名为“" + text + "”的材料。");
        // The same name can stand for several materials. Picking one would be a guess, so the
        // choice goes back to the user with the ids that match.
        if (named.value.size() > 1) {
            std::string ids;
            for (const auto& m : named.value)
                ids += (ids.empty() ? "" : "、") + std::to_string(m.id);
            return refusal("原材料库中名为“" + text + "”的材料不止一种（编号" + ids + "），请用编号指定。");
        }
        id = named.value.front().id;
        return {};
    }

    // The document's last mix with the record's fields and materials the steps give, in
    // `mix`; the exit code when there is none or a field is refused.
    std::optional<int> mixOfDocument(SqliteMaterialStore& store, const Request& r, SavedMix& mix) {
        // Stays empty both without --document and when the document has no mix line, so both cases
        // end in the one refusal below.
        std::optional<DocumentMix> found;
        if (arguments_.documentPath) {
            // Held only for this block, as the document is read and not written back; insert has
            // to hold it longer.
            LockedDocument held;
            const auto file = readDocument(held, *arguments_.documentPath, err_);
            if (!file)
                return 2;
            // The whole text is read because the search is for the last mix line, and earlier
            // reports may hold others.
            found = lastDocumentMix(file->wholeText());
        }
        if (!found)
            return refused(refusal(kNoMixInDocumentMessage));
        // The dereference relies on parseRecordField having accepted the name. Values are applied
        // in order and the first one refused ends the run.
        for (const auto& [name, value] : r.fields)
            if (auto status = setSavedMixField(mix, *findSavedMixField(name), value); !status.ok())
                return refused(status);
        for (const auto& material : r.materials) {
            MaterialId id = 0;
            if (auto status = resolveMaterial(store, material, id); !status.ok())
                return refused(status);
            // Ids are added in the order given; the store is not changed by this.
            mix.materials.push_back(id);
        }
        // Comes after the given fields, because the report supplies grade, slump and method only
        // where they are still missing. Run earlier, it could not tell a given value from an
        // absent one.
        if (auto status = takeDocumentMix(mix, *found); !status.ok())
            return refused(status);
        return std::nullopt;
    }

    int save(SqliteMaterialStore& store, const Request& r) {
        // Tested before the document is opened, so that a library that cannot be written is
        // reported at once and not after the other checks.
        if (store.readOnly())
            return refused(StoreStatus::refused(StoreStatus::Kind::ReadOnly, store.readOnlyReason()));
        SavedMix mix;
        if (const auto code = mixOfDocument(store, r, mix))
            return *code;
        // From here on the mix the store returned is shown, not the local one, so that the output
        // matches the record that was saved.
        const auto saved = store.saveMix(mix);
        if (!saved.ok())
            return refused(saved.status);
        if (json_)
            printJson("\"mix\": " + jsonOf(store, saved.value, true));
        else
            out_ << "已存入配合比台账：编号“" << saved.value.number << "”，" << savedMixLine("", saved.value)
                 << "。\n";
        return 0;
    }

    // The notice of a saved mix, or of the document's; printed, and with --form-pdf drawn.
    int notice(SqliteMaterialStore& store, const Request& r) {
        MixNoticeInputs inputs;
        // Steps are checked before any mix is fetched, so a bad one is refused whatever the mix.
        for (const auto& [name, value] : r.inputs)
            if (auto status = setMixNoticeInput(inputs, name, value); !status.ok())
                return refused(status);
        SavedMix mix;
        // A numbered mix comes from the store and is not checked again. Without a number
        // mixOfDocument fills mix, and only when it gives no exit code does the chain go on to
        // checkNoticeRecord.
        if (!r.number.empty()) {
            auto found = store.findMix(r.number);
            if (!found.ok())
                return refused(found.status);
            mix = std::move(found.value);
        } else if (const auto code = mixOfDocument(store, r, mix)) {
            return *code;
        } else if (auto status = checkNoticeRecord(mix); !status.ok()) {
            return refused(status);
        }
        // Looks up the materials behind the mix's ids; the notice is not drawn if this fails.
        auto materials = savedMixMaterialList(store, mix);
        if (!materials.ok())
            return refused(materials.status);
        const auto& pdf = arguments_.formPdfPath;
        // Done before anything is printed or written, because a PDF written to one of the
        // library's own files would destroy the register.
        for (const std::string& own : store.ownFiles())
            if (pdf && sameFile(*pdf, own)) {
                err_ << "quarrion-calc: --form-pdf: the PDF cannot be the library's file " << own << "\n";
                return 2;
            }
        const FormLayout form = mixNotice(mix, materials.value, inputs);
        printNotice(form);
        // Sends the rows out before the PDF is tried, so that an error message follows them. A
        // failed PDF thus ends with 2 although the notice has been printed.
        out_.flush();
        std::string error;
        if (pdf && !writeFormPdf(form, *pdf, arguments_.documentPath.value_or(""), error)) {
            err_ << "quarrion-calc: " << error << "\n";
            return 2;
        }
        return 0;
    }

    // The notice's rows, a line each with its cells between tabs, under its title; with
    // --json {"notice": {"title": …, "rows": [[…], …]}}.
    void printNotice(const FormLayout& form) {
        // Flattens all tables into one list, each table's header rows before its other rows: one
        // header row and four rows give five lines. Where one table ends and the next begins is
        // not marked.
        std::vector<std::vector<std::string>> rows;
        for (const FormTable& table : form.body)
            for (const auto* part : {&table.header, &table.rows})
                for (const FormRow& row : *part) {
                    // The row is added before its cells, so that one without cells still gives a
                    // line.
                    rows.emplace_back();
                    for (const FormCell& cell : row.cells)
                        rows.back().push_back(cell.text);
                }
        if (json_) {
            std::string items;
            for (const auto& row : rows)
                items += (items.empty() ? "\n  " : ",\n  ") + jsonList(row);
            printJson("\"notice\": {\"title\": " + jsonString(form.title) + ", \"rows\": [" + items +
                      "\n ]}");
            return;
        }
        out_ << form.title << "\n";
        for (const auto& row : rows) {
            // Tabs go between the cells only, with none at the end of the line.
            for (std::size_t i = 0; i < row.size(); ++i)
                out_ << (i ? "\t" : "") << row[i];
            out_ << "\n";
        }
    }

    int status(SqliteMaterialStore& store, const Request& r) {
        // Read before the store is asked to change anything. A wrong status is a refusal with its
        // reason in Chinese, not a usage error, unlike a wrong verb.
        const auto status = statusNamed(r.status);
        if (!status)
            return refused(refusal("状态“" + r.status + "”应为试配、确认或停用。"));
        const auto changed = store.setMixStatus(r.number, *status);
        if (!changed.ok())
            return refused(changed.status);
        // Both forms show the mix as the store returned it after the change.
        if (json_)
            printJson("\"mix\": " + jsonOf(store, changed.value, true));
        else
            out_ << "配合比“" << changed.value.number << "”的状态为" << statusTitle(changed.value.status)
                 << "。\n";
        return 0;
    }

    // Appends the mix's report to the document as a calculation does: refused where the
    // file would grow past what can be opened again, written back as the program saves.
    int insert(SqliteMaterialStore& store, const std::string& number) {
        // The mix is looked up first, so that an unknown number is refused before the document is
        // opened.
        const auto found = store.findMix(number);
        if (!found.ok())
            return refused(found.status);
        const auto& path = arguments_.documentPath;
        // Declared outside the branch because it must last from the reading to writeDocument
        // below.
        LockedDocument held;
        std::optional<FileDocument> file;
        // Stands in for the document when no path is given; the report is then composed into it
        // and printed.
        StringDocument plain;
        if (path) {
            file = readDocument(held, *path, err_);
            if (!file)
                return 2;
        }
        // The cast gives both branches the same type, so that the reference binds to the real
        // document, not to a copy whose changes would be lost.
        ReportDocument& document = file ? static_cast<ReportDocument&>(*file) : plain;
        ReportText report(&document);
        composeSavedMixReport(report, found.value);
        // Asked while the report is still apart from the document, so a refusal leaves both the
        // text and the file as they were.
        if (auto full = document.refusalOf(report.text()))
            return refused(refusal(*full));
        // Changes the document in memory only; the file keeps its old content until writeDocument
        // succeeds.
        report.commitToView();
        if (file && !writeDocument(held, *file, *path, err_))
            return 2;
        // Written straight to the stream and not through printJson, so that the document can go
        // out piece by piece without one large string. The messages therefore have to be added
        // here by hand.
        if (json_) {
            out_ << "{\"document\": ";
            JsonStringWriter text(out_);
            if (file)
                file->forEachTextPiece([&text](std::string_view piece) { text.write(piece); });
            else
                text.write(plain.text());
            text.finish();
            // Without the report, since the document just written already holds the composed one.
            out_ << ",\n \"mix\": " << jsonOf(store, found.value, false)
                 << ",\n \"messages\": " << jsonList(messages_) << "}\n";
        } else if (!path) {
            // With a path and no --json a successful insert prints nothing, as the result is in
            // the file.
            out_ << plain.text();
        }
        return 0;
    }

    // A reference to the caller's arguments, which must outlive the run; the paths of the
    // workbook, the PDF and the document are read from it.
    const Arguments& arguments_;
};

} // namespace

int runMixes(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    // The template argument and the two functions are all that is particular to mixes here, so
    // parsing and running can change without touching this call.
    return runLibraryCommand<MixesRun>(arguments, out, err, kMixesUsage, parseRequest, changesLibrary);
}

} // namespace quarrion::cli
