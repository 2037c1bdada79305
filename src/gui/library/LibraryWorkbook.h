// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The workbooks of the library's lists, the library window's materials and the register
// window's mixes: written as every workbook of the program is, never over a file of the
// library itself.

#include "core/export/Workbook.h"
#include "core/library/StoreStatus.h"

#include <QString>

#include <functional>

namespace quarrion {
class MaterialStore;
}

namespace quarrion::gui {

// Writes the workbook `make` gives to `path`, made and written under a wait cursor (a
// register of many mixes takes a moment). Refused, before anything is made, where `path`
// names a file of `library` itself. Returns what to say where nothing was written: the
// refusal, why `make` could not read the rows, or "导出 Excel 工作簿失败。" with the file
// and the reason; empty once written.
QString exportLibraryWorkbook(const MaterialStore& library, const QString& path,
                              const std::function<StoreResult<Workbook>()>& make);

} // namespace quarrion::gui
