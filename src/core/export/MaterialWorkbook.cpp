// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/export/MaterialWorkbook.h"

#include <algorithm>
#include <utility>

namespace quarrion {

namespace {

// The decimals of a number in its shortest exact form ("48.25": 2).
int decimalsOf(double value) {
    const std::string text = shortestText(value);
    const auto point = text.find('.');
    return point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
}

WorkbookSheet sheetOf(MaterialKind kind, const std::vector<Material>& materials) {
    const std::vector<const MaterialField*> fields = fieldsOf(kind);
    WorkbookTable table;
    table.columns.push_back({"编号", "", 0});
    table.columns.push_back({"名称", "", 0});
    for (const MaterialField* f : fields) {
        int decimals = 0;
        if (f->type == MaterialField::Type::Number)
            for (const Material& m : materials)
                if (m.kind == kind && m.*(f->number))
                    decimals = std::max(decimals, decimalsOf(*(m.*(f->number))));
        table.columns.push_back({fieldLabel(kind, *f), std::string(f->unit), decimals});
    }
    table.columns.push_back({"状态", "", 0});
    for (const Material& m : materials) {
        if (m.kind != kind)
            continue;
        WorkbookRow row = {WorkbookCell::of(static_cast<double>(m.id)), WorkbookCell::of(m.name)};
        for (const MaterialField* f : fields) {
            if (!hasValue(m, *f))
                row.push_back(WorkbookCell::empty());
            else if (f->type == MaterialField::Type::Number)
                row.push_back(WorkbookCell::of(*(m.*(f->number))));
            else
                row.push_back(WorkbookCell::of(valueText(m, *f)));
        }
        row.push_back(m.archived ? WorkbookCell::of("已归档") : WorkbookCell::empty());
        table.rows.push_back(std::move(row));
    }
    return {std::string(kindTitle(kind)), {std::move(table)}};
}

} // namespace

Workbook materialsWorkbook(const std::vector<Material>& materials, const std::string& date,
                           std::span<const MaterialKind> kinds) {
    Workbook book{kMaterialWorkbookTitle, date, {}};
    for (MaterialKind kind : kinds)
        book.sheets.push_back(sheetOf(kind, materials));
    return book;
}

} // namespace quarrion
