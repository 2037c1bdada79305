// SPDX-License-Identifier: GPL-3.0-or-later
// A library file in a folder of its own in the temporary folder (a real disk, not
// memory), and a register of many saved mixes written straight into it: what the
// register's benchmarks, the core's and the window's, work on.
#pragma once

#include "core/library/SqliteMaterialStore.h"

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace quarrion::bench {

// A folder of its own in the temporary folder, removed at the end.
struct BenchFolder {
    std::filesystem::path dir;
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quarrion-register-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        dir = pattern;
    }
    ~BenchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    std::string library() const { return (dir / "library.sqlite3").string(); }
};

inline std::unique_ptr<SqliteMaterialStore> openStore(const std::string& path) {
    LibraryOpenResult opened = SqliteMaterialStore::open(path);
    if (!opened.opened())
        std::abort();
    return std::move(opened.store);
}

// A report of the size a design's is (about 3 KB).
inline std::string designReport() {
    std::string report = "\r\n——————————水泥混凝土配合比设计（质量法）——————————\r\n";
    while (report.size() < 3000)
        report += "　　　胶凝材料用量 Mbo＝Mwo／(W/B)＝325.0（kg）\r\n";
    return report + "　　水泥∶粉煤灰∶粒化高炉矿渣粉∶砂∶石子∶水 "
                    "＝325.0∶0.0∶0.0∶714.4∶1165.6∶195.0＝1∶0.00∶0.00∶2.20∶3.59∶0.60\r\n";
}

// A register of `count` mixes, written in one transaction straight into the tables the
// store made (saving them one by one, each synced, would take minutes): 50 projects, 10
// parts, every tenth project's name holding "滨江", four materials each.
struct LargeRegister {
    BenchFolder folder;
    std::unique_ptr<SqliteMaterialStore> store;

    explicit LargeRegister(int count) {
        {
            auto empty = openStore(folder.library());
            for (MaterialKind kind :
                 {MaterialKind::Cement, MaterialKind::Sand, MaterialKind::Stone, MaterialKind::Reducer}) {
                Material m;
                m.kind = kind;
                m.name = std::string(kindTitle(kind)) + "一";
                if (!empty->add(m).ok())
                    std::abort();
            }
        }
        sqlite3* db = nullptr;
        sqlite3_open(folder.library().c_str(), &db);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(
            db,
            "INSERT INTO saved_mix (number, project, part, grade, slump, method, water, cement, "
            "fly_ash, slag, sand, stone, wb, sand_ratio, dated_on, designer, status, notes) "
            "VALUES (?, ?, ?, 30, 180, '质量法', 195, 325, 0, 0, 714.4, 1165.6, 0.6, 38, "
            "'2026-05-18', '王工', 'confirmed', ?)",
            -1, &s, nullptr);
        sqlite3_stmt* r = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO saved_mix_report (mix_id, report) VALUES (?, ?)", -1, &r,
                           nullptr);
        sqlite3_stmt* u = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO saved_mix_material (mix_id, material_id) VALUES (?, ?)", -1, &u,
                           nullptr);
        const std::string report = designReport();
        for (int i = 0; i < count; ++i) {
            const std::string number = "PB-" + std::to_string(100000 + i);
            const std::string project =
                (i % 50 % 10 == 0 ? "滨江花园" : "城南学校") + std::to_string(i % 50) + "号楼";
            const std::string part = "部位" + std::to_string(i % 10);
            sqlite3_bind_text(s, 1, number.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(s, 2, project.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(s, 3, part.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(s, 4, i % 3 == 0 ? "首批" : "", -1, SQLITE_STATIC);
            sqlite3_step(s);
            sqlite3_reset(s);
            const sqlite3_int64 id = sqlite3_last_insert_rowid(db);
            sqlite3_bind_int64(r, 1, id);
            sqlite3_bind_text(r, 2, report.c_str(), -1, SQLITE_STATIC);
            sqlite3_step(r);
            sqlite3_reset(r);
            for (int material = 1; material <= 4; ++material) {
                sqlite3_bind_int64(u, 1, id);
                sqlite3_bind_int(u, 2, material);
                sqlite3_step(u);
                sqlite3_reset(u);
            }
        }
        sqlite3_finalize(s);
        sqlite3_finalize(r);
        sqlite3_finalize(u);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        store = openStore(folder.library());
    }
};

} // namespace quarrion::bench
