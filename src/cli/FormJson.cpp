// SPDX-License-Identifier: GPL-3.0-or-later
// The --json output: one object with the calculator's name, the document, the
// messages, and every input and result as the form holds them.
#include "cli/FormJson.h"

#include "cli/Json.h"
#include "core/form/Form.h"
#include "core/library/Material.h"

#include <map>
#include <utility>
#include <variant>

namespace quarrion::cli {

namespace {

// Follows the form's control order, where each ref gives a kind and an index into that kind's own
// vector. Result boxes are passed over, since jsonResults writes them.
std::string jsonInputs(const Form& form) {
    std::string out = "{";
    bool first = true;
    // Only the name is quoted here, so the value must already be JSON text. The flag, rather than
    // a loop index, decides the comma because a skipped result box writes nothing: were the first
    // control a result, an index test would put a comma right after the brace.
    auto member = [&](const std::string& name, const std::string& value) {
        out += first ? "" : ", ";
        first = false;
        out += jsonString(name) + ": " + value;
    };
    for (const auto& ref : form.controlOrder()) {
        switch (ref.kind) {
        case Form::ControlKind::Box: {
            const Box& b = form.boxes()[ref.index];
            // The field is dereferenced only for a box that does not hold text, so such a box must
            // have one.
            if (b.role != BoxRole::Result)
                member(b.name, b.holdsText() ? jsonString(b.text) : jsonNumber(*b.field));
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

// No rows give [], and the rows a and b give ["a", "b"].
std::string jsonRows(const std::vector<std::string>& rows) {
    std::string value = "[";
    for (std::size_t i = 0; i < rows.size(); ++i)
        value += (i ? ", " : "") + jsonString(rows[i]);
    return value + "]";
}

// A value of any type not tested here is written as null, so a type added to ResultValue needs its
// own branch to show up in the output.
std::string jsonValue(const ResultValue& v) {
    if (const auto* b = std::get_if<bool>(&v))
        return *b ? "true" : "false";
    if (const auto* d = std::get_if<double>(&v))
        return jsonNumber(*d);
    if (const auto* s = std::get_if<std::string>(&v))
        return jsonString(*s);
    if (const auto* texts = std::get_if<std::vector<std::string>>(&v))
        return jsonRows(*texts);
    return "null";
}

// A list of objects, each with its members in their order.
std::string jsonObjects(const std::vector<ResultObject>& objects) {
    std::string out = "[";
    for (std::size_t i = 0; i < objects.size(); ++i) {
        out += i ? ", {" : "{";
        for (std::size_t k = 0; k < objects[i].size(); ++k)
            out += (k ? ", " : "") + jsonString(objects[i][k].first) + ": " + jsonValue(objects[i][k].second);
        out += "}";
    }
    return out + "]";
}

// Unlike jsonValue, there is no fallback: the last line takes whatever is left to be a list of
// objects, and std::get throws std::bad_variant_access for any other type. A type added to
// ExtraResult's value needs a branch before it.
std::string jsonExtraValue(const ExtraResult& extra) {
    if (const auto* d = std::get_if<double>(&extra.value))
        return jsonNumber(*d);
    if (const auto* rows = std::get_if<std::vector<std::string>>(&extra.value))
        return jsonRows(*rows);
    if (const auto* truth = std::get_if<bool>(&extra.value))
        return *truth ? "true" : "false";
    // A result without a value keeps its name in the object, with null beside it.
    if (std::holds_alternative<std::monostate>(extra.value))
        return "null";
    return jsonObjects(std::get<std::vector<ResultObject>>(extra.value));
}

// The library's materials the form took (material= steps), as `materials`: each one's
// number, kind and name. Nothing where it took none, so that such a run's object is as
// it always was.
std::string jsonChosenMaterials(const Form& form) {
    // The text carries its own leading space and closing comma and line break, because
    // formJsonTail sets it straight between the inputs and the results; the empty string then
    // leaves no trace there.
    const std::vector<Material>& chosen = form.chosenMaterials();
    if (chosen.empty())
        return {};
    std::string out = " \"materials\": [";
    for (std::size_t i = 0; i < chosen.size(); ++i)
        out += std::string(i ? ", " : "") + "{\"id\": " + std::to_string(chosen[i].id) +
               ", \"kind\": " + jsonString(kindId(chosen[i].kind)) +
               ", \"name\": " + jsonString(chosen[i].name) + "}";
    return out + "],\n";
}

// Each entry of top is a quoted name and its finished JSON value, except that a group's value
// stays without its closing brace until every box has been seen. A group stands where its first
// member came: boxes mix.cement, total, mix.water give "mix" with cement and water, then "total".
std::string jsonResults(const Form& form) {
    // Dotted names ("mix.cement") make nested objects, in the order they come.
    std::vector<std::pair<std::string, std::string>> top;
    // Group name to its position in top. Positions stay right as top grows, where pointers or
    // references to its elements could be left dangling.
    std::map<std::string, std::size_t> groups;
    for (const auto& b : form.boxes()) {
        if (b.role != BoxRole::Result)
            continue;
        // Only the first dot splits the name: "a.b.c" becomes the member "b.c" of the group "a",
        // not a third level.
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
    // Closed only now, since any later box could still have added a member. The map's alphabetical
    // order does not matter here: each brace goes to its own entry, and the entries do not move.
    for (const auto& [group, index] : groups)
        top[index].second += "}";
    // These names are not split at a dot; each makes one member at the top level, after all the
    // boxes.
    for (const auto& extra : form.extraResults())
        top.emplace_back(jsonString(extra.name), jsonExtraValue(extra));
    std::string out = "{";
    for (std::size_t i = 0; i < top.size(); ++i)
        out += (i ? ", " : "") + top[i].first + ": " + top[i].second;
    return out + "}";
}

} // namespace

// Ends right after the "document" key, so exactly one complete JSON string, quotes included, must
// be written before formJsonTail's text, which starts with the comma.
std::string formJsonHead(const Form& form) {
    return "{\"calculator\": " + jsonString(form.name()) + ",\n" + " \"document\": ";
}

std::string formJsonTail(const Form& form, const std::vector<std::string>& messages) {
    return ",\n \"messages\": " + jsonList(messages) + ",\n" + " \"inputs\": " + jsonInputs(form) + ",\n" +
           jsonChosenMaterials(form) + " \"results\": " + jsonResults(form) + "}\n";
}

// Built from the same head and tail as the output written in pieces, so the two forms cannot drift
// apart.
std::string formJson(const Form& form, std::string_view document, const std::vector<std::string>& messages) {
    return formJsonHead(form) + jsonString(document) + formJsonTail(form, messages);
}

} // namespace quarrion::cli
