// SPDX-License-Identifier: GPL-3.0-or-later
// The material chooser ("选用材料(&M)...") over a library of 10,000 materials in an SQLite
// file, of every kind in turn (offscreen), each timed to the end of the repaint that
// follows, in turns with a bare QTableWidget of the same rows:
//   chooserFills   the materials listed from the file, the chooser's six lists filled
//                  and the chooser shown; beside it the same rows read from the same
//                  file into a QTableWidget of two columns (name, figures), and shown;
//   chooserOpens   the cement list of the shown chooser opened, as a person clicks it,
//                  on its first or its last material; beside it the bare table scrolled
//                  to the same row.
#include "InTurns.h"

#include "core/library/SqliteMaterialStore.h"
#include "gui/library/CMaterialChooserDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QTableWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace quarrion;
using namespace quarrion::gui;

constexpr int kMaterials = 10000;

// A library file of kMaterials materials, of every kind in turn, made once.
struct BigLibrary {
    BigLibrary() {
        LibraryOpenResult opened = SqliteMaterialStore::open(dir.filePath("library.sqlite3").toStdString());
        store = std::move(opened.store);
        std::vector<Material> all;
        for (int i = 0; i < kMaterials; ++i) {
            Material m;
            m.kind = kMaterialKinds[static_cast<std::size_t>(i) % kMaterialKinds.size()];
            m.name = "材料" + std::to_string(i);
            if (m.kind != MaterialKind::Reducer)
                m.density = 2000 + i % 1000;
            m.price = 100 + i % 400;
            all.push_back(std::move(m));
        }
        std::size_t failedAt = 0;
        if (store)
            ok = store->addAll(all, failedAt).ok();
    }
    QTemporaryDir dir;
    std::unique_ptr<SqliteMaterialStore> store;
    bool ok = false;
};

BigLibrary& library() {
    static BigLibrary big;
    return big;
}

const std::vector<MaterialKind> kEveryKind(kMaterialKinds.begin(), kMaterialKinds.end());

void settle() {
    QCoreApplication::processEvents();
}

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The bare toolkit's table of the offered materials: name and figures, every cell an item.
std::unique_ptr<QTableWidget> bareTable(const std::vector<Material>& materials) {
    auto table = std::make_unique<QTableWidget>(int(materials.size()), 2);
    for (int r = 0; r < int(materials.size()); ++r) {
        const Material& m = materials[std::size_t(r)];
        table->setItem(r, 0, new QTableWidgetItem(fromUtf8(m.name)));
        table->setItem(r, 1, new QTableWidgetItem(fromUtf8(materialFigures(m))));
    }
    table->show();
    settle();
    return table;
}

void chooserFills(benchmark::State& state) {
    BigLibrary& big = library();
    if (!big.ok) {
        state.SkipWithError("the library was not made");
        return;
    }
    std::unique_ptr<CMaterialChooserDlg> chooser;
    std::unique_ptr<QTableWidget> bare;
    InTurns::compare(
        state, "QTableWidget",
        [&] {
            chooser.reset();
            bare.reset();
            settle();
        },
        [&] {
            const auto offered = big.store->list({});
            chooser = std::make_unique<CMaterialChooserDlg>(nullptr, kEveryKind, offered.value,
                                                            std::vector<Material>{});
            chooser->show();
            settle();
        },
        [&] { bare = bareTable(big.store->list({}).value); });
    if (chooser && chooser->listOf(MaterialKind::Cement)->count() != (kMaterials + 5) / 6 + 1)
        state.SkipWithError("the chooser does not list every cement");
}
BENCHMARK(chooserFills)->Unit(benchmark::kMillisecond)->Iterations(15);

void chooserOpens(benchmark::State& state) {
    BigLibrary& big = library();
    if (!big.ok) {
        state.SkipWithError("the library was not made");
        return;
    }
    const auto offered = big.store->list({});
    CMaterialChooserDlg chooser(nullptr, kEveryKind, offered.value, {});
    chooser.show();
    QComboBox* cements = chooser.listOf(MaterialKind::Cement);
    const std::unique_ptr<QTableWidget> bare = bareTable(offered.value);
    int turn = 0;
    InTurns::compare(
        state, "QTableWidget",
        [&] {
            cements->hidePopup();
            ++turn;
            settle();
        },
        [&] {
            cements->setCurrentIndex(turn % 2 == 0 ? 1 : cements->count() - 1);
            cements->showPopup();
            settle();
        },
        [&] {
            bare->scrollToItem(bare->item(turn % 2 == 0 ? 0 : bare->rowCount() - 1, 0));
            settle();
        });
}
BENCHMARK(chooserOpens)->Unit(benchmark::kMillisecond)->Iterations(15);

} // namespace
