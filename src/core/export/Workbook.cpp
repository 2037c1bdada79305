// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/export/Workbook.h"

#include "core/document/DocumentFile.h"
#include "core/document/SystemErrorText.h"
#include "core/report/NumberText.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <map>
#include <optional>
#include <system_error>

namespace quarrion {

namespace {

// A workbook is read back whole before it is put in place; none of the program's comes
// near this (a million strengths make some 10 MiB).
constexpr std::size_t kMaxWorkbookBytes = 512u * 1024 * 1024;

constexpr double kWidthMargin = 2;   // a digit's width either side, as Excel's own fitting leaves
constexpr double kLeastWidth = 6;    // a column of one digit still takes its title's room
constexpr double kWidestColumn = 80; // a long note runs on past its column
constexpr lxw_color_t kHeadingGround = 0xD9D9D9;
constexpr std::uint8_t kA4Paper = 9; // Excel's number for it

WorkbookWriteResult failure(std::string reason) {
    return {false, std::move(reason)};
}

// The folder for the workbook while it is made: the system's temporary folder, not the
// target's, so that no part of a workbook ever shows among the user's files.
std::string scratchFolder() {
    std::error_code error;
    std::string folder = std::filesystem::temp_directory_path(error).string();
    if (error || folder.empty())
        folder = "/tmp";
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

// A named file of our own in the scratch folder, removed at the end of the scope.
class ScratchFile {
public:
    explicit ScratchFile(FileSystem& fs) : fs_(fs) {}
    ~ScratchFile() {
        if (!path.empty())
            fs_.remove(path);
    }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    FileError create(const std::string& folder) {
        TemporaryFile file;
        if (FileError e = fs_.createTemporary(folder, file))
            return e;
        return fs_.keepTemporary(file, "quarrion-workbook", path);
    }
    std::string path;

private:
    FileSystem& fs_;
};

// A whole zip file as libxlsxwriter ends one: its local headers first, its directory's
// end record (no comment) last.
bool isCompleteZip(std::string_view bytes) {
    constexpr std::size_t kEndRecord = 22;
    return bytes.size() >= 4 + kEndRecord && bytes.substr(0, 4) == std::string_view("PK\x03\x04", 4) &&
           bytes.substr(bytes.size() - kEndRecord, 4) == std::string_view("PK\x05\x06", 4);
}

// A number cell as it is written: the figure printed with its decimals, read back.
struct Figure {
    bool shown = false; // false for a number that is not finite
    double value = 0;
    std::string text;
};

int decimalsOf(const WorkbookCell& cell, const WorkbookColumn* column) {
    if (cell.decimals != kColumnDecimals)
        return cell.decimals;
    return column ? column->decimals : 0;
}

Figure figureOf(const WorkbookCell& cell, const WorkbookColumn* column) {
    Figure f;
    const int decimals = std::clamp(decimalsOf(cell, column), 0, 15);
    f.text = formatFigure(cell.number, decimals);
    f.shown = parseBox(f.text, f.value);
    return f;
}

std::string numberFormatFor(int decimals) {
    return decimals <= 0 ? std::string("0") : "0." + std::string(static_cast<std::size_t>(decimals), '0');
}

// The cell formats of one workbook: made once each, as libxlsxwriter keeps them.
class Formats {
public:
    explicit Formats(lxw_workbook* book) : book_(book) {
        title_ = workbook_add_format(book);
        format_set_bold(title_);
        format_set_font_size(title_, 14);
        heading_ = workbook_add_format(book);
        format_set_bold(heading_);
        format_set_align(heading_, LXW_ALIGN_CENTER);
        format_set_align(heading_, LXW_ALIGN_VERTICAL_CENTER);
        format_set_border(heading_, LXW_BORDER_THIN);
        format_set_bg_color(heading_, kHeadingGround);
        text_ = workbook_add_format(book);
        format_set_align(text_, LXW_ALIGN_VERTICAL_CENTER);
        format_set_border(text_, LXW_BORDER_THIN);
    }
    lxw_format* title() const { return title_; }
    lxw_format* heading() const { return heading_; }
    lxw_format* text() const { return text_; }
    lxw_format* number(int decimals) {
        lxw_format*& f = numbers_[decimals];
        if (f == nullptr) {
            f = workbook_add_format(book_);
            format_set_num_format(f, numberFormatFor(decimals).c_str());
            format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
            format_set_border(f, LXW_BORDER_THIN);
        }
        return f;
    }

private:
    lxw_workbook* book_;
    lxw_format* title_;
    lxw_format* heading_;
    lxw_format* text_;
    std::map<int, lxw_format*> numbers_;
};

// The widest text of each column of the sheet, over all its tables.
std::vector<std::size_t> widestTexts(const WorkbookSheet& sheet) {
    std::vector<std::size_t> widest;
    const auto widen = [&widest](std::size_t column, std::size_t width) {
        if (widest.size() <= column)
            widest.resize(column + 1, 0);
        widest[column] = std::max(widest[column], width);
    };
    for (const WorkbookTable& table : sheet.tables) {
        for (std::size_t c = 0; c < table.columns.size(); ++c)
            widen(c, displayWidth(table.columns[c].heading()));
        for (const WorkbookRow& row : table.rows) {
            for (std::size_t c = 0; c < row.size(); ++c) {
                const WorkbookCell& cell = row[c];
                const WorkbookColumn* column = c < table.columns.size() ? &table.columns[c] : nullptr;
                if (cell.kind == WorkbookCell::Kind::Text)
                    widen(c, displayWidth(cell.text));
                else if (cell.kind == WorkbookCell::Kind::Number)
                    widen(c, figureOf(cell, column).text.size());
            }
        }
    }
    return widest;
}

// Why libxlsxwriter stopped, in the user's words where the system gave a reason.
std::string libraryReason(lxw_error error, int systemError) {
    if (error == LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE)
        return "表格超出了 Excel 工作表的行数或列数（1048576 行，16384 列）";
    if (error == LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED)
        return "单元格的文字超过了 Excel 的上限（32767 个字符）";
    if (systemError != 0)
        return systemErrorText(systemError);
    return std::string("无法生成工作簿（") + lxw_strerror(error) + "）";
}

// Each column as wide as its widest text.
lxw_error setColumnWidths(lxw_worksheet* ws, const WorkbookSheet& sheet) {
    const std::vector<std::size_t> widest = widestTexts(sheet);
    for (std::size_t c = 0; c < widest.size(); ++c) {
        const auto col = static_cast<lxw_col_t>(std::min<std::size_t>(c, LXW_COL_MAX - 1));
        if (lxw_error e = worksheet_set_column(ws, col, col, columnWidthFor(widest[c]), nullptr))
            return e;
    }
    return LXW_NO_ERROR;
}

// One cell: a text, a number with its decimals (blank where it is not finite), or blank.
lxw_error writeCell(lxw_worksheet* ws, lxw_row_t at, lxw_col_t col, const WorkbookCell& cell,
                    const WorkbookColumn* column, Formats& formats) {
    if (cell.kind == WorkbookCell::Kind::Text)
        return worksheet_write_string(ws, at, col, cell.text.c_str(), formats.text());
    if (cell.kind == WorkbookCell::Kind::Number) {
        const Figure f = figureOf(cell, column);
        const int decimals = std::clamp(decimalsOf(cell, column), 0, 15);
        return f.shown ? worksheet_write_number(ws, at, col, f.value, formats.number(decimals))
                       : worksheet_write_blank(ws, at, col, formats.text());
    }
    return worksheet_write_blank(ws, at, col, formats.text());
}

// A table's headings in the row `row`, then its rows below; `row` ends past the last.
lxw_error writeTable(lxw_worksheet* ws, const WorkbookTable& table, std::size_t& row, Formats& formats) {
    if (row >= LXW_ROW_MAX)
        return LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE;
    const auto r = static_cast<lxw_row_t>(row);
    for (std::size_t c = 0; c < table.columns.size(); ++c)
        if (lxw_error e = worksheet_write_string(ws, r, static_cast<lxw_col_t>(c),
                                                 table.columns[c].heading().c_str(), formats.heading()))
            return e;
    ++row;
    const std::size_t width = table.columns.size();
    for (const WorkbookRow& cells : table.rows) {
        if (row >= LXW_ROW_MAX)
            return LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE;
        const auto at = static_cast<lxw_row_t>(row);
        for (std::size_t c = 0; c < std::max(width, cells.size()); ++c) {
            const WorkbookColumn* column = c < width ? &table.columns[c] : nullptr;
            const WorkbookCell empty;
            const WorkbookCell& cell = c < cells.size() ? cells[c] : empty;
            if (lxw_error e = writeCell(ws, at, static_cast<lxw_col_t>(c), cell, column, formats))
                return e;
        }
        ++row;
    }
    return LXW_NO_ERROR;
}

// The rows down to the first table's headings stay in sight (`frozen` of them, none
// when 0), and printed on every page; the sheet is printed on A4 across, as wide as the
// page.
lxw_error setPrinting(lxw_worksheet* ws, std::size_t frozen) {
    if (frozen > 0) {
        worksheet_freeze_panes(ws, static_cast<lxw_row_t>(frozen), 0);
        if (lxw_error e = worksheet_repeat_rows(ws, 0, static_cast<lxw_row_t>(frozen - 1)))
            return e;
    }
    worksheet_set_paper(ws, kA4Paper);
    worksheet_set_landscape(ws);
    worksheet_fit_to_pages(ws, 1, 0);
    return LXW_NO_ERROR;
}

// Writes one sheet's rows, top to bottom (the workbook is made a row at a time).
lxw_error writeSheet(lxw_worksheet* ws, const Workbook& book, const WorkbookSheet& sheet, Formats& formats) {
    if (lxw_error e = setColumnWidths(ws, sheet))
        return e;
    if (lxw_error e = worksheet_write_string(ws, 0, 0, book.titleRow().c_str(), formats.title()))
        return e;
    std::size_t row = 1;
    std::size_t frozen = 0;
    for (std::size_t t = 0; t < sheet.tables.size(); ++t) {
        if (t > 0)
            ++row; // an empty row between two tables
        else
            frozen = row + 1;
        if (lxw_error e = writeTable(ws, sheet.tables[t], row, formats))
            return e;
    }
    return setPrinting(ws, frozen);
}

// Makes the workbook in the file `path`; libxlsxwriter keeps its own parts in `tmpdir`.
WorkbookWriteResult compose(const std::string& path, std::string tmpdir, const Workbook& book) {
    lxw_workbook_options options{};
    // One row at a time: a list of a million strengths is no million cells in memory.
    options.constant_memory = LXW_TRUE;
    options.tmpdir = tmpdir.data();
    lxw_workbook* wb = workbook_new_opt(path.c_str(), &options);
    if (wb == nullptr)
        return failure("无法生成工作簿");
    std::string title = book.title;
    lxw_doc_properties properties{};
    properties.title = title.data();
    workbook_set_properties(wb, &properties);

    Formats formats(wb);
    lxw_error error = LXW_NO_ERROR;
    std::optional<std::string> badName;
    for (const WorkbookSheet& sheet : book.sheets) {
        if (sheet.name.empty() || workbook_validate_sheet_name(wb, sheet.name.c_str()) != LXW_NO_ERROR) {
            badName = sheet.name;
            break;
        }
        lxw_worksheet* ws = workbook_add_worksheet(wb, sheet.name.c_str());
        if (ws == nullptr) {
            badName = sheet.name;
            break;
        }
        error = writeSheet(ws, book, sheet, formats);
        if (error)
            break;
    }
    // Closing writes the file, and frees the workbook whatever happened before.
    errno = 0;
    const lxw_error closed = workbook_close(wb);
    const int systemError = errno;
    if (badName)
        return failure("“" + *badName + "”不能用作 Excel 工作表的名称");
    if (error)
        return failure(libraryReason(error, 0));
    if (closed)
        return failure(libraryReason(closed, systemError));
    return {};
}

} // namespace

std::string Workbook::titleRow() const {
    return title + "　日期：" + date;
}

std::string todaysDate() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

std::size_t displayWidth(std::string_view text) {
    std::size_t width = 0;
    const auto* s = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    for (std::int32_t i = 0; i < length;) {
        UChar32 c = 0;
        U8_NEXT(s, i, length, c);
        if (c < 0) {
            ++width; // a stray byte
            continue;
        }
        const auto east = static_cast<UEastAsianWidth>(u_getIntPropertyValue(c, UCHAR_EAST_ASIAN_WIDTH));
        width += east == U_EA_WIDE || east == U_EA_FULLWIDTH || east == U_EA_AMBIGUOUS ? 2 : 1;
    }
    return width;
}

double columnWidthFor(std::size_t widestText) {
    return std::clamp(static_cast<double>(widestText) + kWidthMargin, kLeastWidth, kWidestColumn);
}

WorkbookWriteResult writeWorkbook(const std::string& path, const Workbook& book, FileSystem& fs) {
    const std::string folder = scratchFolder();
    ScratchFile scratch(fs);
    if (FileError e = scratch.create(folder))
        return failure("无法在临时文件夹 " + folder + " 中生成工作簿：" + e.reason);
    if (WorkbookWriteResult made = compose(scratch.path, folder, book); !made.ok)
        return made;
    const DocumentReadResult made = readDataFile(scratch.path, kMaxWorkbookBytes, fs);
    if (!made.ok())
        return failure(made.reason.empty() ? "工作簿过大" : made.reason);
    if (!isCompleteZip(made.bytes))
        return failure("工作簿不完整：临时文件 " + scratch.path + " 未能写完");
    const DocumentWriteResult written = writeDocumentBytes(path, made.bytes, fs);
    return {written.ok, written.reason};
}

} // namespace quarrion
