// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/export/MaterialWorkbook.h"

#include "core/report/NumberText.h"

#include <algorithm>
#include <cmath>

namespace quarrion {

namespace {

using Cell = WorkbookCell;

// A stored figure is what was typed, in its shortest exact form; more decimals than
// this are taken as noise of a conversion, not as a measured figure.
constexpr int kMostDecimals = 6;

// The decimals a figure needs to be shown as stored: the fewest that print it back as
// the same number.
int decimalsNeeded(double value) {
    if (!std::isfinite(value))
        return 0;
    for (int decimals = 0; decimals < kMostDecimals; ++decimals) {
        double printed = 0;
        if (parseBox(formatFigure(value, decimals), printed) && printed == value)
            return decimals;
    }
    return kMostDecimals;
}

WorkbookColumn columnOf(MaterialKind kind, const MaterialField& field,
                        const std::vector<const Material*>& materials) {
    WorkbookColumn column{fieldLabel(kind, field), std::string(field.unit), 0};
    if (field.number)
        for (const Material* m : materials)
            if (const auto& value = m->*(field.number))
                column.decimals = std::max(column.decimals, decimalsNeeded(*value));
    return column;
}

Cell cellOf(const Material& material, const MaterialField& field) {
    if (field.number) {
        const auto& value = material.*(field.number);
        return value ? Cell::of(*value) : Cell::empty();
    }
    const std::string& text = material.*(field.text);
    return text.empty() ? Cell::empty() : Cell::of(text);
}

WorkbookSheet kindSheet(MaterialKind kind, const std::vector<const Material*>& materials) {
    const std::vector<const MaterialField*> fields = fieldsOf(kind);
    WorkbookTable table;
    table.columns.push_back({"编号", "", 0});
    table.columns.push_back({"名称", "", 0});
    for (const MaterialField* f : fields)
        table.columns.push_back(columnOf(kind, *f, materials));
    table.columns.push_back({"已归档", "", 0});
    for (const Material* m : materials) {
        WorkbookRow row{Cell::of(static_cast<double>(m->id)), Cell::of(m->name)};
        for (const MaterialField* f : fields)
            row.push_back(cellOf(*m, *f));
        row.push_back(m->archived ? Cell::of("是") : Cell::empty());
        table.rows.push_back(std::move(row));
    }
    return {std::string(kindTitle(kind)), {std::move(table)}};
}

} // namespace

Workbook materialsWorkbook(const std::vector<Material>& materials, const std::string& date,
                           std::span<const MaterialKind> kinds) {
    Workbook book{kMaterialWorkbookTitle, date, {}};
    for (const MaterialKind kind : kinds) {
        std::vector<const Material*> ofKind;
        for (const Material& m : materials)
            if (m.kind == kind)
                ofKind.push_back(&m);
        book.sheets.push_back(kindSheet(kind, ofKind));
    }
    return book;
}

} // namespace quarrion
