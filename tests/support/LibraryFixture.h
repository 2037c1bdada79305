// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A folder of its own for each library test, and materials to fill a library with.

#include "core/library/SqliteMaterialStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>

namespace quarrion {

struct LibraryFolder : ::testing::Test {
    std::filesystem::path dir;

    void SetUp() override {
        char pattern[] = "/tmp/quarrion-library-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }

    std::string path(const std::string& name = "library.sqlite3") const { return (dir / name).string(); }

    static std::string readBytes(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static void writeBytes(const std::string& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
    }

    // The library in `file`, which must open for writing.
    static std::unique_ptr<SqliteMaterialStore> openStore(const std::string& file,
                                                          const SqliteMaterialStore::Options& options = {}) {
        LibraryOpenResult opened = SqliteMaterialStore::open(file, options);
        EXPECT_EQ(opened.status, LibraryOpenResult::Status::Ok) << opened.message;
        return std::move(opened.store);
    }
};

// A cement as a lab enters one.
inline Material sampleCement(const std::string& name) {
    Material m;
    m.kind = MaterialKind::Cement;
    m.name = name;
    m.grade = "42.5";
    m.type = "P·O";
    m.fce = 48.2;
    m.density = 3100;
    m.price = 420;
    m.maker = "海螺水泥";
    m.lot = "2026-11";
    m.date = "2026-05-18";
    return m;
}

} // namespace quarrion
