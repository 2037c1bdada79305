// SPDX-License-Identifier: GPL-3.0-or-later
// The strength import: any bytes read as a table without a crash, and every column it
// offers (and every value in turn) gives either all its values, each a strength above 0
// and at most 500 MPa, or none with a message; the count it promises before reading is
// the count it reads; the preview rows and the column it names stay within the table.
#include "core/stats/StrengthTable.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void readsWholeOrNothing(const quarrion::StrengthTable& table, int column) {
    const std::size_t promised = table.valueCount(column);
    const quarrion::StrengthColumnRead read = table.read(column);
    if (!read.ok()) {
        if (!read.values.empty())
            std::abort(); // a refused column takes nothing
        return;
    }
    if (read.values.size() != promised)
        std::abort();
    for (const double value : read.values)
        if (!(value > 0 && value <= 500))
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const quarrion::StrengthTable table(std::string_view(reinterpret_cast<const char*>(data), size));
    if (table.columnCount() < 0)
        std::abort();
    const auto rows = table.firstRows(10);
    if (rows.size() > 10 || rows.size() > table.rowCount())
        std::abort();
    for (const auto& row : rows)
        if (row.fields.size() > static_cast<std::size_t>(table.columnCount()))
            std::abort();
    if (const auto column = table.strengthColumn())
        if (*column < 0 || (table.rowCount() > 0 && *column >= table.columnCount()))
            std::abort(); // a table without rows names the first column

    for (int column = 0; column < table.columnCount() && column < 16; ++column) {
        readsWholeOrNothing(table, column);
        (void)table.columnName(column);
    }
    readsWholeOrNothing(table, quarrion::kEveryColumn);
    return 0;
}
