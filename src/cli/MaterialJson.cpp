// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/MaterialJson.h"

#include "cli/Json.h"
#include "core/library/Material.h"

namespace quarrion::cli {

// Builds the JSON object in three runs: identity, the fields that fieldsOf lists for the kind,
// then archived. hasValue is asked before a field is read because a figure is dereferenced, which
// needs a value to be there.
std::string materialJson(const Material& m) {
    std::string out = "{\"id\": " + std::to_string(m.id) + ", \"kind\": " + jsonString(kindId(m.kind)) +
                      ", \"name\": " + jsonString(m.name);
    for (const MaterialField* f : fieldsOf(m.kind)) {
        out += ", " + jsonString(f->name) + ": ";
        if (!hasValue(m, *f))
            out += "null";
        else if (f->number != nullptr)
            out += jsonNumber(*(m.*f->number));
        else
            out += jsonString(m.*f->text);
    }
    return out + ", \"archived\": " + (m.archived ? "true" : "false") + "}";
}

} // namespace quarrion::cli
