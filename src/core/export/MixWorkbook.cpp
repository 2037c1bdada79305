// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/export/MixWorkbook.h"

#include "core/library/MixRegister.h"
#include "core/library/SavedMixCost.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace quarrion {

namespace {

using Cell = WorkbookCell;

// The mixes read from the register at once by the window's export.
constexpr std::size_t kMixesPerBatch = 2000;

// A mix's cost per m³ (元) at its materials' prices of today and at those of its date;
// none where it is not known.
struct MixCostFigures {
    std::optional<double> today;
    std::optional<double> atDate;
};

Cell textOrEmpty(std::string text) {
    return text.empty() ? Cell::empty() : Cell::of(std::move(text));
}

Cell figureOrEmpty(const std::optional<double>& figure) {
    return figure ? Cell::of(*figure) : Cell::empty();
}

// The sheet's columns; the two costs after the method where `withCosts`.
std::vector<WorkbookColumn> mixColumns(bool withCosts) {
    // Rows are matched to these columns by position alone, so a column added, removed or moved
    // here needs the same change in mixRow. The decimals also round what is stored: a W/B of 0.456
    // under two decimals goes into the sheet as 0.46.
    std::vector<WorkbookColumn> columns = {{"编号", "", 0},     {"工程名称", "", 0}, {"使用部位", "", 0},
                                           {"强度等级", "", 0}, {"坍落度", "mm", 0}, {"设计方法", "", 0}};
    if (withCosts)
        columns.insert(columns.end(), {{"现价成本", "元/m³", 1}, {"原价成本", "元/m³", 1}});
    columns.insert(columns.end(), {{"水", "kg/m³", 1},
                                   {"水泥", "kg/m³", 1},
                                   {"粉煤灰", "kg/m³", 1},
                                   {"矿渣粉", "kg/m³", 1},
                                   {"砂", "kg/m³", 1},
                                   {"石子", "kg/m³", 1},
                                   {"减水剂", "kg/m³", 1},
                                   {"水胶比", "", 2},
                                   {"砂率", "%", 1},
                                   {"日期", "", 0},
                                   {"设计人", "", 0},
                                   {"状态", "", 0}});
    return columns;
}

// The mix's row; its costs after the method where given.
WorkbookRow mixRow(const SavedMix& m, const MixCostFigures* costs) {
    // Cells follow mixColumns one for one: 18 without costs, 20 with them. An absent value still
    // takes an empty cell, since skipping it would shift the later ones under wrong titles.
    WorkbookRow row = {Cell::of(m.number),     textOrEmpty(m.project),
                       textOrEmpty(m.part),    m.grade ? Cell::of(gradeTitle(*m.grade)) : Cell::empty(),
                       figureOrEmpty(m.slump), textOrEmpty(m.method)};
    // Null means the sheet has no cost columns; unknown costs come as a non-null pointer to empty
    // figures, which still fill both places. The choice must agree with the flag given to
    // mixColumns.
    if (costs) {
        row.push_back(figureOrEmpty(costs->today));
        row.push_back(figureOrEmpty(costs->atDate));
    }
    // A mass of zero is written as the number 0, not left empty.
    for (double mass :
         {m.masses.water, m.masses.cement, m.masses.flyAsh, m.masses.slag, m.masses.sand, m.masses.stone})
        row.push_back(Cell::of(mass));
    // What the mix is marked as carrying decides this, not the mass: a carried admixture of 0
    // shows as 0.
    row.push_back(m.carried == Admixture::With ? Cell::of(m.masses.admixture) : Cell::empty());
    row.push_back(Cell::of(m.wb));
    row.push_back(Cell::of(m.sandRatio));
    row.push_back(textOrEmpty(m.date));
    row.push_back(textOrEmpty(m.designer));
    row.push_back(Cell::of(std::string(statusTitle(m.status))));
    return row;
}

// The workbook of the one sheet. The table is moved in, not copied from an initializer
// list: a register's sheet may hold 100,000 rows.
Workbook registerSheet(WorkbookTable table, const std::string& date) {
    Workbook book{kMixWorkbookTitle, date, {}};
    WorkbookSheet& sheet = book.sheets.emplace_back();
    sheet.name = kMixWorkbookTitle;
    sheet.tables.push_back(std::move(table));
    return book;
}

// The total is taken only when the cost is known, so an unknown one becomes an empty cell and not
// a figure.
std::optional<double> knownTotal(const MixCost& cost) {
    return cost.known() ? std::optional<double>(cost.total) : std::nullopt;
}

} // namespace

Workbook mixesWorkbook(const std::vector<SavedMix>& mixes, const std::string& date) {
    WorkbookTable table{mixColumns(false), {}};
    table.rows.reserve(mixes.size());
    for (const SavedMix& m : mixes)
        table.rows.push_back(mixRow(m, nullptr));
    return registerSheet(std::move(table), date);
}

StoreResult<Workbook> mixesWorkbook(MixRegister& mixes, MaterialStore* prices,
                                    const std::vector<std::int64_t>& ids, const std::string& date) {
    StoreResult<Workbook> out;
    WorkbookTable table{mixColumns(true), {}};
    // An upper bound, as ids no longer in the register give no row.
    table.rows.reserve(ids.size());
    // Optional because the reader needs a store to refer to; one reader then serves every batch.
    std::optional<SavedMixCostReader> costs;
    if (prices)
        costs.emplace(*prices);
    // With 4,500 ids the batches start at 0, 2000 and 4000, and the last holds 500. With no ids
    // the loop is skipped and the sheet has its titles only.
    for (std::size_t first = 0; first < ids.size(); first += kMixesPerBatch) {
        const auto last = ids.begin() + std::ptrdiff_t(std::min(ids.size(), first + kMixesPerBatch));
        const auto read =
            mixes.readMixes(std::vector<std::int64_t>(ids.begin() + std::ptrdiff_t(first), last));
        if (!read.ok()) {
            // A failure in any batch drops the rows gathered so far; the caller gets the status
            // and no partial sheet.
            out.status = read.status;
            return out;
        }
        for (const SavedMix& m : read.value) {
            // Declared afresh for each mix, so it stays empty without prices and never carries
            // over the previous mix's costs.
            MixCostFigures figures;
            if (costs) {
                const auto found = costs->costs(m);
                if (!found.ok()) {
                    out.status = found.status;
                    return out;
                }
                figures = {knownTotal(found.value.today), knownTotal(found.value.atDate)};
            }
            table.rows.push_back(mixRow(m, &figures));
        }
    }
    out.value = registerSheet(std::move(table), date);
    return out;
}

} // namespace quarrion
