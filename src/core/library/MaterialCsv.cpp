// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/library/MaterialCsv.h"

#include "core/document/DocumentCodec.h"
#include "core/document/DocumentFile.h"
#include "core/library/MaterialCheck.h"

#include <map>
#include <optional>
#include <utility>

namespace quarrion {

namespace {

constexpr const char* kNoneImported = "未导入任何材料，请改正。";

std::string atLine(std::size_t line) {
    return "文件第" + std::to_string(line) + "行：";
}

// A cell as the file must write it: quoted where it holds a separator, a quote, a line
// break or blanks at an end.
std::string csvCell(const std::string& text) {
    const bool plain = text.find_first_of(",\"\r\n") == std::string::npos &&
                       (text.empty() || (text.front() != ' ' && text.back() != ' '));
    if (plain)
        return text;
    std::string out = "\"";
    for (char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + "\"";
}

// A spreadsheet takes a cell that starts with one of these as a formula, to be run as
// the file opens ("=HYPERLINK(…)", "@SUM(…)", "+86…", "-2+3"; a tab or a carriage return
// before one is skipped by some). A text that would start so (past any apostrophes) is
// written with an apostrophe before it, which a spreadsheet shows as the mark of a
// text; reading takes that one apostrophe away again, so that every text reads back as
// it was written. Figures are numbers, and stay as they are.
bool startsLikeFormula(std::string_view text) {
    const auto first = text.find_first_not_of('\'');
    return first != std::string_view::npos &&
           std::string_view("=+-@\t\r").find(text[first]) != std::string_view::npos;
}

std::string guardedText(std::string text) {
    if (startsLikeFormula(text))
        text.insert(0, 1, '\'');
    return text;
}

std::string_view unguardedText(std::string_view cell) {
    if (!cell.empty() && cell.front() == '\'' && startsLikeFormula(cell))
        cell.remove_prefix(1);
    return cell;
}

// The records of the CSV text, each with the line it starts on. A line break may be
// "\r\n", "\n" or "\r"; within quotes it is part of the cell, as "\n".
class CsvReader {
public:
    explicit CsvReader(std::string_view text) : text_(text) {}

    // The next record; false at the end, or with `error` set for a quote left open.
    bool next(std::vector<std::string>& cells, std::size_t& line, std::string& error) {
        cells.clear();
        if (at_ >= text_.size())
            return false;
        line = line_;
        std::string cell;
        bool quoted = false;
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (quoted) {
                if (c == '"') {
                    if (at_ < text_.size() && text_[at_] == '"') {
                        cell += '"';
                        ++at_;
                    } else {
                        quoted = false;
                    }
                } else if (c == '\r' || c == '\n') {
                    skipLineBreak(c);
                    cell += '\n';
                } else {
                    cell += c;
                }
            } else if (c == '"' && isBlank(cell)) {
                cell.clear();
                quoted = true;
            } else if (c == ',') {
                cells.push_back(std::move(cell));
                cell.clear();
            } else if (c == '\r' || c == '\n') {
                skipLineBreak(c);
                cells.push_back(std::move(cell));
                return true;
            } else {
                cell += c;
            }
        }
        if (quoted) {
            error = atLine(line) + "引号没有配对。";
            return false;
        }
        cells.push_back(std::move(cell));
        return true;
    }

private:
    static bool isBlank(const std::string& s) { return s.find_first_not_of(" \t") == std::string::npos; }
    void skipLineBreak(char c) {
        if (c == '\r' && at_ < text_.size() && text_[at_] == '\n')
            ++at_;
        ++line_;
    }

    std::string_view text_;
    std::size_t at_ = 0;
    std::size_t line_ = 1;
};

bool allEmpty(const std::vector<std::string>& cells) {
    for (const auto& c : cells)
        if (c.find_first_not_of(" \t") != std::string::npos)
            return false;
    return true;
}

std::string trimmedCell(const std::string& cell) {
    const auto first = cell.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return cell.substr(first, cell.find_last_not_of(" \t") - first + 1);
}

// What a column of the file holds.
struct Column {
    enum class Role { Id, Kind, Name, Archived, Field };
    Role role;
    const MaterialField* field = nullptr;
};

std::optional<bool> archivedValue(const std::string& text) {
    if (text.empty() || text == "0" || text == "否")
        return false;
    if (text == "1" || text == "是")
        return true;
    return std::nullopt;
}

// The columns the header row names, in its order; why it is no header (without its
// line) where it names a column twice, one the file cannot have, or not kind and name.
std::string readColumns(const std::vector<std::string>& cells, std::vector<Column>& columns) {
    bool hasKind = false, hasName = false;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const std::string name = trimmedCell(cells[i]);
        for (std::size_t j = 0; j < i; ++j)
            if (trimmedCell(cells[j]) == name && !name.empty())
                return "列“" + name + "”重复。";
        if (name == "id") {
            columns.push_back({Column::Role::Id});
        } else if (name == "kind") {
            columns.push_back({Column::Role::Kind});
            hasKind = true;
        } else if (name == "name") {
            columns.push_back({Column::Role::Name});
            hasName = true;
        } else if (name == "archived") {
            columns.push_back({Column::Role::Archived});
        } else if (const MaterialField* field = findMaterialField(name)) {
            columns.push_back({Column::Role::Field, field});
        } else if (name.empty() && i + 1 == cells.size()) {
            columns.push_back({Column::Role::Id}); // a separator at the end of the line
        } else {
            return "没有名为“" + (isValidUtf8(name) ? name : std::string("？")) +
                   "”的列（列名见 kind、name、" + "grade、type、fce……）。";
        }
    }
    if (!hasKind || !hasName)
        return std::string("标题行缺少“") + (hasKind ? "name" : "kind") + "”列。";
    return {};
}

// Takes one cell of a row into the material (whose kind is known); why not, where not.
std::string readCell(Material& m, const Column& column, const std::string& cell) {
    if (column.role == Column::Role::Name) {
        setNameText(m, unguardedText(cell));
    } else if (column.role == Column::Role::Archived) {
        const auto archived = archivedValue(trimmedCell(cell));
        if (!archived)
            return "archived（归档）应为0或1。";
        m.archived = *archived;
    } else if (column.role == Column::Role::Field) {
        const std::string_view text = column.field->number ? std::string_view(cell) : unguardedText(cell);
        if (auto status = setFieldText(m, *column.field, text); !status.ok())
            return status.message;
    }
    return {};
}

// The material of a row, checked as the library checks it; why the row is none
// (without its line) where it is not.
std::string readMaterial(const std::vector<std::string>& cells, const std::vector<Column>& columns,
                         Material& m) {
    std::optional<MaterialKind> kind;
    for (std::size_t i = 0; i < cells.size() && i < columns.size(); ++i)
        if (columns[i].role == Column::Role::Kind)
            kind = kindNamed(trimmedCell(cells[i]));
    if (!kind)
        return "种类应为cement、flyAsh、slag、sand、stone或reducer（或水泥、粉煤灰、矿渣粉、砂、石子、减水剂"
               "）。";
    m.kind = *kind;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i >= columns.size()) {
            if (!trimmedCell(cells[i]).empty())
                return "数值比标题行的列多。";
            continue;
        }
        if (std::string why = readCell(m, columns[i], cells[i]); !why.empty())
            return why;
    }
    if (auto status = checkMaterial(m); !status.ok())
        return status.message;
    return {};
}

} // namespace

