// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/export/MixWorkbook.h"

#include <utility>

namespace quarrion {

namespace {

using Cell = WorkbookCell;

Cell textOrEmpty(std::string text) {
    return text.empty() ? Cell::empty() : Cell::of(std::move(text));
}

} // namespace

Workbook mixesWorkbook(const std::vector<SavedMix>& mixes, const std::string& date) {
    WorkbookTable table;
    table.columns = {{"编号", "", 0},        {"工程名称", "", 0},  {"使用部位", "", 0},
                     {"强度等级", "", 0},    {"坍落度", "mm", 0},  {"设计方法", "", 0},
                     {"水", "kg/m³", 1},     {"水泥", "kg/m³", 1}, {"粉煤灰", "kg/m³", 1},
                     {"矿渣粉", "kg/m³", 1}, {"砂", "kg/m³", 1},   {"石子", "kg/m³", 1},
                     {"减水剂", "kg/m³", 1}, {"水胶比", "", 2},    {"砂率", "%", 1},
                     {"日期", "", 0},        {"设计人", "", 0},    {"状态", "", 0}};
    table.rows.reserve(mixes.size());
    for (const SavedMix& m : mixes) {
        WorkbookRow row = {Cell::of(m.number),
                           textOrEmpty(m.project),
                           textOrEmpty(m.part),
                           m.grade ? Cell::of(gradeTitle(*m.grade)) : Cell::empty(),
                           m.slump ? Cell::of(*m.slump) : Cell::empty(),
                           textOrEmpty(m.method)};
        for (double mass :
             {m.masses.water, m.masses.cement, m.masses.flyAsh, m.masses.slag, m.masses.sand, m.masses.stone})
            row.push_back(Cell::of(mass));
        row.push_back(m.carried == Admixture::With ? Cell::of(m.masses.admixture) : Cell::empty());
        row.push_back(Cell::of(m.wb));
        row.push_back(Cell::of(m.sandRatio));
        row.push_back(textOrEmpty(m.date));
        row.push_back(textOrEmpty(m.designer));
        row.push_back(Cell::of(std::string(statusTitle(m.status))));
        table.rows.push_back(std::move(row));
    }
    return Workbook{kMixWorkbookTitle, date, {{kMixWorkbookTitle, {std::move(table)}}}};
}

} // namespace quarrion
