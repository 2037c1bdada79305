// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A printed form's rows as text, for comparing every cell of a form.

#include "core/export/FormLayout.h"

#include <string>
#include <vector>

namespace quarrion {

// Each row of the tables as its cells' texts between "|": the page header's, then the body's.
inline std::vector<std::string> cellRows(const FormLayout& form) {
    std::vector<std::string> out;
    auto add = [&out](const std::vector<FormRow>& rows) {
        for (const FormRow& row : rows) {
            std::string line;
            for (const FormCell& cell : row.cells)
                line += (line.empty() ? "" : "|") + cell.text;
            out.push_back(line);
        }
    };
    for (const auto* tables : {&form.pageHeader, &form.body})
        for (const FormTable& table : *tables) {
            add(table.header);
            add(table.rows);
        }
    return out;
}

} // namespace quarrion
