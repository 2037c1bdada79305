// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ImportSteps.h"

#include "core/stats/StrengthEvaluationCalculator.h"

#include <charconv>

namespace quarrion::cli {

namespace {

using Calc = StrengthEvaluationCalculator;

// The columns of the table as a usage error lists them: "1 序号, 2 成型日期, 3 强度".
std::string columnsOf(const StrengthTable& table) {
    // Stands in the brackets of the usage error, as in "FILE has no column 3 (it has none)".
    if (table.columnCount() == 0)
        return "it has none";
    std::string text;
    for (int c = 0; c < table.columnCount(); ++c) {
        text += c == 0 ? "" : ", ";
        text += std::to_string(c + 1);
        // The header can be shorter than the table is wide, or have empty cells; such a column is
        // listed by its number alone, as in "1 序号, 2, 3 强度".
        if (c < static_cast<int>(table.header().size()) && !table.header()[c].empty())
            text += " " + table.header()[c];
    }
    return "columns " + text;
}

} // namespace

// Reads no file: it leaves the choice in the calculator, where the next import step picks it up.
// The function returns the text of a usage error, or an empty string when the value was taken.
ButtonStep importColumnStep() {
    return {"column",
            ButtonStep::Takes::Value,
            "N",
            "the column the next import=FILE reads (1 = first, all = every value)",
            "the column the next import=FILE reads: N (1 = the first) or all (every value of each row)",
            [](Form& form, const std::optional<std::string>& value) {
                Calc& calc = detail::calculator<Calc>(form);
                if (*value == "all") {
                    calc.setImportColumn(kEveryColumn);
                    return std::string();
                }
                int column = 0;
                const char* last = value->data() + value->size();
                const auto [end, ec] = std::from_chars(value->data(), last, column);
                // from_chars stops at the first character that is no part of a number, so the end
                // test refuses "3x"; a number too large for int sets ec, and "0" or "-1" parse but
                // fall below 1.
                if (value->empty() || ec != std::errc() || end != last || column < 1)
                    return std::string("column takes a column number from 1, or all");
                // Counted from 1 on the command line and from 0 in the calculator: column=3 is
                // kept as 2.
                calc.setImportColumn(column - 1);
                return std::string();
            }};
}

ButtonStep importFileStep() {
    return {"import",
            ButtonStep::Takes::Value,
            "FILE",
            "add the strengths of a text or CSV file's column (see column=N)",
            "press 导入(&M)... on FILE: the strengths of the column its header names, or of column=N",
            [](Form& form, const std::optional<std::string>& value) {
                Calc& calc = detail::calculator<Calc>(form);
                if (value->empty())
                    return std::string("import takes a file name");
                // Taken before it is cleared, and cleared before the file is opened, so an import
                // that fails also uses up the column and the one after it starts without any.
                std::optional<int> column = calc.importColumn();
                calc.setImportColumn(std::nullopt); // column=N is for this import alone
                const std::optional<StrengthTable> table = calc.openImport(*value);
                if (!table)
                    return std::string(); // the calculator said why
                // kEveryColumn is no position, so it is kept out of the range test. In a table of
                // 3 columns, column=4 arrives as 3, is refused, and is named as 4 again in the
                // message.
                if (column && *column != kEveryColumn && *column >= table->columnCount())
                    return *value + " has no column " + std::to_string(*column + 1) + " (" +
                           columnsOf(*table) + ")";
                // Without column=N the table's own strength column is used; where it finds none,
                // the user is asked to choose rather than a column being guessed.
                if (!column)
                    column = table->strengthColumn();
                if (!column)
                    return "which column of " + *value +
                           " holds the strengths? give column=N before import (" + columnsOf(*table) + ")";
                calc.import(*table, *column);
                return std::string();
            }};
}

} // namespace quarrion::cli