std::string materialsCsv(const std::vector<Material>& materials) {
    std::string out = "id,kind,name";
    for (const auto& f : materialFields())
        out += "," + std::string(f.name);
    out += ",archived\r\n";
    for (const auto& m : materials) {
        out += std::to_string(m.id) + "," + std::string(kindId(m.kind)) + "," + csvCell(guardedText(m.name));
        for (const auto& f : materialFields())
            out += "," + csvCell(f.number ? valueText(m, f) : guardedText(valueText(m, f)));
        out += m.archived ? ",1\r\n" : ",0\r\n";
    }
    return encodeDocument(out, DocumentFormat{TextEncoding::Utf8WithBom, LineEnd::CrLf});
}

MaterialsCsvRead readMaterialsCsv(std::string_view bytes) {
    std::string text;
    DocumentFormat format;
    decodeDocument(bytes, text, format);
    CsvReader reader(text);
    std::vector<std::string> cells;
    std::size_t line = 0;
    std::string unreadable; // the reader's reason, naming its line
    const auto refused = [](std::string error) {
        MaterialsCsvRead none;
        none.error = std::move(error);
        return none;
    };

    // The header: the first line that is not blank.
    while (reader.next(cells, line, unreadable) && allEmpty(cells)) {
    }
    if (!unreadable.empty())
        return refused(unreadable + kNoneImported);
    if (cells.empty() || allEmpty(cells))
        return refused("文件中没有标题行（kind,name,…）。");
    std::vector<Column> columns;
    if (std::string why = readColumns(cells, columns); !why.empty())
        return refused(atLine(line) + why + kNoneImported);

    MaterialsCsvRead read;
    std::map<std::pair<MaterialKind, std::string>, std::size_t> seen;
    while (reader.next(cells, line, unreadable)) {
        if (allEmpty(cells))
            continue;
        Material m;
        if (std::string why = readMaterial(cells, columns, m); !why.empty())
            return refused(atLine(line) + why + kNoneImported);
        const auto [it, added] = seen.emplace(std::make_pair(m.kind, m.name), line);
        if (!added)
            return refused(atLine(line) + "与第" + std::to_string(it->second) + "行同为" +
                           std::string(kindTitle(m.kind)) + "“" + m.name + "”，名称在同一种类中不能重复。" +
                           kNoneImported);
        read.materials.push_back(std::move(m));
        read.lines.push_back(line);
    }
    if (!unreadable.empty())
        return refused(unreadable + kNoneImported);
    return read;
}

