// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The library as a CSV file, for a spreadsheet or another lab: a header row of the
// field names (id, kind, name, the fields, archived), then one row a material.
// Written as UTF-8 with a byte-order mark and "\r\n" line ends; read as UTF-8 (with or
// without the mark), UTF-16 with its mark, or GB18030 (a file saved by a Chinese
// spreadsheet). A file is imported whole or not at all.

#include "core/library/MaterialStore.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quarrion {

// The largest CSV file that is imported.
inline constexpr std::size_t kMaxMaterialsCsvBytes = 16 * 1024 * 1024;

// The file's bytes for the materials.
std::string materialsCsv(const std::vector<Material>& materials);

struct MaterialsCsvRead {
    std::vector<Material> materials;
    std::vector<std::size_t> lines; // the line of the file each one starts on, from 1
    std::string error;              // why none is taken ("文件第5行：…"); empty when read
    bool ok() const { return error.empty(); }
};

// Reads the rows of a CSV file: the header names the columns in any order; kind and
// name must be among them, id is not read (a material gets its number from the library
// it goes into). A field is typed as setFieldText takes it, and every material is
// checked (checkMaterial); two rows of one kind and name are refused. Blank lines do
// not count. The first row that is not a material stops the reading, naming its line.
MaterialsCsvRead readMaterialsCsv(std::string_view bytes);

struct MaterialsFileOutcome {
    enum class Result {
        Done,
        FileError, // the file could not be read or written
        Refused,   // a row is not a material, or the library refused one
    };
    Result result = Result::Done;
    std::size_t count = 0; // the materials imported or exported
    std::string message;   // in Chinese, when not Done

    bool ok() const { return result == Result::Done; }
};

// Adds every material of the CSV file to the library in one transaction, or none.
MaterialsFileOutcome importMaterialsFile(MaterialStore& store, const std::string& path);
// Writes every material, the archived ones too, to the file (atomically); refused
// where the file is one of the library's own.
MaterialsFileOutcome exportMaterialsFile(MaterialStore& store, const std::string& path);

} // namespace quarrion