MaterialsFileOutcome importMaterialsFile(MaterialStore& store, const std::string& path) {
    using Result = MaterialsFileOutcome::Result;
    MaterialsFileOutcome outcome;
    if (store.readOnly())
        return {Result::Refused, 0, store.readOnlyReason()};
    const DocumentReadResult file = readDataFile(path, kMaxMaterialsCsvBytes);
    if (file.status == DocumentReadResult::Status::TooLarge)
        return {Result::FileError, 0, "文件“" + path + "”超过16 MiB，不能导入。"};
    if (!file.ok())
        return {Result::FileError, 0, "无法读取文件“" + path + "”：" + file.reason + "。"};
    const MaterialsCsvRead read = readMaterialsCsv(file.bytes);
    if (!read.ok())
        return {Result::Refused, 0, read.error};
    std::size_t failedAt = 0;
    const StoreStatus status = store.addAll(read.materials, failedAt);
    if (status.kind == StoreStatus::Kind::Invalid || status.kind == StoreStatus::Kind::Duplicate)
        return {Result::Refused, 0, atLine(read.lines[failedAt]) + status.message + kNoneImported};
    if (!status.ok())
        return {status.kind == StoreStatus::Kind::Failed ? Result::FileError : Result::Refused, 0,
                status.message};
    outcome.count = read.materials.size();
    return outcome;
}

MaterialsFileOutcome exportMaterialsFile(MaterialStore& store, const std::string& path) {
    using Result = MaterialsFileOutcome::Result;
    // Writing the CSV over the database would lose the library.
    FileSystem& fs = systemFileSystem();
    FileInfo target;
    const bool exists = !fs.status(path, true, target);
    for (const std::string& own : store.ownFiles()) {
        FileInfo info;
        if (own == path || (exists && !fs.status(own, true, info) && info.sameFileAs(target)))
            return {Result::Refused, 0, "导出的文件不能是原材料库本身的文件（“" + path + "”）。"};
    }
    MaterialQuery everything;
    everything.withArchived = true;
    const auto listed = store.list(everything);
    if (!listed.ok())
        return {Result::FileError, 0, listed.status.message};
    const DocumentWriteResult written = writeDocumentBytes(path, materialsCsv(listed.value));
    if (!written.ok)
        return {Result::FileError, 0, "无法写入文件“" + path + "”：" + written.reason + "。"};
    return {Result::Done, listed.value.size(), {}};
}

} // namespace quarrion
